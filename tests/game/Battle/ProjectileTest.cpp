/*
 * Fires hero and monster shots through a battle scene and checks what they strike, what the strike
 * costs, and when the shot goes back to the pool. Hero shots come from shoot(), which readies an
 * inactive pooled copy and then activates it, while monster shots come from the fixture's take().
 * Most tests let time or a physics step pass and then read hit points, the damage booked per
 * attack type or the active flag. One hands colliders straight to the trigger handler instead, so
 * no flight is involved.
 */
#include <gtest/gtest.h>

#include "Battle/Item_Box.h"
#include "Battle/Projectile.h"
#include "Battle/Projectile_E.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

class ProjectileTest : public BattleObjectsFixture {
  protected:
    // A hero shot at `at` flying along +x with `damage`.
    Projectile* shoot(engine::Vec3 at, float damage = 7, float speed = 15) {
        // The pool hands a copy out inactive, so place, heading and damage are all set before it
        // first runs.
        auto* shot =
            pool()->GetPoolableObject(BattleObjectTemplates::kHeroProjectile)->getComponent<Projectile>();
        shot->transform()->setPosition(at);
        shot->transform()->lookAlong({1, 0});
        shot->SetDamage(damage, false, ATTACK_TYPE::FIRE);
        shot->gameObject()->setActive(true);
        // Set after activation, because an activated shot is expected to stand at 15 again (see
        // the reuse test); a speed of 0 given earlier could be lost.
        shot->speed = speed;
        return shot;
    }
};

TEST_F(ProjectileTest, ShotFliesForwardAndStrikesTheFirstMonster) {
    Enemy* e = monster({3, 0, 0}, 100, 0, 0);
    Projectile* shot = shoot({0.5f, 0, 0});
    // At 15 units a second the shot could cover 7.5 units in this time, and the monster is only
    // 2.5 away.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(e->_hp, 93);
    EXPECT_FLOAT_EQ(hero->_damageDictionary[ATTACK_TYPE::FIRE], 7);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

// The box takes the shot: nothing reaches the monster behind it.
TEST_F(ProjectileTest, ShotOpensABoxAndSparesTheMonsterBehind) {
    // The monster stands 0.9 behind the box, well within the shot's range, so its untouched 100
    // points show that the box used the shot up.
    Enemy* e = monster({3.4f, 0, 0}, 100, 0, 0);
    auto* box = take<Item_Box>(Constant::STRING_ITEM_BOX, {2.5f, 0, 0});
    ASSERT_NE(box, nullptr);
    shoot({1.5f, 0, 0});
    seconds(0.5f);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(e->_hp, 100);
    int pickups = 0;
    for (const char* name : {Constant::STRING_ITEM_MEAT, Constant::STRING_ITEM_MAGNET,
                             Constant::STRING_ITEM_BOMB, Constant::STRING_ITEM_GOLD})
        if (engine::GameObject* p = engine::GameObject::find(name)) pickups += p->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(pickups, 1);
}

// Both monsters lie 0.1 from a shot that does not move, so one step brings both contacts. Summing
// the losses leaves open which one is struck: 7 + 0 passes, 7 + 7 does not.
TEST_F(ProjectileTest, ShotTouchingTwoMonstersInOneStepHurtsOnlyOne) {
    Enemy* a = monster({2, 0.1f, 0}, 100, 0, 0);
    Enemy* b = monster({2, -0.1f, 0}, 100, 0, 0);
    shoot({2, 0, 0}, 7, 0);
    step();
    EXPECT_FLOAT_EQ((100 - a->_hp) + (100 - b->_hp), 7);
}

// A struck shot goes back to the pool, leaves its trail behind for a second, and flies again
// at full speed when it is handed out next.
TEST_F(ProjectileTest, StruckShotReturnsToThePoolAndIsReusedWhole) {
    monster({2, 0, 0}, 1000, 0, 0);
    // Read before a copy is taken, so the same number afterwards means the copy came back. This
    // holds only while taking it sets off no refill.
    int waiting = pool()->waitingCount(BattleObjectTemplates::kHeroProjectile);
    Projectile* shot = shoot({2, 0, 0}, 7, 0);
    engine::GameObject* trail = shot->Detached.front().get();
    step();
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(pool()->waitingCount(BattleObjectTemplates::kHeroProjectile), waiting);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform().parent(), nullptr);
    EXPECT_TRUE(trail->activeInHierarchy());
    seconds(1.1f);
    EXPECT_EQ(trail->transform().parent(), shot->transform());

    Projectile* next = nullptr;
    // Other copies may be queued ahead of the struck one, so copies are drawn until it comes
    // round.
    for (int i = 0; i < 100 && next != shot; ++i)
        next = pool()->GetPoolableObject(BattleObjectTemplates::kHeroProjectile)->getComponent<Projectile>();
    ASSERT_EQ(next, shot);
    shot->gameObject()->setActive(true);
    EXPECT_FALSE(shot->isHit);
    EXPECT_FLOAT_EQ(shot->speed, 15);
}

// Once the pools are warm, volleys of hits with their effects and numbers copy nothing more.
TEST_F(ProjectileTest, WarmVolleysCreateNoObjects) {
    hero->_shootDelay = 1e9f;
    monster({3, 0, 0}, 1e9f, 0, 0);
    auto volley = [&] {
        for (int i = 0; i < 8; ++i)
            shoot({1.5f, 0.02f * float(i), 0}, 1);
        // Longer than the second a trail stays away from its shot, so each volley starts with the
        // last one's trails back.
        seconds(1.2f);
    };
    volley();
    volley();
    std::size_t warm = engine::GameObject::findObjectsOfType<Poolable>(true).size();
    for (int i = 0; i < 5; ++i)
        volley();
    EXPECT_EQ(engine::GameObject::findObjectsOfType<Poolable>(true).size(), warm);
}

TEST_F(ProjectileTest, UnspentShotGoesBackAfterFiveSeconds) {
    Projectile* shot = shoot({0, 5, 0});
    seconds(4.9f);
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

// A monster shot goes through everything but the hero's body.
TEST_F(ProjectileTest, MonsterShotHitsOnlyTheHeroBody) {
    auto* shot = take<Projectile_E>(BattleObjectTemplates::kEnemyProjectile, {5, 5, 0});
    shot->SetDamage(11);
    Enemy* e = monster({5, 5, 0}, 100, 0, 0);
    spawner->SpawnWall({5, 5, 0});
    auto* meat = take<Item>(Constant::STRING_ITEM_MEAT, {5, 5, 0});
    float hp = hero->_hp;
    for (engine::CircleCollider2D* other :
         {colliderOf(e), colliderOf(meat), hero->colliderItemArea.get(),
          hero->transform()->find("AttackArea")->gameObject()->getComponent<engine::CircleCollider2D>()}) {
        shot->OnTriggerEnter2D(other);
        EXPECT_FALSE(shot->isHit) << other->gameObject()->name();
    }
    EXPECT_EQ(hero->_hp, hp);
    // The body takes 11 less the hero's defence times its ratio, and the shot is spent.
    shot->OnTriggerEnter2D(heroBody());
    EXPECT_TRUE(shot->isHit);
    EXPECT_FLOAT_EQ(hero->_hp, hp - (11 - hero->_defence * hero->_defenceRatio));
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, MonsterShotFliesThroughWallsToTheHero) {
    float hp = hero->_hp;
    // Puts walls at x = 1, 1.6, 2.2 and 2.8, all in the path of a shot that starts at 4 and flies
    // towards -x.
    for (float x = 1; x < 3; x += 0.6f)
        spawner->SpawnWall({x, 0, 0});
    auto* shot = take<Projectile_E>(BattleObjectTemplates::kEnemyProjectile, {4, 0, 0});
    shot->transform()->lookAlong({-1, 0});
    shot->SetDamage(11);
    seconds(1.0f);
    EXPECT_LT(hero->_hp, hp);
}

} // namespace
