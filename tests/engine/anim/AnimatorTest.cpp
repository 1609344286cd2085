/*
 * Checks Animator playback and the reading of controller documents. AnimatorFixture builds one
 * object with a SpriteRenderer, an EventLog and an Animator, and a controller with the states
 * idle, walk, attack and run. Tests move time with advance(), which takes seconds directly, or
 * with frames(), which runs whole engine frames under Time's scale, and then read the state info,
 * the shown sprite and EventLog::seen. The AnimatorController tests need no object and call
 * parse() on JSON text.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

AnimationEvent ev(float time, const char* function, int id) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    e.intParameter = id;
    return e;
}

class EventLog : public ComponentT<EventLog>, public IAnimationEventReceiver {
  public:
    std::vector<std::string> seen;
    Animator* switchOn = nullptr; // plays "idle" when "hit" arrives
    void OnAnimationEvent(const AnimationEvent& e) override {
        seen.push_back(e.functionName + "(" + std::to_string(e.intParameter) + ")");
        // The event is recorded before the switch, so "hit(0)" is in the list even though Play()
        // then leaves the state while the Animator is still delivering events.
        if (switchOn && e.functionName == "hit") switchOn->Play("idle", 0, 0);
    }
};

class AnimatorFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 0; i < 4; ++i)
            sprites[i].name = "f" + std::to_string(i);
        auto walk = std::make_shared<AnimationClip>();
        walk->name = "walk";
        walk->frameRate = 4; // one second for four frames
        // Frames are given by address, so a test can tell which one is shown by comparing
        // renderer->sprite with &sprites[i].
        walk->frames = {&sprites[0], &sprites[1], &sprites[2], &sprites[3]};
        walk->events = {ev(0, "step", 1), ev(0.5f, "step", 2)};
        auto attack = std::make_shared<AnimationClip>();
        attack->name = "attack";
        attack->loop = false;
        attack->frameRate = 10;
        // Two frames at 10 per second make a clip of 0.2 s, so the last scale key and the last
        // event lie exactly on its end.
        attack->frames = {&sprites[2], &sprites[3]};
        attack->scale = {{0, {1, 1, 1}}, {0.1f, {2, 2, 1}}, {0.2f, {1, 1, 1}}};
        attack->events = {ev(0.1f, "hit", 0), ev(0.2f, "PlayAnimationComplete", 0)};
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "idle";
        idle->frames = {&sprites[0]};
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "idle";
        controller->addState("idle", idle);
        controller->addState("walk", walk);
        // addState() returns the stored state, so next can be set on it; attack moves to idle when
        // it ends.
        controller->addState("attack", attack).next = "idle";
        // Shares the walk clip at speed 2, so one loop takes 0.5 s of advance().
        controller->addState("run", walk, 2);

        go = GameObject::create("Monster");
        renderer = go->addComponent<SpriteRenderer>();
        log = go->addComponent<EventLog>();
        animator = go->addComponent<Animator>();
        animator->controller = controller;
    }
    Sprite sprites[4];
    GameObject* go = nullptr;
    SpriteRenderer* renderer = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndPlaysStatesByName) {
    frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    animator->Play("walk");
    EXPECT_EQ(renderer->sprite, &sprites[0]);
    // 0.26 s at 4 frames a second is 1.04 frames, so index 1. One second later the clip is at 0.26
    // again and shows the same sprite, while normalizedTime stands at 1.26.
    animator->advance(0.26f);
    EXPECT_EQ(renderer->sprite, &sprites[1]);
    animator->advance(1.0f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("walk"));
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 1.26f, 1e-4f); // loops count on
    EXPECT_EQ(renderer->sprite, &sprites[1]);

    animator->Play("walk"); // already playing: goes on
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.26f, 1e-4f);
    animator->Play("walk", 0, 0); // from the start
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    animator->Play("run"); // the same clip at twice the speed
    animator->advance(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, EventsFireAtTheirClipTimesOncePerLoop) {
    animator->Play("walk");
    animator->advance(0.4f);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"step(1)"}));
    // Clip time reaches 0.5 here and 2.5 after the next step, so the six entries belong to times
    // 0, 0.5, 1, 1.5, 2 and 2.5; an event exactly at the reached time counts as passed.
    animator->advance(0.1f);
    animator->advance(2.0f); // two loops in one step: both loops' events, in order
    EXPECT_EQ(log->seen,
              (std::vector<std::string>{"step(1)", "step(2)", "step(1)", "step(2)", "step(1)", "step(2)"}));
}

TEST_F(AnimatorFixture, AClipThatDoesNotLoopEndsAndMovesOn) {
    animator->Play("attack", 0, 0);
    // At 0.1 s the scale is exactly on its middle key, and 0.1 s at 10 frames a second gives index
    // 1, which is sprites[3] in this clip.
    animator->advance(0.1f);
    EXPECT_EQ(go->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(renderer->sprite, &sprites[3]);
    // Time goes to 0.25 s, past the 0.2 s length, so the event at the very end must still fire
    // before the move to idle.
    animator->advance(0.15f);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"hit(0)", "PlayAnimationComplete(0)"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));

    // Without a next state the pose holds at the end and time runs past 1.
    const_cast<AnimatorState*>(animator->controller->find("attack"))->next.clear();
    animator->Play("attack", 0, 0);
    // One second is five lengths of the 0.2 s clip, so normalizedTime goes well past 1. The two
    // events fire once more and bring the list to four; holding the pose does not repeat them.
    animator->advance(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_EQ(renderer->sprite, &sprites[3]);
    EXPECT_EQ(log->seen.size(), 4u);
}

TEST_F(AnimatorFixture, RebindGoesBackToTheDefaultStateFromItsStart) {
    animator->Play("attack", 0, 0);
    animator->advance(0.1f);
    // No advance() follows, so Rebind() itself must show the default state's first frame.
    animator->Rebind();
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    EXPECT_EQ(renderer->sprite, &sprites[0]);
}

TEST_F(AnimatorFixture, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
    log->switchOn = animator;
    animator->Play("attack", 0, 0);
    // 0.5 s would pass both events of attack, at 0.1 and 0.2 s; the Play() made on "hit" drops the
    // second.
    animator->advance(0.5f);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"hit(0)"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST_F(AnimatorFixture, UnknownStatesAreLoggedOnceAndGameTimeCanBeSkipped) {
    animator->Play("walk");
    LogCapture capture;
    animator->Play("dance1");
    animator->Play("dance1");
    EXPECT_EQ(capture.records().size(), 1u);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("walk"));

    // At scale 0 the frames bring no game time, so walk stays at 0. With unscaledTime the next 30
    // frames of 1/60 s give 0.5 s, half of the one-second clip.
    Time::setTimeScale(0);
    frames(30);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    animator->unscaledTime = true; // a popup opening while the game is frozen
    frames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST(AnimatorController, ReadsClipsStatesCurvesAndEvents) {
    const char* doc = R"({"controller": "Pop", "default": "open",
      "clips": [{"name": "open", "loop": false, "length": 0.6,
                 "scale": [[0, [0, 0, 1]], [0.3, [1.1, 1.1]], [0.45, [1, 1, 1]]],
                 "events": [{"time": 0.5, "function": "_InvokeEvent", "int": 1},
                            {"time": 0.3, "function": "_InvokeEvent", "int": 0}]},
                {"name": "idle"}],
      "states": [{"name": "open", "clip": "open", "next": "idle"}, {"name": "idle", "clip": "idle", "speed": 0.5}]})";
    std::string error;
    auto c = AnimatorController::parse(doc, "Anim/Pop", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->defaultState, "open");
    const AnimatorState* open = c->find("open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->next, "idle");
    EXPECT_FLOAT_EQ(open->clip->duration(), 0.6f);
    ASSERT_EQ(open->clip->events.size(), 2u);
    EXPECT_EQ(open->clip->events[0].intParameter, 0); // sorted by time
    // 0.15 s is halfway between the first two keys: x and y are half of 1.1, and z is 0.5 because
    // the second key gives no z, which is read as 0, halfway down from 1.
    EXPECT_EQ(AnimationClip::sample(open->clip->scale, 0.15f), (Vec3{0.55f, 0.55f, 0.5f}));
    EXPECT_FLOAT_EQ(c->find("idle")->speed, 0.5f);
}

TEST(AnimatorController, MalformedDocumentsNameTheMember) {
    struct Case {
        const char* doc;
        const char* where;
    };
    const Case cases[] = {
        {"[1]", "document"},
        {R"({"states": []})", "clips"},
        {R"({"clips": [{"loop": true}]})", "clips[0]"},
        {R"({"clips": [{"name": "a", "frameRate": 0}]})", "clips[0].frameRate"},
        {R"({"clips": [{"name": "a", "frames": ["x"]}]})", "clips[0].frames"},
        {R"({"clips": [{"name": "a", "scale": [[1, [1, 1]], [0, [1, 1]]]}]})", "clips[0].scale[1]"},
        {R"({"clips": [{"name": "a", "events": [{"time": 1}]}]})", "clips[0].events[0]"},
        {R"({"clips": [{"name": "a"}, {"name": "a"}]})", "clips[1]"},
        {R"({"clips": [{"name": "a"}], "states": [{"name": "s", "clip": "b"}]})", "states[0].clip"},
        {R"({"clips": [{"name": "a"}], "states": [{"name": "s", "clip": "a", "next": "z"}]})", "states"},
        {R"({"clips": [{"name": "a"}], "default": "b"})", "default"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::parse(c.doc, "Anim/T", &error)) << c.doc;
        // The message must hold the document's name followed by where. This is a substring search,
        // so "states" also accepts a longer place that begins with it.
        EXPECT_NE(error.find(std::string("Anim/T: ") + c.where), std::string::npos)
            << c.doc << " -> " << error;
    }
}

} // namespace
