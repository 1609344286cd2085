#pragma once
// A booted "Survival" scene on the small fixture tables (three timeline rows ending in the
// boss, four monsters), headless, with a fixed seed; the hero stands at the origin.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/Enemy.h"
#include "Battle/Exp.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Spawner.h"
#include "Cli/GameSession.h"
#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/UIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/StandardSystems.h"
#include "support/EngineFixture.h"

class BattleFixture : public EngineFixture {
  protected:
    // Below the source root; a fixture that needs other rows names its own folder.
    virtual const char* TablesDir() const { return "tests/game/Tables/fixtures/good"; }
    // false: the fixture stays on the menus the boot shows.
    virtual bool StartsInStage() const { return true; }
    void SetUp() override {
        EngineFixture::SetUp();
        // The baked assets the game reads (the popups' opening, the atlases), wherever the
        // tests run from.
        _oldRoot = engine::Resources::root();
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        engine::installStandardSystems();
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir(std::filesystem::path(ARCANEPAWS_SOURCE_DIR) / TablesDir());
        engine::Random::seed(7);
        SurvivalScene::registerScene();
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        hero = gm->GetPlayer();
        spawner = gm->spawner.get();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(spawner, nullptr);
        // The boot loads the record and applies the (empty) equipment to the hero; a stage
        // starts after that, so the tests do too.
        for (int frame = 0; frame < 600 && !Cli::titleReady(); ++frame)
            frames(1);
        ASSERT_TRUE(Cli::titleReady());
        hero->_hp = hero->MaxHp();
        // The HUD in place of the menus, as a stage start brings it, long after the title.
        if (StartsInStage() && UIManager::instance) {
            if (CanvasTitle* title = gm->_canvasTitle.get()) title->gameObject()->setActive(false);
            UIManager::instance->StartStage();
        }
        // The battle runs on without waiting for a pick; the popups' own tests connect them.
        BattleHooks::Current()->openLevelUp = nullptr;
        BattleHooks::Current()->openBossExp = nullptr;
    }
    void TearDown() override {
        // The battle's hooks went with the scene.
        EngineFixture::TearDown();
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
        engine::Resources::setRoot(_oldRoot);
    }

    // An ordinary monster of the fixture's first kind, placed `at`, alive and chasing.
    Enemy* monster(engine::Vec3 at, float hp = 100, float damage = 10, float speed = 1, bool respawn = false,
                   bool boss = false) {
        Enemy* e = spawner->SpawnMonster(boss ? "Boss_KingSlime" : "Mon_Slime", hp, damage, speed, 1, respawn,
                                         boss, 0, 0, "EXP_1", 32101);
        if (e) e->transform()->setPosition(at);
        return e;
    }
    std::vector<Poolable*> liveEnemies() const {
        std::vector<Poolable*>* live = PoolManager::instance->GetPoolableObjects("Enemy");
        return live ? *live : std::vector<Poolable*>{};
    }
    // Game time forward by about `seconds` in 60 Hz frames.
    static void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    GameManager* gm = nullptr;
    Player* hero = nullptr;
    Spawner* spawner = nullptr;

  private:
    std::filesystem::path _oldRoot;
};
