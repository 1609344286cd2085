/*
 * Runs the frame loop: each frame advances the clock, runs the posted tasks, then calls the world,
 * the routines and the registered systems in a fixed order of phases. All loop state sits in one
 * Loop object. Systems added or removed while a phase runs are merged or erased once the outermost
 * phase ends, so adding or removing one does not shift the list under the code walking it.
 * Windowed runs also keep a deadline for the next frame and wait for it.
 */
#include "engine/time/Engine.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "core/World.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/time/FramePacer.h"
#include "routines/RoutineRunner.h"

namespace engine {

namespace {

struct System {
    SystemId id;
    Phase phase;
    int order;
    std::function<void()> run;
    bool removed = false;
};

struct Loop {
    std::vector<System> systems; // sorted by phase, then order, then registration
    std::vector<System> added;   // registered while a phase ran; merged after it
    int runningPhases = 0;
    bool erasePending = false;
    SystemId nextId = 1;
    bool quit = false;
    bool hasLastTick = false;
    std::chrono::steady_clock::time_point lastTick;
    std::chrono::steady_clock::time_point nextFrame;

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> draining;
};

Loop& loop() {
    static Loop l;
    return l;
}

// upper_bound puts a new system after those of equal phase and order, which keeps registration
// order: with orders 0, 0 and 5, another 0 goes in at index 2.
void insertSorted(std::vector<System>& systems, System s) {
    auto at = std::upper_bound(systems.begin(), systems.end(), s, [](const System& a, const System& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.order < b.order;
    });
    systems.insert(at, std::move(s));
}

void settleSystems() {
    Loop& l = loop();
    if (l.erasePending) {
        l.systems.erase(std::remove_if(l.systems.begin(), l.systems.end(),
                                       [](const System& s) { return s.removed; }),
                        l.systems.end());
        l.erasePending = false;
    }
    for (auto& s : l.added) insertSorted(l.systems, std::move(s));
    l.added.clear();
}

// Only the outermost phase merges and erases, so a nested one leaves the list alone. A system
// added during Update for LateUpdate still runs in the same frame.
void runPhase(Phase phase) {
    Loop& l = loop();
    ++l.runningPhases;
    for (std::size_t i = 0; i < l.systems.size(); ++i)
        if (l.systems[i].phase == phase && !l.systems[i].removed) l.systems[i].run();
    if (--l.runningPhases == 0) settleSystems();
}

void drainPosted() {
    Loop& l = loop();
    {
        std::lock_guard<std::mutex> lock(l.postMutex);
        // Swapping under the lock lets the tasks run without holding it, so a task may post
        // another; that one waits for the next drain.
        l.draining.swap(l.posted);
    }
    for (auto& task : l.draining) task();
    l.draining.clear();
}

} // namespace

void Engine::stepFrame(float unscaledDt) {
    auto& world = detail::World::get();
    Time::beginFrame(unscaledDt);
    drainPosted();
    runPhase(Phase::FrameStart);

    world.runStarts();
    // Runs zero, one or several times, until fixed time has caught up with game time. Starts run
    // after endFixedStep, so they see the frame's delta and not the fixed one.
    while (Time::beginFixedStep()) {
        world.runFixedUpdates();
        runPhase(Phase::FixedStep);
        Time::endFixedStep();
        world.runStarts();
    }

    world.runUpdates();
    detail::RoutineRunner::get().update();
    runPhase(Phase::Update);
    world.runLateUpdates();
    runPhase(Phase::LateUpdate);
    runPhase(Phase::Render);

    world.processDestroyQueue();
    SceneManager::processPendingLoad();
    runPhase(Phase::EndOfFrame);
}

void Engine::runHeadless(int frames, float dt) {
    for (int i = 0; i < frames && !loop().quit; ++i) stepFrame(dt);
}

void Engine::tickWindowed() {
    Loop& l = loop();
    auto now = std::chrono::steady_clock::now();
    float dt = 0;
    // The first tick, or the first after a reset, has no earlier one to measure from, so its delta
    // stays 0.
    if (l.hasLastTick) dt = std::chrono::duration<float>(now - l.lastTick).count();
    l.lastTick = now;
    l.hasLastTick = true;
    stepFrame(std::min(dt, Time::maximumDeltaTime()));
    int fps = Time::targetFrameRate();
    if (fps > 0) {
        auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        // Counts from the old deadline, not from now, so small delays do not add up: at 60 fps,
        // with the deadline at 100 ms and a tick at 101 ms, the next is 116.7 ms. After a long
        // stall it falls back to now, which avoids a burst of catch-up frames.
        l.nextFrame = std::max(l.nextFrame + period, now);
    } else {
        l.nextFrame = now;
    }
}

double Engine::secondsUntilNextFrame() {
    auto wait = loop().nextFrame - std::chrono::steady_clock::now();
    return std::max(0.0, std::chrono::duration<double>(wait).count());
}

void Engine::runWindowed(const std::function<bool()>& pump) {
    while (!loop().quit) {
        if (!pump()) break;
        auto start = std::chrono::steady_clock::now();
        tickWindowed();
        double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int fps = Time::targetFrameRate();
        double period = fps > 0 ? 1.0 / fps : 0;
        double sleep =
            FramePacer::sleepSeconds(secondsUntilNextFrame(), frame, period, FramePacer::swapWaitsForDisplay());
        if (sleep > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
            // The last fraction of a millisecond, without trusting the sleep's wake-up.
            while (FramePacer::keepYielding(secondsUntilNextFrame()))
                std::this_thread::yield();
        }
    }
}

void Engine::requestQuit() { loop().quit = true; }
bool Engine::quitRequested() { return loop().quit; }

SystemId Engine::addSystem(Phase phase, std::function<void()> system, int order) {
    Loop& l = loop();
    System s{l.nextId++, phase, order, std::move(system)};
    SystemId id = s.id;
    if (l.runningPhases > 0)
        l.added.push_back(std::move(s));
    else
        insertSorted(l.systems, std::move(s));
    return id;
}

void Engine::removeSystem(SystemId id) {
    Loop& l = loop();
    for (auto& s : l.systems)
        if (s.id == id) s.removed = true;
    // A system added and removed within the same phase is still waiting in added, so it is dropped
    // here and does not run.
    l.added.erase(std::remove_if(l.added.begin(), l.added.end(), [id](const System& s) { return s.id == id; }),
                  l.added.end());
    l.erasePending = true;
    if (l.runningPhases == 0) settleSystems();
}

void Engine::post(std::function<void()> task) {
    Loop& l = loop();
    std::lock_guard<std::mutex> lock(l.postMutex);
    l.posted.push_back(std::move(task));
}

namespace {
std::uint32_t g_resets = 0;
}

std::uint32_t Engine::resetCount() {
    return g_resets;
}

void Engine::reset() {
    ++g_resets;
    detail::World::get().destroyEverything();
    detail::RoutineRunner::get().clear();
    SceneManager::reset();
    Loop& l = loop();
    // nextId keeps counting, so an id from before the reset cannot match a system added later.
    l.systems.clear();
    l.added.clear();
    l.erasePending = false;
    l.quit = false;
    l.hasLastTick = false;
    {
        std::lock_guard<std::mutex> lock(l.postMutex);
        l.posted.clear();
    }
    Time::reset();
}

} // namespace engine
