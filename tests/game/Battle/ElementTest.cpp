#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

class ElementTest : public BattleObjectsFixture {
  protected:
    // The fire spirit straight above the hero, orbiting it.
    Element* fire() {
        // The hero's own basic shot stays out of these counts.
        hero->_shootDelay = 1e9f;
        Element* e = spirit(3);
        e->transform()->setPosition({0, 1.5f, 0});
        e->SetParent(hero->transform());
        return e;
    }
    static bool shown(const engine::Ref<engine::GameObject>& skin) { return skin->activeSelf(); }
};

TEST_F(ElementTest, DamageComesFromTheRowTheLevelAndTheHero) {
    hero->_damage = 10;
    hero->_fireDamage = 5;
    Element* e = fire();
    e->SetLevel(2, ATTACK_TYPE::FIRE);
    // bonus + (damageRatio + levelDamageRatio x level) x hero damage
    EXPECT_FLOAT_EQ(e->_damage, 5 + (1 + 0.2f * 2) * 10);
    EXPECT_FLOAT_EQ(e->_shootDelay, 2);
    hero->_damage = 100; // reaches the spirit only at its next level
    EXPECT_FLOAT_EQ(e->_damage, 19);
}

TEST_F(ElementTest, ShootsTheMonsterInRangeOnItsDelay) {
    hero->_damage = 10;
    Element* e = fire();
    e->_damageRatio = 2;
    Enemy* target = monster({3, 2, 0}, 1000, 0, 0);
    e->SetLevel(1, ATTACK_TYPE::FIRE);
    seconds(1.5f);
    EXPECT_FLOAT_EQ(target->_hp, 1000);
    seconds(1.5f);
    EXPECT_FLOAT_EQ(target->_hp, 1000 - 2 * 12);
    EXPECT_FLOAT_EQ(hero->_damageDictionary[ATTACK_TYPE::FIRE], 24);
}

TEST_F(ElementTest, LooksFollowTheLevel) {
    Element* e = fire();
    Enemy* target = monster({3, 2, 0}, 1000, 0, 0);
    e->SetLevel(0, ATTACK_TYPE::FIRE);
    seconds(5);
    EXPECT_FLOAT_EQ(target->_hp, 1000);
    EXPECT_FALSE(shown(e->skin1));
    EXPECT_FALSE(shown(e->skin2));
    e->SetLevel(6, ATTACK_TYPE::FIRE);
    EXPECT_TRUE(shown(e->skin1));
    EXPECT_FALSE(shown(e->skin2));
    e->SetLevel(Constant::MAX_LEVEL, ATTACK_TYPE::FIRE);
    EXPECT_FALSE(shown(e->skin1));
    EXPECT_TRUE(shown(e->skin2));
    e->ResetLevel();
    EXPECT_EQ(e->GetLevel(), 0);
    EXPECT_FALSE(shown(e->skin1));
    EXPECT_FALSE(shown(e->skin2));
    float hp = target->_hp;
    seconds(3);
    EXPECT_FLOAT_EQ(target->_hp, hp);
}

// Of two equally near monsters the one that entered the range first is the target; a nearer
// one wins whatever its place, and monsters gone inactive are dropped from the list.
TEST_F(ElementTest, NearestTargetTiesGoToTheFirstToEnter) {
    Element* e = fire();
    Enemy* above = monster({0, 4.5f, 0}, 100, 0, 0);
    Enemy* below = monster({0, -1.5f, 0}, 100, 0, 0);
    e->_enemyObjects.clear();
    e->OnTriggerEnter2D(colliderOf(below));
    e->OnTriggerEnter2D(colliderOf(above));
    EXPECT_EQ(e->FindNearest(), below->gameObject());
    e->_enemyObjects.clear();
    e->OnTriggerEnter2D(colliderOf(above));
    e->OnTriggerEnter2D(colliderOf(below));
    EXPECT_EQ(e->FindNearest(), above->gameObject());

    Enemy* near = monster({0, 2.5f, 0}, 100, 0, 0);
    e->OnTriggerEnter2D(colliderOf(near));
    EXPECT_EQ(e->FindNearest(), near->gameObject());
    near->gameObject()->setActive(false);
    EXPECT_EQ(e->FindNearest(), above->gameObject());
    EXPECT_EQ(e->_enemyObjects.size(), 2u);

    // Entering twice lists twice; leaving takes out one.
    e->OnTriggerEnter2D(colliderOf(above));
    e->OnTriggerExit2D(colliderOf(above));
    ASSERT_EQ(e->_enemyObjects.size(), 2u);
    EXPECT_EQ(e->_enemyObjects[0].get(), below->gameObject());
    EXPECT_EQ(e->_enemyObjects[1].get(), above->gameObject());
}

TEST_F(ElementTest, CirclesTheHeroClockwiseOnceInTwelveSeconds) {
    Element* e = fire();
    hero->transform()->setPosition({2, 0, 0});
    seconds(3);
    engine::Vec3 p = e->transform()->position();
    EXPECT_NEAR(p.x, 2 + 1.5f, 0.02f);
    EXPECT_NEAR(p.y, 0, 0.02f);
    seconds(9);
    p = e->transform()->position() - hero->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.02f);
    EXPECT_NEAR(p.y, 1.5f, 0.02f);
}

} // namespace

namespace {

class AttackAreaTest : public BattleObjectsFixture {
  protected:
    std::size_t listed(Enemy* e) const {
        std::size_t n = 0;
        for (const auto& ref : hero->_enemyObjects)
            n += ref.get() == e->gameObject() ? 1 : 0;
        return n;
    }
};

// The hero's range trigger lists monsters that come in and drops them when they leave.
TEST_F(AttackAreaTest, ListsMonstersInsideTheHerosRange) {
    Enemy* inside = monster({2, 0, 0}, 100, 0, 0);
    Enemy* outside = monster({40, 0, 0}, 100, 0, 0);
    step();
    EXPECT_EQ(listed(inside), 1u);
    EXPECT_EQ(listed(outside), 0u);
    inside->transform()->setPosition({40, 5, 0});
    step();
    EXPECT_EQ(listed(inside), 0u);
    outside->transform()->setPosition({1, 1, 0});
    step();

    EXPECT_EQ(listed(outside), 1u);
}

} // namespace
