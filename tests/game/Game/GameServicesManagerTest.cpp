#include <gtest/gtest.h>

#include "engine/services/ServiceBehaviour.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "SaveTestSupport.h"
#include "engine/datetime/TimeSpan.h"
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/routines/Routines.h"
#include "engine/services/FolderGameServices.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;
using engine::DateTime;

// Ten frames cover one service hop of 0.1 s.
constexpr int kHop = 10;

class CloudLaunchTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = savetest::scratchDir("cloud");
        settings.signInDelaySeconds = 0.1;
        settings.requestDelaySeconds = 0.1;
        settings.authDelaySeconds = 0.1;
        settings.cloudReadTimeoutSeconds = 1.0;
        settings.debugLog = false;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameServicesManager::ResetConfiguration();
        fs::remove_all(dir);
    }

    // The game's two managers on a device whose data folder is dir/<name>.
    void boot(const char* name = "phone") {
        fs::path data = dir / name;
        settings.cloudFolder = (dir / "cloud").string();
        GameServicesManager::Configure(data, settings);
        auto* object = engine::GameObject::create("GameManager");
        object->addComponent<InventoryManager>();
        game = object->addComponent<GameManager>();
        // The tests start the loads themselves: no launch load from the manager's Start.
        game->setEnabled(false);
        ASSERT_TRUE(game->OpenStorage(data));
        services = engine::GameObject::create("GameServicesManager")->addComponent<GameServicesManager>();
    }
    void signIn() {
        frames(kHop);
        ASSERT_TRUE(services->CheckLogin());
    }
    // Another device writes the cloud copy.
    void writeCloud(const std::string& text) {
        engine::FolderGameServicesConfig config;
        config.folder = dir / "cloud";
        config.signIn = config.requests = {0, 0, 9};
        engine::FolderGameServices other(config);
        other.authenticate(nullptr);
        frames(2);
        engine::SavedGameMetadata game;
        other.openSavedGame(
            "saveFile", engine::DataSource::ReadCacheOrNetwork,
            engine::ConflictResolutionStrategy::UseLongestPlaytime,
            [&](engine::SavedGameRequestStatus, const engine::SavedGameMetadata& g) { game = g; });
        frames(2);
        other.commitUpdate(game, {engine::TimeSpan(1, 0, 0), std::string("other")},
                           std::vector<std::uint8_t>(text.begin(), text.end()), nullptr);
        frames(2);
    }
    void storeLocally(int coin, DateTime savedAt) {
        GameManager::DATA d;
        d.coin = coin;
        game->Store().Save(SaveDocument::Write(d), savedAt);
    }
    static std::string document(int coin) {
        GameManager::DATA d;
        d.coin = coin;
        return SaveDocument::Write(d);
    }
    void load(bool isCloud, int frameCount) {
        engine::Routines::start(game->LoadData(isCloud));
        frames(frameCount);
        ASSERT_TRUE(game->IsLoaded());
    }

    fs::path dir;
    GameServicesSettings settings;
    GameManager* game = nullptr;
    GameServicesManager* services = nullptr;
};

TEST_F(CloudLaunchTest, CloudCopyNotOlderThanTheLocalOneIsInstalled) {
    boot();
    storeLocally(100, DateTime::utcNow().addHours(-1));
    writeCloud(document(500));
    signIn();
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin, 500);
}

TEST_F(CloudLaunchTest, OlderCloudCopyNeverReplacesNewerLocalProgress) {
    boot();
    writeCloud(document(500));
    storeLocally(100, DateTime::utcNow().addHours(1)); // played offline since the last cloud write
    signIn();
    engine::LogCapture log;
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin, 100);
    EXPECT_TRUE(log.contains("is older than the local one"));
}

TEST_F(CloudLaunchTest, FailedCloudReadGoesOnWithTheLocalCopyAtOnce) {
    savetest::writeFile(dir / "cloud", "not a folder: the service cannot sign in");
    boot();
    storeLocally(100, DateTime::utcNow());
    services->_result = true; // believes it is signed in, so the service refuses the open
    engine::LogCapture log;
    load(true, 3 * kHop); // well before the timeout
    EXPECT_EQ(game->_saveData.coin, 100);
    EXPECT_TRUE(log.contains("OnSavedGameOpenedToRead fail, reason = AuthenticationError"));
    EXPECT_TRUE(log.contains("Going on with the local save"));
}

TEST_F(CloudLaunchTest, LateCloudReadIsNotWaitedForAndNotInstalledWhenItArrives) {
    settings.requestDelaySeconds = 2.0;
    boot();
    storeLocally(100, DateTime::utcNow().addHours(-1));
    writeCloud(document(500));
    signIn();
    engine::LogCapture log;
    engine::Routines::start(game->LoadData(true));
    frames(50);
    EXPECT_FALSE(game->IsLoaded());
    frames(30); // past the 1 s timeout and the 0.1 s that follow the load
    ASSERT_TRUE(game->IsLoaded());
    EXPECT_EQ(game->_saveData.coin, 100);
    EXPECT_TRUE(log.contains("did not answer in time"));
    frames(300); // the open and then the read come in
    EXPECT_EQ(game->_saveData.coin, 100);
    EXPECT_TRUE(log.contains("arrived after the start-up went on"));
}

TEST_F(CloudLaunchTest, EmptyCloudOnFirstSignInKeepsTheLocalProgress) {
    boot();
    storeLocally(321, DateTime::utcNow());
    signIn();
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin, 321);
}

TEST_F(CloudLaunchTest, SignInAfterTheFirstFifthOfASecondLoadsLocallyAndTheNextSaveWritesTheCloud) {
    settings.signInDelaySeconds = 0.5;
    boot();
    storeLocally(100, DateTime::utcNow().addHours(-1));
    writeCloud(document(500));
    game->StartLaunchLoad();
    frames(30);
    EXPECT_TRUE(game->IsLoaded());
    EXPECT_EQ(game->_saveData.coin, 100);
    frames(10);
    ASSERT_TRUE(services->CheckLogin());

    engine::LogCapture log;
    game->_saveData.coin = 150;
    game->SaveData();
    frames(3 * kHop);
    EXPECT_TRUE(log.contains("data save success"));
    // A second device on the same cloud folder now reads 150.
    std::string read;
    engine::FolderGameServicesConfig config;
    config.folder = dir / "cloud";
    config.signIn = config.requests = {0, 0, 3};
    engine::FolderGameServices other(config);
    other.authenticate(nullptr);
    frames(2);
    other.openSavedGame("saveFile", engine::DataSource::ReadCacheOrNetwork,
                        engine::ConflictResolutionStrategy::UseLongestPlaytime,
                        [&](engine::SavedGameRequestStatus, const engine::SavedGameMetadata& g) {
                            other.readBinaryData(
                                g, [&](engine::SavedGameRequestStatus, const std::vector<std::uint8_t>& b) {
                                    read.assign(b.begin(), b.end());
                                });
                        });
    frames(4);
    EXPECT_EQ(SaveDocument::Parse(read, nullptr)->coin, 150);
}

TEST_F(CloudLaunchTest, SaveToCloudWhileSignedOutWritesNothingAndTriesToSignIn) {
    settings.failureRate = 1.0;
    boot();
    frames(kHop);
    ASSERT_FALSE(services->CheckLogin());
    engine::LogCapture log;
    game->SaveData();
    frames(kHop);
    EXPECT_TRUE(log.contains("result = False")); // the new attempt
    EXPECT_FALSE(log.contains("data save"));
    EXPECT_FALSE(fs::exists(dir / "cloud" / "saveFile.savedgame"));
    EXPECT_TRUE(game->Store().CurrentText().has_value()); // the local save is unaffected
}

TEST_F(CloudLaunchTest, UnreadableLocalSaveAtLaunchFallsBackAndIsKept) {
    boot();
    storeLocally(10, DateTime::utcNow());
    storeLocally(20, DateTime::utcNow());
    game->Store().Storage().setString(SaveStore::KEY, "{\"coin\":");
    game->Store().Flush();
    engine::LogCapture log;
    load(false, 10);
    EXPECT_EQ(game->_saveData.coin, 10);
    EXPECT_TRUE(log.contains("kept it as \"DATA.broken."));
    // The inventory works on the record's own containers.
    ASSERT_TRUE(InventoryManager::instance);
    EXPECT_EQ(InventoryManager::instance->_inventory, &game->_saveData._inventory);
}

TEST_F(CloudLaunchTest, AnalyticsEventsGoToTheDataFolderWithoutThePlayer) {
    boot();
    signIn();
    GameServicesManager::LogEvent("OnClickSave");
    GameServicesManager::LogEvent("StageClear1", {{"stage", std::int64_t(1)}});
    std::string lines = savetest::readFile(dir / "phone" / engine::Analytics::FileName);
    EXPECT_NE(lines.find("\"name\":\"OnClickSave\""), std::string::npos);
    EXPECT_NE(lines.find("\"name\":\"StageClear1\""), std::string::npos);
    std::string player = savetest::readFile(dir / "cloud" / "player.json");
    auto id = player.substr(player.find(":\"") + 2, 10);
    EXPECT_EQ(lines.find(id), std::string::npos);
}

} // namespace

namespace {

TEST_F(CloudLaunchTest, CloudCopyWinsOverANewerLocalTextThatCannotBeRead) {
    boot();
    storeLocally(100, DateTime::utcNow().addHours(-2));
    writeCloud(document(500));
    storeLocally(200, DateTime::utcNow().addHours(1));
    game->Store().Storage().setString(SaveStore::KEY, "{\"coin\":");
    game->Store().Flush();
    signIn();
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin,
              500); // newer than the previous copy, which is what a local load would use
}

} // namespace

namespace {

class CloudMergeTest : public CloudLaunchTest {
  protected:
    // The document and the header of the cloud copy, as a second device reads them.
    std::string cloudText() { return savetest::readFile(dir / "cloud" / "saveFile.savedgame"); }
    int cloudCoin() {
        std::string text = cloudText();
        auto record = SaveDocument::Parse(text.substr(text.find('\n') + 1), nullptr);
        return record ? record->coin : -1;
    }
    std::int64_t cloudPlayedTicks() {
        std::string text = cloudText();
        return nlohmann::json::parse(text.substr(0, text.find('\n')))["playedTimeTicks"].get<std::int64_t>();
    }
};

// A new phone whose launch read is too slow: the first-run record it plays with must not
// replace the cloud copy; the cloud's late answer is merged into it as at launch.
TEST_F(CloudMergeTest, FirstRunRecordAfterASlowLaunchReadNeverReplacesTheCloudCopy) {
    settings.requestDelaySeconds = 2.0;
    boot();
    writeCloud(document(5000));
    signIn();
    engine::Routines::start(game->LoadData(true));
    frames(90);
    ASSERT_TRUE(game->IsLoaded());
    EXPECT_EQ(game->_saveData.coin, 200); // a first-run record, for now
    game->SaveData();
    frames(600);
    EXPECT_EQ(game->_saveData.coin, 5000);
    EXPECT_EQ(cloudCoin(), 5000);
    EXPECT_EQ(SaveDocument::Parse(*game->Store().CurrentText(), nullptr)->coin, 5000);
}

// The first-run record saved on the new phone still has not seen the cloud after a restart:
// the launch read then takes the cloud copy although the local one is newer.
TEST_F(CloudMergeTest, FirstRunRecordStaysUnseenAcrossARestart) {
    settings.requestDelaySeconds = 2.0;
    boot();
    writeCloud(document(5000));
    signIn();
    engine::Routines::start(game->LoadData(true));
    frames(90);
    ASSERT_TRUE(game->IsLoaded());
    game->_saveData.coin = 250;
    game->SaveData();
    engine::Engine::reset(); // the game ends before the cloud's late answer

    settings.requestDelaySeconds = 0.1;
    boot();
    signIn();
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin, 5000);
}

// Sign-in that completes after the launch chose the local (first-run) record asks the cloud.
TEST_F(CloudMergeTest, SignInAfterAFirstRunLaunchMergesTheCloudCopy) {
    settings.signInDelaySeconds = 0.5;
    boot();
    writeCloud(document(5000));
    game->StartLaunchLoad();
    frames(30);
    ASSERT_TRUE(game->IsLoaded());
    EXPECT_EQ(game->_saveData.coin, 200);
    frames(60);
    EXPECT_EQ(game->_saveData.coin, 5000);
    game->SaveData();
    frames(3 * kHop);
    EXPECT_EQ(cloudCoin(), 5000);
}

// Older stores kept no save time: their local copy is not shown to be older than the cloud's.
TEST_F(CloudMergeTest, LocalCopyWithoutASavedTimeWinsOverTheCloudCopy) {
    boot();
    writeCloud(document(500));
    game->Store().Storage().setString(SaveStore::KEY, document(1111));
    game->Store().Flush();
    signIn();
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin, 1111);
}

// The played time the cloud decides conflicts by is the total over every device, not the
// time of day: it grows from the stored total and takes over a copy played longer.
TEST_F(CloudMergeTest, CloudWritesCarryTheTotalPlayedTime) {
    boot();
    game->Store().SetPlayedTime(engine::TimeSpan(30, 0, 0));
    storeLocally(100, DateTime::utcNow());
    signIn();
    load(false, 10);
    game->SaveData();
    frames(3 * kHop);
    EXPECT_GE(cloudPlayedTicks(), engine::TimeSpan(30, 0, 0).ticks());
    EXPECT_LT(cloudPlayedTicks(), engine::TimeSpan(30, 1, 0).ticks());

    // Another device played 40 hours and saved later: its copy and its time come in.
    engine::FolderGameServicesConfig config;
    config.folder = dir / "cloud";
    config.signIn = config.requests = {0, 0, 9};
    engine::FolderGameServices other(config);
    other.authenticate(nullptr);
    frames(2);
    engine::SavedGameMetadata opened;
    other.openSavedGame("saveFile", engine::DataSource::ReadCacheOrNetwork,
                        engine::ConflictResolutionStrategy::UseLongestPlaytime,
                        [&](engine::SavedGameRequestStatus, const engine::SavedGameMetadata& g) { opened = g; });
    frames(2);
    std::string text = document(900);
    other.commitUpdate(opened, {engine::TimeSpan(40, 0, 0), std::string("other")},
                       std::vector<std::uint8_t>(text.begin(), text.end()), nullptr);
    frames(2);
    load(true, 4 * kHop);
    EXPECT_EQ(game->_saveData.coin, 900);
    EXPECT_GE(game->PlayedTime(), engine::TimeSpan(40, 0, 0));
}

} // namespace

namespace {

using SaveFailureTest = CloudLaunchTest;

// A full disk during the game's own save: the record stays in memory (a scene reload keeps
// it), the save is retried, and it lands once the disk takes it.
TEST_F(SaveFailureTest, ASaveTheDiskRefusesIsKeptAndRetried) {
    boot();
    storeLocally(100, DateTime::utcNow());
    load(false, 10);
    // The writer thread has answered and its answer has reached the main thread.
    auto settle = [&] {
        game->Store().Storage().sync(5, nullptr, false);
        frames(1);
    };
    engine::KeyValueStore::failWritesForTests("database or disk is full");
    engine::LogCapture log;
    game->_saveData.coin = 450;
    game->SaveData();
    settle();
    EXPECT_NE(game->SaveFailure().find("disk is full"), std::string::npos);
    load(false, 10); // the scene reload after a stage
    EXPECT_EQ(game->_saveData.coin, 450);
    frames(6 * 60);
    settle();
    EXPECT_FALSE(game->SaveFailure().empty()); // still refused
    engine::KeyValueStore::failWritesForTests("");
    frames(6 * 60); // the retry
    settle();
    EXPECT_TRUE(game->SaveFailure().empty());
    SaveStore other;
    ASSERT_TRUE(other.Open(dir / "phone"));
    EXPECT_EQ(SaveDocument::Parse(*other.CurrentText(), nullptr)->coin, 450);
}

} // namespace

namespace {

// A cloud file that never answers (a FIFO here, a stalled network folder on a phone): the
// start-up waits no longer than the timeout and goes on with the local copy.
TEST_F(CloudMergeTest, StalledCloudFileHoldsTheStartUpNoLongerThanTheTimeout) {
    engine::setServiceWorkSettleSeconds(0.05); // the game's own wait: a stalled file never ends
    boot();
    storeLocally(100, DateTime::utcNow());
    signIn();
    fs::path fifo = dir / "cloud" / "saveFile.savedgame";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    engine::LogCapture log;
    engine::Routines::start(game->LoadData(true));
    frames(90); // 1.5 s: past the 1 s timeout
    EXPECT_TRUE(game->IsLoaded());
    EXPECT_EQ(game->_saveData.coin, 100);
    EXPECT_TRUE(log.contains("did not answer in time"));
    // Let the stalled read end, so its thread does too.
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
}

// A save's cloud write still on its way when the game quits, or when the system sends it to
// the background, is finished before the game goes.
TEST_F(CloudMergeTest, CloudWriteInFlightAtQuitOrBackgroundIsFinished) {
    boot();
    storeLocally(100, DateTime::utcNow());
    signIn();
    load(false, 10);
    game->SetCloudUnseen(false);
    game->_saveData.coin = 4321;
    game->SaveData();
    game->OnApplicationQuit();
    EXPECT_EQ(cloudCoin(), 4321);

    game->_saveData.coin = 5432;
    game->SaveData();
    ASSERT_TRUE(engine::Platform::onWillEnterBackground);
    engine::Platform::onWillEnterBackground();
    EXPECT_EQ(cloudCoin(), 5432);
    SaveStore other; // and the local save is on disk
    ASSERT_TRUE(other.Open(dir / "phone"));
    EXPECT_EQ(SaveDocument::Parse(*other.CurrentText(), nullptr)->coin, 5432);
}

} // namespace
