// Daily quests, the account level and the patrol on the game's own tables, in the booted game
// scene: quest 1 is the login (10 diamonds), quest 6 two advertisements (20 diamonds); level 1
// needs 5 experience and pays 5 energy, 200 gold and 10 diamonds, level 2 needs 10 and pays 5,
// 400 and 10; the patrol piles up 600 gold and 2 scrolls an hour for at most 8 hours.
#include <string>

#include "Progression/AccountLevel.h"
#include "Progression/CanvasStageSelecter.h"
#include "Progression/DailyQuests.h"
#include "Progression/PatrolReward.h"
#include "Progression/Pop_Account_LevelUp.h"
#include "Progression/Pop_Quest.h"
#include "Progression/QuestElement.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/LevelUp.h"
#include "UI/CanvasMainTop.h"
#include "UI/UIManager.h"
#include "engine/datetime/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

constexpr std::int32_t kLogin = 1;
constexpr std::int32_t kAds = 6;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

class RewardsTest : public BattleFixture {
  protected:
    const char* TablesDir() const override { return "assets/Tables"; }
    bool StartsInStage() const override { return false; }
    void SetUp() override {
        BattleFixture::SetUp();
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        quests = ui->_popQuest.get();
        levelUp = ui->_popAccountLevelUp.get();
        top = ui->_canvasMainTop.get();
        ASSERT_NE(quests, nullptr);
        ASSERT_NE(levelUp, nullptr);
        ASSERT_NE(top, nullptr);
        // Whatever the boot showed is closed; the tests bring their own state.
        levelUp->gameObject()->setActive(false);
    }
    void TearDown() override {
        GameManager::SetClock(nullptr);
        BattleFixture::TearDown();
    }
    void at(DateTime now) {
        GameManager::SetClock([now] { return now; });
    }
    GameManager::DATA& data() { return gm->_saveData; }
    QuestElement* row(std::int32_t id) { return quests->_questElements.at(std::size_t(id - 1)).get(); }

    UIManager* ui = nullptr;
    Pop_Quest* quests = nullptr;
    Pop_Account_LevelUp* levelUp = nullptr;
    CanvasMainTop* top = nullptr;
};

// ---- daily quests ----

TEST_F(RewardsTest, ANewDayStartsAtLocalMidnightOfAnyMonthAndNeverWithTheClockSetBack) {
    engine::ScopedLocalUtcOffset seoul(TimeSpan::fromHours(9));
    struct Case {
        const char* what;
        DateTime last, now;
        bool resets;
    };
    // 15:00 UTC is midnight in Seoul.
    const Case cases[] = {
        {"a second before midnight", Utc(2026, 3, 5, 1), Utc(2026, 3, 5, 14, 59, 59), false},
        {"midnight", Utc(2026, 3, 5, 1), Utc(2026, 3, 5, 15), true},
        {"the same day of the next month", Utc(2026, 3, 5, 1), Utc(2026, 4, 5, 1), true},
        {"a UTC day later but the same local day", Utc(2026, 3, 5, 15, 30), Utc(2026, 3, 6, 14), false},
        {"the clock set back a day", Utc(2026, 3, 5, 1), Utc(2026, 3, 4, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().questLoginTime = c.last;
        data().questData.insert_or_assign(kLogin, {1, true});
        data().questData.insert_or_assign(kAds, {2, true});
        EXPECT_EQ(DailyQuests::ResetIfNewDay(data(), c.now), c.resets);
        // After a reset every quest starts over, the login quest at 1.
        EXPECT_EQ(data().questData[kLogin].currentValue, 1);
        EXPECT_EQ(data().questData[kAds].currentValue, c.resets ? 0 : 2);
        EXPECT_EQ(data().questData[kAds].isAccept, !c.resets);
        EXPECT_EQ(data().questData[kLogin].isAccept, !c.resets);
    }
}

TEST_F(RewardsTest, AQuestPastItsTargetPaysOnceUntilTheNextDay) {
    engine::ScopedLocalUtcOffset seoul(TimeSpan::fromHours(9));
    data().questLoginTime = Utc(2026, 3, 5, 1);
    at(Utc(2026, 3, 5, 2));
    data().diamond = 0;
    data().questData.insert_or_assign(kAds, {12, false});
    quests->ActiveQuest();
    QuestElement* ads = row(kAds);
    EXPECT_EQ(ads->tmpFill->text, "12 / 2");
    EXPECT_FLOAT_EQ(ads->slicedFill->fillAmount(), 1);
    EXPECT_TRUE(ads->btnAccept->interactable());
    EXPECT_EQ(ads->tmpAccept->text, Tables::Lang::Get(LangId::CLAIM));
    ads->OnClickAcceptBtn();
    ads->OnClickAcceptBtn();
    EXPECT_EQ(data().diamond, 20);
    EXPECT_FALSE(ads->btnAccept->interactable());
    EXPECT_EQ(ads->tmpAccept->text, Tables::Lang::Get(LangId::CLAIMED));
    // The top bar shows the reward at once.
    EXPECT_EQ(top->tmpDiamond->text, "20");
    // Later the same day, and with the clock set back, nothing more is paid.
    for (DateTime now : {Utc(2026, 3, 5, 14), Utc(2026, 3, 1)}) {
        at(now);
        quests->ActiveQuest();
        ads->OnClickAcceptBtn();
        EXPECT_EQ(data().diamond, 20);
    }
    // The next day the counter starts over: nothing to claim until it is reached again.
    at(Utc(2026, 3, 5, 16));
    quests->ActiveQuest();
    EXPECT_EQ(ads->tmpFill->text, "0 / 2");
    EXPECT_EQ(ads->tmpAccept->text, Tables::Lang::Get(LangId::IN_PROGRESS));
    ads->OnClickAcceptBtn();
    EXPECT_EQ(data().diamond, 20);
}

TEST_F(RewardsTest, TheLoginClaimJustAfterLocalMidnightHoldsForThatWholeDay) {
    engine::ScopedLocalUtcOffset seoul(TimeSpan::fromHours(9));
    data().questLoginTime = Utc(2026, 3, 4, 1);
    data().diamond = 0;
    // 00:30 in Seoul is still the day before in UTC.
    at(Utc(2026, 3, 5, 15, 30));
    quests->ActiveQuest();
    row(kLogin)->OnClickAcceptBtn();
    EXPECT_EQ(data().diamond, 10);
    at(Utc(2026, 3, 6, 14, 59));
    quests->ActiveQuest();
    EXPECT_FALSE(row(kLogin)->btnAccept->interactable());
    row(kLogin)->OnClickAcceptBtn();
    EXPECT_EQ(data().diamond, 10);
}

TEST_F(RewardsTest, TheStageTabBadgeShowsWhileARewardWaits) {
    data().questLoginTime = GameManager::UtcNow();
    data().questData.insert_or_assign(kLogin, {1, false});
    CanvasStageSelecter* tab = ui->_canvasStageSelecter.get();
    tab->RefreshUI();
    EXPECT_TRUE(tab->notice->activeSelf());
    quests->ActiveQuest();
    row(kLogin)->OnClickAcceptBtn();
    EXPECT_FALSE(tab->notice->activeSelf());
}

TEST_F(RewardsTest, ProgressCountedOnANewDayIsNotWipedByItsReset) {
    data().questLoginTime = Utc(2026, 3, 5, 12);
    data().questData.insert_or_assign(kAds, {1, true});
    DailyQuests::AddProgress(data(), "showAD", 1, Utc(2026, 3, 7, 12));
    EXPECT_EQ(data().questData[kAds].currentValue, 1);
    EXPECT_FALSE(data().questData[kAds].isAccept);
    // A type no quest counts changes nothing.
    DailyQuests::AddProgress(data(), "dance", 5, Utc(2026, 3, 7, 12));
    EXPECT_FALSE(data().questData.contains(0));
}

// ---- account level ----

TEST_F(RewardsTest, LevelsComeOneAtATimeEachPaidOnce) {
    GameManager::DATA& d = data();
    d.playerLevel = 0;
    d.currentExp = 5 + 10 + 3; // levels 1 and 2, and 3 towards level 3
    d.energy = 0;
    d.coin = 0;
    d.diamond = 0;
    top->RefreshUI();
    ASSERT_TRUE(levelUp->IsOpen());
    EXPECT_EQ(levelUp->tmpLevel->text, "1");
    EXPECT_EQ(levelUp->tmpGoldCount->text, "200");
    // More refreshes while it is up gain nothing more; taps in its first second do nothing.
    top->RefreshUI();
    levelUp->DisActivePop();
    EXPECT_TRUE(levelUp->IsOpen());
    EXPECT_EQ(d.playerLevel, 1);
    EXPECT_EQ(d.currentExp, 13);
    seconds(1.1f);
    levelUp->DisActivePop();
    // Closing checks again: the experience left is enough for level 2.
    ASSERT_TRUE(levelUp->IsOpen());
    EXPECT_EQ(levelUp->tmpLevel->text, "2");
    seconds(1.1f);
    levelUp->DisActivePop();
    EXPECT_FALSE(levelUp->IsOpen());
    EXPECT_EQ(d.playerLevel, 2);
    EXPECT_EQ(d.currentExp, 3);
    EXPECT_EQ(d.energy, 10);
    EXPECT_EQ(d.coin, 600);
    EXPECT_EQ(d.diamond, 20);
    EXPECT_EQ(top->tmpLevel->text, "2");
    EXPECT_FLOAT_EQ(top->fillExp->fillAmount(), 3.0f / 15.0f);
}

TEST_F(RewardsTest, AtTheTopLevelExperienceGrowsWithoutEffect) {
    const std::int32_t max = Tables::LevelUp::GetMaxLevel();
    data().playerLevel = max;
    data().currentExp = 100000;
    const std::int32_t coin = data().coin;
    top->RefreshUI();
    EXPECT_FALSE(levelUp->IsOpen());
    EXPECT_EQ(data().playerLevel, max);
    EXPECT_EQ(data().currentExp, 100000);
    EXPECT_EQ(data().coin, coin);
    EXPECT_FLOAT_EQ(top->fillExp->fillAmount(), 1);
}

TEST_F(RewardsTest, NoLevelIsGainedBehindTheBattle) {
    data().playerLevel = 0;
    data().currentExp = 5;
    ui->StartStage();
    top->RefreshUI();
    EXPECT_EQ(data().playerLevel, 0);
    EXPECT_FALSE(levelUp->IsOpen());
}

// ---- patrol ----

TEST_F(RewardsTest, ThePatrolPilesUpAtItsRatesUpToItsLongest) {
    const PatrolReward::Rates rates = PatrolReward::TableRates();
    ASSERT_FLOAT_EQ(rates.goldPerHour, 600);
    ASSERT_FLOAT_EQ(rates.scrollsPerHour, 2);
    ASSERT_DOUBLE_EQ(rates.maxSeconds, 8 * 3600);
    const DateTime start = Utc(2026, 3, 5, 12);
    data().patrolLastAccesstTime = start;
    struct Case {
        double seconds; // from the start; negative: the clock set back
        std::int32_t gold, scrolls;
    };
    const Case cases[] = {{0, 0, 0},        {5, 0, 0},         {29 * 60, 290, 0},    {30 * 60, 300, 1},
                          {8 * 3600, 4800, 16}, {30 * 3600, 4800, 16}, {-3600, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const double patrolled = PatrolReward::PatrolSeconds(data(), start.addSeconds(c.seconds), rates);
        const PatrolReward::Amounts a = PatrolReward::AmountsFor(patrolled, rates);
        EXPECT_EQ(a.gold, c.gold);
        EXPECT_EQ(a.scrolls, c.scrolls);
    }
}

TEST_F(RewardsTest, ReceivingPaysOnceAndASetBackClockNeverPays) {
    const PatrolReward::Rates rates = PatrolReward::TableRates();
    const DateTime start = Utc(2026, 3, 5, 12);
    GameManager::DATA& d = data();
    d.patrolLastAccesstTime = start;
    d.coin = 0;
    auto scrolls = [&d] {
        std::int32_t n = 0;
        for (const auto& entry : d.skillScroll) n += entry.second;
        return n;
    };
    const std::int32_t scrollsBefore = scrolls();
    // The clock set back: nothing, and the patrol's start stays where it was.
    EXPECT_FALSE(PatrolReward::Receive(d, start.addHours(-5), rates).amounts.any());
    EXPECT_EQ(d.patrolLastAccesstTime, start);
    // A whole night: the longest patrol, paid once.
    const DateTime morning = start.addHours(10);
    PatrolReward::Payout paid = PatrolReward::Receive(d, morning, rates);
    EXPECT_EQ(paid.amounts.gold, 4800);
    EXPECT_EQ(paid.scrollKinds.size(), 16u);
    EXPECT_EQ(d.coin, 4800);
    EXPECT_EQ(scrolls(), scrollsBefore + 16);
    EXPECT_EQ(d.patrolLastAccesstTime, morning);
    EXPECT_FALSE(PatrolReward::Receive(d, morning.addSeconds(1), rates).amounts.any());
    // Back to an earlier time after the receive: nothing until the clock passes the morning.
    EXPECT_FALSE(PatrolReward::Receive(d, start.addHours(9), rates).amounts.any());
    EXPECT_EQ(d.coin, 4800);
    EXPECT_EQ(d.patrolLastAccesstTime, morning);
    // With nothing piled up (a gold piece takes 6 seconds) the patrol runs on.
    EXPECT_FALSE(PatrolReward::Receive(d, morning.addSeconds(5), rates).amounts.any());
    EXPECT_EQ(d.patrolLastAccesstTime, morning);
    EXPECT_EQ(PatrolReward::Receive(d, morning.addMinutes(20), rates).amounts.gold, 200);
    EXPECT_EQ(d.coin, 5000);
}

} // namespace
