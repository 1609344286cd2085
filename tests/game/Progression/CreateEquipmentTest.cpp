/*
 * Rolls pieces against small tables and checks what each roll may yield. A roll goes from a stage
 * to its chapter, then to a rarity row of that tier, an item, a main stat and one option from each
 * pool up to the row's position. Where the outcome of a draw matters, the test seeds the one
 * global generator just before the call, so the draws can be repeated. The save record's
 * clearStageIndex, the selectedStage callback, the index counter and the reward list carry over
 * between calls within a test. The last test uses the shipped tables and therefore prepares and
 * clears the engine itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/Enemy.h"
#include "Battle/StageResults.h"
#include "InventoryTestSupport.h"
#include "Tables/EquipmentOption.h"
#include "Tables/Lang.h"
#include "Tables/Stage.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {
using namespace inventorytest;
using STATE = InventoryManager::EQUIP_STATE;

// Item ids in the fixture's table begin with their tier: 11 and 12 belong to tier 1, 21 and 22 to
// tier 2. Dividing by ten therefore gives the tier, for example 22 / 10 = 2, but that holds only
// for ids numbered this way.
class CreateEquipment : public InventoryTest {
  protected:
    // The tier a piece came from, told by its item.
    static std::int32_t TierOf(const EQUIPMENT& piece) { return piece.itemIndex / 10; }

    // The number is captured by value, so the callback stays valid after this returns. It remains
    // installed until another call or a null assignment replaces it.
    void SelectStage(std::int32_t stage) {
        inventory->selectedStage = [stage] { return stage; };
    }
};

// rowsVisited is the position of the chosen row within its tier. It is expected both in the
// manager's _rarity and as the number of options, while rarity is what the piece itself must
// carry.
struct WalkCase {
    STATE state;
    std::int32_t clearStageIndex;
    std::int32_t rarity;
    std::int32_t rowsVisited;
};

// The number of options is the rarity row's position in its tier, not its rarity.
TEST_F(CreateEquipment, TheRarityRowsPositionGivesOneOptionFromEachPoolUpToIt) {
    // A clearStageIndex of 0 leads to stage 1 and so to tier 1, and 2 leads to stage 3 and tier 2.
    // The third case tells position from rarity: row 4 has rarity 4 but comes first in tier 2, so
    // the piece gets one option, not four.
    const WalkCase cases[] = {
        {STATE::BOX_NORMAL, 0, 1, 1},   // tier 1, first row always
        {STATE::BOX_SPECIAL, 0, 3, 3},  // tier 1, third row always
        {STATE::BOX_SPECIAL, 2, 4, 1},  // tier 2, first row has rarity 4
        {STATE::BOX_BossDrop, 2, 3, 2}, // tier 2, second row has rarity 3
    };
    for (const WalkCase& c : cases) {
        save().clearStageIndex = c.clearStageIndex;
        // The odds columns used here put their whole 100 on one row, so the rarity must be the
        // same whatever the seed. Only the item, the stat and the options may vary.
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " seed " << seed);
            engine::Random::seed(seed);
            EquipmentPtr piece = inventory->CreateEquipment(c.state);
            ASSERT_TRUE(piece);
            EXPECT_EQ(piece->rarity, Constant::RARITY(c.rarity));
            EXPECT_EQ(inventory->_rarity, c.rowsVisited);
            ASSERT_EQ(piece->options.size(), std::size_t(c.rowsVisited));
            // Options are read back in the order they were added, so counting up from 1 checks
            // both that no pool is skipped or used twice and that the pools come in ascending
            // order.
            std::int32_t pool = 1;
            for (const auto& [id, rolled] : piece->options) {
                const auto* option = Tables::EquipmentOption::Get(id);
                ASSERT_TRUE(option);
                EXPECT_EQ(option->rarity, pool++);
                // A skill-up stores 1 whatever its row says. Its row has the range 3 to 7, so a
                // value taken from that range would fail here.
                if (option->type == S::SKILL_UP) {
                    EXPECT_EQ(rolled, 1.0f);
                } else {
                    EXPECT_GE(rolled, option->min);
                    EXPECT_LE(rolled, option->max);
                }
            }
        }
    }
}

TEST_F(CreateEquipment, TheRarityDrawWalksTheOddsInRowOrder) {
    SelectStage(1); // boss odds 50 / 30 / 20
    std::set<std::int32_t> seen;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        engine::Random::seed(seed);
        // The rarity is the first draw of a roll, so taking one value after seeding reveals the
        // number that CreateEquipment will see.
        const float draw = engine::Random::range(0.0f, 100.0f);
        // The odds 50, 30 and 20 are added up row by row to the limits 50, 80 and 100. A draw of
        // 65 is past 50 but within 80, which gives the second row; a draw of exactly 50 still
        // belongs to the first.
        const std::int32_t expected = draw <= 50 ? 1 : draw <= 80 ? 2 : 3;
        // The draw above moved the generator on, so it must be seeded again for the roll to start
        // from the same number.
        engine::Random::seed(seed);
        EquipmentPtr piece = inventory->CreateEquipment(STATE::BOX_BossDrop);
        ASSERT_TRUE(piece);
        EXPECT_EQ(std::int32_t(piece->rarity), expected) << "draw " << draw;
        EXPECT_EQ(inventory->percentage, draw);
        seen.insert(expected);
    }
    // Without this the loop could pass while one of the three rows was never reached.
    EXPECT_EQ(seen.size(), 3u);
}

// Replays rely on the draws coming from the one generator in a fixed order: rarity, item,
// main stat, then per option its row and its value.
TEST_F(CreateEquipment, DrawsComeInTheirFixedOrder) {
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        engine::Random::range(0.0f, 100.0f);
        // The upper end of a whole-number range is left out, so this gives 0 or 1, one for each of
        // the two items of tier 1.
        const bool weapon = engine::Random::range(0, 2) == 0;
        // The special chest picks row 3, with damage 5 to 6 and hp 30 to 31. The upper ends are
        // passed one higher because the range leaves its end out.
        const std::int32_t mainStat = weapon ? engine::Random::range(5, 7) : engine::Random::range(30, 32);
        const std::int32_t firstOption = engine::Random::range(0, 2) == 0 ? 101 : 102;
        // The hp option has equal ends of 10, yet its value still takes a draw. Skipping it would
        // shift the draws that follow.
        const float firstValue =
            firstOption == 101 ? engine::Random::range(1.0f, 5.0f) : engine::Random::range(10.0f, 10.0f);
        // Pool 2 holds a single row, but choosing it costs a draw all the same.
        engine::Random::range(0, 1);
        // The skill-up's value is drawn from its range and then dropped in favour of 1, so the
        // result is not kept here.
        engine::Random::range(3.0f, 7.0f);
        engine::Random::range(0, 1);
        const float thirdValue = engine::Random::range(2.0f, 4.0f);
        // The number after the last draw serves as a marker. If the roll takes one draw too many
        // or too few, the generator stands elsewhere and the comparison below fails, even when the
        // piece looks right.
        const std::uint64_t after = engine::Random::nextU64();

        engine::Random::seed(seed);
        EquipmentPtr piece = inventory->CreateEquipment(STATE::BOX_SPECIAL);
        ASSERT_TRUE(piece);
        EXPECT_EQ(engine::Random::nextU64(), after);
        EXPECT_EQ(piece->itemIndex, weapon ? 11 : 12);
        EXPECT_EQ(piece->equipmentType, weapon ? SLOT::WEAPON : SLOT::ARMOR);
        EXPECT_EQ(piece->resourceName, weapon ? "Weapon_11" : "Armor_12");
        EXPECT_EQ(piece->name, Tables::Lang::Get(weapon ? 30011 : 30012));
        EXPECT_EQ(piece->description, Tables::Lang::Get(weapon ? 40011 : 40012));
        EXPECT_EQ(piece->damage, weapon ? mainStat : 0);
        EXPECT_EQ(piece->hp, weapon ? 0 : mainStat);
        // One entry for each of the three pools, since row 3 is the third in its tier. The middle
        // value is the fixed 1 of the skill-up.
        const OrderedDictionary<std::int32_t, float> options{
            {firstOption, firstValue}, {201, 1.0f}, {301, thirdValue}};
        EXPECT_EQ(piece->options, options);
        EXPECT_FALSE(piece->isEquip);
        EXPECT_FALSE(piece->isLock);
    }
}

TEST_F(CreateEquipment, MainStatFollowsTheSlotWithBothEndsIncluded) {
    std::set<std::int32_t> damages, hps;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random::seed(seed);
        EquipmentPtr piece = inventory->CreateEquipment(STATE::BOX_SPECIAL); // tier 1, row 3
        ASSERT_TRUE(piece);
        if (piece->equipmentType == SLOT::WEAPON) {
            EXPECT_EQ(piece->hp, 0);
            damages.insert(piece->damage);
        } else {
            EXPECT_EQ(piece->damage, 0);
            hps.insert(piece->hp);
        }
    }
    // Comparing whole sets checks two things at once: no value falls outside the row's range, and
    // both ends do turn up within the 60 seeds.
    EXPECT_EQ(damages, (std::set<std::int32_t>{5, 6}));
    EXPECT_EQ(hps, (std::set<std::int32_t>{30, 31}));
}

// The tier of the finished piece stands for the chapter that was looked up, because tiers and
// chapters share their numbers.
struct ChapterCase {
    STATE state;
    std::int32_t clearStageIndex;
    std::int32_t selectedStage; // 0: the stage tab is not there
    std::int32_t tier;
};

TEST_F(CreateEquipment, ChapterComesFromTheChosenStageForBossesAndTheNextStageForChests) {
    // The stage sources are set to disagree where possible. With two stages cleared and stage 1
    // chosen, the save points to stage 3 and chapter 2, but a boss must use the chosen stage and
    // give tier 1.
    const ChapterCase cases[] = {
        {STATE::BOX_SPECIAL, 0, 3, 1},  // stage 1; the stage tab does not matter for chests
        {STATE::BOX_SPECIAL, 1, 0, 1},  // stage 2
        {STATE::BOX_SPECIAL, 2, 0, 2},  // stage 3
        {STATE::BOX_SPECIAL, 3, 0, 2},  // all cleared: still the last stage
        {STATE::BOX_BossDrop, 0, 3, 2}, // the stage being played
        {STATE::BOX_BossDrop, 2, 1, 1},
        {STATE::BOX_BossDrop, 2, 0, 2}, // without a stage tab, the next stage to clear
    };
    for (const ChapterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " cleared " << c.clearStageIndex);
        save().clearStageIndex = c.clearStageIndex;
        // The callback outlives a case, so a case without a stage tab has to clear it; otherwise
        // it would see the stage chosen by an earlier one.
        if (c.selectedStage)
            SelectStage(c.selectedStage);
        else
            inventory->selectedStage = nullptr;
        // No seed is needed: each odds column used in these cases adds up to 100, so a row is
        // found, and the draws do not affect the tier.
        EquipmentPtr piece = inventory->CreateEquipment(c.state);
        ASSERT_TRUE(piece);
        EXPECT_EQ(TierOf(*piece), c.tier);
    }
}

TEST_F(CreateEquipment, EveryPieceGetsTheNextIndexAndJoinsTheRewardsButNotTheInventory) {
    // The counter is raised before it is used, so 7 makes the next piece number 8.
    inventory->_inventoryIndex = 7;
    EquipmentPtr chest = inventory->CreateEquipment(STATE::BOX_NORMAL);
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->inventoryIndex, 8);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(badgesRefreshed, 1);

    EquipmentPtr boss = inventory->CreateBossDrop();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->inventoryIndex, 9);
    // Only CreateBossDrop puts its piece into the inventory. The chest piece is in the reward list
    // alone, and both lists hold the same boss object rather than a copy.
    EXPECT_EQ(items(), (InventoryManager::EquipList{boss}));
    EXPECT_EQ(inventory->_RewardEquipList, (InventoryManager::EquipList{chest, boss}));
    EXPECT_EQ(badgesRefreshed, 2);
}

TEST_F(CreateEquipment, ADyingBossDropsIntoTheInventoryAndTheResultsListIt) {
    // The battle's hooks of a scene, which the inventory fills.
    engine::Ref<BattleHooks> hooks = BattleHooks::Create();
    inventory->ConnectBattle();
    ASSERT_TRUE(BattleHooks::Current()->createBossEquipment);
    SelectStage(3); // boss odds of tier 2: always the row of rarity 3
    Constant::RARITY rarity{};
    std::string resourceName;
    // The hook reports success by its return value and hands the rarity and the resource name back
    // through its two arguments.
    ASSERT_TRUE(BattleHooks::Current()->createBossEquipment(rarity, resourceName));
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(rarity, Constant::RARITY::C);
    EXPECT_EQ(resourceName, items()[0]->resourceName);
    // The stage results list it.
    ASSERT_TRUE(BattleHooks::Current()->rewardEquipment);
    // The hook gives out the address of the manager's own list, so pieces dropped later show up
    // without asking again. It also means the pointer is good only as long as the manager.
    EXPECT_EQ(BattleHooks::Current()->rewardEquipment(), &inventory->_RewardEquipList);

    engine::LogCapture log;
    // The table ends at stage 3, so the hook has no chapter to roll for and must return false.
    SelectStage(9);
    EXPECT_FALSE(BattleHooks::Current()->createBossEquipment(rarity, resourceName));
    // Both managers sit on this one object, so neither may be used after the frame below. The
    // hooks have to be empty by then, or the battle could call into a destroyed manager.
    engine::GameObject::destroy(inventory->gameObject());
    engine::Engine::stepFrame(0);
    EXPECT_FALSE(hooks->createBossEquipment);
    EXPECT_FALSE(hooks->rewardEquipment);
}

TEST_F(CreateEquipment, OddsThatRunOutOrAMissingStageGiveNoPiece) {
    save().clearStageIndex = 2; // tier 2, whose normal-chest odds add up to 0
    engine::LogCapture log;
    EXPECT_FALSE(inventory->CreateEquipment(STATE::BOX_NORMAL));
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "CreateEquipment_Exception"));
    // Counted before the second failing call, so it speaks for the first failure alone.
    EXPECT_EQ(log.records().size(), 1u);
    // Both rows of tier 2 were visited before the odds ran out, and the count stays at 2 although
    // no piece was made.
    EXPECT_EQ(inventory->_rarity, 2);
    EXPECT_EQ(inventory->_inventoryIndex, 1); // moved on all the same

    SelectStage(9);
    EXPECT_FALSE(inventory->CreateBossDrop());
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(inventory->_RewardEquipList.empty());
    // The reward list and the badges are touched only by a roll that succeeds, while the index is
    // already used up by one that fails.
    EXPECT_EQ(badgesRefreshed, 0);
}

// Tier 2 without items, and no option pool 3.
class CreateEquipmentThinTables : public CreateEquipment {
  protected:
    // SetUp asks for each table by name, and an empty answer keeps the fixture's own. The rarity
    // rows of tier 2 therefore stay, so a roll there gets past the rarity and fails at the item.
    std::string Replacement(const std::string& table) override {
        if (table == "Equipment")
            return R"({"version":"t","data":{
                "11":{"id":11,"type":"WEAPON","tier":1},"12":{"id":12,"type":"ARMOR","tier":1}}})";
        if (table == "EquipmentOption")
            return R"({"version":"t","data":{
                "101":{"id":101,"type":"DAMAGE","min":1,"max":5,"rarity":1},
                "201":{"id":201,"type":"SKILL_UP","min":1,"max":1,"rarity":2}}})";
        return {};
    }
};

TEST_F(CreateEquipmentThinTables, AChapterWithoutItemsOrAMissingOptionPoolGivesNoPiece) {
    engine::LogCapture log;
    save().clearStageIndex = 2;
    EXPECT_FALSE(inventory->CreateEquipment(STATE::BOX_SPECIAL)); // tier 2 has no items
    save().clearStageIndex = 0;
    // Pools 1 and 2 could be served, but one missing pool drops the whole piece instead of giving
    // it fewer options.
    EXPECT_FALSE(inventory->CreateEquipment(STATE::BOX_SPECIAL)); // needs pools 1 to 3
    EXPECT_TRUE(inventory->CreateEquipment(STATE::BOX_NORMAL));   // needs pool 1 only
    // Only the last of the three rolls may leave a reward behind.
    EXPECT_EQ(inventory->_RewardEquipList.size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "CreateEquipment_Exception"));
}

} // namespace

namespace {

// The shipped tables give every chapter a piece from every source.
TEST(CreateEquipmentShipped, EveryStageAndSourceGivesAPiece) {
    // There is no fixture here, so whatever an earlier test left in the engine and the tables has
    // to be cleared first.
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
    ASSERT_TRUE(Tables::TableMan::In().Load(Tables::RefKind::Client, true).ok());
    auto* managers = engine::GameObject::create("Managers");
    auto* game = managers->addComponent<GameManager>();
    auto* inventory = managers->addComponent<InventoryManager>();
    const auto stages = std::int32_t(Tables::Stage::Db().data.size());
    for (std::int32_t stage = 1; stage <= stages; ++stage) {
        inventory->selectedStage = [stage] { return stage; };
        // Chests use the stage after the cleared ones and bosses the chosen one. With stage - 1
        // cleared, both sources look at the same stage.
        game->_saveData.clearStageIndex = stage - 1;
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            engine::Random::seed(seed);
            for (STATE state : {STATE::BOX_BossDrop, STATE::BOX_NORMAL, STATE::BOX_SPECIAL})
                EXPECT_TRUE(inventory->CreateEquipment(state)) << "stage " << stage;
        }
    }
    // The engine and the tables are shared by the whole test program, so the shipped data must not
    // stay loaded for the next test.
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir({});
}

} // namespace
