#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/Battle/SkillsFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

class ArenaTest : public SkillsFixture {
  protected:
    // A ring of walls close around the hero, inside every range the hero attacks in.
    void ringOfWalls(float radius) {
        for (int i = 0; i < 24; ++i) {
            float a = float(i) * 6.2831853f / 24;
            spawner->SpawnWall({radius * std::cos(a), radius * std::sin(a), 0});
        }
    }
    double dealtInAll() const {
        double sum = 0;
        for (const auto& [kind, dealt] : hero->_damageDictionary)
            if (kind != ATTACK_TYPE::HEALING && kind != ATTACK_TYPE::SHIELD) sum += dealt;
        return sum;
    }
};

// The walls only fence the arena: the basic shot, the spirits and the skills never take them
// for targets, and nothing of theirs lands on a wall.
TEST_F(ArenaTest, NothingAttacksAWall) {
    ringOfWalls(2.5f);
    hero->_shootDelay = 0.2f;
    for (ATTACK_TYPE spirit : {ATTACK_TYPE::EARTH, ATTACK_TYPE::AIR, ATTACK_TYPE::WATER, ATTACK_TYPE::FIRE,
                               ATTACK_TYPE::LIGHTNING})
        hero->LevelUp(spirit, false);
    hero->_darkPulseLevel = hero->_tornadoLevel = hero->_meteorLevel = hero->_lightningBallLevel =
        hero->_chainLightingLevel = hero->_laserLevel = hero->_arrowLevel = hero->_sharpSpearLevel =
            hero->_iceFramLevel = 1;
    seconds(6);
    EXPECT_DOUBLE_EQ(dealtInAll(), 0);
    for (const engine::Ref<engine::GameObject>& target : hero->_enemyObjects)
        ADD_FAILURE() << "the hero aims at " << (target ? target->name() : "nothing");
    for (Element* element : hero->elements)
        EXPECT_TRUE(element->_enemyObjects.empty());
}

// The same ring with a monster inside: it takes the blows.
TEST_F(ArenaTest, TheMonsterInsideTheWallsIsHit) {
    ringOfWalls(2.5f);
    hero->_shootDelay = 0.2f;
    Enemy* slime = monster({1.2f, 0, 0}, 1e6f, 0, 0);
    seconds(2);
    EXPECT_LT(slime->_hp, 1e6f);
    EXPECT_GT(hero->_damageDictionary[ATTACK_TYPE::MAX], 0);
}

} // namespace
