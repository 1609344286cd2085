/*
 * Checks the lookup functions of the tables against the fixture documents, which each test loads
 * before its body runs. Two kinds of lookup behave differently on a miss: lookups by row key log
 * an error, while scans over a field return nothing silently. Derived lookups fall back to zero,
 * an empty container or null. The expected numbers are fixture data, so a change to a fixture
 * document must be matched here.
 */
#include <gtest/gtest.h>

#include "Tables/BaseRule.h"
#include "Tables/CharacterDefine.h"
#include "Tables/ElementAbility.h"
#include "Tables/Equipment.h"
#include "Tables/EquipmentBase.h"
#include "Tables/EquipmentOption.h"
#include "Tables/LevelUp.h"
#include "Tables/Monster.h"
#include "Tables/Quest.h"
#include "Tables/Shop.h"
#include "Tables/Skill.h"
#include "Tables/SkillLevelUpCost.h"
#include "Tables/SkillTree.h"
#include "Tables/SkillUpgrade.h"
#include "Tables/Stage.h"
#include "Tables/StageRule.h"
#include "Tables/StatUpgrade.h"
#include "Tables/StatUpgradeCost.h"
#include "TablesTestSupport.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {
using namespace TablesTest;
using namespace Tables;
using S = Constant::STATS_TYPE;

class TableLookup : public RegistryTest {
  protected:
    void SetUp() override {
        // The base SetUp has to come first, as LoadFrom fills the registry it prepares.
        RegistryTest::SetUp();
        ASSERT_TRUE(LoadFrom(FixtureDir()).ok());
    }
};

TEST_F(TableLookup, KeyedLookupsReportAMissingKey) {
    engine::LogCapture log;
    EXPECT_EQ(Monster::Get(1101)->resource, "Mon_Slime");
    EXPECT_EQ(Stage::Get(1)->chapter, 1);
    EXPECT_EQ(StageRule::Get(3)->monsterId, "Pase3");
    EXPECT_EQ(CharacterDefine::Get(2)->exp, 20);
    EXPECT_EQ(Equipment::Get(2)->type, Constant::EQUEPMENT_TYPE::ARMOR);
    EXPECT_EQ(EquipmentBase::Get(2)->rarity, 2);
    EXPECT_EQ(EquipmentOption::Get(2)->type, S::SKILL_UP);
    EXPECT_TRUE(SkillTree::Get(std::string("DARKPULSE")));
    // Nothing may be logged by the successful lookups above, so this check must stay before the
    // deliberate misses.
    EXPECT_TRUE(log.records().empty());

    EXPECT_EQ(Monster::Get(7), nullptr);
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "[Table] Key Not Found 7"));
    // SkillTree rows are keyed by text and the case counts: "DARKPULSE" is found above,
    // "darkpulse" is not.
    EXPECT_EQ(SkillTree::Get(std::string("darkpulse")), nullptr);
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "[Table] Key Not Found darkpulse"));
}

TEST_F(TableLookup, ScansMatchTheirFieldSilently) {
    engine::LogCapture log;
    // Scans by text ignore case: "energy" finds the row whose id is "ENERGY", and "FIRE" finds
    // "fire" below.
    ASSERT_TRUE(BaseRule::Get("energy"));
    EXPECT_EQ(BaseRule::Get("energy")->id, "ENERGY");
    EXPECT_FLOAT_EQ(BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY)->value3, 5);
    EXPECT_EQ(Skill::Get("darkPulse")->elemental, ATTACK_TYPE::WATER);
    EXPECT_EQ(ElementAbility::Get("FIRE")->id, "fire");
    EXPECT_EQ(SkillUpgrade::Get(ATTACK_TYPE::DARKPULSE)->option4NameId, 90150);
    // LASER is a valid attack type, but the fixture has no upgrade row for it. The result is null
    // and no error is logged, which the last check of this test relies on.
    EXPECT_EQ(SkillUpgrade::Get(ATTACK_TYPE::LASER), nullptr);
    EXPECT_EQ(StatUpgrade::Get(S::GOLD_RATIO_UP)->id, 8);
    EXPECT_EQ(StatUpgrade::Get(3)->type, S::DEFENCE);
    EXPECT_EQ(StatUpgradeCost::Get(18)->cost, 1800);
    EXPECT_EQ(SkillLevelUpCost::Get(5)->scrollCost, 5);
    EXPECT_EQ(LevelUp::Get(1)->rewardGold, 100);
    EXPECT_EQ(LevelUp::Get(0), nullptr);
    EXPECT_EQ(Quest::Get(1)->questType, "login");
    EXPECT_EQ(Shop::Get(2)->resource, "Box_Basic");
    EXPECT_EQ(BaseRule::Get("NOPE"), nullptr);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(TableLookup, BaseStatTakesTheEarlierOfTwoRowsOfAType) {
    // The fixture has two HP rows, and the scan stops at the first in document order. Swapping the
    // rows would change the hero's base value.
    EXPECT_FLOAT_EQ(CharacterDefine::GetBaseStat(S::HP)->stat, 100);
    EXPECT_FLOAT_EQ(CharacterDefine::GetBaseStat(S::MOVE_SPEED)->stat, 3);
    EXPECT_EQ(CharacterDefine::GetBaseStat(S::RESURECTION), nullptr);
}

TEST_F(TableLookup, StageFieldsAndMonsterSlotsByExactName) {
    EXPECT_FLOAT_EQ(Stage::GetStatRatio(1), 1.25f);
    EXPECT_EQ(Stage::GetStageBG(1), "Field_1");
    EXPECT_EQ(Stage::GetStageSelectBG(1), "Stage_1");
    EXPECT_EQ(Stage::GetStageNameId(1), 32001);
    EXPECT_EQ(Stage::GetStageContentId(1), 32002);
    // The slot name picks a column of the Stage row, and the result is the monster id stored
    // there.
    EXPECT_EQ(Stage::GetMonsterInfo("Normal1", 1), 1101);
    EXPECT_EQ(Stage::GetMonsterInfo("Pase3", 1), 1104);
    // Zero stands for no monster. It comes back for a name in the wrong case, for a column that
    // does not exist and for MapResource, which is a column of the row but not a monster slot.
    EXPECT_EQ(Stage::GetMonsterInfo("normal1", 1), 0);
    EXPECT_EQ(Stage::GetMonsterInfo("Mid4", 1), 0);
    EXPECT_EQ(Stage::GetMonsterInfo("MapResource", 1), 0);
    // An unknown stage gives a ratio of 0, not 1, so a caller that multiplies by it gets 0.
    EXPECT_EQ(Stage::GetStatRatio(99), 0);
}

TEST_F(TableLookup, SpiritBonusesFallBackToZeroDamage) {
    auto value = ElementAbility::GetValue("Air");
    // GetValue and GetLastValue read different numbers from the same row, 0.1 and 0.5 for air.
    EXPECT_EQ(value.first, S::MOVE_SPEED);
    EXPECT_FLOAT_EQ(value.second, 0.1f);
    auto last = ElementAbility::GetLastValue("air");
    EXPECT_FLOAT_EQ(last.second, 0.5f);
    auto none = ElementAbility::GetValue("shadow");
    // For an unknown spirit the pair is still usable: adding 0 to DAMAGE changes nothing.
    EXPECT_EQ(none.first, S::DAMAGE);
    EXPECT_EQ(none.second, 0);
    EXPECT_EQ(ElementAbility::GetLastValue("shadow").second, 0);
}

TEST_F(TableLookup, WholeTablesAndCounts) {
    EXPECT_EQ(StageRule::Get().size(), 3u);
    EXPECT_EQ(StageRule::Get().at_position(2).second.isBoss, true);
    EXPECT_EQ(BaseRule::Get().size(), 16u);
    EXPECT_EQ(Skill::GetSkillsCount(), 1);
    EXPECT_EQ(SkillUpgrade::GetMaxLevel(), 1);
    EXPECT_EQ(LevelUp::GetMaxLevel(), 3);
    EXPECT_EQ(StatUpgradeCost::GetMaxLevel(), 18);
    EXPECT_EQ(SkillLevelUpCost::GetMaxLevel(), 5);
    EXPECT_EQ(Quest::GetMaxLevel(), 3);
    EXPECT_EQ(SkillTree::Get().size(), 1u);
}

TEST_F(TableLookup, ShopOrdersBySortingId) {
    // The result is an ordered map in display order, so a position in it is not a row key:
    // position 0 holds key 2.
    auto sorted = Shop::Get();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.at_position(0).first, 2);          // sortingId 1
    EXPECT_EQ(sorted.at_position(1).first, 3);          // 2
    EXPECT_EQ(sorted.at_position(2).first, 1);          // 3
    EXPECT_EQ(Shop::Db().data.at_position(0).first, 1); // the table itself keeps document order
}

TEST_F(TableLookup, QuestKeyByTypeIsTheFirstExactMatch) {
    EXPECT_EQ(Quest::GetQuestKeyWithQuestType("showAD"), 2);
    // Zero means that no row matches, which works only as long as no quest uses 0 as its key.
    EXPECT_EQ(Quest::GetQuestKeyWithQuestType("login"), 1);
    EXPECT_EQ(Quest::GetQuestKeyWithQuestType("showad"), 0);
    EXPECT_EQ(Quest::GetQuestKeyWithQuestType("openChest"), 0);
}

TEST_F(TableLookup, EquipmentByTier) {
    // The tier lists hold row keys in document order, and a tier with no items gives an empty
    // list.
    EXPECT_EQ(Equipment::GetTierIndexes(1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Equipment::GetTierIndexes(2), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(Equipment::GetTierIndexes(9).empty());
    auto tier = EquipmentBase::GetInfoFromTier(1);
    ASSERT_EQ(tier.size(), 2u);
    EXPECT_EQ(tier.at_position(0).second.rarity, 1);
    EXPECT_TRUE(EquipmentBase::GetInfoFromTier(9).empty());
}

TEST_F(TableLookup, RandomOptionComesFromItsPool) {
    // A fixed seed makes the draws repeatable, so the check that both options turn up cannot fail
    // by chance from run to run.
    engine::Random::seed(7);
    // Indexed by option id, so the fixture's ids in this pool must stay below 4. A higher id needs
    // a larger array.
    bool seen[4] = {};
    for (int i = 0; i < 50; ++i) {
        const EquipmentOptionRow* option = EquipmentOption::GetRarityOptionRandom(2);
        ASSERT_TRUE(option);
        EXPECT_EQ(option->rarity, 2);
        seen[option->id] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3]);
    // A pool of one row has one possible result, and a pool without rows gives null, which callers
    // have to handle.
    EXPECT_EQ(EquipmentOption::GetRarityOptionRandom(1)->id, 1);
    EXPECT_EQ(EquipmentOption::GetRarityOptionRandom(5), nullptr);
}

} // namespace
