/*
 * Runs the engine headless and checks how each frame's step becomes game time, fixed steps and an
 * ordered run of phases. Tests register lambdas with Engine::addSystem or attach a Probe, advance
 * frames through runHeadless or stepFrame, then read counters, Time or the shared g_order log.
 * Engine and Time are global state, so time scale and frame count carry over from one run to the
 * next until a reset.
 */
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EngineTest : public EngineFixture {};

// Shared by Probe and the marks of the phase test, and it outlives a single test, so a test that
// compares it has to clear it first.
std::vector<std::string> g_order;

class Probe : public ComponentT<Probe> {
  public:
    float fixedDelta = 0;
    void FixedUpdate() override {
        g_order.push_back("FixedUpdate");
        // Kept for later, because once the frame is over deltaTime() reads the frame's own step
        // again.
        fixedDelta = Time::deltaTime();
    }
    void Update() override { g_order.push_back("Update"); }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
};

TEST_F(EngineTest, FixedStepsFollowGameTime) {
    struct Case {
        float dt;
        int frames;
        float scale;
        int expectedSteps;
    };
    // Expected steps are frames * dt * scale / 0.02: 60 frames of 1/60 s make 1 s and 50 steps, 3
    // frames of 0.1 s make 15, half scale makes 25.
    for (Case c : {Case{1.0f / 60, 60, 1, 50}, Case{0.02f, 10, 1, 10}, Case{0.1f, 3, 1, 15},
                   Case{1.0f / 60, 60, 0, 0}, Case{1.0f / 60, 60, 0.5f, 25}}) {
        // frameCount() is compared with this case's frames alone, so each case must start from
        // zero.
        Engine::reset();
        Time::setTimeScale(c.scale);
        int steps = 0;
        Engine::addSystem(Phase::FixedStep, [&] { ++steps; });
        Engine::runHeadless(c.frames, c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt << " scale " << c.scale;
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
}

TEST_F(EngineTest, TimeScaleFreezesGameTimeButNotUnscaledTime) {
    Engine::runHeadless(30, 0.02f);
    Time::setTimeScale(0);
    Engine::runHeadless(30, 0.02f);
    // Only the first 30 frames move game time, 30 * 0.02 = 0.6 s, while all 60 move unscaled time
    // to 1.2 s.
    EXPECT_NEAR(Time::time(), 0.6f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.2f, 1e-4f);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.02f, 1e-6f);
    // A negative scale does not run time backwards: the scale still reads 0 afterwards.
    Time::setTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-7f);
}

TEST_F(EngineTest, FrameRunsPhasesInOrder) {
    g_order.clear();
    GameObject::create("P")->addComponent<Probe>();
    auto mark = [](const char* name) { return [name] { g_order.push_back(name); }; };
    Engine::addSystem(Phase::EndOfFrame, mark("EndOfFrame"));
    Engine::addSystem(Phase::Render, mark("Render"));
    Engine::addSystem(Phase::LateUpdate, mark("LateSystem"));
    Engine::addSystem(Phase::Update, mark("Tweens"));
    // Order -1 puts this ahead of "Tweens" in the same phase although it is added later.
    Engine::addSystem(Phase::Update, mark("EarlyTweens"), -1);
    Engine::addSystem(Phase::FixedStep, mark("Physics"));
    Engine::addSystem(Phase::FrameStart, mark("Input"));
    Engine::post(mark("Posted"));
    Routines::delayedCall(0, mark("Routine"));
    // The frame is exactly one fixed step long, so FixedUpdate and Physics each appear once.
    Engine::stepFrame(0.02f);
    EXPECT_EQ(g_order, (std::vector<std::string>{"Posted", "Input", "FixedUpdate", "Physics", "Update", "Routine",
                                                 "EarlyTweens", "Tweens", "LateUpdate", "LateSystem", "Render",
                                                 "EndOfFrame"}));
}

TEST_F(EngineTest, DeltaTimeInsideFixedStepIsTheFixedStep) {
    auto* probe = GameObject::create("P")->addComponent<Probe>();
    Engine::runHeadless(3, 0.05f);
    EXPECT_NEAR(probe->fixedDelta, 0.02f, 1e-7f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-7f);
}

TEST_F(EngineTest, SystemsCanBeRemovedWhileRunning) {
    int a = 0, b = 0;
    // Captured by reference below, since the second system gets its id only after the first lambda
    // exists.
    SystemId idB = 0;
    SystemId idA = Engine::addSystem(Phase::Update, [&] {
        ++a;
        Engine::removeSystem(idB);
    });
    idB = Engine::addSystem(Phase::Update, [&] { ++b; });
    Engine::runHeadless(3);
    EXPECT_EQ(a, 3);
    // The first system removes the second before its turn in the very first frame, so b never
    // counts.
    EXPECT_EQ(b, 0);
    Engine::removeSystem(idA);
    Engine::runHeadless(1);
    EXPECT_EQ(a, 3);
}

TEST_F(EngineTest, PostedTasksFromOtherThreadsRunOnTheNextFrame) {
    int done = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) Engine::post([&] { ++done; });
    });
    // Joined before done is read; posting only queues, and the tasks run inside stepFrame on this
    // thread, so the counter needs no lock.
    worker.join();
    EXPECT_EQ(done, 0);
    Engine::stepFrame(0.016f);
    EXPECT_EQ(done, 100);
}

} // namespace
