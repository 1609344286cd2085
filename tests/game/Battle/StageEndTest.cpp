// How a stage ends: once won it stays won, its result is paid once, and an open popup keeps
// every tap from what lies beneath it.
#include <gtest/gtest.h>

#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Victory.h"
#include "Game/SaveDocument.h"
#include "Scenes/StagePopupsBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

class StageEndTest : public BattleObjectsFixture {
  protected:
    void TearDown() override {
        engine::EventSystem::reset();
        BattleObjectsFixture::TearDown();
    }
    // A finger's tap at a point of the 1080x1920 layout.
    static void tap(engine::Vec2 at) {
        engine::EventSystem::pointerDownCanvas(1, at);
        engine::EventSystem::pointerUpCanvas(1, at);
    }
    // The HUD's pause button, top right.
    static void tapPause() { tap({1010, 1850}); }
    bool paused() const { return pause->gameObject()->activeSelf(); }
    // Whether a tap at the pause button lands on the popup's own layer.
    static bool takesThePauseTap(engine::Component* popup) {
        engine::Graphic* hit = engine::EventSystem::raycast({1010, 1850});
        for (engine::Transform* t = hit ? &hit->gameObject()->transform() : nullptr; t; t = t->parent())
            if (t == popup->transform()) return true;
        return false;
    }
    Enemy* liveBoss() const {
        for (Poolable* p : liveEnemies())
            if (Enemy* e = p->getComponent<Enemy>(); e && e->IsBoss()) return e;
        return nullptr;
    }
};

// The fixture's last row is the boss: once it falls the stage is won, and a shot that reaches
// the hero in the two seconds before the victory popup neither kills it nor takes the win.
TEST_F(StageEndTest, AStageWonStaysWonWhenTheHeroFallsInTheWait) {
    int victories = 0, defeats = 0;
    BattleHooks::Current()->openVictory = [&](const std::string&, std::int32_t) { ++victories; };
    BattleHooks::Current()->openDefeat = [&](const std::string&, const std::string&, std::int32_t) {
        ++defeats;
    };
    hero->_isShield = true;
    hero->_shootDelay = 1e9f;
    spawner->StartSpawn(1);
    seconds(32);
    Enemy* boss = liveBoss();
    ASSERT_NE(boss, nullptr);
    boss->TakeDamage(1e9f, false, ATTACK_TYPE::FIRE, false);
    seconds(0.5f);
    hero->_isShield = false;
    hero->TakeDamage(1e9f);
    seconds(3);
    EXPECT_FALSE(hero->isDie);
    EXPECT_EQ(defeats, 0);
    EXPECT_EQ(victories, 1);
}

TEST_F(StageEndTest, ThePauseButtonWorksOnlyWhileNoPopupIsOpen) {
    tapPause();
    ASSERT_TRUE(paused());
    pause->OnClickClose();
    ASSERT_FALSE(paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    StagePopupsBuilder::Connect();
    engine::Time::setTimeScale(0);
    Pop_LevelUp::instance->ActivePopup();
    ASSERT_TRUE(Pop_LevelUp::instance->IsOpen());
    EXPECT_TRUE(takesThePauseTap(Pop_LevelUp::instance));
    tapPause();
    EXPECT_FALSE(paused());
    // Asked directly, as a back key would, it stays shut as well.
    pause->OpenPusePop();
    EXPECT_FALSE(paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Pop_LevelUp::instance->OnClickLevelUp(0);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Pop_Victory::instance->OpenVictory("3", 1);
    EXPECT_TRUE(takesThePauseTap(Pop_Victory::instance));
    tapPause();
    EXPECT_FALSE(paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(StageEndTest, ClosingThePauseGivesBackTheTimeScaleItFound) {
    engine::Time::setTimeScale(0.5f);
    pause->OpenPusePop();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    pause->OnClickClose();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

// After a victory a death changes nothing: no defeat popup, no second payout, no second
// count of the kills.
TEST_F(StageEndTest, AStagePaysOnce) {
    StagePopupsBuilder::Connect();
    gm->_rewardGold = 50;
    std::int32_t coins = gm->_saveData.coin;
    Pop_Victory::instance->OpenVictory("7", 1);
    std::int32_t paid = gm->_saveData.coin - coins;
    EXPECT_GT(paid, 0);
    std::string saved = SaveDocument::Write(gm->_saveData);
    hero->TakeDamage(1e9f);
    seconds(2);
    Pop_Defeat::instance->OpenDefeatPop("00:10", "7", 1);
    Pop_Victory::instance->OpenVictory("7", 1);
    EXPECT_FALSE(Pop_Defeat::instance->IsOpen());
    EXPECT_FALSE(hero->isDie);
    EXPECT_EQ(gm->_saveData.coin - coins, paid);
    EXPECT_EQ(SaveDocument::Write(gm->_saveData), saved);
}

// And the other way round: a defeat is paid once, and no victory follows it.
TEST_F(StageEndTest, ADefeatIsPaidOnceAndNoVictoryFollows) {
    StagePopupsBuilder::Connect();
    std::int32_t coins = gm->_saveData.coin;
    Pop_Defeat::instance->OpenDefeatPop("00:10", "7", 1);
    std::int32_t paid = gm->_saveData.coin - coins;
    Pop_Defeat::instance->gameObject()->setActive(false);
    Pop_Defeat::instance->OpenDefeatPop("00:10", "7", 1);
    Pop_Victory::instance->OpenVictory("7", 1);
    EXPECT_FALSE(Pop_Victory::instance->IsOpen());
    EXPECT_EQ(gm->_saveData.coin - coins, paid);
}

// The battle reaches the screens through hooks that belong to the scene: a reload takes them
// away with the old screens, and the new scene's builders fill its own.
TEST_F(StageEndTest, TheBattlesHooksGoWithTheirScene) {
    engine::Ref<BattleHooks> old = BattleHooks::Current();
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->openVictory && old->openDefeat && old->openMessageBox && old->bombEffect &&
                old->createBossEquipment && old->rewardEquipment);
    engine::SceneManager::loadSceneAsync(SurvivalScene::kName);
    frames(2);
    EXPECT_TRUE(old.gone());
    BattleHooks* fresh = BattleHooks::Current();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->openLevelUp && fresh->openVictory && fresh->openDefeat && fresh->openBossExp &&
                fresh->openMessageBox && fresh->bombEffect && fresh->createBossEquipment &&
                fresh->rewardEquipment);
}

} // namespace
