// The stage's end on the level-up tables: stage 1 pays 100 gold, the gold upgrade (row 8)
// gives 5 % a level, quest 4 counts clears and quest 5 kills.
#include <string>
#include <vector>

#include "Battle/CanvasInGame.h"
#include "Battle/GridControllerManager.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Victory.h"
#include "Battle/ResultElement.h"
#include "Battle/StageResults.h"
#include "Battle/StatisticElement.h"
#include "Tables/Lang.h"
#include "UI/CanvasPopup.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "game/Battle/BattleFixture.h"

namespace {

using K = ATTACK_TYPE;
// These must match the level-up tables' row ids. The first indexes statLevel, and the other two
// index questData in the save record.
constexpr std::int32_t kGoldUpgrade = 8;
constexpr std::int32_t kClearQuest = 4;
constexpr std::int32_t kKillQuest = 5;

// The stage's gold counts in full on a win and by half on a defeat. The picked gold is added, the
// sum grows by 5 % a level, and the fraction is dropped. At level 4 the factor is 1.2, so a win
// gives (100 + 30) * 1.2 = 156 and a defeat (50 + 30) * 1.2 = 96.
TEST(StageResults, GoldPayoutExamples) {
    struct Case {
        bool victory;
        std::int32_t stageGold, picked, level;
        std::int32_t paid;
    };
    std::vector<Case> cases = {
        {true, 100, 30, 4, 156}, {false, 100, 30, 4, 96}, {false, 101, 30, 4, 96},
        {true, 100, 0, 0, 100},  {false, 1, 0, 9, 0},     {true, 7, 0, 1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageResults::GoldAmount(c.victory, c.stageGold, c.picked, 5, c.level), c.paid)
            << c.victory << " " << c.stageGold << " " << c.picked << " " << c.level;
}

// A stored 0 marks a cleared stage, so it has to withstand a later, longer time: 90 after the
// clear leaves 0. A plain maximum would overwrite it. A stage with no record has no entry at all,
// which keeps it distinct from a cleared one.
TEST(StageResults, SurvivalRecordKeepsTheLongestAndAClearStaysZero) {
    GameManager::DATA data;
    StageResults::RecordSurvival(data, 2, 50);
    EXPECT_EQ(*data.stageSurvivalTime.find(2), 50);
    StageResults::RecordSurvival(data, 2, 30);
    EXPECT_EQ(*data.stageSurvivalTime.find(2), 50);
    StageResults::RecordSurvival(data, 2, 70);
    EXPECT_EQ(*data.stageSurvivalTime.find(2), 70);
    StageResults::RecordClear(data, 2);
    StageResults::RecordSurvival(data, 2, 90);
    EXPECT_EQ(*data.stageSurvivalTime.find(2), 0);
    EXPECT_EQ(data.stageSurvivalTime.find(3), nullptr);
}

// Sets the sums the payout tests rely on: upgrade level 4 and 30 picked gold make stage 1 pay 156
// on a win and 96 on a defeat. Changing either value changes those expectations.
class StageResultsTest : public BattleFixture {
  protected:
    const char* TablesDir() const override { return "tests/game/Battle/fixtures/levelup"; }
    void SetUp() override {
        BattleFixture::SetUp();
        gm->_saveData.statLevel[kGoldUpgrade] = 4;
        gm->_rewardGold = 30;
    }
    // Reads the text alone. A hidden row has text too, so tests check separately whether the row
    // is active.
    std::string rowCount(const std::vector<engine::Ref<ResultElement>>& rows, std::size_t i) const {
        return rows[i]->_tmpCount->text;
    }
};

TEST_F(StageResultsTest, VictoryPaysRecordsAndFreezes) {
    Pop_Victory* pop = Pop_Victory::instance;
    ASSERT_NE(pop, nullptr);
    gm->_RewardScrollList = {K::FIRE, K::EARTH};
    std::int32_t coins = gm->_saveData.coin;
    pop->OpenVictory("12", 1);
    EXPECT_EQ(gm->_saveData.coin, coins + 156);
    // Paying uses up the picked gold, so it can't be carried into another payout.
    EXPECT_EQ(gm->_rewardGold, 0);
    EXPECT_EQ(gm->_saveData.clearStageIndex, 1);
    // The clear is recorded as survival time 0, the mark that later defeats leave alone.
    EXPECT_EQ(*gm->_saveData.stageSurvivalTime.find(1), 0);
    EXPECT_EQ(gm->_saveData.questData[kClearQuest].currentValue, 1);
    // The kill count comes in as text and is added to the quest as the number 12.
    EXPECT_EQ(gm->_saveData.questData[kKillQuest].currentValue, 12);
    EXPECT_EQ(pop->tmpKillCount->text, "12");
    EXPECT_TRUE(pop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The gold row, then the scrolls, drawn smaller and without a count.
    EXPECT_EQ(rowCount(pop->resultElements, 0), "x 156");
    EXPECT_TRUE(pop->resultElements[2]->gameObject()->activeSelf());
    EXPECT_EQ(rowCount(pop->resultElements, 2), "");
    EXPECT_EQ(
        pop->resultElements[2]->_icon->gameObject()->getComponent<engine::RectTransform>()->sizeDelta().x,
        100);
    // One gold row and two scrolls fill rows 0 to 2, so row 3 is the first left hidden.
    EXPECT_FALSE(pop->resultElements[3]->gameObject()->activeSelf());
}

// More rewards than rows: the last row tells how many are not shown.
TEST_F(StageResultsTest, TheLastRowCountsTheRewardsThatDoNotFit) {
    Pop_Victory* pop = Pop_Victory::instance;
    const std::size_t rows = pop->resultElements.size();
    ASSERT_GE(rows, 2u);
    // The last row gives up its own reward to show the count, so rows - 1 rewards are visible and
    // (rows + 3) - (rows - 1) = 4 are left over, whatever the number of rows.
    gm->_RewardScrollList.assign(rows + 2, K::FIRE); // with the gold, rows + 3 rewards
    pop->OpenVictory("1", 1);
    EXPECT_EQ(rowCount(pop->resultElements, 0), "x 156");
    EXPECT_EQ(rowCount(pop->resultElements, rows - 2), "");
    EXPECT_TRUE(pop->resultElements[rows - 1]->gameObject()->activeSelf());
    EXPECT_EQ(rowCount(pop->resultElements, rows - 1), "+4");
}

// What one stage won is not shown again at the end of the next.
TEST_F(StageResultsTest, AStageStartsWithNoRewardsWon) {
    gm->_RewardScrollList = {K::FIRE, K::EARTH};
    InventoryManager::instance->_RewardEquipList.push_back(std::make_shared<InventoryManager::EQUIPMENT>());
    gm->StartStage(1);
    EXPECT_TRUE(gm->_RewardScrollList.empty());
    EXPECT_TRUE(InventoryManager::instance->_RewardEquipList.empty());
    EXPECT_EQ(gm->_rewardGold, 0);
}

TEST_F(StageResultsTest, DefeatPaysOnceAndKeepsTheLongestSurvival) {
    Pop_Defeat* pop = Pop_Defeat::instance;
    ASSERT_NE(pop, nullptr);
    // The clock and the text passed to the popup agree on 42 seconds, the value expected in the
    // survival record.
    CanvasInGame::instance->_time = 42;
    std::int32_t coins = gm->_saveData.coin;
    pop->OpenDefeatPop("00:42", "7", 1);
    // Picked gold is put back before the second call so that another payout would show in the
    // coins. The kills would likewise reach 14 instead of 7.
    gm->_rewardGold = 30;
    pop->OpenDefeatPop("00:42", "7", 1);
    EXPECT_EQ(gm->_saveData.coin, coins + 96);
    EXPECT_EQ(*gm->_saveData.stageSurvivalTime.find(1), 42);
    EXPECT_EQ(gm->_saveData.questData[kKillQuest].currentValue, 7);
    EXPECT_EQ(pop->tmpTime->text, "00:42");
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(StageResultsTest, EitherEndClearsABombFlashAtOnce) {
    CanvasPopup* popup = CanvasPopup::Get();
    ASSERT_NE(popup, nullptr);
    for (bool victory : {true, false}) {
        popup->BombEffect();
        frames(6);
        // The flash must be visible first, or finding it transparent afterwards would prove
        // nothing.
        ASSERT_GT(popup->bombImage->color.a, 0) << victory;
        // Each end in a stage of its own: one stage pays one result.
        spawner->_outcome = Spawner::Outcome::NONE;
        // Both marks are reset together. Left over from the victory, they would keep the defeat
        // popup of the second pass from opening.
        spawner->_isPaid = false;
        if (victory)
            Pop_Victory::instance->OpenVictory("3", 1);
        else
            Pop_Defeat::instance->OpenDefeatPop("00:10", "3", 1);
        EXPECT_EQ(popup->bombImage->color, Constant::COLOR_ALPHA_ZERO) << victory;
        // The second look, 30 frames on, catches a flash that was only blanked for a moment and is
        // still being animated.
        frames(30);
        EXPECT_EQ(popup->bombImage->color, Constant::COLOR_ALPHA_ZERO) << victory;
    }
}

TEST_F(StageResultsTest, OkReturnsToTheMenusThroughTheTransition) {
    Pop_Victory::instance->OpenVictory("3", 1);
    // Taken before the click, this reference turns empty when the old scene's popup is destroyed.
    // With the new instance present and closed, that shows the scene was really rebuilt, while the
    // game manager stayed the same object.
    engine::Ref<Pop_Victory> before = Pop_Victory::instance;
    Pop_Victory::instance->OnClickOk();
    frames(600);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(before);
    ASSERT_NE(Pop_Victory::instance, nullptr);
    EXPECT_FALSE(Pop_Victory::instance->IsOpen());
    EXPECT_EQ(GameManager::instance, gm);
}

TEST_F(StageResultsTest, BossBoxRollsItsGemsAndScattersThemAroundTheHero) {
    struct Case {
        float draw;
        std::int32_t gems;
    };
    for (Case c : {Case{0.3f, 3}, Case{0.6f, 4}, Case{0.85f, 5}})
        EXPECT_EQ(PopBossExp::GemCount(c.draw), c.gems) << c.draw;

    PopBossExp* box = PopBossExp::instance;
    box->OpenBossExp();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The gem burst waits for the opening's event 0 and then flies out on the frozen screen,
    // one gem for each gem rolled.
    engine::UIParticles* burst = box->partycle.get();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->gameObject()->activeInHierarchy());
    // The burst's size is set on opening, before it plays, so it already equals the rolled count
    // here.
    EXPECT_EQ(burst->bursts.front().count, box->_count);
    // Closing waits for the opening's event 1 (0.5 s of unscaled time), and so does the hint.
    EXPECT_FALSE(box->CanClose());
    // Twenty frames pass event 0 but not event 1, so the gems are flying while closing is still
    // refused. Twenty more pass the half second.
    frames(20);
    EXPECT_TRUE(burst->gameObject()->activeInHierarchy());
    EXPECT_EQ(burst->particleCount(), box->_count);
    EXPECT_FALSE(box->CanClose());
    EXPECT_FALSE(box->closeTmpObj->activeSelf());
    frames(20);
    ASSERT_TRUE(box->CanClose());
    EXPECT_TRUE(box->closeTmpObj->activeSelf());
    // The count is kept from before closing, to compare with the gems dropped on the field.
    std::int32_t count = box->_count;
    std::size_t before = GridControllerManager::instance->GetCell().size();
    box->OnClickCloseBossExp();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Counts active gems at the scene's root between 2 and 4 units from the hero, with a small
    // tolerance for rounding at both edges. Inactive ones are passed over.
    int near = 0;
    for (engine::GameObject* root : engine::GameObject::rootObjects()) {
        if (!root->activeSelf() || root->name() != "Exp") continue;
        float d = engine::Vec3::distance(root->transform().position(), hero->transform()->position());
        if (d >= 2 - 1e-4f && d <= 4 + 1e-4f) ++near;
    }
    EXPECT_EQ(near, count);
    EXPECT_GE(GridControllerManager::instance->GetCell().size(), before);
}

// Every kind that dealt damage, the basic shot with them, as shares of all of it.
TEST_F(StageResultsTest, StatisticsShowEveryKindThatDealtDamage) {
    // The damage adds up to 1000, so each share is easy to read: 600 is 60.00%. MAX is the key of
    // the basic shot, and EARTH with 0 must get no row.
    hero->_damageDictionary = {
        {K::FIRE, 300}, {K::HEALING, 60}, {K::SHIELD, 40}, {K::MAX, 600}, {K::EARTH, 0}};
    Pop_Statistic* pop = Pop_Statistic::instance;
    pop->OpenPopStatistic();
    EXPECT_EQ(pop->_totalDamage, 1000);
    // Four rows are filled, sorted from the largest damage down whatever the dictionary's order.
    // The fifth stays blank.
    EXPECT_EQ(pop->_index, 4);
    std::vector<std::string> percent, damage;
    for (int i = 0; i < 4; ++i) {
        percent.push_back(pop->StatisticElements[i]->tmpPercent->text);
        damage.push_back(pop->StatisticElements[i]->tmpDamage->text);
    }
    EXPECT_EQ(percent, (std::vector<std::string>{"60.00%", "30.00%", "6.00%", "4.00%"}));
    EXPECT_EQ(damage, (std::vector<std::string>{"600", "300", "60", "40"}));
    EXPECT_EQ(pop->StatisticElements[0]->tmpName->text, Tables::Lang::Get(Pop_Statistic::kBasicShotTextId));
    EXPECT_EQ(pop->StatisticElements[4]->tmpPercent->text, "");
}

// Before anything has been hit the page says so instead of standing empty.
TEST_F(StageResultsTest, StatisticsSayWhenNothingHasBeenDealtYet) {
    // The entries are set to zero rather than removed, so kinds that are present but dealt nothing
    // must count as no damage too.
    for (auto& entry : hero->_damageDictionary)
        entry.second = 0;
    Pop_Statistic* pop = Pop_Statistic::instance;
    pop->OpenPopStatistic();
    // The message borrows the first row's name field, yet no row counts as filled and no
    // percentage is shown, which also avoids dividing by a total of 0.
    EXPECT_EQ(pop->_index, 0);
    EXPECT_EQ(pop->StatisticElements[0]->tmpName->text, Tables::Lang::Get(Pop_Statistic::kNothingYetTextId));
    EXPECT_EQ(pop->StatisticElements[0]->tmpPercent->text, "");
    // Opening again recalculates everything and replaces the message: 5 out of a total of 5 is
    // 100.00%.
    hero->_damageDictionary[K::WATER] = 5;
    pop->OpenPopStatistic();
    EXPECT_EQ(pop->StatisticElements[0]->tmpPercent->text, "100.00%");
}

} // namespace
