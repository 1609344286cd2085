/*
 * Spawns monsters, bosses and walls into the booted battle, acts on them through direct calls or
 * by setting their fields, and checks the outcome at once or after a measured stretch of frames.
 * The hero stands at the origin, so a spawn position also gives the distance and direction to it.
 * Game time passes only inside seconds() and frames(), so a check straight after a call sees that
 * call's immediate effect. Effects beyond the monster itself are read from shared state: the
 * hero's damage tally, the kill count, the pool's waiting copies, the spawner's flags and the
 * reward scrolls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Battle/BattleLinks.h"
#include "Battle/Exp.h"
#include "Tables/BaseRule.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;
using STATUS_EFFECT = Constant::STATUS_EFFECT;

class EnemyTest : public BattleFixture {
  protected:
    // SpawnWall is used without a result, so the wall is picked up as the last entry of the live
    // list. This holds only while new spawns are appended there, and the call must come straight
    // after the spawn.
    Enemy* wall(engine::Vec3 at) {
        spawner->SpawnWall(at);
        return liveEnemies().back()->getComponent<Enemy>();
    }
    // The key must exist in the loaded table, because the row is dereferenced without a check.
    const Tables::BaseRule::Data& rule(const char* key) { return *Tables::BaseRule::Get(key); }
    // A dying monster still counts here until its dissolve ends and it goes inactive.
    int liveCount() const { return int(liveEnemies().size()); }
};

TEST_F(EnemyTest, EveryHitButALaserStunsForFourTenths) {
    Enemy* e = monster({5, 0, 0});
    e->TakeDamage(1, false, ATTACK_TYPE::LASER, false);
    EXPECT_FALSE(e->_isStun);
    e->TakeDamage(1, false, ATTACK_TYPE::FIRE, false);
    EXPECT_TRUE(e->_isStun);
    engine::Vec3 at = e->transform()->position();
    seconds(0.3f);
    EXPECT_EQ(e->transform()->position(), at);
    // Hit again while stunned: no second stun, so the first still ends on time.
    e->TakeDamage(1, false, ATTACK_TYPE::FIRE, false);
    // This brings the total to 0.45 s, past the first stun's 0.4 s. Had the second hit restarted
    // the stun, it would last until 0.7 s and the next check would fail.
    seconds(0.15f);
    EXPECT_FALSE(e->_isStun);
    seconds(0.2f);
    EXPECT_LT(e->transform()->position().x, at.x);
}

TEST_F(EnemyTest, BossesAndWallsIgnoreEveryStatusEffect) {
    Enemy* boss = monster({5, 0, 0}, 1000, 10, 1, false, true);
    Enemy* w = wall({-5, 0, 0});
    engine::GameObject* source = hero->gameObject();
    for (Enemy* e : {boss, w}) {
        engine::Vec3 at = e->transform()->position();
        float speed = e->_moveSpeed;
        // No frame runs inside this loop, so positions and speeds can be compared exactly: any
        // difference would come from the effects and not from walking.
        for (auto effect :
             {STATUS_EFFECT::SLOW, STATUS_EFFECT::STUN, STATUS_EFFECT::KNOCKBACK, STATUS_EFFECT::GRAVITY})
            e->SetStatusEffect(effect, 0.5f, source);
        e->TakeDamage(1, false, ATTACK_TYPE::FIRE, false);
        EXPECT_FALSE(e->_isStun);
        EXPECT_FALSE(e->_isSlow);
        EXPECT_EQ(e->_moveSpeed, speed);
        EXPECT_EQ(e->transform()->position(), at);
    }
}

// A blow that strays into a wall is lost: no number, no count, no flinch, no death.
TEST_F(EnemyTest, AWallIgnoresABlow) {
    Enemy* w = wall({-3, 0, 0});
    engine::Vec3 scale = w->transform()->localScale();
    w->TakeDamage(1e9f, true, ATTACK_TYPE::FIRE, false);
    frames(3);
    EXPECT_EQ(w->transform()->localScale(), scale);
    // Infinity minus any finite blow is still infinity, so this alone cannot show that the blow
    // was ignored; the untouched damage tally below does.
    EXPECT_TRUE(std::isinf(w->_hp));
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(hero->_damageDictionary[ATTACK_TYPE::FIRE], 0);
    EXPECT_FALSE(Enemy::IsTarget(w->transform()->find("Body")->gameObject()));
}

TEST_F(EnemyTest, ASlowTakesItsFractionOnce) {
    Enemy* e = monster({5, 0, 0}, 100, 10, 2);
    // A slow of 0.3 leaves 2 x (1 - 0.3) = 1.4. If the second slow compounded, the speed would
    // fall to 0.98.
    e->SetStatusEffect(STATUS_EFFECT::SLOW, 0.3f, nullptr);
    EXPECT_FLOAT_EQ(e->_moveSpeed, 1.4f);
    e->SetStatusEffect(STATUS_EFFECT::SLOW, 0.3f, nullptr);
    EXPECT_FLOAT_EQ(e->_moveSpeed, 1.4f);
    // Init is what readies a copy for another life, so a slow must not carry over into it.
    e->Init(100, 10, 2, 1, false, false, hero, 0, 0, "EXP_1", "Mon_Slime", 1);
    EXPECT_FALSE(e->_isSlow);
}

TEST_F(EnemyTest, KnockbackAndGravityJumpAlongTheLineToTheSource) {
    Enemy* e = monster({3, 4, 0});
    // The monster starts 5 units from the hero along (0.6, 0.8). Being pushed 5 further puts it at
    // 10 units, (6, 8), and the pull of 5 brings it back to (3, 4). Both moves happen inside the
    // call, with no frame needed.
    e->SetStatusEffect(STATUS_EFFECT::KNOCKBACK, 5, hero->gameObject());
    EXPECT_NEAR(e->transform()->position().x, 6, 1e-4f);
    EXPECT_NEAR(e->transform()->position().y, 8, 1e-4f);
    e->SetStatusEffect(STATUS_EFFECT::GRAVITY, 5, hero->gameObject());
    EXPECT_NEAR(e->transform()->position().x, 3, 1e-4f);
    EXPECT_NEAR(e->transform()->position().y, 4, 1e-4f);
}

TEST_F(EnemyTest, BombTakesItsShareOfMaximumHp) {
    const auto& bomb = rule(Constant::BASE_RULE_KEY::ITEM_BOMB_RATIO);
    // The rule row holds one share for each sort of monster: value1 for respawning ones, value2
    // for ordinary ones and value3 for bosses.
    struct Case {
        bool respawn, boss;
        float ratio;
    } cases[] = {{false, false, bomb.value2}, {true, false, bomb.value1}, {false, true, bomb.value3}};
    for (const Case& c : cases) {
        Enemy* e = monster({8, 0, 0}, 1000, 1, 1, c.respawn, c.boss);
        e->TakeBombDamage();
        EXPECT_FLOAT_EQ(e->_hp, 1000 - 1000 * c.ratio) << c.respawn << c.boss;
        // Takes this monster off the field before the next case spawns at the same spot.
        e->gameObject()->setActive(false);
    }
    Enemy* w = wall({0, 8, 0});
    w->TakeBombDamage();
    EXPECT_TRUE(std::isinf(w->_hp));
}

TEST_F(EnemyTest, DeathCountsOnceAndDissolvesBackIntoThePool) {
    Enemy* e = monster({6, 0, 0}, 10, 1, 0, true);
    int before = liveCount();
    e->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    EXPECT_FALSE(e->_isLive);
    EXPECT_FALSE(e->_circleCollider->enabled());
    // The replacement of a respawning monster comes at once, and only once.
    EXPECT_EQ(liveCount(), before + 1);
    // A blow on a dying monster still lands: the hit points go 10, -10, -30 and the tally reaches
    // 40. Only the death itself, with its replacement, must not run twice.
    e->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    EXPECT_FLOAT_EQ(e->_hp, -30);
    EXPECT_DOUBLE_EQ(hero->_damageDictionary[ATTACK_TYPE::FIRE], 40);
    EXPECT_EQ(liveCount(), before + 1);
    // The dissolve lasts between 0.5 and 0.8 s. Once it ends, only the replacement is left in
    // place of the original, so the count returns to where it started.
    seconds(0.5f);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    seconds(0.3f);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(liveCount(), before);
}

TEST_F(EnemyTest, KillsAreCountedOnceAndGemsDropUntilTheLastWave) {
    // Each gem dropped is one copy fewer waiting in the pool. No frames run in this test, so no
    // gem can be collected and returned to upset the count.
    int gems = PoolManager::instance->waitingCount("Exp");
    Enemy* e = monster({6, 0, 0}, 10);
    e->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    e->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    EXPECT_EQ(BattleLinks::Kills(), 1);
    EXPECT_EQ(PoolManager::instance->waitingCount("Exp"), gems - 1);
    spawner->_isLastWave = true;
    monster({-6, 0, 0}, 10)->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    EXPECT_EQ(BattleLinks::Kills(), 2);
    EXPECT_EQ(PoolManager::instance->waitingCount("Exp"), gems - 1);
    // The boss's own drops do not depend on the wave.
    std::size_t scrolls = gm->_RewardScrollList.size();
    monster({0, 6, 0}, 10, 1, 1, false, true)->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    EXPECT_EQ(gm->_RewardScrollList.size(), scrolls + 1);
    EXPECT_EQ(PoolManager::instance->waitingCount("Exp"), gems - 1);
}

// A monster still dissolving when a boss row clears the field has dropped its gem already.
TEST_F(EnemyTest, ADyingMonsterClearedFromTheFieldDropsNoSecondGem) {
    Enemy* e = monster({5, 0, 0});
    auto gems = [] { return engine::GameObject::findObjectsOfType<Exp>(false).size(); };
    std::size_t before = gems();
    e->TakeDamage(1e9f, false, ATTACK_TYPE::FIRE, false);
    EXPECT_EQ(gems(), before + 1);
    // Die(true) is the call that clears the field. The killing blow has already released the gem,
    // so a second death must add none.
    e->Die(true);
    EXPECT_EQ(gems(), before + 1);
    // A live monster cleared away leaves its gem.
    monster({-5, 0, 0})->Die(true);
    EXPECT_EQ(gems(), before + 2);
}

TEST_F(EnemyTest, AMonsterWithoutAGemKeyDropsTheSmallestGem) {
    Enemy* e = monster({6, 0, 0}, 10);
    e->_exp.clear();
    e->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    // The dying monster keeps a reference to the gem it dropped, and it must be set before the
    // next line reads through it.
    ASSERT_TRUE(e->_item);
    EXPECT_EQ(e->_item->getComponent<Exp>()->GetExp(), 1);
}

TEST_F(EnemyTest, ARangedMonsterShootsOnlyWithinRange) {
    // Speed 0 pins the archer at distance 5, outside the first range of 4 and inside the later 6.
    Enemy* archer = monster({5, 0, 0}, 100, 3, 0);
    archer->_delay = 1;
    archer->_range = 4;
    int shots = PoolManager::instance->waitingCount("Projectile_E");
    seconds(2.5f);
    EXPECT_EQ(PoolManager::instance->waitingCount("Projectile_E"), shots);
    archer->_range = 6;
    // 1.1 s covers one delay of 1 s but not two, so exactly one shot is expected. The 2.5 s spent
    // out of range must not have saved up extra shots.
    seconds(1.1f);
    EXPECT_EQ(PoolManager::instance->waitingCount("Projectile_E"), shots - 1);
}

TEST_F(EnemyTest, RespawnKeepsTheStatsAndEntersThirteenAway) {
    // Damage 3 and speed 1.5 differ from the helper's defaults of 10 and 1, so a replacement built
    // from those defaults would be caught.
    Enemy* e = monster({6, 0, 0}, 10, 3, 1.5f, true);
    e->TakeDamage(20, false, ATTACK_TYPE::FIRE, false);
    Enemy* copy = liveEnemies().back()->getComponent<Enemy>();
    // The original is still dissolving and still listed, so this makes sure the last entry really
    // is the replacement.
    ASSERT_NE(copy, e);
    EXPECT_EQ(copy->gameObject()->name(), "Mon_Slime");
    EXPECT_FLOAT_EQ(copy->_maxHp, 10);
    EXPECT_FLOAT_EQ(copy->_damage, 3);
    EXPECT_FLOAT_EQ(copy->_baseMoveSpeed, 1.5f);
    EXPECT_TRUE(copy->_isRespawn);
    // Its walk starts at once, one frame's step towards the hero.
    EXPECT_NEAR(engine::Vec3::distance(copy->transform()->position(), hero->transform()->position()),
                13 - 1.5f * engine::Time::deltaTime(), 1e-3f);
}

TEST_F(EnemyTest, BossWalksWindsUpRushesAndWalksAgain) {
    const auto& charge = rule(Constant::BASE_RULE_KEY::BOSS_CHARGE_ATTACK);
    // The large hit points keep the boss alive through the whole cycle. The waits below add up so
    // that each check falls just before or just after a change of phase: value1 ends the walk,
    // value2 ends the wind-up, and value4 multiplies the damage during the rush.
    Enemy* boss = monster({10, 0, 0}, 1e6f, 10, 1, false, true);
    seconds(charge.value1 - 0.05f);
    EXPECT_FALSE(boss->_isBossCharging);
    seconds(0.1f);
    EXPECT_TRUE(boss->_isBossCharging);
    EXPECT_FALSE(boss->_isRush);
    engine::Vec3 stand = boss->transform()->position();
    seconds(charge.value2 - 0.1f);
    EXPECT_EQ(boss->transform()->position(), stand);
    seconds(0.15f);
    EXPECT_TRUE(boss->_isRush);
    EXPECT_FLOAT_EQ(boss->GetDamage(), 10 * charge.value4);
    // The rush ends within this second. The checks that follow place its end roughly 1.0 to 1.1 s
    // after the wind-up, since the next charge starts one full walk later.
    seconds(1);
    EXPECT_FALSE(boss->_isBossCharging);
    EXPECT_FALSE(boss->_isRush);
    EXPECT_FLOAT_EQ(boss->GetDamage(), 10);
    // The next walk is a whole value1 long.
    seconds(charge.value1 - 0.1f);
    EXPECT_FALSE(boss->_isBossCharging);
    seconds(0.1f);
    EXPECT_TRUE(boss->_isBossCharging);
}

TEST_F(EnemyTest, MonstersFaceTheHero) {
    // At speed 0.1 the two barely move in two frames, so each stays on its own side of the hero.
    // The sign of the horizontal scale is the facing.
    Enemy* right = monster({5, 0, 0}, 100, 1, 0.1f);
    Enemy* left = monster({-5, 0, 0}, 100, 1, 0.1f);
    frames(2);
    EXPECT_GT(right->transform()->localScale().x, 0);
    EXPECT_LT(left->transform()->localScale().x, 0);
}

TEST_F(EnemyTest, ScrollDrawBoundsAreInclusive) {
    // The draw runs from 0 to 100 in five bands of 20, and each upper bound belongs to its own
    // band: 20 is still EARTH, while 20.01 is FIRE.
    struct Case {
        float draw;
        ATTACK_TYPE kind;
    } cases[] = {{0, ATTACK_TYPE::EARTH},    {20, ATTACK_TYPE::EARTH},     {20.01f, ATTACK_TYPE::FIRE},
                 {40, ATTACK_TYPE::FIRE},    {60, ATTACK_TYPE::LIGHTNING}, {80, ATTACK_TYPE::WATER},
                 {80.01f, ATTACK_TYPE::AIR}, {100, ATTACK_TYPE::AIR}};
    for (const Case& c : cases)
        EXPECT_EQ(Enemy::ScrollOfDraw(c.draw), c.kind) << c.draw;
}

TEST_F(EnemyTest, BossDeathFreesTheTimelineAndWinsAScroll) {
    Enemy* boss = monster({8, 0, 0}, 50, 1, 0, false, true);
    // The flag has to be up before the blow, or finding it down afterwards would prove nothing.
    spawner->_isBoss = true;
    boss->TakeDamage(60, false, ATTACK_TYPE::FIRE, false);
    EXPECT_FALSE(spawner->_isBoss);
    EXPECT_EQ(gm->_RewardScrollList.size(), 1u);
    // A boss is not removed by the field clearing.
    Enemy* other = monster({8, 2, 0}, 1e6f, 1, 0, false, true);
    other->Die(true);
    EXPECT_TRUE(other->_isLive);
}

// A crowd pressing on the hero spreads out around it instead of stacking on one point.
TEST_F(EnemyTest, ACrowdSurroundsTheHeroWithoutPiling) {
    // Forty steps of 0.157 radians come to about one full turn, so the monsters start evenly
    // spaced on a circle of radius 6, roughly 0.94 apart.
    for (int i = 0; i < 40; ++i) {
        float a = float(i) * 0.157f;
        monster({6 * std::cos(a), 6 * std::sin(a), 0}, 1e6f, 0, 2);
    }
    // At speed 2 this is time for 12 units of walking, twice the distance to the hero, so the
    // crowd has arrived and been pressing on it for a while. Zero damage keeps the hero alive
    // meanwhile.
    seconds(6);
    float closest = 1e9f;
    std::vector<Poolable*> live = liveEnemies();
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j)
            closest = std::min(closest, engine::Vec3::distance(live[i]->transform()->position(),
                                                               live[j]->transform()->position()));
    // The closest pair in the whole crowd decides, so even two monsters sharing one point would
    // fail. The hero must also not be shoved far sideways.
    EXPECT_GT(closest, 0.3f);
    EXPECT_NEAR(hero->transform()->position().x, 0, 0.5f);
}

} // namespace
