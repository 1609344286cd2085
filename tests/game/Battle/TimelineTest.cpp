// The stage's timeline as the player meets it, with the HUD: what the boss row does to the
// field and the clock, what the boss leaves, and how the stage's two ends stop everything.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/BossWarning.h"
#include "Battle/Item_Box.h"
#include "Battle/Projectile_E.h"
#include "Tables/Monster.h"
#include "Tables/Stage.h"
#include "Tables/StatUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

class TimelineTest : public BattleObjectsFixture {
  protected:
    void SetUp() override {
        BattleObjectsFixture::SetUp();
        if (HasFatalFailure()) return;
        // The hero neither falls nor fights unless a test says so.
        hero->_isShield = true;
        hero->_shootDelay = 1e9f;
    }
    template <class T> static int active() {
        return int(engine::GameObject::findObjectsOfType<T>(false).size());
    }
    int liveMonsters() const {
        int n = 0;
        for (Poolable* p : liveEnemies())
            if (Enemy* e = p->getComponent<Enemy>(); e && !e->IsWall() && !e->IsBoss() && e->_isLive) ++n;
        return n;
    }
    Enemy* liveBoss() const {
        for (Poolable* p : liveEnemies())
            if (Enemy* e = p->getComponent<Enemy>(); e && e->IsBoss()) return e;
        return nullptr;
    }
    int savedScrolls() const {
        int n = 0;
        for (const auto& [kind, count] : gm->_saveData.skillScroll)
            n += count;
        return n;
    }
    std::string clock() const { return hud->tmpTime->text; }
};

// The fixture's rows come at 1, 11 and 31 seconds; the last is the boss.
TEST_F(TimelineTest, TheBossRowTurnsTheFieldIntoGemsStopsTheClockAndTheBossLeavesAScroll) {
    spawner->StartSpawn(1);
    seconds(30.9f);
    const int monsters = liveMonsters();
    ASSERT_GT(monsters, 0);
    const int gems = active<Exp>();
    seconds(0.2f);
    ASSERT_NE(liveBoss(), nullptr);
    // Every monster on the field left its gem as it went.
    EXPECT_EQ(active<Exp>() - gems, monsters);
    const std::string stopped = clock();
    seconds(5);
    EXPECT_EQ(clock(), stopped);

    const int scrolls = savedScrolls();
    liveBoss()->TakeDamage(1e9f, false, ATTACK_TYPE::FIRE, false);
    // The scroll is the player's at once: in the save record as well as in the stage's list.
    EXPECT_EQ(savedScrolls(), scrolls + 1);
    ASSERT_EQ(gm->_RewardScrollList.size(), 1u);
    EXPECT_EQ(*gm->_saveData.skillScroll.find(gm->_RewardScrollList.front()), 1);
}

// A boss is announced by the HUD's banner a few seconds before it comes; the banner is gone
// once it is there, and the clock runs on under the warning.
TEST_F(TimelineTest, TheBannerWarnsOfTheBossBeforeItArrives) {
    ASSERT_NE(BossWarning::instance, nullptr);
    spawner->StartSpawn(1);
    seconds(31 - Spawner::kBossWarningSeconds - 0.2f);
    EXPECT_FALSE(BossWarning::instance->IsShowing());
    seconds(0.4f);
    EXPECT_TRUE(BossWarning::instance->IsShowing());
    EXPECT_EQ(liveBoss(), nullptr);
    const std::string running = clock();
    seconds(1.2f);
    EXPECT_NE(clock(), running);
    seconds(Spawner::kBossWarningSeconds - 1.2f);
    EXPECT_NE(liveBoss(), nullptr);
    EXPECT_FALSE(BossWarning::instance->IsShowing());
}

// The stage is won when the boss falls: the timeline's item boxes and the hero's shots stop
// with the victory, before its popup opens.
TEST_F(TimelineTest, TheVictoryStopsTheItemBoxesAndTheShots) {
    int victories = 0;
    BattleHooks::Current()->openVictory = [&](const std::string&, std::int32_t) { ++victories; };
    spawner->StartSpawn(1);
    seconds(31.1f);
    ASSERT_NE(liveBoss(), nullptr);
    liveBoss()->TakeDamage(1e9f, false, ATTACK_TYPE::FIRE, false);
    seconds(0.1f);
    hero->_shootDelay = 0.1f;
    Enemy* target = monster(hero->transform()->position() + engine::Vec3{1.5f, 0, 0}, 1e6f, 0, 0);
    const int boxes = PoolManager::instance->waitingCount(Constant::STRING_ITEM_BOX) + active<Item_Box>();
    const int out = active<Item_Box>();
    seconds(1.9f);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(active<Item_Box>(), out);
    EXPECT_EQ(PoolManager::instance->waitingCount(Constant::STRING_ITEM_BOX) + active<Item_Box>(), boxes);
    EXPECT_FLOAT_EQ(target->_hp, 1e6f);
    seconds(0.2f);
    EXPECT_EQ(victories, 1);
}

// The hero's death ends the stage there: no row comes any more, no item box falls.
TEST_F(TimelineTest, TheDeathStopsTheTimeline) {
    int defeats = 0;
    BattleHooks::Current()->openDefeat = [&](const std::string&, const std::string&, std::int32_t) {
        ++defeats;
    };
    spawner->StartSpawn(1);
    seconds(0.3f);
    hero->_isShield = false;
    hero->TakeDamage(1e9f);
    ASSERT_TRUE(hero->isDie);
    seconds(12);
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(liveMonsters(), 0);
    EXPECT_EQ(active<Item_Box>(), 0);
}

// A row's own ratios scale its monsters: the second row is half as hardy again and hits a
// fifth harder.
TEST_F(TimelineTest, ARowScalesItsMonstersByItsOwnRatios) {
    spawner->StartSpawn(1);
    seconds(11.1f);
    const Tables::Monster::Data* golem = Tables::Monster::Get(Tables::Stage::GetMonsterInfo("Mid1", 1));
    ASSERT_NE(golem, nullptr);
    const float stage = Tables::Stage::GetStatRatio(1);
    int golems = 0;
    for (Poolable* p : liveEnemies()) {
        if (p->gameObject()->name() != golem->resource) continue;
        ++golems;
        Enemy* e = p->getComponent<Enemy>();
        EXPECT_FLOAT_EQ(e->_maxHp, golem->hp * stage * 1.5f);
        EXPECT_FLOAT_EQ(e->_damage, golem->damage * stage * 1.2f);
    }
    EXPECT_EQ(golems, 3);
}

// A ranged monster shoots once per delay, not on every frame once the first delay is over.
TEST_F(TimelineTest, ARangedMonsterShootsOncePerDelay) {
    Enemy* archer = monster(hero->transform()->position() + engine::Vec3{40, 0, 0}, 100, 3, 0);
    archer->_delay = 1;
    archer->_range = 100;
    seconds(3.5f);
    EXPECT_EQ(active<Projectile_E>(), 3);
}

// A critical basic shot multiplies by the base ratio plus the bonus.
TEST_F(TimelineTest, ACriticalBasicShotTakesTheRatioAndTheBonus) {
    struct Case {
        float rate;
        float perShot;
    } cases[] = {{100, 10 * (2 + 1.5f)}, {-1, 10}};
    for (const Case& c : cases) {
        hero->_damage = 10;
        hero->_damageRatio = 1;
        hero->_criticalRate = c.rate;
        hero->_criticalRatio = 2;
        hero->_criticalDamage = 1.5f;
        hero->_damageDictionary[ATTACK_TYPE::MAX] = 0;
        hero->_shootDelay = 0.5f;
        Enemy* target = monster(hero->transform()->position() + engine::Vec3{2, 0, 0}, 1e6f, 0, 0);
        seconds(1.2f);
        const double dealt = hero->_damageDictionary[ATTACK_TYPE::MAX];
        ASSERT_GT(dealt, 0) << c.rate;
        EXPECT_DOUBLE_EQ(std::fmod(dealt, double(c.perShot)), 0) << c.rate << ": " << dealt;
        EXPECT_LE(dealt, 3 * c.perShot) << c.rate;
        target->gameObject()->setActive(false);
        hero->_shootDelay = 1e9f;
        seconds(0.5f);
    }
}

// The permanent experience upgrade adds its percentage per level to every gem's experience.
TEST_F(TimelineTest, TheExperienceUpgradeRaisesWhatEveryGemGives) {
    auto& rows =
        const_cast<Tables::OrderedMap<std::int32_t, Tables::StatUpgradeRow>&>(Tables::StatUpgrade::Get());
    Tables::StatUpgradeRow row;
    row.id = 10;
    row.type = Constant::STATS_TYPE::FIELD_EXP_RATIO_UP;
    row.value = 5;
    row.maxLevel = 10;
    rows.insert_or_assign(row.id, row);
    gm->_saveData.statLevel.insert_or_assign(row.id, 4);
    hero->_maxExp = 1000;
    hero->ExpUp(10);
    seconds(0.7f);
    EXPECT_FLOAT_EQ(hero->currentExp, 10 + 10 * 5 * 4 * 0.01f);
}

} // namespace
