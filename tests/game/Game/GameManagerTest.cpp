/*
 * Boots the real survival scene on fixture tables and checks start-up order, saving, energy
 * refill, scene reload, steering and the experience magnet. SetUp points the static services at
 * test data and a fresh folder; boot() then loads the scene, opens the store and steps frames
 * until the title is ready, so anything an earlier run should have left must be stored before it.
 * The game's clock is `base` plus game time, which means that stepping frames also moves the time
 * from which energy is counted. Start-up steps are collected in `trace`, and restart() moves the
 * clock and boots again on the same folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Battle/Exp.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routines.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::DateTime;

namespace {

// A fixed UTC moment, so elapsed times come out the same in each run and in each time zone.
const DateTime kBase(2024, 5, 1, 3, 0, 0, engine::DateTimeKind::Utc);

// A booted "Survival" scene on the fixture tables, a store in a fresh folder, and a clock that
// runs with game time from `base`.
class GameFlowTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The menus are layout documents in the baked assets, wherever the tests run from.
        _oldRoot = engine::Resources::root();
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        engine::AudioDevice::disable();
        engine::Joystick::setDeviceAxis({0, 0});
        // The table manager is a singleton, so tables read by an earlier test are dropped before
        // the source folder changes.
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir(fs::path(ARCANEPAWS_SOURCE_DIR) /
                                            "tests/game/Tables/fixtures/good");
        // The test's name is part of the folder, so tests running side by side do not share a
        // store. Whatever an aborted run left there is removed just below.
        dir =
            fs::temp_directory_path() /
            ("arcanepaws-gm-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        // The lambda reads `base` at each call, so assigning a new value to it moves the clock
        // without setting the hook again.
        GameManager::SetClock([this] { return base.addSeconds(engine::Time::timeAsDouble()); });
        GameManager::bootTrace = [this](std::string_view step) { trace.emplace_back(step); };
    }
    void TearDown() override {
        // Goes first, so the engine is taken down while the clock and trace hooks can still be
        // called. Both hooks capture this fixture and have to be cleared before it is destroyed.
        EngineFixture::TearDown();
        engine::Resources::setRoot(_oldRoot);
        engine::AudioDevice::reset();
        GameManager::bootTrace = nullptr;
        GameManager::SetClock(nullptr);
        fs::remove_all(dir);
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
    }

    // Boots as the game does: the scene is built, frames run until the title waits for a tap.
    GameManager* boot() {
        SurvivalScene::registerScene();
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        // The store is opened before the first frame. The load waits 0.2 s of game time, so it
        // finds the store open and reads the stored record.
        EXPECT_TRUE(GameManager::instance->OpenStorage(dir));
        // The limit of 120 frames ends a boot that never gets to the title, so a caller that needs
        // the title must check titleReady() itself.
        for (int i = 0; i < 120 && !titleReady(); ++i)
            frames(1);
        return GameManager::instance;
    }
    // Quits and starts the game again `seconds` later, on the same store.
    GameManager* restart(double seconds) {
        // Read before the reset, because UtcNow depends on the game time that has run so far. For
        // restart(10), the new base is ten seconds after the present moment.
        base = GameManager::UtcNow().addSeconds(seconds);
        engine::Engine::reset();
        trace.clear();
        return boot();
    }
    static bool titleReady() {
        GameManager* gm = GameManager::instance;
        // Tests each link before following it, since boot() asks from its first frame on.
        return gm && gm->_canvasTitle && gm->_canvasTitle.get()->IsReady();
    }
    // What an earlier run left on the device.
    void storeDocument(int energy, DateTime lastAccess, int coin = 200) {
        GameManager::DATA data;
        data.energy = energy;
        data.coin = coin;
        data.lastAccessTime = lastAccess;
        // A local store, destroyed on return, so it no longer holds the folder when boot() opens
        // it.
        SaveStore earlier;
        // In a helper, ASSERT leaves only the helper; the test itself goes on with the failure
        // recorded.
        ASSERT_TRUE(earlier.Open(dir));
        ASSERT_TRUE(earlier.Save(SaveDocument::Write(data), lastAccess));
    }
    static GameManager::DATA storedRecord() {
        // Reads the text in the store and not the manager's record in memory, so it shows what was
        // really saved. A missing or unreadable text gives a default record.
        auto text = GameManager::instance->Store().CurrentText();
        auto data = SaveDocument::Parse(text.value_or(""), nullptr);
        return data ? *data : GameManager::DATA();
    }
    static CanvasMainTop* top() { return UIManager::instance->_canvasMainTop.get(); }
    // Runs game time forward by about `seconds`, a quarter second per frame.
    static void advance(double seconds) { frames(int(seconds * 4 + 0.5), 0.25f); }

    fs::path dir;
    DateTime base = kBase;
    std::vector<std::string> trace;
    fs::path _oldRoot;
    engine::LogCapture quiet; // the boot's "loadLocal" lines
};

// ---- boot --------------------------------------------------------------------------------

TEST_F(GameFlowTest, FirstBootRunsTheStartUpInOrderAndReachesTheTitle) {
    // Loads the scene without boot(), so the trace can be looked at before any frame has run.
    SurvivalScene::registerScene();
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    std::vector<std::string> creation = {"CanvasTitle.ActiveTitle", "TableMan.Load", "Spawner.Init",
                                         "Player.Init"};
    EXPECT_EQ(trace, creation);
    // The load waits 0.2 seconds after the manager's start.
    frames(11);
    EXPECT_EQ(trace.size(), creation.size());
    frames(60);

    std::vector<std::string> expected = creation;
    for (const char* step : {"LoadData", "GameManager.Init", "UIManager.Init", "music", "CanvasMainTop.Init",
                             "CanvasInventory.RefreshUI", "CheckEnergyTimer", "CanvasTitle.FadeAutoActive"})
        expected.emplace_back(step);
    // Compares the whole list, so an extra, repeated or moved step fails as well as a missing one.
    EXPECT_EQ(trace, expected);
    ASSERT_TRUE(titleReady());

    // A first run gets a full tank from the ENERGY rule.
    GameManager* gm = GameManager::instance;
    EXPECT_EQ(gm->_saveData.energy, 30);
    EXPECT_EQ(gm->_saveData.coin, 200);
    EXPECT_EQ(top()->tmpEnergy->text, "30/30");
    EXPECT_FALSE(top()->tmpCount->gameObject()->activeSelf());
    // With a full tank there is nothing to count down to, so neither the routine nor the countdown
    // text is active.
    EXPECT_FALSE(engine::Routines::isRunning(gm->_CorEnergyRezen));
    EXPECT_TRUE(gm->gameObject()->survivesSceneLoad());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(GameFlowTest, BrokenTablesStopTheBootBeforeSpawnerAndHero) {
    // Lies inside the test's folder, so TearDown removes it too.
    fs::path broken = dir / "tables";
    fs::create_directories(broken);
    for (const auto& entry :
         fs::directory_iterator(fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good"))
        fs::copy(entry.path(), broken / entry.path().filename());
    // Overwrites one table of an otherwise good copy, so BaseRule is the only possible cause of
    // the error. The temporary stream closes at the end of the statement, and the text is on disk
    // before the boot reads it.
    std::ofstream(broken / "BaseRule.json") << "{ not json";
    Tables::TableMan::In().SetSourceDir(broken);

    engine::LogCapture log;
    GameManager* gm = boot();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(gm->BootError().find("BaseRule"), std::string::npos) << gm->BootError();
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "BaseRule"));
    // Counts these two steps instead of comparing the trace, as only their absence matters here.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Spawner.Init"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Player.Init"), 0);
}

TEST_F(GameFlowTest, AnUnreadableStoredTextStillReachesTheTitleWithAFullTank) {
    {
        // Writes through the key-value store directly, because SaveDocument would only produce a
        // complete document. The block closes the store before boot() opens the same folder.
        engine::KeyValueStore earlier;
        ASSERT_TRUE(earlier.open(dir));
        earlier.setString("DATA", "{\"energy\": 3,");
    }
    GameManager* gm = boot();
    ASSERT_TRUE(titleReady());
    // The truncated text does contain an energy of 3, but no part of it may be used: the result is
    // a new record with a full 30.
    EXPECT_EQ(gm->_saveData.energy, 30);
    // The new record's period starts at the game's clock.
    EXPECT_NEAR((gm->_saveData.lastAccessTime - kBase).totalSeconds(), 0.2, 0.1);
}

// ---- energy -------------------------------------------------------------------------------

TEST_F(GameFlowTest, EnergyCheckCases) {
    GameManager* gm = boot();
    ASSERT_NE(gm, nullptr);
    struct Case {
        const char* name;
        int energy;
        double secondsSinceLastAccess; // negative: the stored time lies ahead of the clock
        int energyAfter;
        int remainSecond;
        bool routine;
        bool refreshed;
    };
    // One point is due for every 300 s, up to 30. From 5, 1000 s give three points and leave 100
    // s, so 200 remain. From 29 the same time would give 32 and is cut to 30. A value already
    // above the cap stays at 35, and a clock set back counts as no time passed, which leaves the
    // full 300.
    const Case cases[] = {
        {"1000 seconds from 5", 5, 1000, 8, 200, true, true},
        {"at the cap", 30, 1000, 30, 200, false, true},
        {"reaches the cap", 29, 1000, 30, 200, false, true},
        {"above the cap", 35, 1000, 35, 200, false, false},
        {"no time", 5, 0, 5, 300, true, true},
        {"one second short of a point", 5, 299, 5, 1, true, true},
        {"clock set back an hour", 5, -3600, 5, 300, true, true},
        {"clock set back below the cap", 29, -86400, 29, 300, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DateTime now = GameManager::UtcNow();
        gm->_saveData.energy = c.energy;
        // Subtracts the elapsed time, so -3600 puts the stored time an hour ahead of the clock.
        gm->_saveData.lastAccessTime = now.addSeconds(-c.secondsSinceLastAccess);
        // A marker that the game would not write; if it is still there after the check, the top
        // bar was not refreshed.
        top()->tmpEnergy->text = "stale";
        // Ends a routine left by the boot or by the previous row, so that isRunning below tells
        // about this check alone.
        gm->StopCheckEnergyTimer();
        gm->CheckEnergyTimer();
        EXPECT_EQ(gm->_saveData.energy, c.energyAfter);
        EXPECT_EQ(engine::Routines::isRunning(gm->_CorEnergyRezen), c.routine);
        // A running routine has already shown its first second.
        EXPECT_EQ(gm->remainSecond, c.routine ? c.remainSecond - 1 : c.remainSecond);
        EXPECT_EQ(top()->tmpEnergy->text != "stale", c.refreshed);
        // The period start never moves backwards, and never past a point not granted.
        if (c.secondsSinceLastAccess < 0) {
            EXPECT_EQ(gm->_saveData.lastAccessTime, now.addSeconds(-c.secondsSinceLastAccess));
        } else if (c.energyAfter < 30) {
            // Granted points move the period start forward by whole periods: after 1000 s it lies
            // 100 s back, and 300 - 100 = 200 matches the row. Rows at the cap are left out.
            double sincePeriodStart = (now - gm->_saveData.lastAccessTime).totalSeconds();
            EXPECT_EQ(300 - int(sincePeriodStart), c.remainSecond);
        }
    }
}

// A stage played with the clock ten days back saves the record; setting the clock right
// afterwards must not turn those ten days into energy.
TEST_F(GameFlowTest, ClockSetBackAndRightAgainMintsNoEnergy) {
    storeDocument(0, kBase);
    // The stored access time is now ten days ahead of the clock.
    base = kBase.addDays(-10);
    GameManager* gm = boot();
    ASSERT_TRUE(titleReady());
    EXPECT_EQ(gm->_saveData.energy, 0);
    gm->SaveData();
    // Saving must keep the later stored time. Had it written the clock's time, the restart would
    // see ten days pass, which is 864000 / 300 = 2880 points and fills the tank.
    EXPECT_EQ(storedRecord().lastAccessTime, kBase);
    // Ten days and a minute bring the clock to about a minute past kBase, less than one period.
    gm = restart(10 * 86400.0 + 60);
    EXPECT_LE(gm->_saveData.energy, 1);
}

// A cloud copy the player asked for arrives after the menus are up: the top bar and the
// hero's stats show it at once.
TEST_F(GameFlowTest, CloudCopyReadOutsideTheLaunchRefreshesTheTopBarAndTheHero) {
    GameManager* gm = boot();
    ASSERT_TRUE(titleReady());
    ASSERT_NE(GameServicesManager::instance, nullptr);
    // Taken before the cloud copy arrives, so the last check measures only what the weapon adds.
    const float damageBefore = gm->_player.get()->_damage;
    GameManager::DATA cloud;
    cloud.energy = 12;
    cloud.coin = 7777;
    auto weapon = std::make_shared<InventoryManager::EQUIPMENT>();
    weapon->equipmentType = Constant::EQUEPMENT_TYPE::WEAPON;
    weapon->damage = 50;
    weapon->isEquip = true;
    cloud._equipList.insert_or_assign(Constant::EQUEPMENT_TYPE::WEAPON, weapon);
    std::string text = SaveDocument::Write(cloud);
    // The document travels as raw bytes. No frame runs between this call and the checks, so the
    // refresh has to happen within the call.
    GameServicesManager::instance->ConvertByteToDate(std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(gm->_saveData.coin, 7777);
    EXPECT_EQ(top()->tmpEnergy->text, "12/30");
    // Looks for one digit only, so the check does not depend on how the coins are grouped or
    // shortened.
    EXPECT_NE(top()->tmpCoin->text.find("7"), std::string::npos);
    EXPECT_EQ(gm->_player.get()->_damage, damageBefore + 50);
}

TEST_F(GameFlowTest, ThousandSecondsAwayGrantsThreePointsThenOneEvery300Seconds) {
    storeDocument(5, kBase.addSeconds(-1000));
    GameManager* gm = boot();
    ASSERT_TRUE(titleReady());
    EXPECT_EQ(gm->_saveData.energy, 8);
    EXPECT_TRUE(top()->tmpCount->gameObject()->activeSelf());
    // 200 s remain, and the routine shows its first second at once, hence 199 s or 03:19.
    EXPECT_EQ(top()->tmpCount->text, "03:19");
    EXPECT_EQ(top()->tmpEnergy->text, "8/30");

    // The countdown reaches 00:00 one second before the point is granted; the next second brings
    // the point and starts a new period at 299 s, or 04:59.
    advance(199);
    EXPECT_EQ(gm->_saveData.energy, 8);
    EXPECT_EQ(top()->tmpCount->text, "00:00");
    advance(1);
    EXPECT_EQ(gm->_saveData.energy, 9);
    EXPECT_EQ(top()->tmpCount->text, "04:59");
    EXPECT_EQ(top()->tmpEnergy->text, "9/30");
    // The point is saved with the new period start.
    GameManager::DATA saved = storedRecord();
    EXPECT_EQ(saved.energy, 9);
    // The saved start is the moment of the grant, so a game closed right now would neither lose
    // nor repeat this point.
    EXPECT_NEAR((GameManager::UtcNow() - saved.lastAccessTime).totalSeconds(), 0, 0.5);
}

TEST_F(GameFlowTest, PointsGrantedAtLaunchAreNotGrantedAgainAfterASave) {
    storeDocument(5, kBase.addSeconds(-1000));
    GameManager* gm = boot();
    ASSERT_EQ(gm->_saveData.energy, 8);
    // The save has to carry the moved period start, 900 s later than the stored one, and not just
    // the new energy.
    gm->SaveData(); // any lasting change before the next point, a shop buy say

    gm = restart(10);
    EXPECT_EQ(gm->_saveData.energy, 8);
    // 100 s of the period were used at the first launch and 10 more have passed, so 190 remain and
    // 189 show. With the old start, 1010 s would have granted three points a second time.
    EXPECT_EQ(top()->tmpCount->text, "03:09");
}

TEST_F(GameFlowTest, RoutineFillsToTheCapAndStops) {
    // 290 s are ten short of a point, so the boot grants nothing and the routine has 10 s left to
    // run.
    storeDocument(29, kBase.addSeconds(-290));
    GameManager* gm = boot();
    ASSERT_TRUE(engine::Routines::isRunning(gm->_CorEnergyRezen));
    EXPECT_EQ(top()->tmpCount->text, "00:09");
    // One second more than needed, to be past the grant that fills the tank.
    advance(11);
    EXPECT_EQ(gm->_saveData.energy, 30);
    EXPECT_FALSE(top()->tmpCount->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Routines::isRunning(gm->_CorEnergyRezen));
}

TEST_F(GameFlowTest, RoutineRunsOnlyWhileTheTopBarIsShownAndStopsOnRequest) {
    storeDocument(5, kBase);
    GameManager* gm = boot();
    ASSERT_TRUE(engine::Routines::isRunning(gm->_CorEnergyRezen));
    gm->StopCheckEnergyTimer();
    EXPECT_FALSE(engine::Routines::isRunning(gm->_CorEnergyRezen));
    // Longer than a whole period: without the routine no point is granted while the game runs.
    advance(400);
    EXPECT_EQ(gm->_saveData.energy, 5);

    // A hidden top bar has nowhere to show the countdown, so asking for the check must not start
    // the routine.
    top()->gameObject()->setActive(false);
    gm->StartEnergyCheck();
    EXPECT_FALSE(engine::Routines::isRunning(gm->_CorEnergyRezen));
}

// ---- scene reload ------------------------------------------------------------------------

TEST_F(GameFlowTest, ReloadKeepsTheSurvivorWhichAdoptsTheNewSceneAndReloadsTheLocalCopy) {
    storeDocument(12, kBase, 500);
    GameManager* survivor = boot();
    ASSERT_TRUE(titleReady());
    // Follows the old hero without keeping it alive: the reference becomes empty once the scene
    // change destroys it.
    engine::Ref<Player> oldHero = survivor->_player;
    // As if the launch had used a cloud copy and a stage had been played.
    survivor->_saveData.coin = 999;
    survivor->_adCount = 3;
    survivor->_canvasTitle.get()->OnClickTitle();
    frames(5);
    // Drops the first boot's steps, so the list below holds the reload alone.
    trace.clear();

    engine::SceneManager::loadScene(SurvivalScene::kName);
    // The load is only requested above and is carried out in the next frame.
    frames(1);
    EXPECT_EQ(GameManager::instance, survivor);
    EXPECT_FALSE(oldHero);
    ASSERT_TRUE(survivor->_player);
    EXPECT_NE(survivor->_player.get(), oldHero.get());
    EXPECT_EQ(survivor->_adCount, 0);
    EXPECT_EQ(survivor->_saveData.coin, 500);
    EXPECT_EQ(survivor->_saveData.energy, 12);
    // The new scene's transition plays its loading loop and its end (about 1.3 s).
    frames(120);
    // The search includes inactive objects. The new scene must not leave a second manager behind,
    // not even a switched-off one.
    EXPECT_EQ(engine::GameObject::findObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_TRUE(survivor->spawner && survivor->_camera && survivor->canvas_Transition && survivor->anim);
    // The reload shows the menus, not the title, and the screen is uncovered.
    std::vector<std::string> expected = {
        "Spawner.Init",    "Player.Init", "LoadData",           "GameManager.Init",
        "UIManager.Init",  "music",       "CanvasMainTop.Init", "CanvasInventory.RefreshUI",
        "CheckEnergyTimer"};
    // There is no TableMan.Load among the steps, so the tables read at the first boot stay in use.
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(survivor->_canvasTitle.get()->isActive());
    EXPECT_FALSE(survivor->canvas_Transition.get()->animObj.get()->activeSelf());
    EXPECT_EQ(top()->tmpCoin->text, "500");
}

// ---- movement, stage, magnet ---------------------------------------------------------------

TEST_F(GameFlowTest, FixedStepSteersTheHeroAndFlipsItsFacing) {
    GameManager* gm = boot();
    // The menus hide the stick: the keys move nobody until a stage is on.
    engine::Joystick::setDeviceAxis({1, 0});
    // Called directly, so the stick value set just above is used before a frame can replace it.
    gm->FixedUpdate();
    EXPECT_EQ(gm->_direction.x, 0);
    UIManager::instance->StartStage();
    Player* hero = gm->_player.get();
    engine::Animator* animator = gm->anim.get();
    engine::Transform& root = gm->PlayerPos.get()->transform();
    struct Step {
        engine::Vec2 stick;
        engine::Vec2 direction;
        float scaleX;
        const char* state;
    };
    // Each stick value is scaled to length 1: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). An
    // almost zero push counts as none and gives the idle state. The order of the rows matters,
    // because facing carries over: the three after the left push stay at -1 since none of them
    // turns the hero.
    const Step steps[] = {
        {{0.3f, 0.4f}, {0.6f, 0.8f}, 1, "Cat_Mage_Move"},
        {{-1, 0}, {-1, 0}, -1, "Cat_Mage_Move"},
        {{0, 1}, {0, 1}, -1, "Cat_Mage_Move"}, // straight up keeps the facing
        {{0, -0.5f}, {0, -1}, -1, "Cat_Mage_Move"},
        {{0.000001f, 0}, {0, 0}, -1, "Cat_Mage_Idle"},
        {{1, 0}, {1, 0}, 1, "Cat_Mage_Move"},
    };
    for (const Step& s : steps) {
        engine::Joystick::setDeviceAxis(s.stick);
        gm->FixedUpdate();
        EXPECT_NEAR(gm->_direction.x, s.direction.x, 1e-6f);
        EXPECT_NEAR(gm->_direction.y, s.direction.y, 1e-6f);
        EXPECT_EQ(root.localScale().x, s.scaleX);
        EXPECT_EQ(root.localScale().y, 1);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, s.state);
    }
    EXPECT_EQ(gm->_prevDirection.x, 1); // the last non-zero direction

    // The hero moves by direction x speed x fixed time.
    hero->_moveSpeed = 5;
    engine::Vec3 before = root.position();
    // How many fixed steps fall into five frames depends on time carried over from before, so the
    // fixed time that really passed is measured instead of assumed.
    float fixedBefore = engine::Time::fixedTime();
    // In frames the stick reads the keys (no thumb on it).
    auto& input = static_cast<engine::NullPlatform&>(engine::Platform::current()).feed();
    input.keys[int(engine::Key::Right)] = true;
    frames(5, 0.02f);
    // Releases the key, which would otherwise stay down for later frames.
    input = engine::InputState{};
    float stepped = engine::Time::fixedTime() - fixedBefore;
    EXPECT_GT(stepped, 0);
    EXPECT_NEAR(root.position().x - before.x, 5 * stepped, 1e-4f);
    engine::Joystick::setDeviceAxis({0, 0});
}

TEST_F(GameFlowTest, BackgroundOffsetFollowsTheHero) {
    GameManager* gm = boot();
    // Sets the inputs of the formula by hand, so the result does not depend on the screen or the
    // sprite. For x it is 2 * 1920 / 9600 + 2 = 2.4, for y 3 * 1920 / 4800 + 2 = 3.2.
    gm->_height = 1920;
    gm->_spriteHeight = 960;
    gm->_spriteWidth = 480;
    gm->_camera.get()->orthographicSize = 5;
    gm->_player.get()->_moveSpeed = 2;
    gm->PlayerPos.get()->transform().setPosition({2, 3, 0});
    gm->FixedUpdate();
    engine::Vec2 offset = gm->backGroundMaterial->getTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 2 * 1920 / (2 * 960 * 5.0f) + 2, 1e-5f);
    EXPECT_NEAR(offset.y, 3 * 1920 / (2 * 480 * 5.0f) + 2, 1e-5f);

    // The offset is kept in the material and not in the scene, so quitting has to put it back to
    // zero.
    gm->OnApplicationQuit();
    offset = gm->backGroundMaterial->getTextureOffset("_MainTex");
    EXPECT_EQ(offset.x, 0);
    EXPECT_EQ(offset.y, 0);
}

TEST_F(GameFlowTest, StartStageFillsHitPointsAndStartsTheSpawner) {
    GameManager* gm = boot();
    Player* hero = gm->_player.get();
    hero->_maxHp = 200;
    hero->_hpRatio = 1.5f;
    hero->_hp = 10;
    int energy = gm->_saveData.energy;
    gm->StartStage(3);
    // The maximum of 200 times the ratio 1.5 gives 300; the 10 points left from before have no
    // effect.
    EXPECT_EQ(hero->_hp, 300);
    EXPECT_EQ(gm->spawner.get()->_selectStageIndex, 3);
    // Starting the stage at this level costs no energy.
    EXPECT_EQ(gm->_saveData.energy, energy);
}

TEST_F(GameFlowTest, MagnetPullsEveryGemOnceAndEmptiesTheGrid) {
    GameManager* gm = boot();
    GridControllerManager* grid = GridControllerManager::instance;
    ASSERT_NE(grid, nullptr);
    std::vector<Exp*> gems;
    // The gems lie from the origin to about 99 units away, so the magnet must not stop at some
    // pickup range.
    for (float x : {0.0f, 0.5f, 40.0f, -70.0f}) {
        Poolable* gem = PoolManager::instance->GetPoolableObject("Exp");
        ASSERT_NE(gem, nullptr);
        gem->transform()->setPosition({x, x, 0});
        gem->gameObject()->setActive(true);
        gems.push_back(gem->getComponent<Exp>());
        gems.back()->SetExp(Constant::BASE_RULE_KEY::EXP_3); // 3 in the fixture
        // Added to the grid by hand, so the final check has entries that the magnet must have
        // removed.
        grid->Add(gem->gameObject());
    }
    gm->CollectExp();
    // Four gems of 3 make 12; a gem collected twice or missed would change the sum.
    EXPECT_EQ(gm->_exp, 12);
    for (Exp* gem : gems)
        EXPECT_TRUE(gem->isConsume);
    // A radius of 1000 covers all four positions, so an empty answer means that none was left in
    // the grid.
    EXPECT_TRUE(grid->GatherObjects({0, 0, 0}, 1000).empty());
}

} // namespace
