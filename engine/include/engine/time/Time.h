#pragma once
// Game time. One frame advances game time by the frame's real delta times the time scale;
// at time scale 0 game time, fixed steps, game-time waits, delayed calls and invokes stand
// still while unscaled time goes on.
//
// Inside FixedUpdate and the fixed-step systems, deltaTime() is the fixed step and time() the
// fixed time, so movement code reads the same in both places.
#include <cstdint>

namespace engine {

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale); // negative values count as 0
    static std::int64_t frameCount();
    static int targetFrameRate(); // default 60; 0 or less means uncapped
    static void setTargetFrameRate(int framesPerSecond);
    // The windowed loop never feeds a longer frame than this into game time (a hitch after
    // a pause of the app must not run hundreds of fixed steps).
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static bool inFixedTimeStep();

  private:
    friend class Engine;
    static void reset();
    static void beginFrame(float unscaledDt);
    static bool beginFixedStep(); // false when game time needs no further fixed step
    static void endFixedStep();
};

} // namespace engine
