/*
 * Keeps the game clock, held in g_clock. beginFrame adds a frame's delta to scaled and unscaled
 * time; the caller then loops on beginFixedStep and endFixedStep, which move a separate fixed
 * clock forward in equal steps until it has caught up. Between those two calls deltaTime() and
 * time() answer with the fixed values, so the same code can serve both kinds of update.
 */
#include "engine/time/Time.h"

namespace engine {

namespace {

struct Clock {
    double time = 0;          // game time at the current frame
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

Clock g_clock;

// Fixed steps are counted in double time; this keeps 50 steps of 0.02 in one second of
// float-summed frames from losing the last step.
constexpr double kStepSlack = 1e-6;

} // namespace

float Time::deltaTime() { return g_clock.inFixedStep ? g_clock.fixedDeltaTime : g_clock.deltaTime; }
float Time::unscaledDeltaTime() { return g_clock.unscaledDeltaTime; }
float Time::time() {
    return static_cast<float>(g_clock.inFixedStep ? g_clock.fixedTime : g_clock.time);
}
double Time::timeAsDouble() { return g_clock.time; }
float Time::unscaledTime() { return static_cast<float>(g_clock.unscaledTime); }
double Time::unscaledTimeAsDouble() { return g_clock.unscaledTime; }
float Time::fixedTime() { return static_cast<float>(g_clock.fixedTime); }
float Time::fixedDeltaTime() { return g_clock.fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    // Zero is refused because a step of 0 would let beginFixedStep return true for ever.
    if (seconds > 0) g_clock.fixedDeltaTime = seconds;
}
float Time::timeScale() { return g_clock.timeScale; }
// Negative scales become 0, so game time does not run backwards.
void Time::setTimeScale(float scale) { g_clock.timeScale = scale > 0 ? scale : 0; }
std::int64_t Time::frameCount() { return g_clock.frameCount; }
int Time::targetFrameRate() { return g_clock.targetFrameRate; }
void Time::setTargetFrameRate(int framesPerSecond) { g_clock.targetFrameRate = framesPerSecond; }
float Time::maximumDeltaTime() { return g_clock.maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) {
    if (seconds > 0) g_clock.maximumDeltaTime = seconds;
}
bool Time::inFixedTimeStep() { return g_clock.inFixedStep; }

// Settings such as the time scale return to their defaults along with the times.
void Time::reset() { g_clock = Clock{}; }

void Time::beginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    ++g_clock.frameCount;
    g_clock.unscaledDeltaTime = unscaledDt;
    g_clock.unscaledTime += unscaledDt;
    g_clock.deltaTime = unscaledDt * g_clock.timeScale;
    g_clock.time += g_clock.deltaTime;
}

bool Time::beginFixedStep() {
    // With steps of 0.02, a first frame of 0.05 yields two steps and leaves fixed time at 0.04;
    // the remaining 0.01 counts towards the next frame.
    if (g_clock.fixedTime + g_clock.fixedDeltaTime > g_clock.time + kStepSlack) return false;
    g_clock.fixedTime += g_clock.fixedDeltaTime;
    g_clock.inFixedStep = true;
    return true;
}

void Time::endFixedStep() { g_clock.inFixedStep = false; }

} // namespace engine
