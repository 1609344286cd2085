#pragma once
// The frame loop. One call of stepFrame(dt) is one frame, in this order:
//
//   1. main-thread queue (Engine::post) drained; FrameStart systems (input)
//   2. Start of components that became enabled since the last frame
//   3. fixed steps, as many as game time requires: FixedUpdate, then FixedStep systems
//      (physics and its contacts); Start again for components enabled by them
//   4. Update
//   5. routines, delayed calls and invokes (Routines, Component::StartCoroutine/Invoke)
//   6. Update systems (tweens)
//   7. LateUpdate, then LateUpdate systems (camera), then Render systems
//   8. end of frame: objects and components destroyed this frame, then a pending scene load
//   9. EndOfFrame systems
//
// The engine knows no system by name: physics, tweens, rendering and input hook in here.
#include <cstdint>
#include <functional>

namespace engine {

enum class Phase { FrameStart, FixedStep, Update, LateUpdate, Render, EndOfFrame };

using SystemId = std::uint32_t;

class Engine {
  public:
    static void stepFrame(float unscaledDt);
    // Steps `frames` frames of `dt` each, as fast as the machine allows.
    static void runHeadless(int frames, float dt = 1.0f / 60.0f);

    // One frame of the windowed loop: measures the real time since the last tick (capped by
    // Time::maximumDeltaTime) and steps it. The platform calls this from its own main loop.
    static void tickWindowed();
    // Time to wait before the next tick to honour Time::targetFrameRate; 0 when late.
    static double secondsUntilNextFrame();
    // Desktop loop: calls `pump` (platform events; false ends the loop), ticks, and sleeps
    // to the frame cap, until `pump` says stop or requestQuit() is called.
    static void runWindowed(const std::function<bool()>& pump);
    static void requestQuit();
    static bool quitRequested();

    // Systems run in their phase by `order`, then by registration.
    static SystemId addSystem(Phase phase, std::function<void()> system, int order = 0);
    static void removeSystem(SystemId id);

    // May be called from any thread; the function runs on the main thread at the start of
    // the next frame.
    static void post(std::function<void()> task);

    // Back to a blank engine for tests: every object destroyed (OnDisable/OnDestroy run),
    // every routine stopped, scenes, systems, queue and time cleared.
    static void reset();
    // How many resets there have been: lets code that adds a system once know it is gone.
    static std::uint32_t resetCount();
};

// For code that adds its systems on first use: due() is true the first time it is asked and
// once more after every reset (which drops every system), false otherwise.
class SystemsOnce {
  public:
    bool due() {
        const std::uint32_t now = Engine::resetCount();
        if (_added && _addedAt == now) return false;
        _added = true;
        _addedAt = now;
        return true;
    }

  private:
    std::uint32_t _addedAt = 0;
    bool _added = false;
};

} // namespace engine
