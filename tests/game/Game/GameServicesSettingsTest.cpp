/*
 * Layers the service settings from JSON and checks which source wins: an asset file comes first,
 * then an override file in the data folder replaces the members it names. The first test drives
 * this through Load with real files in a scratch folder, the second through Apply on text alone.
 * UpdateConfig and CloudFolder then turn the stored members into what the services use. Text that
 * is refused has to leave the earlier values as they were.
 */
#include <gtest/gtest.h>

#include "Game/GameServicesSettings.h"
#include "SaveTestSupport.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace {
namespace fs = std::filesystem;

TEST(GameServicesSettings, AssetValuesThenTheDataFolderOverrides) {
    fs::path dir = savetest::scratchDir("settings");
    fs::path oldRoot = engine::Resources::root();
    savetest::writeFile(dir / "assets" / "AppSettings.json",
                        R"({"appTitle":"x","services":{"requestDelaySeconds":1.5,"failureRate":0.25,"seed":42}})");
    savetest::writeFile(dir / "data" / GameServicesSettings::OVERRIDE_FILE,
                        R"({"cloudFolder":"/shared/cloud","failureRate":0})");
    engine::Resources::setRoot(dir / "assets");
    // Here requestDelaySeconds 1.5 and seed 42 come from the asset alone, while failureRate 0.25
    // gives way to the override's 0.
    GameServicesSettings s = GameServicesSettings::Load(dir / "data");
    EXPECT_DOUBLE_EQ(s.requestDelaySeconds, 1.5);
    EXPECT_DOUBLE_EQ(s.failureRate, 0);
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.CloudFolder(dir / "data"), fs::path("/shared/cloud"));
    EXPECT_EQ(GameServicesSettings().CloudFolder(dir / "data"), dir / "data" / "cloud");

    // A broken override is reported and changes nothing.
    savetest::writeFile(dir / "data" / GameServicesSettings::OVERRIDE_FILE, R"({"failureRate":2,"seed":7})");
    engine::LogCapture log;
    // The rewritten override fails as a whole: failureRate 2 is out of range, so the valid seed 7
    // beside it is dropped too and the asset's 0.25 and 42 stand.
    GameServicesSettings kept = GameServicesSettings::Load(dir / "data");
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "\"failureRate\" expects a number from 0"));
    EXPECT_DOUBLE_EQ(kept.failureRate, 0.25);
    EXPECT_EQ(kept.seed, 42u);
    // The resource root is shared by the whole process, so later tests would look for assets in
    // the deleted folder without this.
    engine::Resources::setRoot(oldRoot);
    fs::remove_all(dir);
}

TEST(GameServicesSettings, TheUpdateStandInIsSetByItsOwnMembers) {
    GameServicesSettings s;
    EXPECT_EQ(s.UpdateConfig().offer, engine::UpdateAvailability::UpdateNotAvailable);
    std::string error;
    ASSERT_TRUE(s.Apply(R"({"updateOffer":"flexible","updateDelaySeconds":0.5,"updateFailureRate":0.3,
                           "updateDownloadSeconds":8,"updateInstallSeconds":2,"seed":10})",
                        &error))
        << error;
    engine::LocalAppUpdateConfig config = s.UpdateConfig();
    EXPECT_EQ(config.offer, engine::UpdateAvailability::UpdateAvailable);
    EXPECT_DOUBLE_EQ(config.requests.delaySeconds, 0.5);
    // The update requests get a seed derived from the common one: 10 becomes 13.
    EXPECT_DOUBLE_EQ(config.requests.failureRate, 0.3);
    // Its failures are drawn apart from sign-in's and the cloud's.
    EXPECT_EQ(config.requests.seed, 13u);
    EXPECT_DOUBLE_EQ(config.downloadSeconds, 8);
    EXPECT_DOUBLE_EQ(config.installSeconds, 2);
    ASSERT_TRUE(s.Apply(R"({"updateOffer":"immediate"})", &error));
    EXPECT_EQ(s.UpdateConfig().offer, engine::UpdateAvailability::DeveloperTriggeredUpdateInProgress);

    for (const char* bad : {R"({"updateOffer":"soon"})", R"({"updateOffer":1})", R"({"updateFailureRate":-1})"}) {
        // Each bad text gets its own copy, which still holds "immediate" from the Apply above, so
        // a partial change by one case can't hide in the next.
        GameServicesSettings kept = s;
        EXPECT_FALSE(kept.Apply(bad, &error)) << bad;
        EXPECT_EQ(kept.updateOffer, "immediate") << bad;
    }
}

} // namespace
