/*
 * Builds small scenes by hand, steps them frame by frame and checks what the visual components
 * then show: sprites, tints, scales, animation states and text. The two longest tests run a plain
 * model of each object's clock beside the real components and compare them after every frame. Much
 * of what is touched belongs to the whole process, such as the resource root, the tweens, the
 * tables and the atlases, so the fixture and the tests put it back when they finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Battle/EffectFrames.h"
#include "Presentation/AnimatorEventHolder.h"
#include "Presentation/AtlasManager.h"
#include "Presentation/ChangeFx.h"
#include "Presentation/Dissolve.h"
#include "Presentation/FadeAuto.h"
#include "Presentation/MonsterAnimation.h"
#include "Presentation/PSSizeControl.h"
#include "Presentation/SpriteAnimation.h"
#include "Presentation/SpriteMaterialSetter.h"
#include "Tables/Constant.h"
#include "Tables/TableMan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Tables/TablesTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Presentation : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot = Resources::root();
        Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        Tweens::killAll();
        // Steps the tweens once per frame in the Update phase. Both the scaled and the unscaled
        // frame time are handed over.
        Engine::addSystem(Phase::Update,
                          [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    // Tweens are killed before the base fixture tears down, so none is left to act on an object
    // after that. The resource root goes back last, the reverse of the setup.
    void TearDown() override {
        Tweens::killAll();
        EngineFixture::TearDown();
        Resources::setRoot(oldRoot);
    }
    std::filesystem::path oldRoot;
};

TEST_F(Presentation, SkillIconNamesForSpiritsMeatAndSkills) {
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(TablesTest::FixtureDir());
    // The tables are needed for the DARKPULSE row, whose icon name comes from the Skill table.
    ASSERT_TRUE(Tables::TableMan::In().Load(Tables::RefKind::Client, false).ok());
    struct Case {
        ATTACK_TYPE kind;
        const char* ordinary;
        const char* max;
    };
    // Each row gives the name without and with the max flag. The five elements change to a
    // spirit's name, while MEAT and DARKPULSE give the same name both times.
    const Case cases[] = {
        {ATTACK_TYPE::EARTH, "Earth", "Gnome"},
        {ATTACK_TYPE::AIR, "Air", "Sylph"},
        {ATTACK_TYPE::WATER, "Water", "Undine"},
        {ATTACK_TYPE::FIRE, "Fire", "Salamander"},
        {ATTACK_TYPE::LIGHTNING, "Lightning", "Will"},
        {ATTACK_TYPE::MEAT, "Meat", "Meat"},
        {ATTACK_TYPE::DARKPULSE, "Icon_DarkPulse",
         "Icon_DarkPulse"}, // the Skill row's icon, whatever the flag
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtlasManager::SkillIconName(c.kind, false), c.ordinary) << AttackTypeName(c.kind);
        EXPECT_EQ(AtlasManager::SkillIconName(c.kind, true), c.max) << AttackTypeName(c.kind);
    }
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir({});
}

TEST_F(Presentation, AtlasLookupsFindSpritesAndLogAMissingOneOnce) {
    std::string error;
    // Atlases are kept outside the manager, so they are cleared at both ends: earlier tests can't
    // supply sprites here, and these don't stay for later ones.
    Atlases::clear();
    auto* manager = GameObject::create("AtlasManager")->addComponent<AtlasManager>();
    ASSERT_EQ(AtlasManager::instance, manager);
    ASSERT_TRUE(manager->resources.count(Constant::ATLAS_ICON));
    EXPECT_TRUE(manager->resources.count(Constant::ATLAS_9SLICE));
    const Sprite* icon = manager->GetSpriteSkillIcon(ATTACK_TYPE::FIRE, true);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name, "Salamander");
    EXPECT_EQ(manager->GetSprite("Equipment", "Frame_1")->name, "Frame_1");

    // Capturing starts after the lookups that succeed. The four that follow have two distinct
    // causes, a missing sprite and a missing atlas, each asked for twice, so two records are
    // expected.
    LogCapture capture;
    EXPECT_EQ(manager->GetSprite("Icon", "NoSuchIcon"), nullptr);
    EXPECT_EQ(manager->GetSprite("Icon", "NoSuchIcon"), nullptr);
    EXPECT_EQ(manager->GetSprite("NoAtlas", "Fire"), nullptr);
    EXPECT_EQ(manager->GetSprite("NoAtlas", "Fire"), nullptr);
    EXPECT_EQ(capture.records().size(), 2u);
    EXPECT_TRUE(capture.contains("NoSuchIcon"));
    // Destroyed at once and not at the end of a frame, so the cleared instance can be checked on
    // the next line.
    GameObject::destroyImmediate(manager->gameObject());
    EXPECT_EQ(AtlasManager::instance, nullptr);
    Atlases::clear();
}

TEST_F(Presentation, TintGoesToEverySpriteAndBlackLeavesThemUnchanged) {
    GameObject* hero = GameObject::create("Hero");
    auto* body = hero->addComponent<SpriteRenderer>();
    GameObject* hat = GameObject::create("Hat", &hero->transform());
    hat->setActive(false); // gathered even while hidden
    auto* hatRenderer = hat->addComponent<SpriteRenderer>();
    auto* setter = hero->addComponent<Utils::SpriteMaterialSetter>();
    setter->Init();
    ASSERT_EQ(setter->sprites().size(), 2u);
    EXPECT_EQ(body->sharedMaterial()->shader(), "Sprites-Screen");
    EXPECT_EQ(hatRenderer->sharedMaterial(), body->sharedMaterial());
    EXPECT_EQ(body->color, Color::black());

    setter->ChangeColor(Constant::COLOR_ATTACKED);
    EXPECT_EQ(hatRenderer->color, Constant::COLOR_ATTACKED);
    Color texel{0.2f, 0.4f, 0.6f, 1};
    EXPECT_GT(screenBlend(texel, body->color).r, 0.9f); // the blink: nearly white
    // A screen blend gives 1 - (1 - a)(1 - b), so black changes nothing: for red, 1 - 0.8 * 1 =
    // 0.2, the texel's own value. Black is therefore the resting tint, not white.
    setter->ChangeColor({0, 0, 0, 1});
    Color back = screenBlend(texel, body->color);
    EXPECT_NEAR(back.r, texel.r, 1e-6f);
    EXPECT_NEAR(back.b, texel.b, 1e-6f);
}

// Calls a function at its own place in the frame's Update walk.
class WalkHook : public ComponentT<WalkHook> {
  public:
    // Must be set before the first frame runs, because calling an empty std::function throws.
    std::function<void()> call;
    void Update() override { call(); }
};

// The walk cycles sleep between pictures in cohorts; every one must still show, frame by
// frame, what counting its own time would show, whatever the frame times and however it is
// switched off and on: before the walk, after it, and in the walk before or after its place.
TEST_F(Presentation, WalkCyclesShowWhatTheirOwnClocksWould) {
    // Before runs at FrameStart, InWalk from one of the two hooks during Update, and After in
    // LateUpdate.
    enum When { Before, InWalk, After };
    std::vector<Sprite> sprites(5);
    // What a walker would show if it simply added up its own frame times. The -1 means that no
    // step has chosen a picture yet.
    struct Model {
        float time = 0;
        int shown = -1;
        long place = 0; // in the walk
        bool on = true;
    };
    constexpr int kCount = 12;
    long nextPlace = 0;
    auto hook = [&](const char* name) { return GameObject::create(name)->addComponent<WalkHook>(); };
    WalkHook* early = hook("early");
    // Places follow the order of creation: early has 0, the walkers 1 to 12 and late 13. The
    // objects must be created in this order for the model to match the walk.
    const long earlyPlace = nextPlace++;
    std::vector<GameObject*> objects;
    std::vector<SpriteAnimation*> anims;
    std::vector<Model> models(kCount);
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = GameObject::create("walker");
        go->addComponent<SpriteRenderer>();
        auto* anim = go->addComponent<SpriteAnimation>();
        // Two clips and two speeds; most share a clock with another.
        for (int f = 0; f < (i % 3 == 0 ? 5 : 4); ++f) anim->frames.push_back(&sprites[std::size_t(f)]);
        // Walker 0 has five pictures at 12 per second, a loop of 5/12 s, and shares that with no
        // other. Walkers 1, 2, 5, 7, 10 and 11 all have four at 8 per second, a loop of 0.5 s.
        anim->framesPerSecond = i % 4 == 0 ? 12.0f : 8.0f;
        objects.push_back(go);
        anims.push_back(anim);
        models[std::size_t(i)].place = nextPlace++;
    }
    WalkHook* late = hook("late");
    const long latePlace = nextPlace++;

    struct Switch {
        std::int64_t frame;
        When when;
        int object;
        bool on;
        WalkHook* by = nullptr; // in the walk: the hook that switches it off
    };
    // The rows needn't be sorted, as each is matched by frame, moment and hook. In frame 22 early
    // stops walker 3 before its step, while late stops walker 4 after its step. In frame 33 walker
    // 5 is off for the walk alone and back on before the frame ends.
    const std::vector<Switch> plan = {
        {20, Before, 1, false},        {37, Before, 1, true},        {25, After, 2, false},
        {31, After, 2, true},          {22, InWalk, 3, false, early}, {29, Before, 3, true},
        {22, InWalk, 4, false, late},  {40, After, 4, true},         {45, InWalk, 2, false, late},
        {52, Before, 2, true},         {33, Before, 5, false},       {33, After, 5, true},
        {60, InWalk, 1, false, early}, {61, After, 1, true},         {70, InWalk, 2, false, late},
        {71, Before, 2, true},
    };
    // Matching on the hook too makes each one carry out only its own switches. The calls outside
    // the walk pass null, which is the default in the plan.
    auto apply = [&](When when, WalkHook* by) {
        for (const Switch& s : plan)
            if (s.when == when && s.by == by && s.frame == Time::frameCount())
                objects[std::size_t(s.object)]->setActive(s.on);
    };
    Engine::addSystem(Phase::FrameStart, [&] { apply(Before, nullptr); });
    early->call = [&] { apply(InWalk, early); };
    late->call = [&] { apply(InWalk, late); };
    Engine::addSystem(Phase::LateUpdate, [&] { apply(After, nullptr); });

    // The times include a frame of zero length and one of 0.3 s, which at 8 pictures per second
    // passes over whole pictures.
    const float dts[] = {1.0f / 60, 1.0f / 60, 1.0f / 30, 0.05f, 1.0f / 60, 0.0f, 0.3f, 1.0f / 45};
    for (int frame = 0; frame < 90; ++frame) {
        const float dt = dts[std::size_t(frame) % std::size(dts)];
        // The model is worked out before the engine steps, when the frame counter still shows the
        // previous frame, hence the + 1.
        const std::int64_t next = Time::frameCount() + 1;
        // Whether the walk of the coming frame steps each copy, from the plan.
        std::vector<bool> steps(kCount);
        for (int i = 0; i < kCount; ++i) {
            Model& m = models[std::size_t(i)];
            auto switches = [&](When when, auto&& visit) {
                for (const Switch& s : plan)
                    if (s.object == i && s.frame == next && s.when == when) visit(s);
            };
            // Switched on again, a copy goes to the end of the walk.
            auto turn = [&](const Switch& s) {
                // Only a real change from off to on costs a walker its place. Walker 2, back on
                // after frame 31, now stands behind late, so when late switches it off in frame 45
                // it hasn't stepped yet.
                if (s.on && !m.on) m.place = nextPlace++;
                m.on = s.on;
            };
            switches(Before, turn);
            bool stepped = m.on;
            switches(InWalk, [&](const Switch& s) {
                // A walker switched off during the walk has stepped only if its place comes before
                // the hook's. One that was already off keeps the false it got from m.on above.
                if (m.on) stepped = m.place < (s.by == early ? earlyPlace : latePlace);
                m.on = false;
            });
            switches(After, turn);
            steps[std::size_t(i)] = stepped;
        }
        Engine::stepFrame(dt);
        for (int i = 0; i < kCount; ++i) {
            Model& m = models[std::size_t(i)];
            SpriteAnimation* a = anims[std::size_t(i)];
            // A walker that wasn't stepped keeps both its time and its picture: switching off
            // pauses the cycle and doesn't restart it.
            if (steps[std::size_t(i)]) {
                const float loop = static_cast<float>(a->frames.size()) / a->framesPerSecond;
                float t = m.time + dt;
                // A long frame may pass the end of the loop. With a loop of 0.5 s, 0.4 + 0.3 = 0.7
                // wraps to 0.2, and 0.2 * 8 = 1.6 selects picture 1.
                if (!(t >= 0 && t < loop)) t = std::fmod(t, loop);
                auto f = static_cast<std::size_t>(t * a->framesPerSecond);
                // Just below the end of the loop the product can round up to the number of frames,
                // which would index past the last picture.
                if (f >= a->frames.size()) f %= a->frames.size();
                m.time = t;
                m.shown = static_cast<int>(f);
            }
            SCOPED_TRACE("frame " + std::to_string(Time::frameCount()) + " walker " + std::to_string(i));
            // Compared exactly, not within a tolerance: sharing a clock in a cohort may not even
            // change the rounding of a walker's own sum.
            EXPECT_EQ(a->time(), m.time);
            if (m.shown >= 0) {
                EXPECT_EQ(objects[std::size_t(i)]->getComponent<SpriteRenderer>()->sprite,
                          a->frames[std::size_t(m.shown)]);
            }
        }
    }
    // The crowd does sleep between its pictures.
    EXPECT_GT(SpriteAnimation::SleepingCount(), 0u);
}

// The hit bursts sleep between pictures too: each shows, frame by frame, the picture of its
// own time since it was switched on, looping or holding the last, however the frames run.
TEST_F(Presentation, EffectRunsShowThePictureOfTheirOwnTime) {
    std::vector<Sprite> sprites(4);
    struct Effect {
        GameObject* go;
        EffectFrames* frames;
        float time = 0; // since switched on, as its own steps count it
        bool on = true;
    };
    std::vector<Effect> effects;
    for (int i = 0; i < 9; ++i) {
        GameObject* go = GameObject::create("effect");
        go->addComponent<SpriteRenderer>();
        auto* e = go->addComponent<EffectFrames>();
        for (int f = 0; f < (i % 2 ? 4 : 3); ++f) e->frames.push_back(&sprites[std::size_t(f)]);
        e->loop = i % 3 == 0;
        // Effect 0 loops three pictures at 20 per second, 0.15 s a round. Effect 1 plays four at
        // 16 per second and holds the last one after 0.25 s.
        e->frameRate = i % 4 == 0 ? 20.0f : 16.0f;
        effects.push_back({go, e});
    }
    const float dts[] = {1.0f / 60, 1.0f / 60, 1.0f / 30, 0.0f, 0.07f, 1.0f / 60, 1.0f / 45};
    for (int frame = 0; frame < 80; ++frame) {
        const float dt = dts[std::size_t(frame) % std::size(dts)];
        Engine::stepFrame(dt);
        for (std::size_t i = 0; i < effects.size(); ++i) {
            Effect& e = effects[i];
            // Switched on before this frame's walk: it has stepped in it.
            if (e.on) e.time += dt;
            SCOPED_TRACE("frame " + std::to_string(frame) + " effect " + std::to_string(i));
            if (e.on) {
                // FrameAt is taken as the reference, so what is tested is that a sleeping effect
                // wakes in time to show that picture, not the formula itself.
                const int want = e.frames->FrameAt(e.time);
                EXPECT_EQ(e.go->getComponent<SpriteRenderer>()->sprite, e.frames->frames[std::size_t(want)]);
            }
            // Now and then one goes back and comes out again, from its first picture.
            if ((frame + int(i)) % 17 == 0) {
                e.go->setActive(false);
                e.on = false;
            } else if (!e.on && (frame + int(i)) % 5 == 0) {
                e.go->setActive(true);
                e.on = true;
                // Unlike the walkers, an effect starts again from zero when switched on, and its
                // first picture must be there at once, before another frame runs.
                e.time = 0;
                EXPECT_EQ(e.go->getComponent<SpriteRenderer>()->sprite, e.frames->frames[0]);
            }
        }
    }
    EXPECT_GT(EffectFrames::SleepingCount(), 0u);
}

TEST_F(Presentation, DissolveBurnsForASecondThenHidesAndGoesBack) {
    Sprite sprite;
    sprite.name = "Mon_Slime_0";
    sprite.texture = Texture::white();
    GameObject* go = GameObject::create("Dissolve");
    // Kept inactive until Init has set the sprite and the scale, so the burn starts only with the
    // setActive below.
    go->setActive(false);
    auto* renderer = go->addComponent<SpriteRenderer>();
    auto* d = go->addComponent<Dissolve>();
    d->_spriteRenderer = renderer;
    d->_dissolveMaterial = Material::create("Dissolve");
    GameObject* returned = nullptr;
    // The callback is static and captures a local by reference, so it has to be cleared before
    // this test returns.
    Dissolve::returnToPool = [&](GameObject* o) { returned = o; };

    d->Init(&sprite, 2, false);
    // The size becomes the scale on all axes, and a false last argument mirrors x: 2 turns into
    // -2.
    EXPECT_EQ(go->transform().localScale(), (Vec3{-2, 2, 2}));
    EXPECT_EQ(renderer->material().getTexture("_Texture2D"), sprite.texture);
    EXPECT_FLOAT_EQ(d->_dissolveMaterial->getFloat("_Dissolve_Amount"), 0); // the shared one stays intact

    go->setActive(true);
    frames(30);
    EXPECT_NEAR(d->amount(), 0.5f, 0.03f);
    // The first 30 frames brought the amount to about a half, so 35 more carry it past the end. By
    // then the object has hidden itself, gone to the callback and set its amount back to 0 for the
    // next use.
    frames(35);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(returned, go);
    EXPECT_FLOAT_EQ(d->amount(), 0);
    Dissolve::returnToPool = nullptr;
}

TEST_F(Presentation, AnimationEventsRunTheRegisteredActions) {
    GameObject* popup = GameObject::create("PopBossExp");
    auto* holder = popup->addComponent<AnimatorEventHolder>();
    auto* animator = popup->addComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "open";
    clip->loop = false;
    clip->length = 1;
    for (int id : {0, 1, 7}) {
        AnimationEvent e;
        // The times come out as 0.2, 0.4 and 1.6. The last lies beyond the clip's length of 1, yet
        // its call is expected as well. No action is registered for id 7, so that call ends in a
        // warning.
        e.time = 0.2f * float(id + 1);
        e.functionName = "_InvokeEvent";
        e.intParameter = id;
        clip->events.push_back(e);
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("open", clip);
    animator->controller = controller;
    std::vector<int> ran;
    holder->Set(0, [&] { ran.push_back(0); });
    holder->Set(1, [&] { ran.push_back(1); });
    holder->Set(1, [&] { ran.push_back(11); }); // a second opening registers again
    LogCapture capture;
    animator->Play("open", 0, 0);
    animator->advance(2);
    // The second Set for id 1 replaced the first, so 11 runs and 1 doesn't.
    EXPECT_EQ(ran, (std::vector<int>{0, 11}));
    EXPECT_TRUE(capture.contains(LogSeverity::Warning, "id 7"));
}

class MonsterFixture : public Presentation {
  protected:
    void SetUp() override {
        Presentation::SetUp();
        go = GameObject::create("Mon_Slime");
        go->addComponent<SpriteRenderer>();
        animator = go->addComponent<Animator>();
        // The controller is in place before MonsterAnimation is added, and the one frame that
        // follows lets the idle state begin before a test looks at it.
        animator->controller = MonsterAnimation::BuildController("Mon_Slime");
        monster = go->addComponent<MonsterAnimation>();
        frames(1);
    }
    // Empty while the animator has no current state, so a comparison fails cleanly instead of
    // reading through null.
    std::string state() const {
        const AnimatorState* s = animator->currentState();
        return s ? s->name : "";
    }
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    MonsterAnimation* monster = nullptr;
};

TEST_F(MonsterFixture, ActingKindsPlayTheirStatesAndAttacksReturnToIdle) {
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(animator->controller->states().size(), 31u);
    monster->Slide();
    EXPECT_EQ(state(), "slide-down");
    monster->Attack();
    EXPECT_EQ(state(), "attack");
    EXPECT_EQ(monster->monsterActing, MonsterActing::Attack);
    frames(30); // the attack plays once and calls PlayAnimationComplete
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(monster->monsterActing, MonsterActing::Idle);

    monster->SetAnimation(static_cast<MonsterActing>(31)); // past Walk: recorded, nothing played
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(MonsterCharacterAnimation::StateName(MonsterActing::Buffup), "buff-up");
}

TEST_F(MonsterFixture, ADeadMonsterIgnoresEveryRequest) {
    monster->Walk();
    monster->IsDead = true;
    monster->Hurt();
    // On a living monster this call leads back to idle, as after an attack. Here both the state
    // and the recorded acting kind must stay at walk.
    monster->PlayAnimationComplete();
    EXPECT_EQ(state(), "walk");
    EXPECT_EQ(monster->monsterActing, MonsterActing::Walk);
}

TEST_F(Presentation, FadeAutoPulsesTheTextUntilHidden) {
    GameObject* go = createUIObject("TouchToStart", nullptr);
    auto* label = go->addComponent<Text>();
    label->color.a = 0;
    // The component is added while the object is off, so the pulse starts from the alpha of 0 set
    // above when the object is switched on.
    go->setActive(false);
    go->addComponent<FadeAuto>();
    go->setActive(true);
    // Sixty frames take the alpha from 0 to 1, and thirty more bring it halfway down again.
    frames(60);
    EXPECT_NEAR(label->color.a, 1, 0.02f);
    frames(30);
    EXPECT_NEAR(label->color.a, 0.5f, 0.03f); // on its way back
    go->setActive(false);
    float a = label->color.a;
    // Switching on and straight off again must leave no tween running, or the alpha would drift
    // during the ten frames that follow.
    go->setActive(true);
    go->setActive(false);
    frames(10);
    EXPECT_FLOAT_EQ(label->color.a, a);
}

} // namespace

namespace {

TEST_F(Presentation, EffectViewerCyclesTemplatesAndDropsCopiesThatExpire) {
    for (const char* name : {"Prefabs/Fx_Fire", "Prefabs/Glow_Big", "Prefabs/Hit"})
        Templates::create(name);
    GameObject* camera = GameObject::create("Camera");
    auto* cam = camera->addComponent<Camera>();
    auto* camAnim = camera->addComponent<Animator>();
    GameObject* label = createUIObject("Name", nullptr);
    auto* name = label->addComponent<Text>();
    // A static counter, so copies counted by an earlier user of the viewer have to be cleared
    // first.
    ChangeFx::numSpawned = 0;
    auto* fx = GameObject::create("Viewer")->addComponent<ChangeFx>();
    fx->cam = cam;
    fx->effect_name = name;
    // The list of effects is filled during this first frame, in the order the templates were
    // created and without the folder in their names.
    frames(1);
    ASSERT_EQ(fx->effect.size(), 3u);
    EXPECT_EQ(name->text, "Fx_Fire");
    fx->prevEf(); // before the first comes the last
    EXPECT_EQ(name->text, "Hit");
    // From Hit the first step wraps round to Fx_Fire and the second reaches Glow_Big.
    fx->nextEf();
    fx->nextEf();
    EXPECT_EQ(name->text, "Glow_Big");
    EXPECT_TRUE(camAnim->GetBool("isCamChange"));

    // The cast holds only because these tests run on the NullPlatform. The result is a reference,
    // so changes to it are what the next frame reads as input.
    auto& input = static_cast<NullPlatform&>(Platform::current()).feed();
    input.pointer.position = {540, 100}; // low on the screen: raised to minY
    // Pressed for a single frame, to ask for one copy.
    input.pointer.pressed = true;
    frames(1);
    input.pointer.pressed = false;
    GameObject* copy = GameObject::find("Glow_Big(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->transform().position().y, -2.5f);
    // Long enough for the copy's lifetime to run out; nothing in the test destroys it.
    frames(125);
    EXPECT_EQ(GameObject::find("Glow_Big(Clone)"), nullptr);
    // The input and the templates outlive this test's objects, so both are cleared for the tests
    // that follow.
    input = InputState{};
    Templates::destroyAll();
}

TEST_F(Presentation, SizeControlScalesTheEffectAndItsChildren) {
    GameObject* fx = GameObject::create("Fx");
    GameObject* child = GameObject::create("Spark", &fx->transform());
    fx->addComponent<PSSizeControl>()->scaleNumber = 1.5f;
    frames(1);
    EXPECT_EQ(fx->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    // The child's own local scale is set too, on top of its parent's, so in the world it ends up
    // at 1.5 * 1.5 = 2.25.
    EXPECT_EQ(child->transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

} // namespace

namespace {

TEST_F(Presentation, APopupOpensFromItsControllerDocumentWhileTheGameIsFrozen) {
    std::string error;
    auto controller = AnimatorController::load("PopupOpen", &error);
    ASSERT_TRUE(controller) << error;
    GameObject* popup = GameObject::create("PopBossExp");
    auto* holder = popup->addComponent<AnimatorEventHolder>();
    std::vector<int> ran;
    holder->Set(0, [&] { ran.push_back(0); }); // the particle burst
    holder->Set(1, [&] { ran.push_back(1); }); // closing allowed
    auto* animator = popup->addComponent<Animator>();
    animator->controller = controller;
    // With the time scale at 0 an animator on game time would stand still, so this one has to run
    // on unscaled time.
    animator->unscaledTime = true;
    Time::setTimeScale(0);
    frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("open"));
    EXPECT_LT(popup->transform().localScale().x, 1);
    // After 21 frames in all, only the first event has fired. Twenty more bring the second one,
    // the change to idle and the full scale.
    frames(20);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    frames(20);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_EQ(popup->transform().localScale(), (Vec3{1, 1, 1}));
}

} // namespace
