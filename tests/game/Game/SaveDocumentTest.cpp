/*
 * Converts save records to JSON text and back, and checks both directions against each other and
 * against fixed text. Write turns a GameManager::DATA into a document with a set member order;
 * Parse starts from a default record, applies the document's members in order and returns nothing,
 * with a message, when one is unacceptable. Most tests go through the read helper, which expects
 * success, while the fault tests call Parse directly to inspect the message. The later tests cover
 * size limits, values outside an enumeration, and the few numbers that are corrected and logged
 * instead of refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "SaveTestSupport.h"
#include "engine/datetime/DateTime.h"
#include "engine/log/Log.h"

namespace {
using engine::DateTime;
using engine::DateTimeKind;
using Data = GameManager::DATA;

// A fixed nine-hour offset for tests whose document holds a local time; otherwise the text and the
// hour would depend on the machine's own zone.
const engine::TimeSpan kSeoul(9, 0, 0);

// Uses EXPECT because a fatal assertion can't be used in a function that returns a value. After a
// failed parse the caller goes on with a default record, so further failures in that test may only
// follow from this one.
Data read(const std::string& text) {
    std::string error;
    auto data = SaveDocument::Parse(text, &error);
    EXPECT_TRUE(data) << error;
    return data ? *data : Data();
}

TEST(SaveDocument, DefaultRecordIsWrittenInFieldOrderWithEveryMember) {
    Data data;
    // The three times are pinned so that the expected text can spell them out.
    data.lastAccessTime = DateTime(2024, 5, 1, 3, 4, 5, DateTimeKind::Utc);
    data.questLoginTime = data.lastAccessTime;
    data.patrolLastAccesstTime = data.lastAccessTime;
    EXPECT_EQ(
        SaveDocument::Write(data),
        R"({"_equipList":{},"_inventory":[],"energy":30,"coin":200,"diamond":0,"shopAd":{},"isNoAds":false,)"
        R"("lastAccessTime":"2024-05-01T03:04:05Z","clearStageIndex":0,"unlockLists":[],"isMute":false,)"
        R"("stageSurvivalTime":{},"playerLevel":0,"currentExp":0,)"
        R"("statLevel":{"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0},)"
        R"("skillScroll":{"AIR":0,"EARTH":0,"FIRE":0,"WATER":0,"LIGHTNING":0},)"
        R"("skillLevel":{"DARKPULSE":0,"LASER":0,"METEOR":0,"TORNADO":0,"LIGHTNINGBALL":0,"HEALING":0,)"
        R"("ELEMENTALATTACK":0,"SHIELD":0,"ICEFRAME":0,"CHAINLIGHTNING":0,"SHARPSPEAR":0,"ARROW":0},)"
        R"("questData":{},"questLoginTime":"2024-05-01T03:04:05Z","patrolLastAccesstTime":"2024-05-01T03:04:05Z",)"
        R"("hordeBestTime":0.0})");
}

TEST(SaveDocument, DocumentTheGameWroteComesBackByteForByte) {
    // The override lasts until the end of the scope, so it covers both the reading and the writing
    // of the local time.
    engine::ScopedLocalUtcOffset zone(kSeoul);
    Data data = read(savetest::kFullDocument);
    EXPECT_EQ(SaveDocument::Write(data), savetest::kFullDocument);
    // And once more from the copy, so nothing depends on the text it was read from.
    EXPECT_EQ(SaveDocument::Write(read(SaveDocument::Write(data))), savetest::kFullDocument);
}

TEST(SaveDocument, ReadsEveryKindOfMember) {
    engine::ScopedLocalUtcOffset zone(kSeoul);
    Data d = read(savetest::kFullDocument);
    ASSERT_EQ(d._equipList.size(), 2u);
    const auto& wand = *d._equipList.find(Constant::EQUEPMENT_TYPE::WEAPON);
    EXPECT_EQ(*wand->name, "Oak \"Wand\"");
    EXPECT_EQ(wand->rarity, Constant::RARITY::B);
    EXPECT_FLOAT_EQ(*wand->options.find(3), 0.15f);
    // A missing name stays an empty optional, distinct from an empty string, and is written back
    // as null.
    EXPECT_FALSE(d._equipList.find(Constant::EQUEPMENT_TYPE::BOOTS)->get()->name.has_value());
    ASSERT_EQ(d._inventory.size(), 2u);
    EXPECT_EQ(d._inventory[0]->equipmentType, Constant::EQUEPMENT_TYPE::RING);
    EXPECT_TRUE(d._inventory[1]->isLock);
    EXPECT_EQ(d.unlockLists,
              (std::vector<ATTACK_TYPE>{ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::LASER, ATTACK_TYPE::ARROW}));
    EXPECT_EQ(d.diamond, -5);
    EXPECT_TRUE(d.shopAd.find(4)->isConsume);
    EXPECT_EQ(d.questData.find(2)->currentValue, 10);
    // Key 12 lies outside the default keys 1 to 9, so this entry can only come from the document.
    EXPECT_EQ(*d.statLevel.find(12), 1);
    // The three times differ in kind on purpose: UTC, local and unspecified must each survive, as
    // the kind decides how the time is written back.
    EXPECT_EQ(d.lastAccessTime.kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.lastAccessTime.ticks() % engine::TimeSpan::TicksPerSecond, 1'200'000);
    EXPECT_EQ(d.questLoginTime.kind(), DateTimeKind::Local);
    EXPECT_EQ(d.questLoginTime.hour(), 12);
    EXPECT_EQ(d.patrolLastAccesstTime.kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(d.hordeBestTime, 312.5f);
}

// Saves from before the endless horde have no best time for it; one written now keeps it.
TEST(SaveDocument, TheHordesBestTimeReadsAsNoneFromAnOlderSaveAndComesBack) {
    Data older = read(R"({"coin":5,"clearStageIndex":12,"stageSurvivalTime":{"3":40.0}})");
    EXPECT_EQ(older.hordeBestTime, 0);
    // 95.25 has an exact binary form, so the comparison after the round trip can be exact.
    older.hordeBestTime = 95.25f;
    Data back = read(SaveDocument::Write(older));
    EXPECT_EQ(back.hordeBestTime, 95.25f);
    EXPECT_EQ(back.clearStageIndex, 12);
}

// A whole float keeps its decimal point (75.0), and 0.1f is written with the few digits that
// identify it, not its longer double expansion. Enumerations depend on their place: as keys they
// are names, but as values they are numbers, so DARKPULSE and LASER in a list become [5,7]. Unset
// strings become null.
TEST(SaveDocument, ValuesAreWrittenInTheirDocumentForm) {
    Data d;
    d.stageSurvivalTime.insert_or_assign(1, 75.0f);
    d.stageSurvivalTime.insert_or_assign(2, 0.1f);
    auto piece = std::make_shared<InventoryManager::EQUIPMENT>();
    piece->options.insert_or_assign(9, 0.15f);
    d._inventory.push_back(piece);
    d.unlockLists = {ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::LASER};
    std::string text = SaveDocument::Write(d);
    EXPECT_NE(text.find(R"("stageSurvivalTime":{"1":75.0,"2":0.1})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("options":{"9":0.15})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("unlockLists":[5,7])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("name":null,"equipmentType":0,"resourceName":null,"rarity":0)"),
              std::string::npos);
}

// Names match in any case, and a number may stand for one, even in quotes: key "4" sets LIGHTNING,
// key "1" is NECK, and the list entry "13" is ICEFRAME.
TEST(SaveDocument, KeysAndEnumerationsReadAsNamesInAnyCaseOrNumbers) {
    Data d = read(R"({"skillScroll":{"air":3,"Fire":1,"4":2},"skillLevel":{"arrow":7},)"
                  R"("_equipList":{"ring":{"equipmentType":"RING","rarity":"e"},"1":{"equipmentType":1}},)"
                  R"("unlockLists":["laser",5,"13"]})");
    EXPECT_EQ(*d.skillScroll.find(ATTACK_TYPE::AIR), 3);
    EXPECT_EQ(*d.skillScroll.find(ATTACK_TYPE::FIRE), 1);
    EXPECT_EQ(*d.skillScroll.find(ATTACK_TYPE::LIGHTNING), 2);
    EXPECT_EQ(*d.skillLevel.find(ATTACK_TYPE::ARROW), 7);
    EXPECT_EQ(d._equipList.find(Constant::EQUEPMENT_TYPE::RING)->get()->rarity, Constant::RARITY::E);
    EXPECT_TRUE(d._equipList.contains(Constant::EQUEPMENT_TYPE::NECK));
    EXPECT_EQ(d.unlockLists,
              (std::vector<ATTACK_TYPE>{ATTACK_TYPE::LASER, ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::ICEFRAME}));
    // Keys keep the default order; written back as their names.
    EXPECT_NE(
        SaveDocument::Write(d).find(R"("skillScroll":{"AIR":3,"EARTH":0,"FIRE":1,"WATER":0,"LIGHTNING":2})"),
        std::string::npos);
}

// Documents are laid over the defaults, not put in their place. Of the stat keys, "3" updates one
// of the nine defaults and "10" adds a tenth at the end; DARKPULSE is no default scroll, so it
// becomes the sixth entry, after the original five.
TEST(SaveDocument, MissingMembersAndKeysKeepTheirDefaultsAndNewKeysComeLast) {
    Data d = read(
        R"({"coin":5,"statLevel":{"3":4,"10":1},"skillLevel":{"DARKPULSE":2},"skillScroll":{"DARKPULSE":1}})");
    EXPECT_EQ(d.coin, 5);
    EXPECT_EQ(d.energy, 30);
    EXPECT_EQ(d.statLevel.size(), 10u);
    EXPECT_EQ(*d.statLevel.find(9), 0);
    EXPECT_EQ(*d.statLevel.find(3), 4);
    EXPECT_EQ(d.skillLevel.size(), 12u);
    EXPECT_EQ(*d.skillLevel.find(ATTACK_TYPE::ARROW), 0);
    ASSERT_EQ(d.skillScroll.size(), 6u);
    EXPECT_EQ((d.skillScroll.end() - 1)->first, ATTACK_TYPE::DARKPULSE);
    EXPECT_EQ((d.statLevel.end() - 1)->first, 10);
}

// A repeated list member adds to the list, giving 5 then 6, while a repeated plain member
// overwrites, leaving coin at 2. The null inventory entry is skipped, so the piece with hp 3 moves
// to index 0.
TEST(SaveDocument, ListsAppendAndRepeatedMembersApplyInOrder) {
    Data d = read(R"({"unlockLists":[5],"coin":1,"unlockLists":[6],"coin":2,"_inventory":[null,{"hp":3}]})");
    EXPECT_EQ(d.unlockLists, (std::vector<ATTACK_TYPE>{ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::METEOR}));
    EXPECT_EQ(d.coin, 2);
    ASSERT_EQ(d._inventory.size(), 1u);
    EXPECT_EQ(d._inventory[0]->hp, 3);
}

TEST(SaveDocument, FaultsNameTheMemberAndTheValue) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Expected texts are fragments of the message. They fix the path notation, an index for lists
    // as in _inventory[1].rarity and a quoted key for maps as in questData["3"], and that the
    // offending value is shown. 3000000000 is a whole number but exceeds the 32-bit maximum of
    // 2147483647.
    const Case cases[] = {
        {"", "parse error"},
        {"{\"coin\":1", "parse error"},
        {"not json", "parse error"},
        {"[1,2]", "expected a save object, found a list"},
        {"null", "expected a save object, found null"},
        {R"({"energy":"lots"})", R"(energy: expected a 32-bit integer, found "lots")"},
        {R"({"energy":3000000000})", "energy: expected a 32-bit integer, found 3000000000"},
        {R"({"coin":1.5})", "coin: expected a 32-bit integer, found 1.5"},
        {R"({"isMute":"maybe"})", R"(isMute: expected true or false, found "maybe")"},
        {R"({"lastAccessTime":"yesterday"})",
         R"(lastAccessTime: expected an ISO 8601 date-time, found "yesterday")"},
        {R"({"statLevel":{"one":1}})", R"(statLevel: key "one" is not a 32-bit integer)"},
        {R"({"skillLevel":{"FIREBALL":1}})", R"(skillLevel: key "FIREBALL" names no)"},
        {R"({"_inventory":[{"hp":1},{"rarity":"Z"}]})", R"(_inventory[1].rarity: expected)"},
        {R"({"_inventory":{"hp":1}})", "_inventory: expected a list, found an object"},
        {R"({"questData":{"3":{"currentValue":true}}})",
         R"(questData["3"].currentValue: expected a 32-bit integer)"},
        {R"({"stageSurvivalTime":{"1":"fast"}})",
         R"(stageSurvivalTime["1"]: expected a number, found "fast")"},
        {R"({"stageSurvivalTime":{"1":null}})", R"(stageSurvivalTime["1"]: expected a number, found null)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveDocument::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

// The 10,000 nested lists sit under a member the record doesn't have, so the depth limit must hold
// for ignored content as well. A parser that recursed into each level could exhaust the stack
// instead of returning an error.
TEST(SaveDocument, DeepNestingIsRefusedNotFollowed) {
    std::string text = "{\"x\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    std::string error;
    EXPECT_FALSE(SaveDocument::Parse(text, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

TEST(SaveDocument, FloatsComeBackAsTheSameFloat) {
    Data d;
    // Chosen for the edges: the largest finite float, the smallest normal one, negative zero, and
    // fractions with no exact binary form. 16777217 can't be held by a float and is already
    // rounded to 16777216 here.
    const float values[] = {0.15f,         75.0f, 1.0f / 3.0f, 1e-7f,
                            3.4028235e38f, -0.0f, 16777217.0f, 1.17549435e-38f};
    for (int i = 0; i < int(std::size(values)); ++i)
        d.stageSurvivalTime.insert_or_assign(i, values[i]);
    Data back = read(SaveDocument::Write(d));
    for (int i = 0; i < int(std::size(values)); ++i) {
        float v = *back.stageSurvivalTime.find(i);
        // Bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&v, &values[i], sizeof v), 0) << i;
    }
}

} // namespace

namespace {

TEST(SaveDocument, RecordsWithManyEntriesComeBackTheSame) {
    GameManager::DATA d;
    for (int i = 0; i < 12; ++i) {
        auto e = std::make_shared<InventoryManager::EQUIPMENT>();
        e->inventoryIndex = i;
        // A backslash, a control character and a two-byte UTF-8 sequence make the name depend on
        // correct escaping in both directions.
        e->name = "piece \\ " + std::to_string(i) + " \x01 \xC2\x85";
        // The remainder gives the first six pieces six different slots, so none replaces another
        // in _equipList; the other six go to the inventory.
        e->equipmentType = Constant::EQUEPMENT_TYPE(i % 6);
        // Pieces carry zero to three options, so empty maps are covered too: piece 4 has none,
        // piece 7 has three.
        for (int r = 0; r < i % 4; ++r)
            e->options.insert_or_assign(r, 0.1f * float(r + i));
        (i < 6 ? d._equipList.insert_or_assign(e->equipmentType, e) : d._inventory.emplace_back(e));
    }
    // Quests go in from 9 down to 1, so the text comparison below also fails if reading sorts the
    // keys instead of keeping their order.
    for (int q = 9; q > 0; --q)
        d.questData.insert_or_assign(q, {q, q % 2 == 0});
    for (int s = 0; s < 5; ++s)
        d.shopAd.insert_or_assign(s, {DateTime(2024, 1, 1 + s, 0, 0, 0, DateTimeKind::Utc), true});
    // ARROW appears twice because the list must keep duplicates and order.
    d.unlockLists = {ATTACK_TYPE::ARROW, ATTACK_TYPE::METEOR, ATTACK_TYPE::ARROW};
    std::string text = SaveDocument::Write(d);
    Data back = read(text);
    EXPECT_EQ(SaveDocument::Write(back), text);
    ASSERT_EQ(back._inventory.size(), 6u);
    // Inventory entries are shared pointers, so they are dereferenced to compare the pieces and
    // not the addresses.
    EXPECT_EQ(*back._inventory[5], *d._inventory[5]);
    EXPECT_EQ(back.questData, d.questData);
    EXPECT_EQ(back.shopAd, d.shopAd);
}

} // namespace

namespace {

// Builds a JSON list of equal entries: a count of 3 with "{}" gives [{},{},{}], and a count of 0
// gives [].
std::string pieces(std::size_t count, const std::string& piece) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? "," : "") + piece;
    return list + "]";
}

// A document holds no more than the game can, and no value its enumerations do not have.
TEST(SaveDocument, OversizedListsAndUnknownEnumerationValuesAreRefused) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // The name alone uses up the whole byte limit, so the JSON around it pushes the document over.
    std::string bigName(SaveDocument::MAX_BYTES, 'n');
    // The inventory meets two limits: 200000 entries trip the general list limit of 4096, and 51
    // trip the inventory's own limit of 50, even as nulls that would add no piece. MAX is an
    // enumerator but no usable value, so it is refused both in a list and as a key.
    const Case cases[] = {
        {R"({"_inventory":)" + pieces(200000, "{}") + "}", "more than 4096 entries"},
        {R"({"_inventory":)" + pieces(51, "null") + "}", "_inventory: holds 51 entries; the inventory holds at most 50"},
        {R"({"_inventory":[{"name":")" + bigName + R"("}]})", "a save is at most"},
        {R"({"_inventory":[{"equipmentType":42}]})", "_inventory[0].equipmentType: expected EQUEPMENT_TYPE"},
        {R"({"unlockLists":[99]})", "unlockLists[0]: expected ATTACK_TYPE"},
        {R"({"unlockLists":["MAX"]})", "unlockLists[0]: expected ATTACK_TYPE"},
        {R"({"skillLevel":{"MAX":1}})", R"(skillLevel: key "MAX" names no)"},
        {R"({"_equipList":{"42":{}}})", R"(_equipList: key "42" names no)"},
        {R"({"statLevel":{)" + [] {
             std::string m;
             // Keys 0 to 1000 make 1001 entries, one over the limit; the default keys 1 to 9 are
             // among them and add nothing.
             for (int i = 0; i < 1001; ++i)
                 m += (i ? "," : "") + ("\"" + std::to_string(i) + "\":0");
             return m;
         }() + "}}",
         "statLevel: holds 1001 entries; the game keeps at most 1000"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Some of these texts run to hundreds of thousands of characters, so a failure prints only
        // the start.
        EXPECT_FALSE(SaveDocument::Parse(c.text, &error)) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
    }
}

// Unlike an unknown equipmentType, an out-of-range rarity doesn't cost the player the save: 9 is
// lowered to E and -2 raised to 0, while a stored 0 is accepted as it is.
TEST(SaveDocument, RarityPastTheEndsReadsAsTheNearestAndIsLogged) {
    engine::LogCapture log;
    auto data = SaveDocument::Parse(R"({"_inventory":[{"rarity":9},{"rarity":-2},{"rarity":0}]})", nullptr);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->_inventory[0]->rarity, Constant::RARITY::E);
    EXPECT_EQ(std::int32_t(data->_inventory[1]->rarity), 0); // a piece not yet drawn
    EXPECT_EQ(std::int32_t(data->_inventory[2]->rarity), 0);
    EXPECT_TRUE(log.contains("9 is no rarity"));
}

// Only the negative counter is corrected, from -7 to 0. The parse still succeeds, and the second
// quest keeps its progress of 3 and its accepted flag.
TEST(SaveDocument, QuestProgressBelowZeroReadsAsNoneAndIsLogged) {
    engine::LogCapture log;
    auto data = SaveDocument::Parse(
        R"({"questData":{"1":{"currentValue":-7,"isAccept":false},"2":{"currentValue":3,"isAccept":true}}})", nullptr);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->questData.find(1)->currentValue, 0);
    EXPECT_EQ(data->questData.find(2)->currentValue, 3);
    EXPECT_TRUE(data->questData.find(2)->isAccept);
    EXPECT_TRUE(log.contains("-7 is no quest progress"));
}

} // namespace
