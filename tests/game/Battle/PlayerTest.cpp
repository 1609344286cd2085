/*
 * Checks the hero's rules for damage, healing, death, experience, targeting, gem pickup and worn
 * equipment. Some tests call the hero's methods directly, such as TakeDamage or
 * OnCollisionEnter2D; others place monsters or gems in the world and let frames pass, so that the
 * update and physics steps do the work. Experience leads to a level-up popup that stops time, and
 * death leads to a delayed defeat popup; both are counted through callbacks on BattleHooks. The
 * expected numbers rest on the fixture's base stats, which InitReadsTheBaseStats pins down, so a
 * change to those tables shifts many results here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/BattleHooks.h"
#include "Battle/Exp.h"
#include "Battle/GridControllerManager.h"
#include "Presentation/SpriteMaterialSetter.h"
#include "Progression/InventoryManager.h"
#include "Scenes/ActorTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

class PlayerTest : public BattleFixture {
  protected:
    engine::CircleCollider2D* colliderOf(Enemy* e) {
        return e->getComponentInChildren<engine::CircleCollider2D>(true);
    }
    // Judged by the first sprite alone: black is its colour at rest, and any other colour means a
    // blink. Without a setter or sprites the answer is false. The tests let two frames pass before
    // they ask.
    bool blinking() {
        Utils::SpriteMaterialSetter* setter = hero->spriteMaterialSetter();
        return setter && !setter->sprites().empty() &&
               !(setter->sprites().front()->color == engine::Color::black());
    }
};

// Defence 1 in the fixture: anything not above it still costs exactly one hit point.
TEST_F(PlayerTest, ProjectileDamageAboveDefenceOtherwiseOne) {
    // Above the defence of 1 the difference is lost: 5 costs 4 and 1.5 costs 0.5. A hit of exactly
    // 1 is not above it and costs the flat 1, as does a hit of 0.
    struct Case {
        float damage, lost;
    } cases[] = {{5, 4}, {1.5f, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}};
    for (const Case& c : cases) {
        hero->_hp = 50;
        hero->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(50 - hero->_hp, c.lost) << c.damage;
    }
    // The ratio multiplies the defence, 1 x 3 = 3, so a hit of 5 costs 2.
    hero->_defenceRatio = 3;
    hero->_hp = 50;
    hero->TakeDamage(5);
    EXPECT_FLOAT_EQ(hero->_hp, 48);
}

// The contact damage of 6 less the defence of 1 costs 5. The push moves the monster half a unit
// directly away from the hero, from x = 1 to 1.5.
TEST_F(PlayerTest, ContactHurtsOnceAndPushesTheMonsterBack) {
    Enemy* e = monster({1, 0, 0}, 100, 6, 0.1f);
    hero->OnCollisionEnter2D(colliderOf(e));
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp() - 5);
    EXPECT_NEAR(e->transform()->position().x, 1.5f, 1e-5f);
    frames(2);
    EXPECT_TRUE(blinking());
}

// Contact differs from a projectile here: a projectile of 0 still costs one hit point, while a
// monster with 0 damage costs none and is not pushed.
TEST_F(PlayerTest, HarmlessContactBlinksWithoutPushOrLoss) {
    Enemy* e = monster({1, 0, 0}, 100, 0, 0);
    hero->OnCollisionEnter2D(colliderOf(e));
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp());
    EXPECT_EQ(e->transform()->position().x, 1.0f);
    frames(2);
    EXPECT_TRUE(blinking());
}

// Under the shield a projectile leaves no trace, not even a blink. A contact still pushes the
// monster and books its full 7 under SHIELD, without taking off the defence.
TEST_F(PlayerTest, ShieldStopsShotsAndCountsContacts) {
    hero->_isShield = true;
    hero->TakeDamage(50);
    frames(2);
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp());
    EXPECT_FALSE(blinking());
    Enemy* e = monster({-1, 0, 0}, 100, 7, 0);
    hero->OnCollisionEnter2D(colliderOf(e));
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp());
    EXPECT_DOUBLE_EQ(hero->_damageDictionary[ATTACK_TYPE::SHIELD], 7);
    EXPECT_NEAR(e->transform()->position().x, -1.5f, 1e-5f);
}

TEST_F(PlayerTest, ItemBoxContactDealsNoDamage) {
    Poolable* box = PoolManager::instance->GetPoolableObject(Constant::STRING_ITEM_BOX);
    ASSERT_NE(box, nullptr);
    box->gameObject()->setActive(true);
    hero->OnCollisionEnter2D(box->getComponent<engine::CircleCollider2D>());
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp());
}

// Walking into a monster through the physics world: one begin, one hit, however long the
// monster keeps pressing inside the contact.
TEST_F(PlayerTest, PhysicalContactBeginsOnce) {
    Enemy* e = monster({0.5f, 0, 0}, 100, 6, 0);
    (void)e;
    // Ten frames give the contact time for many physics steps; a hit per step would cost more than
    // the single 5.
    frames(10);
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp() - 5);
}

// With a base of 100 the ratio makes the maximum 150, and meat heals half of that, 75. From 149
// the gain stops at 150, and from 10 it reaches 85.
TEST_F(PlayerTest, HealingNeverPassesTheEffectiveMaximum) {
    hero->_hpRatio = 1.5f;
    hero->_hp = hero->MaxHp() - 1;
    hero->HealMeat();
    EXPECT_FLOAT_EQ(hero->_hp, hero->MaxHp());
    hero->_hp = 10;
    hero->HealMeat();
    EXPECT_FLOAT_EQ(hero->_hp, 10 + hero->MaxHp() * 0.5f);
}

TEST_F(PlayerTest, DeathRunsOnceAndOpensTheDefeatOneSecondLater) {
    int defeats = 0;
    BattleHooks::Current()->openDefeat = [&](const std::string&, const std::string&, std::int32_t) {
        ++defeats;
    };
    hero->_hp = 3;
    hero->TakeDamage(10);
    // The second hit lands on a hero who is already dead and must not start a second countdown to
    // the defeat popup.
    hero->TakeDamage(10);
    EXPECT_TRUE(hero->isDie);
    EXPECT_FALSE(hero->isMove);
    hero->Move({1, 0, 0});
    EXPECT_EQ(hero->transform()->position().x, 0.0f);
    seconds(0.9f);
    EXPECT_EQ(defeats, 0);
    seconds(0.2f);
    EXPECT_EQ(defeats, 1);
    // A hit after the defeat has been opened must not open it again, so the test waits past
    // another full second.
    hero->TakeDamage(10);
    seconds(1.2f);
    EXPECT_EQ(defeats, 1);
}

// Level 1 needs 10 in the fixture, level 2 needs 20: 35 gives one popup now and the next
// once the first has let time run again.
TEST_F(PlayerTest, SurplusExperienceGivesOneLevelUpAtATime) {
    int popups = 0;
    BattleHooks::Current()->openLevelUp = [&] { ++popups; };
    hero->ExpUp(35);
    // The experience is not credited at once: it is still 0 after 0.55 s, and by 0.75 s the first
    // level has already been paid, 35 - 10 = 25.
    seconds(0.55f);
    EXPECT_EQ(hero->currentExp, 0);
    seconds(0.2f);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(hero->currentExp, 25);
    EXPECT_EQ(hero->_maxExp, 20);
    // The remaining 25 would cover the next level's 20, but no second popup may come while time
    // stands still.
    seconds(1);
    EXPECT_EQ(popups, 1);
    // The hook only counts, so the test does by hand what a pick would do: it raises the level and
    // lets time run. ExpCheck then pays 20 of the 25 and leaves 5.
    hero->_level = 1;
    engine::Time::setTimeScale(1);
    hero->ExpCheck();
    seconds(0.2f);
    EXPECT_EQ(popups, 2);
    EXPECT_FLOAT_EQ(hero->currentExp, 5);
    EXPECT_EQ(hero->_maxExp, 30);
}

// The attack area is switched off so that it adds no targets of its own. Without a target the shot
// timer runs on past the delay, so the first frame with a target fires at once and resets the
// timer.
TEST_F(PlayerTest, BasicShotWaitsForATargetThenFiresAtTheNearest) {
    hero->transform()->find(ActorTemplates::kAttackArea)->gameObject()->setActive(false);
    seconds(2);
    EXPECT_GT(hero->_shootTime, hero->_shootDelay);
    Enemy* far = monster({4, 0, 0}, 100, 0, 0);
    Enemy* near = monster({0, -2, 0}, 100, 0, 0);
    // The farther monster is listed first and twice, so neither the order nor a duplicate may
    // decide the target. A negative dir.y means the shot goes down, towards (0, -2).
    hero->_enemyObjects = {far->gameObject(), near->gameObject(), far->gameObject()};
    frames(1);
    EXPECT_LT(hero->_shootTime, 0.02f);
    EXPECT_EQ(hero->_nearEnemy.get(), near->gameObject());
    EXPECT_LT(hero->dir.y, 0);
}

TEST_F(PlayerTest, InactiveTargetsArePurgedAndTheSortIsNearestFirst) {
    // The list is this test's alone: the attack range stays out of it.
    hero->transform()->find(ActorTemplates::kAttackArea)->gameObject()->setActive(false);
    Enemy* a = monster({3, 0, 0}, 100, 0, 0);
    Enemy* b = monster({1, 1, 0}, 100, 0, 0);
    Enemy* c = monster({-2, 0, 0}, 100, 0, 0);
    // Compares by distance from the hero: a is at 3, b at about 1.41 and c at 2. The result is 1
    // when the first is farther, -1 when it is nearer and 0 for a tie.
    Player::SortComparer compare{hero->transform()->position()};
    EXPECT_EQ(compare.Compare(a->gameObject(), b->gameObject()), 1);
    EXPECT_EQ(compare.Compare(b->gameObject(), a->gameObject()), -1);
    EXPECT_EQ(compare.Compare(c->gameObject(), c->gameObject()), 0);
    b->gameObject()->setActive(false);
    // The inactive b stands in the list twice, and both entries must go. The rest is then sorted,
    // with c at distance 2 ahead of a at 3.
    hero->_enemyObjects = {b->gameObject(), a->gameObject(), b->gameObject(), c->gameObject()};
    seconds(1);
    ASSERT_EQ(hero->_enemyObjects.size(), 2u);
    EXPECT_EQ(hero->_enemyObjects[0].get(), c->gameObject());
    EXPECT_EQ(hero->_nearEnemy.get(), c->gameObject());
}

// A target may be listed more than once, and each removal takes away one entry, so the second
// stays.
TEST_F(PlayerTest, RemoveTargetDropsTheFirstOccurrenceOnly) {
    Enemy* a = monster({3, 0, 0}, 100, 0, 0);
    hero->_enemyObjects = {a->gameObject(), a->gameObject()};
    hero->RemoveTarget(a->gameObject());
    EXPECT_EQ(hero->_enemyObjects.size(), 1u);
}

// Gems lie in the grid; the fixed-step scan takes those within the pickup radius (2 in the
// fixture) among the cells two units around the hero, and their experience comes 0.6 s later.
TEST_F(PlayerTest, PickupScanTakesGemsInRangeOnce) {
    auto drop = [](engine::Vec3 at) {
        Poolable* p = PoolManager::instance->GetPoolableObject("Exp");
        p->getComponent<Exp>()->SetExp("EXP_3");
        p->transform()->setPosition(at);
        p->gameObject()->setActive(true);
        GridControllerManager::instance->Add(p->gameObject());
        return p->gameObject();
    };
    // The gems at 1.5 and 1.9 lie inside the radius of 2 and give 3 each, 6 in all; the one at 3
    // stays on the ground.
    drop({1.5f, 0, 0});
    drop({0, -1.9f, 0});
    drop({3, 0, 0});
    frames(2);
    EXPECT_EQ(hero->currentExp, 0);
    seconds(0.7f);
    EXPECT_FLOAT_EQ(hero->currentExp, 6);
    seconds(1);
    EXPECT_FLOAT_EQ(hero->currentExp, 6);
    // A wider radius still sees only the cells the two-unit gather reaches.
    hero->colliderItemArea->setRadius(10);
    drop({2.5f, 0.5f, 0});
    seconds(1);
    // One more gem makes 6 + 3 = 9. The gem at x = 3 is within the new radius too, but its cell is
    // not gathered, or the sum would be 12. At 9 the hero also stays below the 10 that would start
    // a level-up and take experience away.
    EXPECT_FLOAT_EQ(hero->currentExp, 9);
    drop({0, 9, 0});
    seconds(1);
    EXPECT_FLOAT_EQ(hero->currentExp, 9);
}

TEST_F(PlayerTest, InitReadsTheBaseStats) {
    EXPECT_FLOAT_EQ(hero->_maxHp, 100);
    EXPECT_FLOAT_EQ(hero->_damage, 10);
    EXPECT_FLOAT_EQ(hero->_defence, 1);
    EXPECT_FLOAT_EQ(hero->_shootDelay, 0.8f);
    EXPECT_FLOAT_EQ(hero->_itemArea, 2);
    EXPECT_FLOAT_EQ(hero->_moveSpeed, 3);
    EXPECT_EQ(hero->_maxExp, 10);
    // The extra slot makes MAX itself a valid index.
    EXPECT_EQ(hero->_skillLevel.size(), std::size_t(ATTACK_TYPE::MAX) + 1);
    EXPECT_EQ(hero->GetLevel(ATTACK_TYPE::MEAT), 0);
    // The argument is a percentage added to the base speed: 3 x 1.5 = 4.5.
    hero->MoveUpdate(50);
    EXPECT_FLOAT_EQ(hero->_moveSpeed, 4.5f);
}

TEST_F(PlayerTest, WearingAPieceChangesTheHeroAndTakingItOffRestoresIt) {
    InventoryManager* inventory = InventoryManager::instance;
    ASSERT_NE(inventory, nullptr);
    auto piece = std::make_shared<InventoryManager::EQUIPMENT>();
    piece->equipmentType = Constant::EQUEPMENT_TYPE::WEAPON;
    piece->rarity = Constant::RARITY(1);
    piece->damage = 7;
    piece->hp = 30;
    piece->options.insert_or_assign(1, 0.04f); // critical rate
    inventory->GetInventory().push_back(piece);
    hero->_hp = 5;

    // The same call puts the piece on and takes it off, depending on whether it is worn. Wearing
    // it adds 7 to the damage of 10 and 30 to the maximum of 100, and it also fills the hit points
    // from 5 to the new maximum.
    inventory->EquipUnequipItem(piece);
    EXPECT_FLOAT_EQ(hero->_damage, 17);
    EXPECT_FLOAT_EQ(hero->_maxHp, 130);
    EXPECT_FLOAT_EQ(hero->_hp, 130);
    EXPECT_FLOAT_EQ(hero->_criticalRate, 0.04f);
    // The save record holds the piece, worn.
    EXPECT_EQ(gm->_saveData._equipList.find(Constant::EQUEPMENT_TYPE::WEAPON)->get(), piece.get());

    inventory->EquipUnequipItem(piece);
    EXPECT_FLOAT_EQ(hero->_damage, 10);
    EXPECT_FLOAT_EQ(hero->_maxHp, 100);
    EXPECT_FLOAT_EQ(hero->_criticalRate, 0);
}

} // namespace
