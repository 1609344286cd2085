#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Cli/Cli.h"
#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Tables/StatUpgrade.h"
#include "Tables/TableMan.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

struct PlayRun {
    int code;
    std::string out, err;
};

PlayRun play(std::vector<std::string> args) {
    // The test program sits apart from the game's assets folder.
    ::setenv("ARCANEPAWS_ASSETS", ARCANEPAWS_TEST_ASSETS, 1);
    std::vector<const char*> argv = {ARCANEPAWS_EXE, "play"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    int code = Cli::run(int(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

fs::path reportPath(const char* name) {
    return fs::temp_directory_path() / (std::string("arcanepaws-play-") + name + ".json");
}

nlohmann::json autoplay(const char* name, const char* seed, const char* steering = "--autoplay",
                        const char* minutes = "1.5") {
    fs::path file = reportPath(name);
    PlayRun r = play({"--stage", "1", steering, "--headless", "--seed", seed, "--max-minutes", minutes,
                      "--report", file.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    fs::remove(file);
    return doc;
}

TEST(PlayCommand, BadArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"--stage"},
                                                         {"--stage", "one"},
                                                         {"--stage", "0"},
                                                         {"--stage", "1.5"},
                                                         {"--stage", "1", "--speed", "0"},
                                                         {"--stage", "1", "--max-minutes", "-1"},
                                                         {"--stage", "1", "--fast"},
                                                         {"--stage", "1", "--gear", "3"},
                                                         {"--stage", "1", "--autoplay", "--gear", "-1"},
                                                         {"--stage", "1", "--autoplay", "--skill-level", "x"},
                                                         {"--stage", "1", "--shot", "a.png", "--shot-at", "-2"},
                                                         {"--stage", "0x1"},
                                                         {"--stage", " 1"},
                                                         {"--stage", "1", "--speed", "1e-300"},
                                                         {"--stage", "1", "--speed", "inf"},
                                                         {"--stage", "1", "--max-minutes", "1e-300"},
                                                         {"--stage", "1", "--seed", "1e3"}};
    for (const auto& args : cases) {
        PlayRun r = play(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err.find("usage: arcanepaws play"), std::string::npos);
    }
    // A report that cannot be written is an error, found before the stage runs where it can be.
    PlayRun noFolder = play({"--stage", "1", "--headless", "--autoplay", "--report", "/nonexistent/dir/r.json"});
    EXPECT_EQ(noFolder.code, 1);
    EXPECT_NE(noFolder.err.find("there is no folder /nonexistent/dir"), std::string::npos) << noFolder.err;
    EXPECT_EQ(noFolder.out, "");
    PlayRun full = play({"--stage", "1", "--headless", "--autoplay", "--max-minutes", "0.02", "--report", "/dev/full"});
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("cannot write the report /dev/full"), std::string::npos) << full.err;
    PlayRun unknown = play({"--stage", "999", "--headless", "--autoplay"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("there is no stage 999"), std::string::npos);
    PlayRun noSave = play({"--stage", "1", "--headless", "--autoplay", "--save", "/nonexistent/save.json"});
    EXPECT_EQ(noSave.code, 1);
    EXPECT_NE(noSave.err.find("cannot read the save /nonexistent/save.json"), std::string::npos);
}

// A kit reaches the hero before the stage: the worn gear and bought stats show in the report.
TEST(PlayCommand, KitArmsTheHeroBeforeTheStage) {
    fs::path file = reportPath("kit");
    PlayRun r = play({"--stage", "5", "--autoplay", "--headless", "--max-minutes", "0.05", "--gear", "8",
                      "--stat-levels", "20", "--skill-level", "1", "--report", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    fs::remove(file);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["kit"], (nlohmann::json{{"gear", 8}, {"statLevels", 20}, {"skillLevel", 1}}));
    // Base damage 10 and hit points 100; gear and upgrades raise both.
    EXPECT_GT(doc["startDamage"].get<double>(), 10);
    EXPECT_GT(doc["startMaxHp"].get<double>(), 100);
}

// The same seed plays the same battle: every figure but the wall time agrees.
TEST(PlayCommand, AutoplayWithOneSeedGivesOneReport) {
    nlohmann::json first = autoplay("a", "42");
    nlohmann::json second = autoplay("b", "42");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["result"], "timeout");
    EXPECT_NEAR(first["clockSeconds"].get<double>(), 90, 0.1);
    EXPECT_GT(first["peakMonsters"].get<int>(), 0);
    for (const char* key : {"result", "stage", "seed", "clockSeconds", "kills", "gold", "heroLevel", "hpLeft",
                            "damage", "bot", "firstLevelUpSeconds", "aliveAt60s", "frames", "wallSeconds",
                            "peakMonsters", "peakProjectiles"})
        EXPECT_TRUE(first.contains(key)) << key;
    first.erase("wallSeconds");
    second.erase("wallSeconds");
    EXPECT_EQ(first, second);
}

// The bot's thumb on the on-screen stick (presses and drags through the event system) kites
// as well as the bot on the stick's device axis; a hero left standing dies at 0:14.
TEST(PlayCommand, AThumbOnTheStickKitesAsWellAsTheBot) {
    nlohmann::json thumb = autoplay("thumb", "42", "--thumb");
    ASSERT_TRUE(thumb.is_object());
    EXPECT_EQ(thumb["result"], "timeout");
    EXPECT_GT(thumb["hpLeft"].get<double>(), 0);
    EXPECT_GT(thumb["kills"].get<int>(), 20);
    nlohmann::json still = autoplay("still", "42", "--headless"); // nobody steers
    EXPECT_EQ(still["result"], "defeat");
    EXPECT_LT(still["clockSeconds"].get<double>(), 20);
}

// The stage's opening paces a person: seeing only the screen and a quarter second late, the
// bot gets its first level within 20 to 40 seconds and still stands at the minute.
TEST(PlayCommand, APersonLevelsUpEarlyAndLivesThroughTheFirstMinute) {
    nlohmann::json person = autoplay("person", "42", "--person");
    ASSERT_TRUE(person.is_object());
    EXPECT_EQ(person["bot"], "person");
    ASSERT_TRUE(person["firstLevelUpSeconds"].is_number());
    EXPECT_GE(person["firstLevelUpSeconds"].get<double>(), 20);
    EXPECT_LE(person["firstLevelUpSeconds"].get<double>(), 40);
    EXPECT_TRUE(person["aliveAt60s"].get<bool>());
}

// Stage 1's middle boss at 04:45 is a fight: the bot circling it wins after a good while; the
// same run with a hero who stands still once the boss is out loses it within seconds.
TEST(PlayCommand, AHeroWhoStandsStillLosesTheBossFight) {
    auto bossFight = [](const char* name, const char* steering) { return autoplay(name, "42", steering, "5"); };
    nlohmann::json bot = bossFight("boss-bot", "--autoplay");
    ASSERT_TRUE(bot.is_object());
    ASSERT_EQ(bot["bossFights"].size(), 1u) << bot.dump();
    EXPECT_EQ(bot["bossFights"][0]["name"], "Boss_KingSlime");
    EXPECT_TRUE(bot["bossFights"][0]["won"].get<bool>());
    EXPECT_GT(bot["bossFights"][0]["seconds"].get<double>(), 20);
    nlohmann::json still = bossFight("boss-still", "--stand-still");
    ASSERT_TRUE(still.is_object());
    ASSERT_EQ(still["bossFights"].size(), 1u) << still.dump();
    EXPECT_FALSE(still["bossFights"][0]["won"].get<bool>());
    EXPECT_LT(still["bossFights"][0]["seconds"].get<double>(), 15);
    EXPECT_EQ(still["result"], "defeat");
}

// A saved record is played as it stands: its bought damage levels reach the hero.
TEST(PlayCommand, SaveKitPlaysOnTheGivenRecord) {
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
    ASSERT_TRUE(Tables::TableMan::In().Load(Tables::RefKind::Client, true).ok());
    GameManager::DATA record = GameManager::MakeFirstRunData();
    const Tables::StatUpgradeRow* damage = Tables::StatUpgrade::Get(Constant::STATS_TYPE::DAMAGE);
    ASSERT_NE(damage, nullptr);
    record.statLevel[damage->id] = 5;
    fs::path save = reportPath("save-in");
    std::ofstream(save) << SaveDocument::Write(record);
    const float perLevel = damage->value;
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir({});

    fs::path file = reportPath("save-out");
    PlayRun r = play({"--stage", "1", "--autoplay", "--headless", "--max-minutes", "0.05", "--save",
                      save.string(), "--report", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    fs::remove(file);
    fs::remove(save);
    ASSERT_TRUE(doc.is_object());
    EXPECT_FLOAT_EQ(doc["startDamage"].get<float>(), 10 + 5 * perLevel);
}

// Run as its own process, as people run it (the GL stack's leftovers at exit are not this
// test's subject): the picture is taken once the clock passes the asked moment.
TEST(PlayCommand, ShotIsDrawnWhenTheClockReachesIt) {
    std::string stem = "arcanepaws-play-shot-" + std::to_string(::getpid());
    fs::path file = fs::temp_directory_path() / (stem + ".png");
    fs::path log = fs::temp_directory_path() / (stem + ".log");
    fs::remove(file);
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ARCANEPAWS_ASSETS='") + ARCANEPAWS_TEST_ASSETS +
                          "' '" + ARCANEPAWS_EXE + "' play --stage 1 --autoplay --seed 3 --max-minutes 0.2 --shot '" +
                          file.string() + "' --shot-at 5 > '" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(log);
    if (status != 0 && output.find("cannot render") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("shot " + file.string() + " at 00:05"), std::string::npos) << output;
    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1080);
    EXPECT_EQ(image->h, 1920);
    SDL_FreeSurface(image);
    fs::remove(file);
}

} // namespace

namespace {

// A disk that refuses the run's saves: the run says so and fails, instead of printing the
// gold it could not keep.
TEST(PlayCommand, SavesThatCannotReachTheDiskFailTheRun) {
    ::setenv("ARCANEPAWS_ASSETS", ARCANEPAWS_TEST_ASSETS, 1);
    fs::path data = fs::temp_directory_path() / ("arcanepaws-play-fulldisk-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::KeyValueStore::failWritesForTests("database or disk is full");
    std::vector<const char*> argv = {ARCANEPAWS_EXE, "--data-dir", data.c_str(), "play", "--stage", "1",
                                     "--headless", "--max-minutes", "0.5"};
    std::istringstream in;
    std::ostringstream out, err;
    int code = Cli::run(int(argv.size()), argv.data(), in, out, err);
    engine::KeyValueStore::failWritesForTests("");
    fs::remove_all(data);
    EXPECT_NE(code, 0) << out.str();
    EXPECT_NE(err.str().find("could not be saved"), std::string::npos) << err.str();
}

} // namespace
