/*
 * Checks when the hero's skills fire, what they aim at and how much they deal, heal or protect. A
 * test first edits the skill's table rows, then sets the hero's level and timer fields directly,
 * steps frames, and reads back the timers, the live objects and the totals per attack type. A
 * timer of 9999 lies past the delays used here, so the skill is due in the next frame. The laser
 * tests have their own fixture, since they also follow beams between the hero's slots and the
 * object pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Battle/Projectile.h"
#include "Battle/Skills/ChainLightning.h"
#include "Battle/Skills/HovelLaser.h"
#include "Battle/Skills/LightningBall.h"
#include "Battle/Skills/SharpSpear.h"
#include "Scenes/ActorTemplates.h"
#include "Scenes/SkillTemplates.h"
#include "engine/core/GameObject.h"
#include "game/Battle/SkillsFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;
// Must equal the step that frames() takes, as the expected laser damage is worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

class AttackLoopTest : public SkillsFixture {};

// Pointers to members let one loop drive skills whose level and timer are separate fields of the
// hero.
TEST_F(AttackLoopTest, TimersRestartAfterFiringAndOptionFourBringsTheNextOneForward) {
    struct Case {
        const char* name;
        ATTACK_TYPE kind;
        std::int32_t Player::*level;
        float Player::*timer;
        float option4; // 0: off
        // The timer's value right after firing. With a delay of 1 the option's 0.3 means 0.3 s are
        // already served, leaving 0.7 s to wait; the pulse starts from 0 regardless.
        float after;
    } cases[] = {
        {"pulse", ATTACK_TYPE::DARKPULSE, &Player::_darkPulseLevel, &Player::_darkPulseFireTime, 0, 0},
        {"pulse ignores option 4", ATTACK_TYPE::DARKPULSE, &Player::_darkPulseLevel,
         &Player::_darkPulseFireTime, 0.3f, 0},
        {"spear", ATTACK_TYPE::SHARPSPEAR, &Player::_sharpSpearLevel, &Player::_sharpSpearTime, 0, 0},
        {"spear early", ATTACK_TYPE::SHARPSPEAR, &Player::_sharpSpearLevel, &Player::_sharpSpearTime, 0.3f,
         0.3f},
        {"meteor early", ATTACK_TYPE::METEOR, &Player::_meteorLevel, &Player::_meteorTime, 0.3f, 0.3f},
        {"healing early", ATTACK_TYPE::HEALING, &Player::_healingLevel, &Player::_healingTime, 0.3f, 0.3f},
        {"ice", ATTACK_TYPE::ICEFRAME, &Player::_iceFramLevel, &Player::_iceFrameTime, 0, 0},
        {"shield", ATTACK_TYPE::SHIELD, &Player::_shieldLevel, &Player::_shieldTime, 0, 0},
        {"arrow without target", ATTACK_TYPE::ARROW, &Player::_arrowLevel, &Player::_arrowTime, 0, 0},
        {"ball without target", ATTACK_TYPE::LIGHTNINGBALL, &Player::_lightningBallLevel,
         &Player::_lightningBallTime, 0, 0},
    };
    for (const Case& c : cases) {
        skill(c.kind).delay = 1;
        if (c.option4 > 0) option(c.kind, 4, c.option4);
        hero->*c.level = 1;
        // Makes the skill due at once, whatever the previous case left in the timer.
        hero->*c.timer = 9999;
        frames(1);
        EXPECT_FLOAT_EQ(hero->*c.timer, c.after) << c.name;
        // The next firing comes after delay × (1 − option 4).
        frames(int((1 - c.after) * 60) - 3);
        // Three frames short of the delay nothing has fired: without the option, 57 frames bring
        // the timer to about 0.95.
        EXPECT_GT(hero->*c.timer, c.after + 0.5f) << c.name;
        frames(5);
        // Five more frames cross the delay, so the timer has started over: after 62 frames in all
        // it stands only a frame or two past its restart value.
        EXPECT_LT(hero->*c.timer, c.after + 0.1f) << c.name;
        hero->*c.level = 0;
        // Level 99 is out of the hero's reach, which switches the option off again once the case
        // is done.
        upgrade(c.kind).option4Level = 99;
    }
    // The ball's timer restarted although there was no monster, yet no ball was made.
    EXPECT_TRUE(live<LightningBall>().empty());
}

TEST_F(AttackLoopTest, HeldSkillsOnlyRunTheirTimers) {
    frames(3);
    // At level 0 the timer does not even advance: three added frames, 0.05 s, would be enough to
    // fail this comparison.
    EXPECT_FLOAT_EQ(hero->_sharpSpearTime, 9999);
    hero->_sharpSpearLevel = 1;
    frames(1);
    ASSERT_EQ(live<SharpSpear>().size(), 1u);
    EXPECT_EQ(live<SharpSpear>()[0]->_level, 1);
}

// Without a target the two skills differ: chain lightning keeps its timer running and strikes as
// soon as a monster comes, while the ball restarts its timer and loses the turn.
TEST_F(AttackLoopTest, ChainLightningWaitsForAMonsterWhileTheBallWaitsAFullDelay) {
    hero->_chainLightingLevel = 1;
    hero->_lightningBallLevel = 1;
    frames(2);
    EXPECT_GT(hero->_chainLightningTime, 9999);
    EXPECT_TRUE(live<ChainLightning>().empty());
    Enemy* e = inRange({3, 0, 0});
    frames(1);
    ASSERT_EQ(live<ChainLightning>().size(), 1u);
    EXPECT_EQ(live<ChainLightning>()[0]->_target.get(), e->gameObject());
    EXPECT_LT(hero->_chainLightningTime, 0.1f);
    // The ball found nothing in its first frame and looks again only a delay later.
    EXPECT_TRUE(live<LightningBall>().empty());
    // 57 frames after the ball's restart, 0.95 s, it is still too early; the ten frames that
    // follow bring it to about 1.12 s, past the delay.
    frames(55);
    EXPECT_TRUE(live<LightningBall>().empty());
    frames(10);
    ASSERT_EQ(live<LightningBall>().size(), 1u);
    EXPECT_EQ(live<LightningBall>()[0]->_target.get(), e->gameObject());
}

// The paid shield throws a monster that touches it away from the hero by the option's value.
TEST_F(AttackLoopTest, PaidShieldKnocksTheMonsterAway) {
    option(ATTACK_TYPE::SHIELD, 4, 2);
    hero->_isShield = true;
    Enemy* e = monster({-1, 0, 0}, 100, 7, 1);
    // The collision handler is called directly, so the result does not depend on a physics step
    // bringing the two together.
    hero->OnCollisionEnter2D(bodyOf(e));
    EXPECT_NEAR(e->transform()->position().x, -1.5f - 2, 1e-4f);
    EXPECT_NEAR(e->transform()->position().y, 0, 1e-5f);
    // The 7 given to the monster is counted under SHIELD, as the blow the shield took.
    EXPECT_DOUBLE_EQ(dealt(ATTACK_TYPE::SHIELD), 7);
}

// Sets up a laser cycle of 1 + 2 = 3 seconds and three beams at the maximum level.
class LaserTest : public SkillsFixture {
  protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a half-built scene.
        if (HasFatalFailure()) return;
        Tables::SkillRow& s = skill(ATTACK_TYPE::LASER);
        s.delay = 1;
        s.baseValue = 2;
        s.optionValue = 3;
        // The range list is filled by hand: the hero's own range trigger would add each monster again.
        hero->transform()->find(ActorTemplates::kAttackArea)->gameObject()->setActive(false);
    }
    // Null means either an empty slot or a beam without a target; a test that needs to know which
    // must look at the slot itself.
    engine::GameObject* targetOf(std::size_t slot) const {
        engine::GameObject* beam = hero->_laserObj[slot].get();
        return beam ? beam->getComponent<HovelLaser>()->_targetObject.get() : nullptr;
    }
    // Counts the beams lying in the pool, so a beam handed back twice shows up as one too many.
    int waiting() const { return pool()->waitingCount(SkillTemplates::kLaser); }
};

// The monsters join the range list out of order, at distances 4, 1 and 2, so the slots can only
// match if the hero sorts them by distance.
TEST_F(LaserTest, OneBeamBelowTheMaximumLevelThenOnePerMonsterNearestFirst) {
    Enemy* far = inRange({4, 0, 0});
    Enemy* near = inRange({1, 0, 0});
    Enemy* middle = inRange({0, 2, 0});
    hero->_laserLevel = 6;
    frames(1);
    EXPECT_EQ(targetOf(0), near->gameObject());
    EXPECT_FALSE(hero->_laserObj[1]);
    EXPECT_FALSE(hero->_laserObj[2]);

    hero->_laserLevel = 7;
    // Ends the running cycle at once, so the next frame arms the beams for the new level.
    hero->_laserFireTime = 9999;
    frames(1);
    EXPECT_EQ(targetOf(0), near->gameObject());
    EXPECT_EQ(targetOf(1), middle->gameObject());
    EXPECT_EQ(targetOf(2), far->gameObject());
    EXPECT_NE(hero->_laserObj[0], hero->_laserObj[1]);
    EXPECT_NE(hero->_laserObj[1], hero->_laserObj[2]);
}

// Armed in the first frame, the beams burn out after half a second; from the delay on they
// are re-armed every frame until delay + base value, when the cycle starts again.
TEST_F(LaserTest, TheCycleRestartsPastDelayAndBaseValue) {
    // The huge hit points keep the monster alive through the whole cycle, so that the beam never
    // loses its target.
    inRange({2, 0, 0}, 1e6f);
    hero->_laserLevel = 1;
    frames(1);
    EXPECT_LT(hero->_laserFireTime, 0.001f);
    engine::GameObject* beam = hero->_laserObj[0].get();
    ASSERT_NE(beam, nullptr);
    seconds(0.6f);
    EXPECT_FALSE(beam->activeSelf());
    seconds(1.0f);
    // 1.6 s into the cycle: past the delay of 1 but short of 3, so the beam is being re-armed and
    // the timer has not restarted.
    EXPECT_GT(hero->_laserFireTime, 1.0f);
    EXPECT_EQ(hero->_laserObj[0].get(), beam);
    seconds(1.5f);
    // 3.1 s after arming, the timer has passed 3 and stands near 0.1.
    EXPECT_LT(hero->_laserFireTime, 0.5f);
    ASSERT_TRUE(hero->_laserObj[0]);
    EXPECT_TRUE(hero->_laserObj[0]->activeSelf());
}

TEST_F(LaserTest, BurnsForTheFrameDeltaTimesItsDamagePerSecond) {
    inRange({2, 0, 0}, 1e6f);
    hero->_laserLevel = 1;
    frames(31);
    // One frame arms the beam, thirty burn it: (10 + 0) × (0 × 1 + 1) per second.
    EXPECT_NEAR(dealt(ATTACK_TYPE::LASER), 10 * 30 * kFrame, 0.2);
}

TEST_F(LaserTest, ABeamThatWentBackByItselfIsNotQueuedTwice) {
    // Taken before the beam leaves the pool, so one trip out and back gives this number again.
    int before = waiting();
    // A burning frame deals about 0.167, so 0.05 hit points are gone in the first one and the beam
    // ends early.
    Enemy* weak = inRange({2, 0, 0}, 0.05f);
    hero->_laserLevel = 1;
    frames(3);
    EXPECT_LE(weak->Gethp(), 0);
    ASSERT_TRUE(hero->_laserObj[0]);
    EXPECT_FALSE(hero->_laserObj[0]->activeSelf());
    // The slot still names the beam until no monster is left to aim at; then it is emptied.
    seconds(1.2f);
    EXPECT_FALSE(hero->_laserObj[0]);
    // A second return from the hero's slot would make this one more, and the same beam could then
    // be handed out to two slots.
    EXPECT_EQ(waiting(), before);
    seconds(3);
    EXPECT_EQ(waiting(), before);
}

// The volley has base value × level arrows, 3 × 2 = 6, spaced 360 / 6 = 60 degrees apart.
TEST_F(AttackLoopTest, ArrowVolleyIsAnEvenRingWithTheLastArrowOnTheTarget) {
    skill(ATTACK_TYPE::ARROW).baseValue = 3;
    skill(ATTACK_TYPE::ARROW).damageRatio = 2;
    inRange({0, -3, 0});
    hero->_arrowLevel = 2;
    frames(1);
    std::vector<Projectile*> arrows;
    for (Projectile* p : live<Projectile>())
        if (p->gameObject()->name() == SkillTemplates::kArrow) arrows.push_back(p);
    ASSERT_EQ(arrows.size(), 6u);
    std::vector<float> angles;
    for (Projectile* a : arrows) {
        engine::Vec3 at = a->transform()->position();
        // The arrows start one unit from the hero at the origin, so an arrow's position is also
        // its outward direction and must equal its right vector.
        EXPECT_NEAR(at.magnitude(), 1, 1e-4f);
        EXPECT_NEAR(a->transform()->right().x, at.x, 1e-4f);
        EXPECT_NEAR(a->transform()->right().y, at.y, 1e-4f);
        // The hero's attack of 10 times the damage ratio of 2.
        EXPECT_FLOAT_EQ(a->_damage, 20);
        EXPECT_EQ(a->_damageType, ATTACK_TYPE::ARROW);
        // With x before y the angle runs clockwise from straight up. The downward arrow may come
        // out as 180 or -180; after sorting, the gaps are 60 either way.
        angles.push_back(std::atan2(at.x, at.y) * 180 / 3.14159265f);
    }
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 60, 1e-2f);
    // One arrow points straight down at the monster.
    EXPECT_TRUE(std::any_of(arrows.begin(), arrows.end(),
                            [](Projectile* a) { return a->transform()->position().y < -0.9999f; }));
}

TEST_F(AttackLoopTest, OptionFourAddsArrowsAndTheMaximumLevelUsesTheOptionCount) {
    skill(ATTACK_TYPE::ARROW).baseValue = 3;
    skill(ATTACK_TYPE::ARROW).optionValue = 2;
    option(ATTACK_TYPE::ARROW, 4, 2.7f);
    inRange({2, 0, 0});
    hero->_arrowLevel = 7;
    frames(1);
    int count = 0;
    for (Projectile* p : live<Projectile>())
        count += p->gameObject()->name() == SkillTemplates::kArrow;
    // The option's 2.7 is cut to 2 whole arrows. At level 7 the option value replaces the base
    // value: 7 × 2 = 14, where the base would give 21.
    EXPECT_EQ(count, 2 + 7 * 2);
}

// At level 2 the share healed is 0.1 + 2 × 0.05 = 0.2 of the maximum. A critical doubles it to
// 0.4, and option 3 raises the factor from 2 to 2.5, giving 0.5.
TEST_F(AttackLoopTest, HealingAmountCriticalsAndTheCap) {
    Tables::SkillRow& s = skill(ATTACK_TYPE::HEALING);
    s.damageRatio = 0.1f;
    s.levelDamageRatio = 0.05f;
    // Long enough that only the timer set in the loop causes a heal, one per case.
    s.delay = 100;
    const float cap = hero->MaxHp();
    struct Case {
        const char* name;
        float option2, option3; // < 0: off
        float startHp;
        float heal;
    } cases[] = {
        {"plain", -1, -1, 1, 0.2f * cap},
        {"never critical below option 2", -1, 5, 1, 0.2f * cap},
        {"critical doubles", 1, -1, 1, 0.4f * cap},
        {"option 3 adds to the multiplier", 1, 0.5f, 1, 0.5f * cap},
        {"no critical above the chance", 0, 0.5f, 1, 0.2f * cap},
        {"capped, counted in full", -1, -1, cap - 1, 0.2f * cap},
    };
    for (const Case& c : cases) {
        Tables::SkillUpgradeRow& u = upgrade(ATTACK_TYPE::HEALING);
        // Both options go off before the case turns on its own, or those of the case before would
        // still count.
        u.option2Level = u.option3Level = 99;
        if (c.option2 >= 0) option(ATTACK_TYPE::HEALING, 2, c.option2);
        if (c.option3 >= 0) option(ATTACK_TYPE::HEALING, 3, c.option3);
        // The total adds up over heals, so it is cleared to show this one alone.
        hero->_damageDictionary[ATTACK_TYPE::HEALING] = 0;
        hero->_hp = c.startHp;
        hero->_healingLevel = 2;
        hero->_healingTime = 9999;
        frames(1);
        EXPECT_NEAR(dealt(ATTACK_TYPE::HEALING), c.heal, 1e-3) << c.name;
        // The hit points stop at the cap, while the total above still counts the whole heal.
        EXPECT_NEAR(hero->_hp, std::min(cap, c.startHp + c.heal), 1e-3) << c.name;
    }
}

// Level 2 lasts 0.5 + 2 × 0.25 = 1 s; level 7 lasts 0.5 + 7 × 0.25 = 2.25 s, plus the option value
// of 1, which makes 3.25.
TEST_F(AttackLoopTest, ShieldLastsItsRatiosAndLongerAtTheMaximumLevel) {
    Tables::SkillRow& s = skill(ATTACK_TYPE::SHIELD);
    s.damageRatio = 0.5f;
    s.levelDamageRatio = 0.25f;
    s.optionValue = 1;
    s.delay = 100;
    struct Case {
        int level;
        float lasts;
    } cases[] = {{2, 1.0f}, {7, 3.25f}};
    for (const Case& c : cases) {
        hero->_shieldLevel = c.level;
        hero->_shieldTime = 9999;
        frames(1);
        EXPECT_TRUE(hero->_isShield) << c.level;
        // The shield is looked at 0.1 s before and 0.1 s after its expected end, which pins the
        // duration from both sides.
        seconds(c.lasts - 0.1f);
        EXPECT_TRUE(hero->_isShield) << c.level;
        seconds(0.2f);
        EXPECT_FALSE(hero->_isShield) << c.level;
    }
    // Lasting longer than its delay, the shield is renewed before it ends and never drops.
    s.delay = 0.8f;
    hero->_shieldLevel = 2;
    hero->_shieldTime = 9999;
    // 200 frames are about 3.3 s, several renewals at 0.8 s each. The end of the first shield, due
    // at 1 s, must not switch off the one renewed before it.
    for (int i = 0; i < 200; ++i) {
        frames(1);
        ASSERT_TRUE(hero->_isShield) << i;
    }
}

} // namespace
