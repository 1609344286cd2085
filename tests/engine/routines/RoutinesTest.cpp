/*
 * Checks when routines resume and what ends them, for two families that share one count. Scheduler
 * routines come from Routines::start and delayedCall and end with stopAll; engine routines come
 * from a component's StartCoroutine and Invoke and outlive that call. Both advance as the frames
 * helper steps the engine, and sixty default frames add up to one second. The coroutines at the
 * top write to counters that live in the test bodies, so a test reads progress as a plain integer.
 * Walker puts both families on one component, which lets a test stop one and watch the other.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RoutinesTest : public EngineFixture {};

// Kept at namespace scope because countSeconds takes its wait by reference. A coroutine frame
// stores only that reference, so the object has to outlive the routine.
const WaitForSeconds kOneSecond(1);

Routine countSeconds(int& ticks, const WaitForSeconds& wait) {
    for (;;) {
        co_await wait;
        ++ticks;
    }
}

Routine countRealSeconds(int& ticks) {
    for (;;) {
        co_await WaitForSecondsRealtime(1);
        ++ticks;
    }
}

// Counts before it waits, so the start alone gives one tick and n frames later the count is n + 1.
Routine countFrames(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForFrame();
    }
}

// A monster-like component: its own movement runs as an engine routine, its blink on the
// scheduler, and it can be asked to reset a stun by name.
class Walker : public ComponentT<Walker> {
  public:
    int steps = 0, blinks = 0, stunResets = 0;
    RoutineHandle move, blink;
    // Runs again when the object is reactivated, and the new handle then replaces the old one in
    // move. A test that wants to ask about the earlier routine has to copy its handle first.
    void OnEnable() override { move = StartCoroutine(Move()); }
    Routine Move() {
        for (;;) {
            ++steps;
            co_await WaitForFrame();
        }
    }
    // The component does not start this itself. Tests hand it to Routines::start, which makes it a
    // scheduler routine even though it is a member coroutine that works through this.
    Routine Blink() {
        for (;;) {
            ++blinks;
            co_await WaitForFrame();
        }
    }
    void ResetStun() { ++stunResets; }
};

// Game time stands at 1.0 s when the scale drops to zero, so the two seconds of frozen frames
// bring only the real-time count from 1 to 3. Thirty frames after the thaw game time reaches 1.5 s
// and the delayed call fires; thirty more reach 2.0 s and the second game tick.
TEST_F(RoutinesTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    int game = 0, real = 0;
    Routines::start(countSeconds(game, kOneSecond));
    Routines::start(countRealSeconds(real));
    int delayed = 0;
    Routines::delayedCall(1.5f, [&] { ++delayed; });

    frames(60);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    Time::setTimeScale(0);
    frames(120);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 3);
    EXPECT_EQ(delayed, 0);
    Time::setTimeScale(1);
    frames(30);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(delayed, 1);
    frames(30);
    EXPECT_EQ(game, 2);
}

TEST_F(RoutinesTest, WaitOfNFramesWorthOfTimeResumesAfterExactlyNFrames) {
    for (float dt : {1.0f / 60.0f, 0.02f, 0.1f}) {
        // The routine from the previous pass still refers to that pass's ticks, which is gone by
        // now, so the engine is reset before any more frames run.
        Engine::reset();
        int ticks = 0;
        Routines::start(countSeconds(ticks, kOneSecond));
        // Adding a half rounds to the nearest frame: 60, 50 and 10 for the three steps. Plain
        // truncation could lose a frame when the float quotient lands just under the whole number.
        int needed = static_cast<int>(1.0f / dt + 0.5f);
        frames(needed - 1, dt);
        EXPECT_EQ(ticks, 0) << dt;
        frames(1, dt);
        EXPECT_EQ(ticks, 1) << dt;
    }
}

TEST_F(RoutinesTest, StartRunsToTheFirstWaitAndFrameWaitsResumeNextFrame) {
    int ticks = 0;
    Routines::start(countFrames(ticks));
    EXPECT_EQ(ticks, 1);
    frames(3);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutinesTest, StopAllLeavesEngineRoutinesAndInvokesAlive) {
    GameObject* go = GameObject::create("Monster");
    auto* walker = go->addComponent<Walker>();
    walker->blink = Routines::start(walker->Blink());
    // Half a second is thirty frames, so this and the delayed call below are both still pending
    // when stopAll comes two frames in. The forty frames after it are enough for either to fire,
    // and only the Invoke does.
    walker->Invoke("ResetStun", 0.5f, &Walker::ResetStun);
    int scheduled = 0, delayed = 0;
    RoutineHandle counter = Routines::start(countFrames(scheduled));
    Routines::delayedCall(0.5f, [&] { ++delayed; });
    frames(2);

    Routines::stopAll();
    EXPECT_FALSE(Routines::isRunning(counter));
    EXPECT_FALSE(Routines::isRunning(walker->blink));
    EXPECT_TRUE(Routines::isRunning(walker->move));
    int steps = walker->steps, blinks = walker->blinks, counted = scheduled;
    frames(40);
    EXPECT_EQ(walker->steps, steps + 40);
    EXPECT_EQ(walker->blinks, blinks);
    EXPECT_EQ(scheduled, counted);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(walker->stunResets, 1);
}

TEST_F(RoutinesTest, DeactivationStopsEngineRoutinesButNotInvokes) {
    GameObject* go = GameObject::create("Monster");
    auto* walker = go->addComponent<Walker>();
    walker->Invoke("ResetStun", 0.5f, &Walker::ResetStun);
    walker->blink = Routines::start(walker->Blink());
    frames(5);
    int steps = walker->steps;
    RoutineHandle oldMove = walker->move;

    // Deactivation ends the routine at once, without a frame in between, while the pending Invoke
    // keeps its time and fires during the forty inactive frames.
    go->setActive(false);
    EXPECT_FALSE(Routines::isRunning(oldMove));
    EXPECT_TRUE(walker->IsInvoking("ResetStun"));
    frames(40);
    EXPECT_EQ(walker->steps, steps);
    EXPECT_EQ(walker->stunResets, 1);
    EXPECT_TRUE(Routines::isRunning(walker->blink)); // scheduler routines are not the object's

    // Disabling only the component leaves its engine routines running.
    go->setActive(true);
    // Reactivation has just run OnEnable, so move now holds a fresh routine, and its first step is
    // already counted before the component is disabled.
    walker->setEnabled(false);
    frames(3);
    EXPECT_GT(walker->steps, steps);
    EXPECT_TRUE(Routines::isRunning(walker->move));
}

TEST_F(RoutinesTest, RoutineThatDeactivatesItsObjectFinishesTheStepAndEnds) {
    // The dissolve of a monster: hides its own object, tidies up, and must not come back
    // when the pool hands the object out again.
    struct Dissolve : ComponentT<Dissolve> {
        int tidied = 0, resumedAfter = 0;
        Routine Run() {
            co_await WaitForFrame();
            // This stops the very routine that is executing. It cannot be cut off in mid-step, so
            // the next line still runs and the routine ends at the following co_await.
            gameObject()->setActive(false);
            ++tidied;
            co_await WaitForFrame();
            ++resumedAfter;
        }
    };
    GameObject* go = GameObject::create("Monster");
    auto* d = go->addComponent<Dissolve>();
    RoutineHandle h = d->StartCoroutine(d->Run());
    frames(1);
    EXPECT_EQ(d->tidied, 1);
    EXPECT_FALSE(Routines::isRunning(h));
    go->setActive(true);
    frames(3);
    EXPECT_EQ(d->resumedAfter, 0);
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutinesTest, StartCoroutineOnInactiveObjectIsRefused) {
    GameObject* go = GameObject::create("Monster");
    go->setActive(false);
    auto* walker = go->addComponent<Walker>();
    // Capturing starts after addComponent, so the warning found below comes from the explicit
    // StartCoroutine call.
    LogCapture log;
    // Calling Move() only creates the routine; its body does not run until it is started. That is
    // why steps is still 0 after the refusal.
    RoutineHandle h = walker->StartCoroutine(walker->Move());
    EXPECT_FALSE(h);
    EXPECT_EQ(walker->steps, 0);
    EXPECT_TRUE(log.contains(LogSeverity::Warning, "inactive"));
}

TEST_F(RoutinesTest, DestroyedOwnerNeverResumesAnyOfItsRoutines) {
    GameObject* go = GameObject::create("Monster");
    auto* walker = go->addComponent<Walker>();
    walker->Invoke("ResetStun", 0.1f, &Walker::ResetStun);
    RoutineHandle blink = Routines::start(walker->Blink()); // member coroutine: owned by walker
    RoutineHandle move = walker->move;
    std::size_t before = Routines::count();
    // The three are the Invoke, the blink and the move started by OnEnable, so a pending Invoke
    // counts as a routine too.
    EXPECT_EQ(before, 3u);

    GameObject::destroy(go);
    frames(1);
    EXPECT_FALSE(Routines::isRunning(blink));
    EXPECT_FALSE(Routines::isRunning(move));
    EXPECT_EQ(Routines::count(), 0u);
    frames(20); // would touch freed memory under the sanitizer if anything resumed
}

TEST_F(RoutinesTest, InvokeCanBeCancelledByName) {
    auto* walker = GameObject::create("Monster")->addComponent<Walker>();
    int other = 0;
    walker->Invoke("ResetStun", 0.2f, &Walker::ResetStun);
    walker->Invoke("Other", 0.2f, [&] { ++other; });
    EXPECT_TRUE(walker->IsInvoking());
    walker->CancelInvoke("ResetStun");
    EXPECT_FALSE(walker->IsInvoking("ResetStun"));
    EXPECT_TRUE(walker->IsInvoking("Other"));
    frames(20);
    EXPECT_EQ(walker->stunResets, 0);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(walker->IsInvoking());
}

TEST_F(RoutinesTest, StopByHandleAndSelfStopEndAtTheNextWait) {
    int ticks = 0;
    RoutineHandle h = Routines::start(countFrames(ticks));
    Routines::stop(h);
    frames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(Routines::isRunning(h));

    // A routine that calls stopAll (the hero's death) finishes its step and is gone.
    int after = 0;
    // The counter is passed as a parameter, not captured: a coroutine lambda's captures live in
    // the closure object and not in the coroutine frame.
    auto dying = [](int& after) -> Routine {
        Routines::stopAll();
        ++after; // the rest of this step still runs
        co_await WaitForFrame();
        ++after;
    };
    RoutineHandle d = Routines::start(dying(after));
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(Routines::isRunning(d));
    frames(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutinesTest, NestedRoutinesAndConditionsCompose) {
    bool open = false;
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>& log) -> Routine {
        log.push_back("inner start");
        co_await WaitForSeconds(0.1f);
        log.push_back("inner end");
    };
    // Captures inner by reference, so both named lambdas have to stay alive while the routine
    // runs; here they last to the end of the test.
    auto outer = [&inner](std::vector<std::string>& log, bool& open) -> Routine {
        co_await inner(log);
        log.push_back("after inner");
        co_await WaitUntil([&open] { return open; });
        log.push_back("opened");
        co_await WaitWhile([&open] { return open; });
        log.push_back("closed");
    };
    RoutineHandle h = Routines::start(outer(log, open));
    EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
    // The inner wait of 0.1 s takes six frames, so ten leave the outer routine parked on WaitUntil
    // with nothing more logged.
    frames(10);
    EXPECT_EQ(log.back(), "after inner");
    open = true;
    frames(1);
    EXPECT_EQ(log.back(), "opened");
    open = false;
    frames(1);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_FALSE(Routines::isRunning(h));

    int ticks = 0;
    RoutineHandle counter = Routines::start(countFrames(ticks));
    bool waited = false;
    auto waiter = [](RoutineHandle other, bool& waited) -> Routine {
        co_await WaitForRoutine(other);
        waited = true;
    };
    Routines::start(waiter(counter, waited));
    frames(3);
    EXPECT_FALSE(waited);
    // The counter loops forever and could not finish by itself. Being stopped counts as its end,
    // so the waiter resumes on the next frame.
    Routines::stop(counter);
    frames(1);
    EXPECT_TRUE(waited);
}

TEST_F(RoutinesTest, StoppingOuterRoutineStopsTheNestedOne) {
    int ticks = 0;
    auto outer = [](int& ticks) -> Routine { co_await countFrames(ticks); };
    RoutineHandle h = Routines::start(outer(ticks));
    frames(2);
    // The start and two frames have brought ticks to 3. Stopping the outer handle must also end
    // the countFrames it awaits, or the next frames would raise the count.
    Routines::stop(h);
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Routines::count(), 0u);
}

TEST_F(RoutinesTest, DelayedCallWithOwnerIsDroppedWhenOwnerDies) {
    auto* walker = GameObject::create("Monster")->addComponent<Walker>();
    int calls = 0;
    // The callback reads the walker, so running it after the owner's destruction would touch a
    // dead component. Passing the walker as owner is what ties the call to its life.
    Routines::delayedCall(0.5f, [&calls, walker] { calls += walker->steps >= 0; }, walker);
    GameObject::destroyImmediate(walker->gameObject());
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutinesTest, StopOwnedByEndsOnlyThatComponentsSchedulerRoutines) {
    auto* a = GameObject::create("A")->addComponent<Walker>();
    auto* b = GameObject::create("B")->addComponent<Walker>();
    a->blink = Routines::start(a->Blink());
    b->blink = Routines::start(b->Blink());
    Routines::stopOwnedBy(a);
    EXPECT_FALSE(Routines::isRunning(a->blink));
    EXPECT_TRUE(Routines::isRunning(a->move)); // its engine routine is not the scheduler's
    EXPECT_TRUE(Routines::isRunning(b->blink));
}

} // namespace
