#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Tweens::killAll();
        Tweens::update(1, 1); // drops the killed tweens
    }
    // Advances both clocks by the same amount in equal frames.
    static void run(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Tweens::update(seconds / float(frames), seconds / float(frames));
    }
    static Tween floatTo(float& value, float end, float duration) {
        return Tweens::to([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

TEST(Ease, CurvesStartAtZeroEndAtOneAndHitKnownMidpoints) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutSine, 1.0f / 3, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(evaluateEase(c.ease, 1), 1, 1e-6f);
        EXPECT_NEAR(evaluateEase(c.ease, c.at), c.expected, 1e-5f);
    }
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

TEST(Ease, OutBackOvershootsByItsParameter) {
    auto peak = [](float overshoot) {
        float best = 0;
        for (int i = 0; i <= 1000; ++i)
            best = std::max(best, evaluateEase(Ease::OutBack, i / 1000.0f, overshoot));
        return best;
    };
    // The classic 1.70158 is the overshoot that peaks 10 % past the end.
    EXPECT_NEAR(peak(DefaultOvershoot), 1.1f, 1e-3f);
    EXPECT_GT(peak(4.0f), peak(DefaultOvershoot));
    EXPECT_NEAR(peak(0.0f), 1.0f, 1e-6f); // no overshoot at all: plain out-cubic
    EXPECT_NEAR(evaluateEase(Ease::OutBack, 1, 4.0f), 1, 1e-6f);
}

TEST_F(TweenTest, FloatTweenUsesDefaultEaseReachesEndAndCompletesOnce) {
    float value = 2;
    int completed = 0, updates = 0;
    Tween t = floatTo(value, 10, 1).onComplete([&] { ++completed; }).onUpdate([&] { ++updates; });
    run(0.5f);
    EXPECT_NEAR(value, 2 + 8 * 0.75f, 1e-5f);
    EXPECT_TRUE(t.isActive());
    run(0.7f); // overshooting the duration lands exactly on the end
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.isActive());
    run(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponent) {
    Vec3 pos{0, 0, 0};
    Vec2 size{190, 190};
    Color colour{1, 1, 1, 1};
    Tweens::to([&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{300, 190}, 1).setEase(Ease::Linear);
    Tweens::to([&] { return pos; }, [&](Vec3 v) { pos = v; }, Vec3{2, -4, 6}, 1).setEase(Ease::Linear);
    Tweens::to([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0.5f, 1, 0}, 1)
        .setEase(Ease::Linear);
    run(0.25f);
    EXPECT_EQ(pos, (Vec3{0.5f, -1, 1.5f}));
    EXPECT_EQ(size, (Vec2{217.5f, 190}));
    EXPECT_EQ(colour, (Color{0.75f, 0.875f, 1, 0.75f}));
    run(1);
    EXPECT_EQ(pos, (Vec3{2, -4, 6}));
    EXPECT_EQ(colour, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroWhileUnscaledOnesPlay) {
    float game = 0, unscaled = 0, delayed = 0;
    floatTo(game, 1, 1).setEase(Ease::Linear);
    floatTo(unscaled, 1, 1).setEase(Ease::Linear).setUpdate(true);
    Tween waiting = floatTo(delayed, 1, 1).setDelay(0.5f);
    for (int i = 0; i < 5; ++i)
        Tweens::update(0, 0.1f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(delayed, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    Tweens::update(0.5f, 0.5f);
    EXPECT_NEAR(game, 0.5f, 1e-5f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(delayed, 0); // its half-second delay has just run out
    EXPECT_TRUE(waiting.isActive());
}

TEST_F(TweenTest, StartIsReadWhenTheDelayEnds) {
    float value = 0;
    floatTo(value, 10, 1).setDelay(1).setEase(Ease::Linear);
    run(0.5f);
    value = 6; // someone else moved it meanwhile
    run(0.5f);
    run(0.5f);
    EXPECT_NEAR(value, 8, 1e-5f);
}

TEST_F(TweenTest, KillLeavesTheValueAndSkipsOnCompleteWhileCompleteJumpsToTheEnd) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0;
    Tween ta = floatTo(a, 1, 1).setEase(Ease::Linear).onComplete([&] { ++aDone; });
    Tween tb = floatTo(b, 1, 1).setEase(Ease::Linear).onComplete([&] { ++bDone; });
    run(0.25f);
    ta.kill();
    tb.kill(true);
    EXPECT_NEAR(a, 0.25f, 1e-6f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.isActive());
    EXPECT_FALSE(tb.isActive());
    tb.complete(); // a stale handle does nothing
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, KillAndCompleteByTargetTouchOnlyThatTarget) {
    int first = 0, second = 0;
    float a = 0, b = 0, c = 0;
    int done = 0;
    floatTo(a, 1, 1).setTarget(&first).onComplete([&] { ++done; });
    floatTo(b, 1, 1).setTarget(&first).onComplete([&] { ++done; });
    Tween other = floatTo(c, 1, 1).setTarget(&second);
    EXPECT_EQ(Tweens::complete(&first), 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(other.isActive());
    EXPECT_FALSE(Tweens::isTweening(&first));
    EXPECT_EQ(Tweens::kill(&second), 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// Targets are looked up, not swept: the lookup must survive slots reused, tweens moved to
// another target and callbacks that start new tweens on the target being completed.
TEST_F(TweenTest, ByTargetSurvivesReuseRetargetingAndCallbacks) {
    int keyA = 0, keyB = 0;
    float v[8] = {};
    // Slots ended and reused many times over under alternating targets.
    for (int round = 0; round < 50; ++round) {
        floatTo(v[0], 1, 1).setTarget(round % 2 ? &keyA : &keyB);
        EXPECT_EQ(Tweens::kill(round % 2 ? &keyA : &keyB), 1);
        run(0.01f); // frees the slot
    }
    EXPECT_FALSE(Tweens::isTweening(&keyA));
    std::vector<int> order;
    Tween moved = floatTo(v[2], 1, 1).setTarget(&keyA);
    floatTo(v[1], 1, 1).setTarget(&keyA).onComplete([&] { order.push_back(1); });
    floatTo(v[3], 1, 1).setTarget(&keyA).onComplete([&] {
        order.push_back(3);
        floatTo(v[4], 1, 1).setTarget(&keyA); // not part of this completion
    });
    moved.setTarget(&keyB);
    floatTo(v[5], 1, 1).onComplete([&] { order.push_back(5); }); // untargeted
    EXPECT_EQ(Tweens::complete(&keyA), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(Tweens::isTweening(&keyA)); // the one the callback started
    EXPECT_TRUE(moved.isActive());
    EXPECT_EQ(Tweens::kill(&keyB), 1);
    EXPECT_FALSE(moved.isActive());
    EXPECT_EQ(Tweens::complete(nullptr), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 5}));
}

TEST_F(TweenTest, KillAllWithAndWithoutCompleting) {
    float a = 0, b = 0;
    int done = 0;
    floatTo(a, 1, 1).onComplete([&] { ++done; });
    EXPECT_EQ(Tweens::killAll(), 1);
    EXPECT_EQ(done, 0);
    floatTo(b, 1, 1).onComplete([&] { ++done; });
    EXPECT_EQ(Tweens::killAll(true), 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = 0, yoyo = 0, endless = 0;
    int done = 0;
    floatTo(restart, 1, 1).setEase(Ease::Linear).setLoops(3, LoopType::Restart);
    floatTo(yoyo, 1, 1).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onComplete([&] { ++done; });
    Tween forever = floatTo(endless, 1, 2).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    run(1.5f, 3);
    EXPECT_NEAR(restart, 0.5f, 1e-5f);
    EXPECT_NEAR(yoyo, 0.5f, 1e-5f); // on its way back
    run(0.5f);
    EXPECT_EQ(yoyo, 0); // a yoyo with an even count ends where it started
    EXPECT_EQ(done, 1);
    run(0.75f);
    EXPECT_NEAR(restart, 0.75f, 1e-5f);
    run(10.25f, 41);
    EXPECT_EQ(restart, 1);
    EXPECT_TRUE(forever.isActive());
    EXPECT_NEAR(endless, 0.5f, 1e-3f); // 13 s into 2 s swings: half-way through the seventh
}

TEST_F(TweenTest, ChangeEndValueRetargetsWithOrWithoutRestart) {
    float kept = 0, restarted = 0;
    Tween tk = floatTo(kept, 10, 1).setEase(Ease::Linear);
    Tween tr = floatTo(restarted, 10, 1).setEase(Ease::Linear);
    run(0.5f);
    tk.changeEndValue(20.0f);
    tr.changeEndValue(20.0f, true);
    run(0.5f);
    EXPECT_EQ(kept, 20); // same start, same time, new end
    EXPECT_FALSE(tk.isActive());
    EXPECT_NEAR(restarted, 5 + 15 * 0.5f, 1e-4f); // from 5 at the change, time from 0
    EXPECT_TRUE(tr.isActive());
    {
        LogCapture log;
        tr.changeEndValue(Vec3{1, 1, 1});
        EXPECT_TRUE(log.contains(LogSeverity::Warning, "not of the tween's kind"));
    }
    run(0.5f);
    EXPECT_EQ(restarted, 20);
}

TEST_F(TweenTest, HomingByRestartingFromTheUpdateCallback) {
    // A pickup chasing a moving hero: each update re-aims at where the hero is now.
    Vec3 gem{0, 0, 0}, hero{10, 0, 0};
    Tween chase;
    chase = Tweens::to([&] { return gem; }, [&](Vec3 v) { gem = v; }, hero, 0.3f).onUpdate([&] {
        chase.changeEndValue(hero, true);
    });
    for (int i = 0; i < 60; ++i) {
        hero.y += 0.05f;
        Tweens::update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_TRUE(chase.isActive()); // restarted every frame, so it never runs out by itself
    EXPECT_LT(Vec3::distance(gem, hero), 1.0f);
    chase.kill();
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheUpdate) {
    float scale = 1, other = 0, self = 0;
    Tween killer, victim, suicidal;
    // A scale up that chains a scale down when it completes.
    floatTo(scale, 1.2f, 0.1f).setEase(Ease::Linear).onComplete([&] {
        floatTo(scale, 0.6f, 0.3f).setEase(Ease::Linear);
    });
    killer = floatTo(other, 1, 1).onUpdate([&] { victim.kill(); });
    victim = floatTo(other, -1, 1);
    suicidal = floatTo(self, 1, 1).setEase(Ease::Linear).onUpdate([&] { suicidal.kill(); });
    run(0.1f);
    EXPECT_NEAR(scale, 1.2f, 1e-6f); // the chained tween waits for the next update
    EXPECT_FALSE(victim.isActive());
    EXPECT_GT(other, 0); // the victim never wrote its value
    EXPECT_NEAR(self, 0.1f, 1e-6f);
    EXPECT_FALSE(suicidal.isActive());
    run(0.15f);
    EXPECT_NEAR(scale, 1.2f - 0.6f * 0.5f, 1e-5f);
    killer.onComplete([] { Tweens::killAll(); });
    run(1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, StaleHandleNeverReachesATweenThatReusedItsSlot) {
    float a = 0, b = 0;
    Tween old = floatTo(a, 1, 1);
    old.kill();
    run(0.1f); // frees the slot for reuse
    Tween fresh = floatTo(b, 1, 1).setEase(Ease::Linear);
    old.kill(true);
    old.setEase(Ease::OutBack).pause();
    EXPECT_FALSE(old.isActive());
    EXPECT_TRUE(fresh.isPlaying());
    run(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-6f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    float value = 0;
    Tween t = floatTo(value, 1, 1).setEase(Ease::Linear);
    run(0.25f);
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    run(1);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    t.play();
    run(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndEndsOnIt) {
    Vec3 scale{1, 1, 1};
    const Vec3 punch{0.3f, 0.3f, 0};
    float furthest = 0, furthestBack = 0;
    Tweens::punch([&] { return scale; }, [&](Vec3 v) { scale = v; }, punch, 1, 6, 0.5f).onUpdate([&] {
        float along = Vec3::dot(scale - Vec3{1, 1, 1}, punch.normalized());
        furthest = std::max(furthest, along);
        furthestBack = std::min(furthestBack, along);
    });
    for (int i = 0; i < 200; ++i)
        Tweens::update(1 / 200.0f, 1 / 200.0f);
    EXPECT_EQ(scale, (Vec3{1, 1, 1}));
    EXPECT_NEAR(furthest, punch.magnitude(), 5e-3f);
    // Swings back past the start, but by no more than elasticity times the punch.
    EXPECT_LT(furthestBack, -0.01f);
    EXPECT_GE(furthestBack, -punch.magnitude() * 0.5f - 1e-4f);
}

TEST_F(TweenTest, ShortPunchStillGoesOutAndBack) {
    // 5 swings a second over 0.2 s rounds down to one: the shortest punch is out, then back.
    Vec3 scale{1, 1, 1};
    Tween t =
        Tweens::punch([&] { return scale; }, [&](Vec3 v) { scale = v; }, {0.3f, 0.3f, 0}, 0.2f, 5, 0.4f);
    run(0.2f / 3); // the first swing takes a third of the time
    EXPECT_NEAR(scale.x, 1.3f, 1e-5f);
    t.complete();
    EXPECT_EQ(scale, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ValueTweensFeedTheirCallback) {
    std::vector<float> seen;
    Tweens::value(10.0f, 20.0f, 1, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
    run(1, 4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 12.5f, 1e-5f);
    EXPECT_EQ(seen[3], 20);
}

} // namespace
