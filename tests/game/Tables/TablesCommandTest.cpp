/*
 * Drives the "tables" command in-process through Cli::run and judges it by exit code and printed
 * lines. The check tests copy the fixture into a scratch directory, break chosen rows through JSON
 * edits and look for the exact line each break should print. The other tests send tables out to
 * TSV and back, and try bad arguments and a broken layout. The resource root is shared state that
 * the fixture switches for each test and puts back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Cli/Cli.h"
#include "Tables/TableDocument.h"
#include "Tables/TableKind.h"
#include "Tables/TableMan.h"
#include "TablesTestSupport.h"
#include "engine/resources/Resources.h"

namespace {
using namespace TablesTest;
using Json = nlohmann::ordered_json;

struct CliRun {
    int code;
    std::string out, err;
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        // getline drops the line end, so the strings compared in has() must not contain one.
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    // Compares whole lines, so a message with extra words at either end does not count as a match.
    bool has(const std::string& line) const {
        auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
};

CliRun tables(std::vector<std::string> args) {
    // Cli::run gets the layout of main's arguments: the program first, then the command. The
    // pointers added below point into args, which lives until this function returns, so they stay
    // valid during the call. There is no null pointer at the end, and the count alone marks the
    // length.
    std::vector<const char*> argv = {ARCANEPAWS_EXE, "tables"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    int code = Cli::run(int(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

Json readJson(const fs::path& path) {
    return Json::parse(ReadFile(path));
}
void writeJson(const fs::path& path, const Json& doc) {
    WriteFile(path, doc.dump(1));
}

// The check reads the layouts from the baked assets, wherever the test runs from.
class TablesCommand : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Saved before the switch so that TearDown can put it back for the tests that run
        // afterwards.
        _oldRoot = engine::Resources::root();
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
    }
    void TearDown() override {
        engine::Resources::setRoot(_oldRoot);
        RegistryTest::TearDown();
    }
    fs::path _oldRoot;
};

TEST_F(TablesCommand, CheckPassesTheFixture) {
    CliRun r = tables({"check", FixtureDir().string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Only the start of the line is compared, which leaves the counts after it free to change with
    // the fixture.
    EXPECT_EQ(r.out.rfind("tables ok: 20 documents, ", 0), 0u) << r.out;
}

TEST_F(TablesCommand, CheckNamesEveryBrokenRule) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    // The change gets the "data" object by reference, so what it does is written back with the
    // rest of the document. Different tables go to different files, so the order of the edits
    // below does not matter.
    auto edit = [&](const char* table, auto change) {
        Json doc = readJson(dir / (std::string(table) + ".json"));
        change(doc["data"]);
        writeJson(dir / (std::string(table) + ".json"), doc);
    };
    edit("StageRule", [](Json& d) { d["2"]["monsterId"] = "Mid4"; });
    // The load accepts any number here. Only the check across tables sees that Monster has no row
    // 9999.
    edit("Stage", [](Json& d) { d["1"]["Normal2"] = 9999; });
    // Breaks two rules in one row: the lower odds bring tier 1 down to 90 of 100, and rarity 3
    // asks for a price row that does not exist.
    edit("EquipmentBase", [](Json& d) {
        d["2"]["dropPercentage"] = 20;
        d["2"]["rarity"] = 3;
    });
    // Rows 2 and 3 are the whole pool of rarity 2, so nothing is left to draw from.
    edit("EquipmentOption", [](Json& d) { d.erase("2"), d.erase("3"); });
    // Rows 1 and 2 are the only items of tier 1, which leaves chapter 1 without equipment. Row 3
    // is of tier 2, so a resource name that says Boots_3 disagrees with it.
    edit("Equipment", [](Json& d) {
        d.erase("1"), d.erase("2");
        d["3"]["resourceName"] = "Boots_3_1";
    });
    edit("SkillTree", [](Json& d) { d["DARKPULSE"]["name"] = "Fireball"; });
    edit("Skill", [](Json& d) {
        // The copy has to be taken before DARKPULSE gets its bad id further down. A base value of
        // 0.5 then comes out as 0 bounces.
        d["CHAINLIGHTNING"] = d["DARKPULSE"];
        d["CHAINLIGHTNING"]["id"] = "CHAINLIGHTNING";
        d["CHAINLIGHTNING"]["baseValue"] = 0.5;
        d["DARKPULSE"]["id"] = "DARK";
    });
    edit("Lang", [](Json& d) {
        d.erase("21000");
        // The first entry is the Korean text and the second the English. The row exists, so the
        // report is about the empty English text and not about a missing id.
        d["32001"] = Json::array({"한국어", ""});
    });
    // Each row breaks a different rule for its kind: row 1 is an advertisement entry and needs a
    // time in seconds, row 2 is a chest with a limit of 10 items, and row 3 has a bad interval,
    // price and currency.
    edit("Shop", [](Json& d) {
        d["1"]["renewalInterval"] = "Once";
        d["2"]["amount"] = 20;
        d["3"]["renewalInterval"] = "Weekly";
        d["3"]["cost"] = "12.5";
        d["3"]["costType"] = "Gems";
    });
    edit("StatUpgrade", [](Json& d) {
        d.erase("9");
        d["1"]["maxLevel"] = 3;
    });
    edit("CharacterDefine", [](Json& d) {
        // Row 4 holds the DELAY stat, so removing it leaves the hero without that base value. The
        // three remaining rows at 1 experience each add up to 3, far below the 42 one stage can
        // give.
        d.erase("4");
        for (auto& [k, row] : d.items())
            row["exp"] = 1;
    });
    edit("Quest", [](Json& d) { d["1"]["questType"] = "showAD"; });
    edit("Monster", [](Json& d) {
        d["1101"]["nameId"] = 4242;
        d["1102"]["resource"] = "Mon_Dragon";
    });
    // Horde waves on a table of one stage, with no time between them and a wave that shrinks.
    edit("HordeRule", [](Json& d) {
        d["1"] = {{"id", 1},           {"time", 0},          {"monsterId", "Mid4"},  {"count", 5},
                  {"hpRatio", 1},      {"damageRatio", 1},   {"countGrowth", 0.5},   {"statGrowth", 1},
                  {"expChance1", 0.5}, {"expChance2", 0.3}};
    });

    CliRun r = tables({"check", dir.string()});
    EXPECT_EQ(r.code, 1);
    // The check goes on after a finding, so one run has to print all of these lines. Their order
    // is not tested, and further lines may appear. The wording is compared exactly, so a changed
    // message must be changed here as well.
    const char* expected[] = {
        "StageRule 2 monsterId: names no Stage slot column (\"Mid4\")",
        "Stage 1 Normal2: monster 9999 has no Monster row",
        "EquipmentBase tier 1 dropPercentage: odds add up to 90, less than 100",
        "EquipmentBase 3 equipmnetPrice: no row 3 to price items of rarity 3",
        "EquipmentOption pool 2 rarity: no option row, but items can get up to 2 options",
        "Stage 1 chapter: chapter 1 has no Equipment rows",
        "SkillTree DARKPULSE name: \"Fireball\" is no ATTACK_TYPE name",
        "Skill DARKPULSE id: \"DARK\" is no ATTACK_TYPE name",
        "Skill DARKPULSE id: row key \"DARKPULSE\" but id \"DARK\"",
        "Skill CHAINLIGHTNING baseValue: a chain lightning must bounce at least once, not 0 times",
        "Lang 21000: text 21000 is missing from Lang (the game asks for it by number)",
        "Stage 1 NameId: text 32001 has no English text",
        "Monster 1101 nameId: text 4242 is missing from Lang",
        "Shop 1 renewalInterval: an advertisement entry needs a number of seconds, not \"Once\"",
        "Shop 2 amount: a chest opens at most 10 items, not 20",
        "Shop 3 renewalInterval: \"Weekly\" is neither \"Infinite\", \"Once\" nor a number of seconds",
        "Shop 3 cost: \"12.5\" is not a whole number",
        "Shop 3 costType: \"Gems\" is neither \"Coin\", \"Diamond\" nor \"AD\"",
        "StatUpgrade 9 id: the upgrade is missing (ids are 1 to 9)",
        "CharacterDefine DELAY type: no row holds the hero's base stat",
        "CharacterDefine 4 exp: the level rows 1 to 3 need 3 experience, but one stage can give 42",
        "Quest 1 questType: the first row must be \"login\", not \"showAD\"",
        "Monster 1102 resource: \"Mon_Dragon\" is no monster template name",
        "Equipment 3 resourceName: \"Boots_3_1\" is not Boots_2_1 or Boots_2_2 (slot and tier)",
        "HordeRule: the horde is the stage after the last one; Stage needs a row before it",
        "HordeRule 1 monsterId: names no Stage slot column (\"Mid4\")",
        "HordeRule 1 countGrowth: growth 0.5 and 1: each from 1 to 10",
        "HordeRule time: the waits of a round add up to no time",
    };
    for (const char* line : expected)
        EXPECT_TRUE(r.has(line)) << line << "\n--- got:\n" << r.out;
    // The upgrades now add up to 17 levels, all of which are priced.
    EXPECT_FALSE(r.has("StatUpgradeCost 17 cost: no price for total level 17 (the levels add up to 17)"));
}

// Counts past what the game can hold end the check with a line, instead of without end; a
// table the game needs with no rows at all is named.
TEST_F(TablesCommand, CheckBoundsEveryCountAndNamesTablesWithoutRows) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    auto edit = [&](const char* table, auto change) {
        Json doc = readJson(dir / (std::string(table) + ".json"));
        change(doc["data"]);
        writeJson(dir / (std::string(table) + ".json"), doc);
    };
    // The largest 32-bit number: a loop or a sum over that many levels would run on or overflow.
    // The value has to be refused by its range of 0 to 1000.
    edit("StatUpgrade", [](Json& d) { d["1"]["maxLevel"] = 2147483647; });
    edit("StageRule", [](Json& d) { d["1"]["count"] = 5000000; });
    // With an empty data object these documents still load, so it is the check that has to notice
    // them.
    const char* emptied[] = {"Stage", "LevelUp", "Shop", "SkillLevelUpCost", "SkillTree", "SkillUpgrade"};
    for (const char* table : emptied)
        edit(table, [](Json& d) { d = Json::object(); });

    CliRun r = tables({"check", dir.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.has("StatUpgrade 1 maxLevel: 2147483647 is not a level from 0 to 1000")) << r.out;
    EXPECT_TRUE(r.has("StageRule 1 count: 5000000 is not a count from 0 to 1000")) << r.out;
    for (const char* table : emptied)
        EXPECT_TRUE(r.has(std::string(table) + ": the table has no rows; the game needs them")) << table << "\n"
                                                                                              << r.out;
}

// A quest row the game could never count or pay is named with its field.
TEST_F(TablesCommand, CheckNamesQuestsNothingCountsOrPays) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    Json doc = readJson(dir / "Quest.json");
    // Differs from the real type "showAD" only in the case of the last letter. Quest types are
    // matched exactly, so such a quest would never advance.
    doc["data"]["2"]["questType"] = "showAd";
    doc["data"]["3"]["rewardType"] = "Ruby";
    doc["data"]["3"]["value"] = 0;
    writeJson(dir / "Quest.json", doc);
    CliRun r = tables({"check", dir.string()});
    EXPECT_EQ(r.code, 1);
    for (const char* line : {"Quest 2 questType: nothing in the game counts \"showAd\"",
                             "Quest 3 rewardType: \"Ruby\" is neither \"Coin\" nor \"Diamond\"",
                             "Quest 3 value: a target of 0 is done before it starts"})
        EXPECT_TRUE(r.has(line)) << line << "\n--- got:\n" << r.out;
}

TEST_F(TablesCommand, CheckReportsALoadFailureAndChecksTheRest) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    Json doc = readJson(dir / "Monster.json");
    // A member that fits no field makes the Monster table fail to load.
    doc["data"]["1101"]["armour"] = 3;
    writeJson(dir / "Monster.json", doc);
    Json rules = readJson(dir / "StageRule.json");
    rules["data"]["1"]["monsterId"] = "Boss";
    writeJson(dir / "StageRule.json", rules);

    CliRun r = tables({"check", dir.string()});
    EXPECT_EQ(r.code, 1);
    // Exactly two lines: the load failure and the one broken rule. The Stage slots name Monster
    // rows, so a check of them against the table that failed to load would add false findings
    // here.
    ASSERT_EQ(r.lines().size(), 2u) << r.out;
    EXPECT_EQ(r.lines()[0],
              (dir / "Monster.json").string() + ": member \"armour\" of row \"1101\" matches no field");
    EXPECT_EQ(r.lines()[1], "StageRule 1 monsterId: names no Stage slot column (\"Boss\")");
}

TEST_F(TablesCommand, ExportThenImportGivesTheSameTables) {
    ScratchDir scratch;
    fs::path tsv = scratch.path / "tsv", json = scratch.path / "json";
    // The shipped tables when they are there, else the fixture.
    fs::path source = fs::path(ARCANEPAWS_SOURCE_DIR) / "assets/Tables";
    if (!fs::exists(source / "Lang.json")) source = FixtureDir();

    // The two commands take their directories in a different order: the export names its target
    // first and the source second, the import its source first.
    CliRun exported = tables({"export-tsv", tsv.string(), source.string()});
    ASSERT_EQ(exported.code, 0) << exported.out << exported.err;
    CliRun imported = tables({"import", tsv.string(), json.string()});
    ASSERT_EQ(imported.code, 0) << imported.out << imported.err;
    EXPECT_EQ(imported.lines().back(), "imported 20 tables into " + json.string());

    auto& man = Tables::TableMan::In();
    for (Tables::TableKind kind : Tables::kAllTableKinds) {
        auto* info = man.GetInfo(kind);
        std::string name = info->GetAssetName();
        std::string original = ReadFile(source / (name + ".json"));
        std::string roundTrip = ReadFile(json / (name + ".json"));
        // Both texts are read into fresh instances that do not touch the loaded tables, then
        // written out in one common form. Layout or number spelling in the files therefore cannot
        // cause a difference, only the rows themselves can.
        auto a = info->CreateInstance();
        auto b = info->CreateInstance();
        ASSERT_TRUE(a->Init(*info, original).ok()) << name;
        ASSERT_TRUE(b->Init(*info, roundTrip).ok()) << name;
        EXPECT_EQ(Tables::TableDocument::Write(*a->Rows(), true),
                  Tables::TableDocument::Write(*b->Rows(), true))
            << name;
    }
}

TEST_F(TablesCommand, ImportNamesTheExportItCannotRead) {
    ScratchDir scratch;
    fs::path tsv = scratch.path / "tsv";
    // The first line holds the column names, the second starts with "ver" and carries the version,
    // and rows follow. The "mana" column matches no Monster field, so this export cannot be read.
    WriteFile(tsv / "Tables - Monster.tsv", "id\thp\tmana\nver\t1\t\n1\t5\t3\n");
    CliRun r = tables({"import", tsv.string(), (scratch.path / "out").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Tables - Monster.tsv: not imported"), std::string::npos) << r.out;
    // The directory holds just the one export, so the other tables are reported as absent too.
    // That goes to the error stream, while the unreadable export is named on standard output.
    EXPECT_NE(r.err.find("no Quest.tsv"), std::string::npos);
    // A refused export must not leave a half-made document behind.
    EXPECT_FALSE(fs::exists(scratch.path / "out/Monster.json"));
}

TEST_F(TablesCommand, UsageErrors) {
    // Exit code 2 means the command line itself was wrong: no subcommand, an unknown one or too
    // few arguments. A well-formed call whose directory cannot be read gives 1, and asking for
    // help is a success.
    EXPECT_EQ(tables({}).code, 2);
    EXPECT_EQ(tables({"frob"}).code, 2);
    EXPECT_EQ(tables({"import", "a"}).code, 2);
    EXPECT_EQ(tables({"check", "/nonexistent/tables"}).code, 1);
    EXPECT_EQ(tables({"--help"}).code, 0);
}

} // namespace

namespace {

// The layouts ship with the assets, whichever tables are checked: a broken one fails the check
// with its document and node.
TEST_F(TablesCommand, CheckNamesTheDocumentAndNodeOfABrokenLayout) {
    ScratchDir scratch;
    fs::path assets = scratch.path / "assets";
    fs::create_directories(assets / "Layouts");
    // Close has two faults, a sprite the atlas lacks and a handler nobody bound, and each must get
    // its own line. Caption refers to a text name that does not exist.
    WriteFile(assets / "Layouts" / "Broken.json", R"({"name": "Broken", "order": 1, "children": [
        {"name": "Close", "image": {"sprite": "Icon/NoSuchSprite"}, "button": {"onClick": "Pop_pause.Nope"}},
        {"name": "Caption", "text": {}, "lang": "NO_SUCH_TEXT"}]})");
    fs::path old = engine::Resources::root();
    // The tables come from the unchanged fixture, which passes by itself, so the exit code of 1
    // below can only come from the layout under this root.
    engine::Resources::setRoot(assets);
    CliRun r = tables({"check", FixtureDir().string()});
    engine::Resources::setRoot(old);
    EXPECT_EQ(r.code, 1) << r.out;
    // Each line gives the document first, then the path of node names from the root down to the
    // faulty node, then the fault.
    EXPECT_TRUE(r.has("Layouts/Broken: Broken/Close: no sprite \"NoSuchSprite\" in the atlas \"Icon\"")) << r.out;
    EXPECT_TRUE(r.has("Layouts/Broken: Broken/Close: handler \"Pop_pause.Nope\" is not bound")) << r.out;
    EXPECT_TRUE(r.has("Layouts/Broken: Broken/Caption: \"lang\" names no text: \"NO_SUCH_TEXT\"")) << r.out;
}

} // namespace
