#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/CanvasInGame.h"
#include "Battle/Item_Box.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

class SpawnerTest : public BattleFixture {
  protected:
    std::map<std::string, int> liveByName() const {
        std::map<std::string, int> out;
        for (Poolable* p : liveEnemies())
            ++out[p->gameObject()->name()];
        return out;
    }
    Enemy* liveBoss() const {
        for (Poolable* p : liveEnemies())
            if (Enemy* e = p->getComponent<Enemy>(); e && e->IsBoss()) return e;
        return nullptr;
    }
    std::vector<engine::Transform*> outBoxes() const {
        std::vector<engine::Transform*> out;
        for (Item_Box* box : engine::GameObject::findObjectsOfType<Item_Box>(false))
            out.push_back(box->transform());
        return out;
    }
    // Keeps the hero out of reach: the fixture's monsters are slow and the hero stays put.
    void shieldHero() { hero->_isShield = true; }
};

TEST_F(SpawnerTest, GemKeysFollowTheRowsChances) {
    struct Case {
        float draw;
        const char* key;
    } cases[] = {{0, "EXP_1"},     {0.49f, "EXP_1"}, {0.5f, "EXP_2"},
                 {0.79f, "EXP_2"}, {0.8f, "EXP_3"},  {1, "EXP_3"}};
    for (const Case& c : cases)
        EXPECT_STREQ(Spawner::ExpKeyOfDraw(c.draw, 0.5f, 0.3f), c.key) << c.draw;
    EXPECT_STREQ(Spawner::ExpKeyOfDraw(0, 0, 0), "EXP_3");
}

// Row 1 of the fixture: after one second, five respawning slimes with the stage's ratio.
TEST_F(SpawnerTest, ARowBringsItsMonstersThirteenFromTheHero) {
    shieldHero();
    hero->transform()->setPosition({2, 3, 0});
    spawner->StartSpawn(1);
    seconds(0.9f);
    EXPECT_TRUE(liveEnemies().empty());
    seconds(0.2f);
    ASSERT_EQ(liveByName()["Mon_Slime"], 5);
    for (Poolable* p : liveEnemies()) {
        Enemy* e = p->getComponent<Enemy>();
        EXPECT_FLOAT_EQ(e->_maxHp, 10010 * 1.25f);
        EXPECT_FLOAT_EQ(e->_damage, 2 * 1.25f);
        EXPECT_TRUE(e->_isRespawn);
        // A slime walks 1.5 units a second; about a tenth of a second has passed.
        EXPECT_NEAR(engine::Vec2::distance(p->transform()->position().xy(), {2, 3}), 13, 0.25f);
    }
}

TEST_F(SpawnerTest, FrozenTimeHoldsTheTimeline) {
    spawner->StartSpawn(1);
    engine::Time::setTimeScale(0);
    seconds(5);
    EXPECT_TRUE(liveEnemies().empty());
    engine::Time::setTimeScale(1);
    seconds(1.1f);
    EXPECT_EQ(liveEnemies().size(), 5u);
}

// The boss row is the fixture's last: the field is cleared, the hero walled in where it
// stood, and the stage is won two seconds after the boss falls.
TEST_F(SpawnerTest, BossRowWallsTheArenaAndEndsTheStage) {
    shieldHero();
    int victories = 0;
    BattleHooks::Current()->openVictory = [&](const std::string&, std::int32_t stage) {
        ++victories;
        EXPECT_EQ(stage, 1);
    };
    spawner->StartSpawn(1);
    seconds(11.5f);
    EXPECT_EQ(liveByName()["Mon_Golem"], 3);
    hero->transform()->setPosition({4, -2, 0});
    seconds(20);
    Enemy* boss = liveBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(spawner->_isLastWave);
    EXPECT_TRUE(spawner->_isBoss);
    std::map<std::string, int> live = liveByName();
    EXPECT_EQ(live["Monster_Wall"], spawner->ArenaWallCount());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Poolable* p : liveEnemies()) {
        if (p->gameObject()->name() != "Monster_Wall") continue;
        engine::Vec3 at = p->transform()->position();
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    }
    // Centred where the hero stood (the crowd may have nudged it a hair off (4, -2)).
    EXPECT_NEAR(maxX - minX, spawner->_max.x - spawner->_min.x, 1e-3f);
    EXPECT_NEAR(maxY - minY, spawner->_max.y - spawner->_min.y, 1e-3f);
    EXPECT_NEAR((minX + maxX) / 2, 4, 0.05f);
    EXPECT_NEAR((minY + maxY) / 2, -2, 0.05f);
    // The monsters from before dissolve away without counting as kills.
    seconds(1);
    live = liveByName();
    EXPECT_EQ(live["Mon_Golem"], 0);
    EXPECT_EQ(live["Mon_Slime"], 0);
    // The arena stays where it was built.
    hero->transform()->setPosition({0, 0, 0});
    seconds(1);
    boss->TakeDamage(1e9f, false, ATTACK_TYPE::FIRE, false);
    seconds(1);
    EXPECT_EQ(liveByName()["Monster_Wall"], 0);
    EXPECT_EQ(victories, 0);
    seconds(1.2f);
    EXPECT_EQ(victories, 1);
}

// While the boss is out the camera holds on the arena: wherever the hero runs inside it, every
// stone stands whole in the view, with a row of them along each of its four sides, and the boss
// is inside with the hero; the HP bar rides under the hero. Once the boss falls the camera
// glides back onto the hero and follows it again.
TEST_F(SpawnerTest, TheArenaShowsItsWallsOnEverySideOfTheView) {
    shieldHero();
    hero->_shootDelay = 1e9f;
    spawner->StartSpawn(1);
    seconds(32);
    ASSERT_TRUE(spawner->_isBoss);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 centre = spawner->_arenaCenter;
    hero->transform()->setPosition({centre.x + 3.5f, centre.y - 4.5f, 0});
    seconds(0.5f);
    const engine::Vec2 view = camera->transform()->position().xy();
    EXPECT_NEAR(engine::Vec2::distance(view, centre), 0, 1e-3f);
    const float halfWidth = camera->halfWidth(), halfHeight = camera->orthographicSize, stone = 0.32f;
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    std::vector<engine::Vec2> walls;
    for (Poolable* p : liveEnemies())
        if (p->gameObject()->name() == "Monster_Wall")
            walls.push_back(p->transform()->position().xy() - view);
    ASSERT_EQ(int(walls.size()), spawner->ArenaWallCount());
    for (engine::Vec2 at : walls) {
        EXPECT_LE(std::abs(at.x) + stone, halfWidth) << at.x << " " << at.y;
        EXPECT_LE(std::abs(at.y) + stone, halfHeight) << at.x << " " << at.y;
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    int left = 0, right = 0, bottom = 0, top = 0;
    for (engine::Vec2 at : walls) {
        left += int(at.x < low.x + 0.01f);
        right += int(at.x > high.x - 0.01f);
        bottom += int(at.y < low.y + 0.01f);
        top += int(at.y > high.y - 0.01f);
    }
    EXPECT_GE(std::min(std::min(left, right), std::min(bottom, top)), 15);
    // The side rows stand near the view's edges: the arena is about as wide as the screen.
    EXPECT_GT(high.x - low.x, 1.7f * halfWidth);
    Enemy* boss = liveBoss();
    ASSERT_NE(boss, nullptr);
    const engine::Vec2 bossAt = boss->transform()->position().xy() - view;
    EXPECT_TRUE(bossAt.x > low.x && bossAt.x < high.x && bossAt.y > low.y && bossAt.y < high.y);

    engine::RectTransform* bar =
        CanvasInGame::instance->silderHp->gameObject()->getComponent<engine::RectTransform>();
    const engine::Vec2 held = bar->anchoredPosition();
    const engine::Vec2 heroOffset = hero->transform()->position().xy() - view;
    boss->TakeDamage(1e9f, false, ATTACK_TYPE::FIRE, false);
    seconds(1);
    EXPECT_FALSE(spawner->_isBoss);
    EXPECT_TRUE(camera->target);
    const engine::Vec2 heroAt = hero->transform()->position().xy();
    EXPECT_NEAR(engine::Vec2::distance(camera->transform()->position().xy(), heroAt), 0, 1e-3f);
    // Back under the screen's middle: it was as far off it as the hero was off the arena's middle.
    const engine::Vec2 shift = (held - bar->anchoredPosition()) / 100.0f;
    EXPECT_NEAR(shift.x, heroOffset.x, 0.01f);
    EXPECT_NEAR(shift.y, heroOffset.y, 0.01f);
}

// During the boss fight the boxes fall inside the walls, wherever the hero stands.
TEST_F(SpawnerTest, ItemBoxesFallInsideTheArena) {
    shieldHero();
    hero->_shootDelay = 1e9f;
    spawner->StartSpawn(1);
    seconds(32);
    ASSERT_TRUE(spawner->_isBoss);
    // Boxes dropped before the walls came lie where they fell.
    for (engine::Transform* box : outBoxes())
        box->gameObject()->setActive(false);
    hero->transform()->setPosition({14, -14, 0});
    engine::Vec2 centre = spawner->_arenaCenter;
    int boxes = 0;
    for (int i = 0; i < 20; ++i) {
        spawner->SpawnItemBox();
        for (engine::Transform* box : outBoxes()) {
            ++boxes;
            engine::Vec2 at = box->position().xy() - centre;
            EXPECT_LT(std::abs(at.x), spawner->_max.x) << at.x << " " << at.y;
            EXPECT_LT(std::abs(at.y), spawner->_max.y) << at.x << " " << at.y;
            box->gameObject()->setActive(false);
        }
    }
    EXPECT_GE(boxes, 20);
}

TEST_F(SpawnerTest, ItemBoxesDropNearTheHeroAtRandomIntervals) {
    spawner->StartSpawn(1);
    seconds(0.45f);
    EXPECT_EQ(PoolManager::instance->waitingCount("Item_Box"), PoolManager::kInitialCopies);
    seconds(0.6f);
    EXPECT_EQ(PoolManager::instance->waitingCount("Item_Box"), PoolManager::kInitialCopies - 1);
}

} // namespace
