/*
 * Launches the hero's skill objects from the pool and checks their damage, level effects and
 * lifetimes. A test edits the skill and upgrade rows first, takes a copy with launch(), gives it a
 * level or target, and only then calls activate(). From there it either passes a collider straight
 * to the trigger handler, which fixes the order of hits, or lets frames and physics steps run.
 * Results are read from the damage total per attack type, from the monster, and from the active
 * flag, which drops when a copy goes back.
 */
#include <gtest/gtest.h>

#include "Battle/Skills/ChainLightning.h"
#include "Battle/Skills/DarkPulse.h"
#include "Battle/Skills/ElementalAttack.h"
#include "Battle/Skills/HovelLaser.h"
#include "Battle/Skills/IceFrame.h"
#include "Battle/Skills/LightningBall.h"
#include "Battle/Skills/Meteor.h"
#include "Battle/Skills/SharpSpear.h"
#include "Battle/Skills/Tornado.h"
#include "Scenes/ActorTemplates.h"
#include "Scenes/SkillTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Battle/SkillsFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

// A plain hit comes to 10 in these tests, so the expected totals count hits: 30 is three of them.
class SkillObjectsTest : public SkillsFixture {
  protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base set-up would
        // otherwise run on into the use of hero below.
        if (HasFatalFailure()) return;
        // Only the skill objects hurt the monsters here.
        hero->transform()->find(ActorTemplates::kAttackArea)->gameObject()->setActive(false);
    }
    // A skill object out of the pool, levelled before it is activated.
    template <class T> T* launch(const char* name, engine::Vec3 at, std::int32_t level) {
        // The copy stays inactive here, which leaves the caller room for SetLevel() or SetTarget()
        // before activate(). A name the pool does not know gives null.
        Poolable* p = pool()->GetPoolableObject(name);
        if (!p) return nullptr;
        p->transform()->setPosition(at);
        T* skill = p->getComponent<T>();
        skill->_level = level;
        return skill;
    }
    static void activate(engine::Component* c) { c->gameObject()->setActive(true); }
    static bool colliderOn(engine::Component* c) { return colliderOf(c)->enabled(); }
};

TEST_F(SkillObjectsTest, HitRuleBonusRatioAndCriticals) {
    struct Case {
        const char* name;
        float option1, option2, option3; // < 0: out of reach
        float damage;
    } cases[] = {
        {"plain", -1, -1, -1, 10},
        {"a bonus of 0.5 is truncated away", 0.5f, -1, -1, 10},
        {"a bonus of 1.5 adds one", 1.5f, -1, -1, 20},
        {"option 3 without option 2 never crits", -1, -1, 1, 10},
        {"a sure critical doubles", -1, 1, -1, 20},
        {"option 3 raises the multiplier", -1, 1, 0.5f, 25},
        {"no chance, no critical", -1, 0, 0.5f, 10},
    };
    Enemy* e = monster({3, 0, 0}, 1e6f, 0, 0);
    for (const Case& c : cases) {
        Tables::SkillUpgradeRow& u = upgrade(ATTACK_TYPE::SHARPSPEAR);
        // Puts all three options out of reach first; otherwise an option switched on by one case
        // would still count in the next.
        u.option1Level = u.option2Level = u.option3Level = 99;
        if (c.option1 >= 0) option(ATTACK_TYPE::SHARPSPEAR, 1, c.option1);
        if (c.option2 >= 0) option(ATTACK_TYPE::SHARPSPEAR, 2, c.option2);
        if (c.option3 >= 0) option(ATTACK_TYPE::SHARPSPEAR, 3, c.option3);
        SharpSpear* spear = launch<SharpSpear>("SharpSpear", {}, 1);
        activate(spear);
        // Cleared for each case, so the total read below is that of a single hit.
        hero->_damageDictionary[ATTACK_TYPE::SHARPSPEAR] = 0;
        spear->OnTriggerEnter2D(bodyOf(e));
        EXPECT_FLOAT_EQ(float(dealt(ATTACK_TYPE::SHARPSPEAR)), c.damage) << c.name;
    }
}

// The hero's body must be ignored and the box must open, and neither may book damage; the one
// check at the end covers both.
TEST_F(SkillObjectsTest, HitRuleIgnoresOtherTagsAndOpensBoxes) {
    SharpSpear* spear = launch<SharpSpear>("SharpSpear", {}, 1);
    activate(spear);
    spear->OnTriggerEnter2D(heroBody());
    Poolable* box = take(Constant::STRING_ITEM_BOX, {5, 5, 0});
    spear->OnTriggerEnter2D(box->getComponent<engine::CircleCollider2D>());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(dealt(ATTACK_TYPE::SHARPSPEAR), 0);
}

TEST_F(SkillObjectsTest, ChainLightningHitsItsBounceCountThenGoesBackOnce) {
    // The count is the number of hits in all, the first included: 3 gives three hits and 30
    // damage.
    skill(ATTACK_TYPE::CHAINLIGHTNING).baseValue = 3;
    Enemy* a = monster({2, 0, 0}, 1e6f, 0, 0);
    Enemy* b = monster({0, 3, 0}, 1e6f, 0, 0);
    Enemy* c = monster({-4, 0, 0}, 1e6f, 0, 0);
    frames(1, engine::Time::fixedDeltaTime());
    // Read before the copy is taken, so an equal count at the end shows that the bolt is queued
    // again, and only once.
    int before = pool()->waitingCount("ChainLightning");
    ChainLightning* bolt = launch<ChainLightning>("ChainLightning", {}, 1);
    bolt->SetLevel(1);
    EXPECT_EQ(bolt->_bounceCount, 3);
    bolt->SetTarget(a->gameObject());
    activate(bolt);
    bolt->OnTriggerEnter2D(bodyOf(a));
    // The next target is the monster nearest the hero, other than the one just hit.
    EXPECT_EQ(bolt->_target.get(), b->gameObject());
    // Only the monster just hit is left out of the search, so the bolt may turn back to one it
    // struck earlier: a, at distance 2, wins over c at 4.
    bolt->OnTriggerEnter2D(bodyOf(b));
    EXPECT_EQ(bolt->_target.get(), a->gameObject());
    // The target is a at this point, yet touching c counts as a hit too and uses up the last of
    // the three.
    bolt->OnTriggerEnter2D(bodyOf(c));
    EXPECT_FALSE(bolt->gameObject()->activeSelf());
    EXPECT_EQ(pool()->waitingCount("ChainLightning"), before);
    EXPECT_FLOAT_EQ(float(dealt(ATTACK_TYPE::CHAINLIGHTNING)), 30);
}

// A row that gives no bounce at all still ends the bolt at its first hit.
TEST_F(SkillObjectsTest, ChainLightningWithoutBouncesEndsAtTheFirstHit) {
    // Counting down from 0 or -2 goes below zero at the first hit, so a test for exactly zero
    // would let the bolt fly on. The second monster is within reach, so it is the count that ends
    // the bolt and not the lack of a target.
    for (float count : {0.0f, -2.0f}) {
        skill(ATTACK_TYPE::CHAINLIGHTNING).baseValue = count;
        Enemy* a = monster({2, 0, 0}, 1e6f, 0, 0);
        Enemy* b = monster({0, 3, 0}, 1e6f, 0, 0);
        frames(1, engine::Time::fixedDeltaTime());
        ChainLightning* bolt = launch<ChainLightning>("ChainLightning", {}, 1);
        bolt->SetLevel(1);
        bolt->SetTarget(a->gameObject());
        activate(bolt);
        bolt->OnTriggerEnter2D(bodyOf(a));
        EXPECT_FALSE(bolt->gameObject()->activeSelf()) << count;
        // Puts this round's monsters away, so that the next round has only its own pair.
        for (Enemy* e : {a, b})
            e->gameObject()->setActive(false);
    }
}

TEST_F(SkillObjectsTest, ChainLightningEndsWithNoOtherMonsterInReach) {
    skill(ATTACK_TYPE::CHAINLIGHTNING).baseValue = 5;
    Enemy* a = monster({2, 0, 0}, 1e6f, 0, 0);
    // At 9 units this monster is too far to be picked. Four of the five hits are still unused, so
    // the bolt ends for want of a target.
    monster({9, 0, 0}, 1e6f, 0, 0);
    frames(1, engine::Time::fixedDeltaTime());
    ChainLightning* bolt = launch<ChainLightning>("ChainLightning", {}, 1);
    bolt->SetLevel(1);
    bolt->SetTarget(a->gameObject());
    activate(bolt);
    bolt->OnTriggerEnter2D(bodyOf(a));
    EXPECT_FALSE(bolt->gameObject()->activeSelf());
}

// The lost monster's distance of 3 is the bar a replacement has to beat: one at 1.5 is taken,
// while one at 5 is not and the bolt goes back.
TEST_F(SkillObjectsTest, ALostTargetIsReplacedOnlyByAMonsterNearerTheHero) {
    struct Case {
        const char* name;
        engine::Vec3 other;
        bool goesOn;
    } cases[] = {{"nearer", {0, 1.5f, 0}, true}, {"farther", {0, 5, 0}, false}};
    for (const Case& c : cases) {
        Enemy* lost = monster({3, 0, 0}, 1e6f, 0, 0);
        Enemy* other = monster(c.other, 1e6f, 0, 0);
        frames(1, engine::Time::fixedDeltaTime());
        ChainLightning* bolt = launch<ChainLightning>("ChainLightning", {}, 1);
        bolt->SetLevel(1);
        activate(bolt);
        // The bolt found its target by a search, as after a bounce.
        bolt->_nearTarget = lost->gameObject();
        bolt->SetTarget(lost->gameObject());
        // The target disappears without being hit, so it is the bolt's own Update() that has to
        // notice, and it is called by hand to make that happen at once.
        lost->gameObject()->setActive(false);
        bolt->Update();
        EXPECT_EQ(bolt->gameObject()->activeSelf(), c.goesOn) << c.name;
        if (c.goesOn) {
            EXPECT_EQ(bolt->_target.get(), other->gameObject()) << c.name;
        }
        other->gameObject()->setActive(false);
        SkillObjectsTest::frames(1);
    }
}

// Each part loses its fraction on its own. Level 6 gives 2 from 2.9; level 7 adds 1 from 1.5,
// making 3, where cutting the sum of 4.4 would give 4. Option 4 adds 2 from 2.5, making 5. Setting
// level 7 a second time starts again from the rows and does not add to the earlier count.
TEST_F(SkillObjectsTest, ChainLightningBounceCountFromLevelAndOptionFour) {
    Tables::SkillRow& s = skill(ATTACK_TYPE::CHAINLIGHTNING);
    s.baseValue = 2.9f;
    s.optionValue = 1.5f;
    ChainLightning* bolt = launch<ChainLightning>("ChainLightning", {}, 1);
    bolt->SetLevel(6);
    EXPECT_EQ(bolt->_bounceCount, 2);
    bolt->SetLevel(7);
    EXPECT_EQ(bolt->_bounceCount, 3);
    option(ATTACK_TYPE::CHAINLIGHTNING, 4, 2.5f);
    bolt->SetLevel(7);
    EXPECT_EQ(bolt->_bounceCount, 5);
}

TEST_F(SkillObjectsTest, LightningBallDealsThreeHitsAndBouncesAway) {
    Enemy* e = monster({3, 0, 0}, 1e6f, 0, 0);
    LightningBall* ball = launch<LightningBall>("LightningBall", {}, 1);
    ball->SetLevel(1);
    ball->SetTarget(e->gameObject());
    activate(ball);
    EXPECT_EQ(ball->_lifeCount, 3);
    EXPECT_NEAR(ball->_dir.x, 1, 1e-5f);
    // Places the ball just left of the monster, so that bouncing away from it means a turn to -x.
    ball->transform()->setPosition({2.5f, 0, 0});
    ball->OnTriggerEnter2D(bodyOf(e));
    EXPECT_NEAR(ball->_dir.x, -1, 1e-5f);
    ball->OnTriggerEnter2D(bodyOf(e));
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    // The third hit uses up the last life, and all three hits have booked their 10.
    ball->OnTriggerEnter2D(bodyOf(e));
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(float(dealt(ATTACK_TYPE::LIGHTNINGBALL)), 30);
}

// Time runs at 60 frames a second. For the pulse the collider is looked at after about 0.95 s
// (off), 1.03 s (on) and 1.13 s (off again), and the copy must be gone by 3.13 s. The meteor is
// checked in the same way around 0.5 s and must be gone by 1.13 s.
TEST_F(SkillObjectsTest, PulseAndMeteorAreLiveOnlyInTheirWindow) {
    struct Case {
        const char* name;
        float windUp, back;
    } cases[] = {{"DarkPulse", 1.0f, 3.1f}, {"Meteor", 0.5f, 1.1f}};
    for (const Case& c : cases) {
        Poolable* p = take(c.name, {1, 1, 0});
        engine::CircleCollider2D* area = colliderOf(p);
        seconds(c.windUp - 0.05f);
        EXPECT_FALSE(area->enabled()) << c.name;
        frames(5);
        EXPECT_TRUE(area->enabled()) << c.name;
        frames(6);
        EXPECT_FALSE(area->enabled()) << c.name;
        // The collider closes well before the object goes back, so a copy can be active and yet
        // unable to hit.
        EXPECT_TRUE(p->gameObject()->activeSelf()) << c.name;
        seconds(c.back - c.windUp - 0.1f);
        EXPECT_FALSE(p->gameObject()->activeSelf()) << c.name;
    }
}

// The rock drops onto the spot while the meteor and its trigger stay put; the impact then
// fades out. A second launch from the pool falls again from the top.
TEST_F(SkillObjectsTest, MeteorRockFallsOntoItsSpotAndTheImpactFades) {
    for (int launch = 0; launch < 2; ++launch) {
        Poolable* p = take("Meteor", {2, -1, 0});
        Meteor* meteor = p->getComponent<Meteor>();
        engine::Transform* rock = meteor->rock->transform();
        engine::Vec3 start = rock->position();
        // The spot is at y = -1, so the rock has to start more than 4 units above it.
        EXPECT_GT(start.y, -1 + 4) << launch;
        seconds(0.25f);
        engine::Vec3 half = rock->position();
        EXPECT_LT(half.y, start.y);
        // Halfway through the 0.5 s fall, what is left must exceed half of what has been covered:
        // the rock may have done at most two thirds of its drop.
        EXPECT_GT(half.y - (-1 + Meteor::kRockTo.y), 0.5f * (start.y - half.y)) << "still speeding up";
        seconds(0.25f);
        EXPECT_NEAR(rock->position().x, 2 + Meteor::kRockTo.x, 0.05f);
        EXPECT_NEAR(rock->position().y, -1 + Meteor::kRockTo.y, 0.05f);
        // Two frames carry the meteor just past the landing, when the falling part is hidden, the
        // impact shows and the collider is open.
        frames(2);
        EXPECT_FALSE(meteor->fall->activeInHierarchy());
        EXPECT_TRUE(meteor->blast->gameObject()->activeInHierarchy());
        EXPECT_TRUE(colliderOn(meteor));
        EXPECT_EQ(p->transform()->position(), (engine::Vec3{2, -1, 0}));
        // This is about 0.88 s after launch, partway through the fade. The next 0.3 s lead past
        // the 1.1 s at which the copy goes back.
        seconds(0.35f);
        float alpha = meteor->blast->color.a;
        EXPECT_GT(alpha, 0);
        EXPECT_LT(alpha, 1);
        seconds(0.3f);
        EXPECT_FALSE(p->gameObject()->activeSelf());
    }
}

TEST_F(SkillObjectsTest, PulseFollowsTheHeroAndTakesItsLevelsScale) {
    Tables::SkillRow& s = skill(ATTACK_TYPE::DARKPULSE);
    s.baseValue = 2;
    s.optionValue = 3;
    // The second round shows that launching again gives the same scale, with nothing built up from
    // the first. At level 7 the option value of 3 takes the place of the base value of 2 and is
    // not added to it.
    for (int round = 0; round < 2; ++round) {
        DarkPulse* pulse = launch<DarkPulse>("DarkPulse", {}, 1);
        pulse->SetLevel(7);
        activate(pulse);
        EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 3);
        // The hero moves after the pulse has started, so the pulse must take up the new position
        // within a frame and not just copy it at launch.
        hero->transform()->setPosition({2, 1, 0});
        frames(1);
        EXPECT_FLOAT_EQ(pulse->transform()->position().x, 2);
        seconds(3.3f);
        EXPECT_FALSE(pulse->gameObject()->activeSelf());
    }
}

// Option 4 makes the pulse stun what it hits. At level 7 the meteor moves a struck monster towards
// its centre by the option value, here from x = 2 to x = 1; no frame passes between hit and check,
// so nothing else can have moved it.
TEST_F(SkillObjectsTest, DarkPulseStunsWithOptionFourAndMeteorPullsAtTheMaximumLevel) {
    option(ATTACK_TYPE::DARKPULSE, 4, 2);
    Enemy* e = monster({2, 0, 0}, 1e6f, 0, 1);
    DarkPulse* pulse = launch<DarkPulse>("DarkPulse", {}, 1);
    activate(pulse);
    pulse->OnTriggerEnter2D(bodyOf(e));
    EXPECT_TRUE(e->_isStun);
    Meteor* meteor = launch<Meteor>("Meteor", {0, 0, 0}, 7);
    skill(ATTACK_TYPE::METEOR).optionValue = 1;
    activate(meteor);
    meteor->OnTriggerEnter2D(bodyOf(e));
    EXPECT_NEAR(e->transform()->position().x, 1, 1e-4f);
}

TEST_F(SkillObjectsTest, IceFieldStrikesTwiceASecondAndSlowsOnce) {
    Enemy* e = monster({3, 0, 0}, 1e6f, 0, 1);
    // A monster that cannot walk, put back on the field's centre, stays inside for the whole run,
    // so the number of hits depends on the field's timing alone.
    e->_moveSpeed = 0;
    e->transform()->setPosition({3, 0, 0});
    skill(ATTACK_TYPE::ICEFRAME).optionValue = 0.5f;
    IceFrame* field = launch<IceFrame>("IceFrame", {3, 0, 0}, 7);
    activate(field);
    for (int i = 0; i < 50; ++i)
        step();
    // Live in its first frame and then a little over every half second: at 0, 0.52 and 1.04 s.
    EXPECT_FLOAT_EQ(float(dealt(ATTACK_TYPE::ICEFRAME)), 20);
    // At 0.02 s a step, the first 50 steps end at 1.0 s, just short of the third strike at 1.04 s;
    // ten more pass it.
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_FLOAT_EQ(float(dealt(ATTACK_TYPE::ICEFRAME)), 30);
    EXPECT_TRUE(e->_isSlow);
}

TEST_F(SkillObjectsTest, IceFieldSlowsOnlyOnce) {
    Enemy* e = monster({3, 0, 0}, 1e6f, 0, 2);
    skill(ATTACK_TYPE::ICEFRAME).optionValue = 0.5f;
    IceFrame* field = launch<IceFrame>("IceFrame", {3, 0, 0}, 7);
    activate(field);
    // Taken before the two hits sent by hand. With a factor of 0.5 the speed must end at half of
    // this, where slowing on every hit would leave a quarter.
    float speed = e->_moveSpeed;
    field->OnTriggerEnter2D(bodyOf(e));
    field->OnTriggerEnter2D(bodyOf(e));
    EXPECT_FLOAT_EQ(e->_moveSpeed, speed * 0.5f);
}

// The spear covers 8 units in its second of flight, and the 0.2 allowed is more than the 0.13 it
// flies in one frame. With no walking direction it stays where it was launched.
TEST_F(SkillObjectsTest, SpearFliesAlongTheLastWalkingDirection) {
    struct Case {
        engine::Vec2 walked;
        engine::Vec3 after;
    } cases[] = {{{0, 1}, {0, 8, 0}}, {{0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        gm->_prevDirection = c.walked;
        SharpSpear* spear = launch<SharpSpear>("SharpSpear", {}, 1);
        activate(spear);
        seconds(1);
        EXPECT_NEAR(spear->transform()->position().y, c.after.y, 0.2f);
        EXPECT_NEAR(spear->transform()->position().x, c.after.x, 1e-4f);
        spear->gameObject()->setActive(false);
    }
}

// A direction passed to SetLevel() is kept; without one, a random direction of length 1 must be
// set by the time the tornado is active. Both travel 3 units in a second, and since the random
// heading is not known, only its distance from the start is checked.
TEST_F(SkillObjectsTest, TornadoDriftsAlongItsDirectionOrARandomOne) {
    Tornado* given = launch<Tornado>("Tornado", {}, 1);
    given->SetLevel(1, engine::Vec3{1, 0, 0});
    activate(given);
    Tornado* random = launch<Tornado>("Tornado", {}, 1);
    random->SetLevel(1);
    activate(random);
    ASSERT_TRUE(random->_dir.has_value());
    EXPECT_NEAR(random->_dir->magnitude(), 1, 1e-4f);
    seconds(1);
    EXPECT_NEAR(given->transform()->position().x, 3, 0.1f);
    EXPECT_NEAR(given->transform()->position().y, 0, 1e-4f);
    EXPECT_NEAR(random->transform()->position().magnitude(), 3, 0.1f);
}

// The beam lasts 30 frames, half a second. The damage of 10 is spread over a second, about 0.17 a
// frame, so a monster with 0.3 points outlives the first frame and dies in the second, and the
// beam stops with it.
TEST_F(SkillObjectsTest, LaserBurnsOutOrStopsWithTheMonster) {
    struct Case {
        const char* name;
        float hp;
        int framesOut; // frames of burning before it goes back
    } cases[] = {{"lifetime", 1e6f, 30}, {"monster dies", 0.3f, 2}};
    for (const Case& c : cases) {
        Enemy* e = monster({2, 0, 0}, c.hp, 0, 0);
        Poolable* p = take(SkillTemplates::kLaser);
        auto* beam = p->getComponent<HovelLaser>();
        beam->Init(hero->firePos.get(), e->gameObject(), 10);
        // Stops one frame short, so the two checks pin the return to the exact frame.
        frames(c.framesOut - 1);
        EXPECT_TRUE(p->gameObject()->activeSelf()) << c.name;
        frames(1);
        EXPECT_FALSE(p->gameObject()->activeSelf()) << c.name;
    }
}

TEST_F(SkillObjectsTest, LaserOpensABoxWithoutDamage) {
    Poolable* box = take(Constant::STRING_ITEM_BOX, {2, 2, 0});
    Poolable* p = take(SkillTemplates::kLaser);
    p->getComponent<HovelLaser>()->Init(hero->firePos.get(), box->gameObject(), 10);
    // One frame is enough for the beam to open the box and go back, with nothing booked as laser
    // damage.
    frames(1);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(dealt(ATTACK_TYPE::LASER), 0);
}

// Goes through three stages. A level set while the spirit's own level is 0 brings no damage, and
// raising the spirit's level alone does not either. Only the SetLevel() that follows makes the hit
// count, for 10.
TEST_F(SkillObjectsTest, ElementalAttackWaitsForAPickWhileItsSpiritIsAwake) {
    Enemy* e = monster({3, 0, 0}, 1e6f, 0, 0);
    auto* hitter = spirit(0)->getComponentInChildren<ElementalAttack>(true);
    ASSERT_NE(hitter, nullptr);
    hitter->SetLevel(1);
    hitter->OnTriggerEnter2D(bodyOf(e));
    EXPECT_EQ(dealt(ATTACK_TYPE::ELEMENTALATTACK), 0);
    spirit(0)->_level = 1;
    hitter->OnTriggerEnter2D(bodyOf(e));
    EXPECT_EQ(dealt(ATTACK_TYPE::ELEMENTALATTACK), 0);
    hitter->SetLevel(2);
    hitter->OnTriggerEnter2D(bodyOf(e));
    EXPECT_FLOAT_EQ(float(dealt(ATTACK_TYPE::ELEMENTALATTACK)), 10);
}

} // namespace
