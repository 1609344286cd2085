/*
 * Tests the `ui` command, which follows a script of steps such as wait, list, until, shot and
 * save-expect on the running game. Refused arguments and scripts are checked in this process
 * through cli(); the rest starts the real program without a display. There a test usually stores a
 * save with storeSave(), runs a script with ui() or uiText(), and judges by exit code and output.
 * These runs are separate processes that share only the data folder under `root`, so what one
 * stores the next one finds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Cli/Cli.h"

namespace fs = std::filesystem;

namespace {

struct UiRun {
    int code;
    std::string out, err;
};

// A file that is missing or cannot be opened gives an empty string, not an error, so callers see
// it as missing text.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command line in this process: what is refused before the game boots.
UiRun cli(std::vector<std::string> args) {
    ::setenv("ARCANEPAWS_ASSETS", ARCANEPAWS_TEST_ASSETS, 1);
    std::vector<const char*> argv = {ARCANEPAWS_EXE};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    int code = Cli::run(int(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

// Every `{name}` in a script replaced by its value.
std::string withValues(std::string script, const std::vector<std::pair<std::string, std::string>>& values) {
    // The search starts from the beginning again after each replacement, so a value must not
    // contain its own placeholder. With price 120, "{price}" becomes "120" wherever it stands.
    for (const auto& [name, value] : values) {
        const std::string key = "{" + name + "}";
        for (std::size_t p = script.find(key); p != std::string::npos; p = script.find(key))
            script.replace(p, key.size(), value);
    }
    return script;
}

// Returns by value: the rows are copied out before the parsed document they belong to is
// destroyed.
nlohmann::json tableRows(const char* table) {
    return nlohmann::json::parse(fileText(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables" / (std::string(table) + ".json")))["data"];
}

fs::path scriptsDir() {
    return fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Cli/scripts";
}

// The real program on a machine without a display, in English, on a data folder of its own.
class UiCommandRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test name and process number keep parallel runs apart. A folder left by an earlier
        // process with the same number is cleared first, so the test starts without a save.
        root = fs::temp_directory_path() /
               ("arcanepaws-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    // `env`: more variables for the program ("NAME=value ").
    UiRun program(const std::string& args, const std::string& env = "") {
        // The language is fixed because tests compare English messages, and the display variables
        // are removed so that the offscreen driver is all the program has. `env` is pasted in
        // front of LANGUAGE, hence its closing space. `args` begins with the subcommand, as
        // --data-dir is added after it.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + env +
                              "LANGUAGE=en SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ARCANEPAWS_ASSETS='" +
                              std::string(ARCANEPAWS_TEST_ASSETS) + "' '" + ARCANEPAWS_EXE + "' " + args +
                              " --data-dir '" + (root / "data").string() + "' >'" + (root / "out").string() +
                              "' 2>'" + (root / "err").string() + "'";
        int status = std::system(command.c_str());
        // A program ended by a signal has no exit code; -1 keeps it from matching an expected one.
        // Both output files are complete by now, since std::system waits for the shell.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(root / "out"), fileText(root / "err")};
    }
    UiRun ui(const fs::path& script) { return program("ui --headless --script '" + script.string() + "'"); }
    UiRun uiText(const std::string& text) {
        fs::path file = root / "script.ui";
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the program starts. A later uiText() in the same test overwrites the file.
        std::ofstream(file) << text;
        return ui(file);
    }
    // A stored record to start from (the members not given as a new game has them).
    void storeSave(const std::string& document) {
        fs::path file = root / "save.json";
        std::ofstream(file) << document;
        // Goes through the program's own import, so the document passes the same checks as a
        // player's file.
        UiRun r = program("save import '" + file.string() + "'");
        // A failed ASSERT leaves only this helper; the calling test goes on, with its failure
        // recorded.
        ASSERT_EQ(r.code, 0) << r.err;
    }
    // The screens the end-to-end scripts walk through are layout documents.
    static bool screensExist(std::initializer_list<const char*> names) {
        // One missing layout is enough for false, and the tests then skip instead of failing.
        for (const char* name : names)
            if (!fs::exists(fs::path(ARCANEPAWS_TEST_ASSETS) / "Layouts" / (std::string(name) + ".json")))
                return false;
        return true;
    }

    fs::path root;
};

TEST(UiCommand, ABadScriptOrBadArgumentsStopBeforeTheGameBoots) {
    fs::path dir = fs::temp_directory_path() / ("arcanepaws-ui-args-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bad.ui") << "# fine so far\nwait 1\ntapp CanvasTitle.OnClickTitle\n";
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"ui"}, "--script is required"},
        {{"ui", "--script"}, "--script needs a file"},
        {{"ui", "--script", (dir / "bad.ui").string(), "--fast"}, "unknown argument --fast"},
        {{"ui", "--script", (dir / "missing.ui").string()}, "no script"},
        {{"ui", "--script", (dir / "bad.ui").string()}, "line 3: unknown command \"tapp\""},
    };
    // The case with --fast also names the bad script, yet the argument is what gets reported:
    // arguments are checked before the script is read.
    for (const Case& c : cases) {
        UiRun r = cli(c.args);
        EXPECT_EQ(r.code, Cli::kExitUsage) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("following"), std::string::npos) << r.out;
    }
    fs::remove_all(dir);

    UiRun help = cli({"ui", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: arcanepaws ui --script FILE [--headless] [--data-dir DIR]"), std::string::npos);
    EXPECT_NE(cli({"--help"}).out.find("  ui  "), std::string::npos);
}

TEST_F(UiCommandRun, FollowsAScriptOnTheBootAndChecksTheStoredSave) {
    // The gold and energy here are what the scripts below compare with; the later runs use the
    // same data folder.
    storeSave(R"({"coin": 350, "energy": 30})");
    UiRun r = ui(scriptsDir() / "boot.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("line 3: list"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  CanvasTitle  "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script ok"), std::string::npos) << r.out;

    r = uiText("wait 0.5\nsave-expect energy 30\nsave-expect coin 351\nlist\n");
    EXPECT_EQ(r.code, Cli::kExitFailure);
    EXPECT_NE(r.err.find("line 3: coin is 350 in the stored save, not 351"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("line 4:"), std::string::npos) << r.out;

    // The number is the limit in seconds: the popup does not come up on the boot, so the wait has
    // to end with an error.
    r = uiText("until Pop_Victory 2\n");
    EXPECT_EQ(r.code, Cli::kExitFailure);
    EXPECT_NE(r.err.find("line 1: Pop_Victory did not appear within 2.0 s"), std::string::npos) << r.err;
}

TEST_F(UiCommandRun, TakesAPictureHeadless) {
    fs::path png = root / "title.png";
    std::ofstream(root / "shot.ui") << "wait 0.5\nshot " + png.string() + "\n";
    // The GL stack's leftovers at exit are not this test's subject (see ScreenshotCommandTest).
    UiRun r = program("ui --headless --script '" + (root / "shot.ui").string() + "'", "ASAN_OPTIONS=detect_leaks=0 ");
    if (r.code != 0 && r.err.find("cannot render") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    std::string bytes = fileText(png);
    // The size is read from bytes 16 to 23, so the file must be longer than that before be32()
    // indexes into it.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Reads four bytes, highest first, as PNG stores numbers. 1920 is 00 00 07 80, so 7 * 256 +
    // 128. Without the cast to unsigned char, the byte 80 would turn negative where char is signed
    // and spoil the upper bits.
    auto be32 = [&](std::size_t at) {
        return (unsigned(static_cast<unsigned char>(bytes[at])) << 24) |
               (unsigned(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(bytes[at + 2])) << 8) | unsigned(static_cast<unsigned char>(bytes[at + 3]));
    };
    // A PNG opens with an 8-byte signature, then the length and type of the header chunk at 4
    // bytes apiece; width follows at 16 and height at 20.
    EXPECT_EQ(be32(16), 1080u);
    EXPECT_EQ(be32(20), 1920u);
}

// ---- end to end: the front door, once its screens are layout documents ----

TEST_F(UiCommandRun, ANewPlayerPlaysStageOneAndComesBackPaidOnce) {
    if (!screensExist({"CanvasTitle", "CanvasMainBottom", "CanvasStageSelecter", "Pop_Victory"}))
        GTEST_SKIP() << "the title, main menu, stage selection and victory screens are not layout documents yet";
    std::string script = fileText(scriptsDir() / "new-player-stage1.ui");
    // Everything from `autoplay off` on is left out of the first run; the assertion below keeps a
    // changed script from silently running whole.
    std::size_t cut = script.find("\nautoplay off");
    ASSERT_NE(cut, std::string::npos);
    // The first run stops at the result: what the popup paid is in the store.
    UiRun toResult = uiText(script.substr(0, cut));
    ASSERT_EQ(toResult.code, 0) << toResult.out << toResult.err;
    UiRun exported = program("save export '" + (root / "paid.json").string() + "'");
    ASSERT_EQ(exported.code, 0) << exported.err;
    std::string saved = fileText(root / "paid.json");
    std::size_t at = saved.find("\"coin\":");
    ASSERT_NE(at, std::string::npos) << saved;
    // The key with its quotes and colon is 7 characters long, so atoi starts at the number and
    // stops at the first character that is no digit.
    int paid = std::atoi(saved.c_str() + at + 7);
    EXPECT_GE(paid, 300) << "stage 1 pays at least its 300 gold";

    // The second run plays the whole script as a new player again, so the first run's gold must be
    // gone. It also means that the stage has to pay the same amount both times.
    fs::remove_all(root / "data");
    // The account level 1 the stage's energy reaches pays its gold on the menus.
    std::ifstream levels(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables/LevelUp.json");
    const int levelGold = nlohmann::json::parse(levels)["data"]["1"]["rewardGold"].get<int>();
    std::string full = script;
    // The names carry their braces, so replacing "{paid}" leaves "{paidAndLevel1}" alone.
    auto put = [&full](const std::string& name, int value) {
        for (std::size_t p = full.find(name); p != std::string::npos; p = full.find(name))
            full.replace(p, name.size(), std::to_string(value));
    };
    put("{paid}", paid);
    put("{paidAndLevel1}", paid + levelGold);
    UiRun r = uiText(full);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// Exit code 0 means the script ran through to its end, so what this test expects of the game is
// written in the script file. Many tests below work the same way.
TEST_F(UiCommandRun, ALockedStageCannotStart) {
    if (!screensExist({"CanvasTitle", "CanvasMainBottom", "CanvasStageSelecter"}))
        GTEST_SKIP() << "the title, main menu and stage selection are not layout documents yet";
    storeSave(R"({"coin": 0, "energy": 30, "clearStageIndex": 0})");
    UiRun r = ui(scriptsDir() / "locked-stage.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, TooLittleEnergySaysSoAndStartsNothing) {
    if (!screensExist({"CanvasTitle", "CanvasMainBottom", "CanvasStageSelecter"}))
        GTEST_SKIP() << "the title, main menu and stage selection are not layout documents yet";
    // Same save as for the locked stage but with 3 energy instead of 30, so that energy is what
    // stands in the way.
    storeSave(R"({"coin": 0, "energy": 3, "clearStageIndex": 0})");
    UiRun r = ui(scriptsDir() / "low-energy.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, ASkillLevelIsBoughtWithGoldAndScrollsAndAShortfallIsExplained) {
    if (!screensExist({"CanvasTitle", "CanvasMainBottom", "CanvasSkillUpgrade", "Pop_SkillBook"}))
        GTEST_SKIP() << "the skill tab and the skill book are not layout documents yet";
    // Skill 5 is the one the save tests read as DARKPULSE. Gold and both kinds of scroll are
    // limited, so that one script can reach a purchase as well as a shortfall.
    storeSave(R"({"coin": 900, "energy": 30, "unlockLists": [5], "skillScroll": {"FIRE": 2, "AIR": 5}})");
    UiRun r = ui(scriptsDir() / "skill-upgrade.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// ---- the menu's rewards: quests and patrol ----

TEST_F(UiCommandRun, TheLoginQuestPaysOnce) {
    // Nothing is stored first: the quest is met as a new game has it.
    UiRun r = ui(scriptsDir() / "quest-login.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, APatrolReceivedTwiceInARowPaysOnce) {
    // The last receipt lies years back, so a reward is due at the first press; the second follows
    // at once and has next to no time to be paid for.
    storeSave(R"({"coin": 0, "energy": 30, "patrolLastAccesstTime": "2020-01-01T00:00:00Z"})");
    UiRun r = ui(scriptsDir() / "patrol-twice.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// Attack one level below its maximum and every other stat maxed: the one spin left costs the
// price of the last level there is.
TEST_F(UiCommandRun, TheLastStatSpinIsPaidSavedAndSurvivesARestart) {
    nlohmann::json levels = nlohmann::json::object();
    int total = 0, attackMax = 0;
    // Kept in a variable because items() refers to the object it is called on, and a temporary
    // would be gone while the loop runs.
    const nlohmann::json stats = tableRows("StatUpgrade");
    for (const auto& [key, row] : stats.items()) {
        const int max = row["maxLevel"];
        // With three stats of at most 10 levels, the levels would be 9, 10 and 10 and `total` 29.
        const int level = row["id"] == 1 ? max - 1 : max;
        if (row["id"] == 1) attackMax = max;
        levels[key] = level;
        total += level;
    }
    // The cost table is keyed by the sum of levels the spin leads to, as text: in the example
    // above row "30", the last one that can be bought.
    const int price = tableRows("StatUpgradeCost")[std::to_string(total + 1)]["cost"];
    // The gold equals the price exactly, so a single spin can be paid and a second one could not.
    storeSave(nlohmann::json{{"coin", price}, {"energy", 30}, {"statLevel", levels}}.dump());
    const std::vector<std::pair<std::string, std::string>> values = {{"price", std::to_string(price)},
                                                                      {"max", std::to_string(attackMax)}};
    UiRun r = uiText(withValues(fileText(scriptsDir() / "stat-roulette.ui"), values));
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // No save is stored in between: the second process has only what the first one left in the
    // data folder.
    UiRun again = uiText(withValues(fileText(scriptsDir() / "stat-roulette-restart.ui"), values));
    EXPECT_EQ(again.code, 0) << again.out << again.err;
}

TEST_F(UiCommandRun, TooLittleGoldForASpinSaysSoAndSpendsNothing) {
    storeSave(R"({"coin": 99, "energy": 30})");
    UiRun r = ui(scriptsDir() / "stat-roulette-poor.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, TheShopSellsEnergyAndAChestForGoldAndRefusesWhatCannotBePaid) {
    storeSave(R"({"coin": 2500, "energy": 30, "clearStageIndex": 0})");
    UiRun r = ui(scriptsDir() / "shop-gold.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, AnAdvertisementClosedEarlyPaysNothingAndOneWatchedPaysOnce) {
    storeSave(R"({"coin": 100, "energy": 30, "clearStageIndex": 0})");
    UiRun r = ui(scriptsDir() / "shop-ad.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// Two pieces from the bosses: a locked rarity-1 robe and an unlocked rarity-3 book.
constexpr const char* kTwoPieces = R"({"coin": 500, "energy": 30, "clearStageIndex": 1, "_inventory": [
 {"inventoryIndex": 0, "itemIndex": 1031, "name": "Robe", "equipmentType": 3, "resourceName": "Armor_1_1",
  "rarity": 1, "damage": 0, "hp": 40, "isEquip": false, "isLock": true, "description": "A robe.",
  "options": {"102": 12.0}},
 {"inventoryIndex": 1, "itemIndex": 1001, "name": "Primer", "equipmentType": 0, "resourceName": "Weapon_1_1",
  "rarity": 3, "damage": 25, "hp": 0, "isEquip": false, "isLock": false, "description": "A book.",
  "options": {"101": 3.0, "201": 5.0, "301": 10.0}}]})";

TEST_F(UiCommandRun, AWornDropRaisesTheDamageOnTheTabAndIsStoredWorn) {
    if (!screensExist({"CanvasInventory", "CanvasPopup", "CanvasMainBottom"}))
        GTEST_SKIP() << "the equipment screens are not layout documents yet";
    // Neither piece is worn in this save, so the worn state the script ends with must come from
    // its own steps.
    storeSave(kTwoPieces);
    UiRun r = ui(scriptsDir() / "equip-a-drop.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, ASaleAsksPaysOnceAndALockedPieceOffersNone) {
    if (!screensExist({"CanvasInventory", "CanvasPopup", "CanvasMainBottom"}))
        GTEST_SKIP() << "the equipment screens are not layout documents yet";
    // The pair serves both halves of the test: the robe is locked and the book is not, and the 500
    // gold is the base for checking the sale.
    storeSave(kTwoPieces);
    UiRun r = ui(scriptsDir() / "sell-equipment.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, TheBossesDropsAreNewOnTheTabAfterTheStage) {
    if (!screensExist({"CanvasInventory", "CanvasStageSelecter", "Pop_Victory"}))
        GTEST_SKIP() << "the stage and equipment screens are not layout documents yet";
    // Starts without a stored save, so the equipment seen after the stage was dropped in this run.
    UiRun r = ui(scriptsDir() / "boss-drop-is-new.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST_F(UiCommandRun, TheBackKeyOnTheMenuAsksWhetherToQuit) {
    if (!screensExist({"CanvasTitle", "UIManager", "CanvasShop"}))
        GTEST_SKIP() << "the title and the main menu are not layout documents yet";
    UiRun r = ui(scriptsDir() / "menu-back.ui");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

} // namespace
