/*
 * Covers the path from a JSON document to a table in memory. TableMan keeps the registered tables
 * in load order and loads them from a directory, while TableDocument turns one document into typed
 * rows or names the member that stopped it. The registry tests start with nothing loaded and call
 * LoadFrom on the fixture directory or on a scratch copy with one document changed. The
 * TableDocument tests need no registry and read straight into a local data set.
 */
#include <gtest/gtest.h>

#include "Tables/BaseRule.h"
#include "Tables/CharacterDefine.h"
#include "Tables/Monster.h"
#include "Tables/Shop.h"
#include "Tables/SkillTree.h"
#include "Tables/SkillUpgrade.h"
#include "Tables/Stage.h"
#include "Tables/TableDocument.h"
#include "TablesTestSupport.h"
#include "engine/log/Log.h"

namespace {
using namespace TablesTest;
using namespace Tables;

class TableFramework : public RegistryTest {};

TEST_F(TableFramework, RegistersEveryKindInLoadOrder) {
    auto& tables = TableMan::In().tables;
    ASSERT_EQ(tables.size(), 20u);
    // Position is load order and also the numeric value of the table kind, as the check on Quest
    // shows with 19. A new table put in the middle shifts the kinds after it.
    EXPECT_EQ(tables.at_position(0).first, "SkillTree");
    EXPECT_EQ(tables.at_position(11).first, "Lang");
    EXPECT_EQ(tables.at_position(18).first, "HordeRule");
    EXPECT_EQ(tables.at_position(19).first, "Quest");
    EXPECT_EQ(int(tables.find("Quest")->tableKind), 19);
    for (const auto& [name, info] : tables) {
        EXPECT_EQ(info.resKind, ResKind::Resources);
        EXPECT_EQ(info.refKind, RefKind::Client);
        EXPECT_EQ(info.GetInstanceType(), "Tables." + name);
    }
}

TEST_F(TableFramework, LoadsOnceUnlessForcedAndKeepsTheFirstBinding) {
    ASSERT_TRUE(LoadFrom(FixtureDir()).ok());
    auto first = TableMan::In().Get(TableKind::Monster);
    Monster* bound = Monster::In();
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound, first.get());
    EXPECT_TRUE(Monster::isLoaded());

    // A second load without the force flag keeps the same instance.
    ASSERT_TRUE(LoadFrom(FixtureDir()).ok());
    EXPECT_EQ(TableMan::In().Get(TableKind::Monster), first);

    // Forcing makes a new instance in TableMan, but the static accessors stay bound to the first
    // one. After a forced load, Monster::In() and TableMan's Get therefore give different objects.
    ASSERT_TRUE(LoadFrom(FixtureDir(), true).ok());
    EXPECT_NE(TableMan::In().Get(TableKind::Monster), first);
    EXPECT_EQ(Monster::In(), bound);
    EXPECT_EQ(Monster::Db().version, "fixture-1");
}

TEST_F(TableFramework, UnloadedTableReadsAsEmpty) {
    EXPECT_FALSE(Monster::isLoaded());
    EXPECT_EQ(Monster::In(), nullptr);
    // The capture has to exist before the lookup whose message it should catch.
    engine::LogCapture log;
    EXPECT_EQ(Monster::Get(1101), nullptr);
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "[Table] Key Not Found 1101"));
}

TEST_F(TableFramework, EmptyDataLoadsAndLookupsFindNothing) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    // An empty data object is a valid document, so the load succeeds, and lookups then behave as
    // for an absent key.
    for (const char* name : {"Monster", "Shop", "SkillTree"})
        WriteFile(dir / (std::string(name) + ".json"), R"({"version": "empty", "data": {}})");
    ASSERT_TRUE(LoadFrom(dir).ok());
    engine::LogCapture log;
    EXPECT_EQ(Monster::Get(7), nullptr);
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "[Table] Key Not Found 7"));
    EXPECT_TRUE(Shop::Get().empty());
    EXPECT_EQ(Shop::Get(1), nullptr);
    EXPECT_TRUE(SkillTree::Get().empty());
}

TEST_F(TableFramework, StopsAtTheFirstBrokenDocument) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    // "hitPoints" matches no field of a Monster row, so reading stops at this document. Tables
    // earlier in the load order stay loaded and later ones are never reached.
    WriteFile(dir / "Monster.json", R"({"version": "1", "data": {"1": {"id": 1, "hitPoints": 3}}})");
    LoadResult result = LoadFrom(dir);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.member, "hitPoints");
    EXPECT_NE(result.Text().find("Monster.json"), std::string::npos) << result.Text();
    EXPECT_NE(result.Text().find("hitPoints"), std::string::npos) << result.Text();
    EXPECT_TRUE(TableMan::In().Get(TableKind::StageRule)); // before Monster
    EXPECT_FALSE(TableMan::In().Get(TableKind::Monster));
    EXPECT_FALSE(TableMan::In().Get(TableKind::Stage)); // after Monster
    EXPECT_FALSE(Stage::isLoaded());
}

TEST_F(TableFramework, MissingDocumentFailsTheLoad) {
    ScratchDir scratch;
    fs::path dir = scratch.CopyFixture();
    // Quest is last in the load order, so a gap at the very end still fails the whole load.
    fs::remove(dir / "Quest.json");
    LoadResult result = LoadFrom(dir);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.Text().find("Quest.json"), std::string::npos) << result.Text();
}

TEST_F(TableFramework, UnregisteredNameIsReported) {
    engine::LogCapture log;
    // SysLang is a class of its own but is not registered with TableMan, so asking for it by name
    // finds nothing.
    EXPECT_EQ(TableMan::In().Get("SysLang"), nullptr);
    EXPECT_EQ(TableMan::In().GetInfo("Nope"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "Key Not Found Nope"));
}

TEST(TableDocument, RejectsWhatMatchesNoFieldAndNamesTheMember) {
    struct Case {
        const char* json;
        const char* member;
    };
    // Each document has one fault, and the second column is the name reported for it. For a bad
    // row key or a row that is not an object, that name is the row key itself. 3000000000 is above
    // the 32-bit maximum of 2147483647 and must be refused, not wrapped. The last document is
    // broken JSON because of its trailing comma, so there is no member to name.
    const Case cases[] = {
        {R"({"version": "1", "data": {"1": {"id": 1, "extra": 2}}})", "extra"},
        {R"({"version": "1", "data": {}, "comment": "x"})", "comment"},
        {R"({"version": "1", "data": {"1": {"id": "one"}}})", "id"},
        {R"({"version": "1", "data": {"1": {"hp": true}}})", "hp"},
        {R"({"version": "1", "data": {"one": {"id": 1}}})", "one"},
        {R"({"version": "1", "data": {"1": {"id": 3000000000}}})", "id"},
        {R"({"version": "1", "data": {"1": [1, 2]}})", "1"},
        {R"({"version": 1, "data": {}})", "version"},
        {R"({"version": "1", "data": {"1": {"id": 1,}}})", ""},
    };
    for (const Case& c : cases) {
        Monster::DataSet db;
        LoadResult result = TableDocument::Read("Tables/Monster", c.json, db);
        EXPECT_FALSE(result.ok()) << c.json;
        EXPECT_EQ(result.member, c.member) << c.json;
        // rfind with start position 0 can match only at the front, so this checks that the text
        // begins with the document name.
        EXPECT_EQ(result.Text().rfind("Tables/Monster: ", 0), 0u) << result.Text();
    }
}

TEST(TableDocument, MatchesMembersExactlyThenInAnyCaseAndReadsEnumsByName) {
    Stage::DataSet stages;
    // "VERSION", "Data", "normal1" and "GOLD" differ from the fields only in case and are still
    // accepted. A null for a string field reads as empty text.
    ASSERT_TRUE(TableDocument::Read("s", R"({"VERSION": "v", "Data": {"4": {"id": 4, "normal1": 17, "GOLD": 9,
        "MapResource": null}}})",
                                    stages)
                    .ok());
    const StageRow* row = stages.data.find(4);
    ASSERT_TRUE(row);
    EXPECT_EQ(stages.version, "v");
    EXPECT_EQ(row->Id, 4);
    EXPECT_EQ(row->Normal1, 17);
    EXPECT_EQ(row->gold, 9);
    EXPECT_EQ(row->MapResource, "");

    CharacterDefine::DataSet hero;
    // An enum can be given by name in any case or by its number: 3 is HP. A whole number written
    // as 4.0 is accepted for an integer field.
    ASSERT_TRUE(TableDocument::Read("c",
                                    R"({"version": "v", "data": {"1": {"type": "move_speed", "stat": 2.5},
        "2": {"type": 3, "exp": 4.0}}})",
                                    hero)
                    .ok());
    EXPECT_EQ(hero.data.find(1)->type, Constant::STATS_TYPE::MOVE_SPEED);
    EXPECT_FLOAT_EQ(hero.data.find(1)->stat, 2.5f);
    EXPECT_EQ(hero.data.find(2)->type, Constant::STATS_TYPE::HP);
    EXPECT_EQ(hero.data.find(2)->exp, 4);
    EXPECT_EQ(hero.data.find(2)->id, 0); // no member: the default

    CharacterDefine::DataSet badEnum;
    // "SPEED" is not a stat name, and an unknown enum name is an error, not a default.
    EXPECT_EQ(
        TableDocument::Read("c", R"({"version": "v", "data": {"1": {"type": "SPEED"}}})", badEnum).member,
        "type");
}

TEST(TableDocument, KeepsDocumentOrderAndKeysSkillUpgradeByName) {
    SkillUpgrade::DataSet upgrades;
    // The keys come as 3, 0 and 17, and that order must survive, so the container may not sort
    // them. "0" is the key EARTH by number and "meat" is MEAT by name.
    ASSERT_TRUE(TableDocument::Read("u", R"({"version": "v", "data": {"FIRE": {"id": "FIRE"}, "0": {"id": 0},
        "meat": {"id": 17}}})",
                                    upgrades)
                    .ok());
    ASSERT_EQ(upgrades.data.size(), 3u);
    EXPECT_EQ(upgrades.data.at_position(0).first, ATTACK_TYPE::FIRE);
    EXPECT_EQ(upgrades.data.at_position(1).first, ATTACK_TYPE::EARTH);
    EXPECT_EQ(upgrades.data.at_position(2).first, ATTACK_TYPE::MEAT);
    // Writing gives the row key as the enum's name but an enum field inside the row as its number.
    std::string written = TableDocument::Write(upgrades, false);
    EXPECT_NE(written.find(R"("FIRE":{"id":3,)"), std::string::npos) << written;
}

TEST(TableBase, LogPrefixNamesTheTable) {
    // The prefix comes from the type alone, so an instance that was never loaded will do.
    EXPECT_EQ(Monster().LogPrefix(), "[Table][Monster]");
    EXPECT_EQ(BaseRule().LogPrefix(), "[Table][BaseRule]");
}

} // namespace
