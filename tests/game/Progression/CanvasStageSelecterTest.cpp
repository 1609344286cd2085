// The stage tab on the game's own tables (twelve stages and then the endless horde, an entry
// price of 5 energy, quest 2 counts stage entries), in the booted game scene.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/CanvasInGame.h"
#include "Battle/HordeWaves.h"
#include "Battle/StageResults.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_Victory.h"
#include "Battle/Pop_pause.h"
#include "Progression/CanvasStageSelecter.h"
#include "Progression/InventoryManager.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/LevelUp.h"
#include "Tables/Quest.h"
#include "Tables/Stage.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/UIManager.h"
#include "Utils/TimeTools.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

// Pages count from 1, so kStages + 1 = 14 is the under-construction page after the horde.
constexpr std::int32_t kStages = 13; // the last is the endless horde
constexpr std::int32_t kPrice = 5;
// Compared for exact equality in greyed(), so it has to match the tab's own grey to the last
// digit.
const engine::Color kGreyed{0.5f, 0.5f, 0.5f, 1};

// Boots the game scene in the menus instead of in a stage, so that starting a stage is left to the
// tests. They write to the save record, call the tab's click handlers directly and read the result
// from its widgets.
class StageTabTest : public BattleFixture {
  protected:
    const char* TablesDir() const override { return "assets/Tables"; }
    bool StartsInStage() const override { return false; }
    // A failed ASSERT in SetUp keeps googletest from running the test body, so the tests can use
    // these pointers without checking them again.
    void SetUp() override {
        BattleFixture::SetUp();
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        tab = ui->_canvasStageSelecter.get();
        ASSERT_NE(tab, nullptr);
        popup = CanvasPopup::Get();
        ASSERT_NE(popup, nullptr);
    }
    // The clock and the quest hook are static and would carry over into the next test if they were
    // left set.
    void TearDown() override {
        GameManager::SetClock(nullptr);
        CanvasStageSelecter::questNotice = nullptr;
        BattleFixture::TearDown();
    }
    // Plays the transition through: it covers the screen, then uncovers it on the stage.
    void throughTransition() {
        engine::GameObject* cover = gm->canvas_Transition->animObj.get();
        // Two frames run whatever the cover's state, and after that the loop goes on until the
        // cover is hidden. The limit of 600 frames lets a transition that never ends fail the
        // checks that follow instead of hanging the run.
        for (int frame = 0; frame < 600 && (frame < 2 || cover->activeSelf()); ++frame) frames(1);
    }
    // Opens the tab on a record with that many stages cleared.
    void openWith(std::int32_t cleared, std::int32_t energy = 30) {
        // The record has to be written before Init(), which picks the page from it: 3 cleared
        // opens page 4.
        gm->_saveData.clearStageIndex = cleared;
        gm->_saveData.energy = energy;
        tab->Init();
    }
    // Walks page by page through the arrow handlers, as a player would. The loops stop only when
    // the index arrives, so n must be an existing page, 1 to kStages + 1.
    void showStage(std::int32_t n) {
        while (tab->_currentStageIndex < n)
            tab->OnClickRight();
        while (tab->_currentStageIndex > n)
            tab->OnClickLeft();
    }
    bool startable() const { return tab->btnStart->interactable(); }
    // All three parts have to be grey, the start label, the price and the energy icon, so a
    // half-greyed button counts as not greyed.
    bool greyed() const {
        return tab->tmpStart->color == kGreyed && tab->tmpEnergyCostCount->color == kGreyed &&
               tab->energyIconEffect->effectMode == engine::UIEffect::EffectMode::Grayscale;
    }
    // The progress is looked up by the key of the tab's quest type. A quest without a record yet
    // counts as 0, so the first entry reads as a step from 0 to 1.
    std::int32_t entries() const {
        std::int32_t key = Tables::Quest::GetQuestKeyWithQuestType(CanvasStageSelecter::kQuestType);
        const GameManager::QUEST_DATA* quest = gm->_saveData.questData.find(key);
        return quest ? quest->currentValue : 0;
    }
    bool hudShown() const { return ui->_canvasInGame->gameObject()->activeSelf(); }
    bool tabShown() const { return tab->gameObject()->activeSelf(); }

    UIManager* ui = nullptr;
    CanvasStageSelecter* tab = nullptr;
    CanvasPopup* popup = nullptr;
    engine::LogCapture quiet; // saves without a store, sprites without atlases
};

TEST_F(StageTabTest, OpensOnTheNextStageToClearWithTheArrowsAtTheEnds) {
    struct Case {
        std::int32_t cleared, shown;
        bool left, right;
    } cases[] = {
        {0, 1, false, true},
        {-3, 1, false, true},
        {5, 6, true, true},
        {kStages - 1, kStages, true, true},
        {kStages, kStages + 1, true, false},
        {kStages + 4, kStages + 1, true, false}, // a record from a longer table
    };
    // The page is cleared + 1, held between 1 and 14: -3 gives 1, 5 gives 6, and 17 gives 14. At
    // 13 the right arrow still works because page 14 follows. One tab serves all the cases, so
    // Init() also has to undo the arrow states of the case before.
    for (const Case& c : cases) {
        openWith(c.cleared);
        EXPECT_EQ(tab->_currentStageIndex, c.shown) << c.cleared;
        EXPECT_EQ(tab->btnLeft->interactable(), c.left) << c.cleared;
        EXPECT_EQ(tab->btnRight->interactable(), c.right) << c.cleared;
    }
    EXPECT_EQ(tab->tmpEnergyCostCount->text, "x 5");
}

TEST_F(StageTabTest, AfterTheLastStageTheUnderConstructionPageCannotStart) {
    // All 13 cleared opens page 14, which has no stage behind it and therefore no chapter or
    // difficulty to show.
    openWith(kStages);
    EXPECT_FALSE(startable());
    EXPECT_TRUE(greyed());
    EXPECT_EQ(tab->tmpTitle->text, Tables::Lang::Get(21660));
    EXPECT_EQ(tab->tmpContent->text, Tables::Lang::Get(21670));
    EXPECT_FALSE(tab->tmpChapter->gameObject()->activeSelf());
    EXPECT_FALSE(tab->tmpDifficultly->gameObject()->activeSelf());
    // Back one page: the last stage, open again, with its chapter.
    tab->OnClickLeft();
    EXPECT_TRUE(startable());
    EXPECT_FALSE(greyed());
    EXPECT_TRUE(tab->tmpChapter->gameObject()->activeSelf());
    EXPECT_EQ(tab->tmpTitle->text, Tables::Lang::Get(Tables::Stage::GetStageNameId(kStages)));
}

TEST_F(StageTabTest, StagesUpToTheNextToClearStartAndLaterOnesAreGreyedAndLocked) {
    // With 3 cleared, pages 1 to 4 can start, while 5 and 6 are locked but can still be looked at:
    // their title and description are checked like the others.
    openWith(3);
    EXPECT_EQ(tab->_currentStageIndex, 4);
    for (std::int32_t n = 1; n <= 6; ++n) {
        showStage(n);
        const bool open = n <= 4;
        EXPECT_EQ(startable(), open) << n;
        EXPECT_EQ(greyed(), !open) << n;
        if (open) {
            EXPECT_EQ(tab->tmpStart->color, (engine::Color{1, 1, 1, 1})) << n;
        }
        EXPECT_EQ(tab->tmpTitle->text, Tables::Lang::Get(Tables::Stage::GetStageNameId(n))) << n;
        EXPECT_EQ(tab->tmpContent->text, Tables::Lang::Get(Tables::Stage::GetStageContentId(n))) << n;
    }
}

TEST_F(StageTabTest, ChapterLineAndDifficultyColour) {
    // 11 cleared opens on page 12, so every page visited below can be started. The walk goes left
    // to 1, then right to 5 and 12, which also shows that the labels are renewed in both
    // directions.
    openWith(11);
    struct Case {
        std::int32_t stage, chapter, difficulty;
        engine::Color color;
    } cases[] = {
        {1, 1, LangId::DIFFICULTY_EASY, Constant::COLOR_EASY},
        {5, 2, LangId::DIFFICULTY_NORMAL, Constant::COLOR_NORMAL},
        {12, 4, LangId::DIFFICULTY_HARD, Constant::COLOR_HARD},
    };
    for (const Case& c : cases) {
        showStage(c.stage);
        EXPECT_EQ(tab->tmpChapter->text, engine::formatText("{0} #{1}", Tables::Lang::Get(21840), c.chapter));
        EXPECT_EQ(tab->tmpDifficultly->text, Tables::Lang::Get(c.difficulty)) << c.stage;
        EXPECT_EQ(tab->tmpDifficultly->color, c.color) << c.stage;
    }
}

TEST_F(StageTabTest, BestSurvivalTimeShowsOnlyForAStageSurvivedAndNotCleared) {
    struct Case {
        bool recorded;
        float seconds;
        const char* shown; // null: hidden
    } cases[] = {{false, 0, nullptr}, {true, 0, nullptr}, {true, 75.9f, "01:15"}, {true, 0.4f, "00:00"}};
    // A record of 0 hides the time just as a missing one does, since 0 is what a victory leaves
    // behind. Fractions are dropped, so 75.9 reads 01:15, yet 0.4 is above 0 and still shows, as
    // 00:00.
    for (const Case& c : cases) {
        // The records are emptied so that the time of the case before cannot show up in this one.
        // The new one goes under stage 2, the page that 1 cleared opens.
        gm->_saveData.stageSurvivalTime = {};
        if (c.recorded) gm->_saveData.stageSurvivalTime.insert_or_assign(2, c.seconds);
        openWith(1);
        EXPECT_EQ(tab->longestSurvivalTextObj->activeSelf(), c.shown != nullptr) << c.seconds;
        EXPECT_EQ(tab->tmpSurvivalTime->gameObject()->activeSelf(), c.shown != nullptr) << c.seconds;
        if (c.shown) {
            EXPECT_EQ(tab->tmpSurvivalTime->text, c.shown);
        }
    }
}

// The horde opens once the last stage before it is cleared; its page shows the horde's own
// record, never a stage's.
TEST_F(StageTabTest, TheEndlessHordeOpensAfterTheLastStageAndShowsItsBestTime) {
    ASSERT_EQ(HordeWaves::StageIndex(), kStages);
    gm->_saveData.hordeBestTime = 125.5f;
    // With 11 cleared, stage 12 is next and the horde on page 13 is still locked. Its best time
    // shows all the same: 125.5 seconds is 2 minutes and 5 seconds, with the half dropped.
    openWith(kStages - 2);
    showStage(kStages);
    EXPECT_FALSE(startable());
    EXPECT_TRUE(greyed());
    EXPECT_EQ(tab->tmpSurvivalTime->text, "02:05");

    // The twelfth stage cleared is what opens the horde, and the tab now lands on its page by
    // itself.
    openWith(kStages - 1);
    EXPECT_EQ(tab->_currentStageIndex, kStages);
    EXPECT_TRUE(startable());
    EXPECT_EQ(tab->tmpTitle->text, Tables::Lang::Get(Tables::Stage::GetStageNameId(kStages)));
    EXPECT_TRUE(tab->longestSurvivalTextObj->activeSelf());
    EXPECT_EQ(tab->tmpSurvivalTime->text, "02:05");
    // The stage before it shows its own record: none.
    tab->OnClickLeft();
    EXPECT_FALSE(tab->longestSurvivalTextObj->activeSelf());
}

// The horde is never cleared: a longer run raises its record, a shorter one leaves it.
TEST_F(StageTabTest, TheHordeKeepsItsLongestRun) {
    GameManager::DATA data;
    // One record goes through all four runs: 40 is kept, 12.5 leaves it, 95.25 raises it and 0
    // leaves it again. The order matters, because each expected value rests on the runs before.
    for (auto [seconds, kept] : {std::pair{40.0f, 40.0f}, {12.5f, 40.0f}, {95.25f, 95.25f}, {0.0f, 95.25f}}) {
        StageResults::RecordSurvival(data, kStages, seconds);
        EXPECT_EQ(data.hordeBestTime, kept) << seconds;
    }
    // The horde's time goes into its own field, so the map of stage times must stay without an
    // entry for page 13.
    EXPECT_EQ(data.stageSurvivalTime.find(kStages), nullptr);
}

TEST_F(StageTabTest, RefusedStartsSayWhyStartNothingAndStillCountAnEntry) {
    struct Case {
        std::int32_t energy, bagPieces, shownStage;
        std::int32_t text; // 0: nothing opens
    } cases[] = {
        {kPrice - 1, 0, 1, LangId::NOT_ENOUGH_ENERGY},
        {30, 40, 1, LangId::BAG_ALMOST_FULL},
        {30, 0, kStages + 1, 0}, // the under-construction page
    };
    for (const Case& c : cases) {
        // A box left open by the case before would make the IsMessageBoxOpen() check below say
        // nothing about this case.
        if (popup->IsMessageBoxOpen()) popup->OnClickPositive();
        openWith(c.shownStage == 1 ? 0 : kStages, c.energy);
        // One shared piece fills all the slots, since the number of entries is what counts here.
        // 40 is refused, while the 39 used in the next test still lets a stage start.
        InventoryManager::instance->GetInventory().assign(std::size_t(c.bagPieces),
                                                          std::make_shared<InventoryManager::EQUIPMENT>());
        // Leftover rewards are planted in all three places, because pressing start has to clear
        // them even when the start is then refused.
        gm->_RewardScrollList = {ATTACK_TYPE::FIRE};
        gm->_rewardGold = 30; // picked up in a stage that was left
        InventoryManager::instance->_RewardEquipList = {std::make_shared<InventoryManager::EQUIPMENT>()};
        const std::int32_t before = entries();
        tab->OnClickStageStart();
        // These frames give a start that should have been refused time to show itself in the
        // energy, the spawner or the HUD.
        frames(10);
        EXPECT_EQ(entries(), before + 1);
        EXPECT_TRUE(gm->_RewardScrollList.empty());
        EXPECT_EQ(gm->_rewardGold, 0);
        EXPECT_TRUE(InventoryManager::instance->_RewardEquipList.empty());
        EXPECT_EQ(popup->IsMessageBoxOpen(), c.text != 0);
        if (c.text) {
            EXPECT_EQ(popup->tmpMessageContent->text, Tables::Lang::Get(c.text));
            EXPECT_EQ(popup->tmpMessageBoxTitle->text, Tables::Lang::Get(21650));
            EXPECT_EQ(popup->tmpPositive->text, Tables::Lang::Get(21000));
            EXPECT_FALSE(popup->BtnNegative->activeSelf());
        }
        EXPECT_EQ(gm->_saveData.energy, c.energy);
        EXPECT_EQ(spawner->_selectStageIndex, 0);
        EXPECT_TRUE(tabShown());
        EXPECT_FALSE(hudShown());
    }
}

TEST_F(StageTabTest, StartSpendsThePriceOnceAndStartsTheShownStageAfterTheTransition) {
    // A fixed time lets lastAccessTime be compared exactly after the start.
    const engine::DateTime now(2026, 3, 1, 9, 30, 0, engine::DateTimeKind::Utc);
    GameManager::SetClock([now] { return now; });
    // The energy is exactly the price, so 5 - 5 = 0 has to be enough. The tab opens on page 4 and
    // is then moved to 2, which tells the shown stage apart from the next one to clear.
    openWith(3, kPrice);
    InventoryManager::instance->GetInventory().assign(39, std::make_shared<InventoryManager::EQUIPMENT>());
    showStage(2);
    const std::int32_t exp = gm->_saveData.currentExp;
    tab->OnClickStageStart();
    // Nothing is spent or started before the screen is covered.
    EXPECT_EQ(gm->_saveData.energy, kPrice);
    EXPECT_EQ(spawner->_selectStageIndex, 0);
    EXPECT_TRUE(gm->canvas_Transition->animObj->activeSelf());
    throughTransition();
    EXPECT_EQ(gm->_saveData.energy, 0);
    // The energy spent comes back as account experience, point for point: 5 here.
    EXPECT_EQ(gm->_saveData.currentExp, exp + kPrice);
    EXPECT_EQ(gm->_saveData.lastAccessTime, now);
    EXPECT_EQ(spawner->_selectStageIndex, 2);
    // selectedStage is a callable, so it is checked for being set before it is called.
    ASSERT_TRUE(InventoryManager::instance->selectedStage);
    EXPECT_EQ(InventoryManager::instance->selectedStage(), 2);
    EXPECT_FALSE(gm->_CorEnergyRezen);
    EXPECT_TRUE(hudShown());
    EXPECT_FALSE(tabShown());
    EXPECT_FALSE(gm->canvas_Transition->animObj->activeSelf());
    EXPECT_FALSE(popup->IsMessageBoxOpen());
}

TEST_F(StageTabTest, TheQuestBadgeFollowsTheQuestPopupsAnswer) {
    // A new player's login reward is waiting.
    openWith(0);
    EXPECT_TRUE(tab->notice->activeSelf());
    CanvasStageSelecter::questNotice = [] { return false; };
    // The badge is worked out again in RefreshUI(), so each change of the hook needs a call to it
    // before the check.
    tab->RefreshUI();
    EXPECT_FALSE(tab->notice->activeSelf());
    CanvasStageSelecter::questNotice = [] { return true; };
    tab->RefreshUI();
    EXPECT_TRUE(tab->notice->activeSelf());
    // With no hook to ask, the badge is hidden, the same as for an answer of false.
    CanvasStageSelecter::questNotice = nullptr;
    tab->RefreshUI();
    EXPECT_FALSE(tab->notice->activeSelf());
}

// From the menus into a stage and back, on a real store: the reloaded menus open on the stage
// tab with the result paid once and recorded.
class StageRoundTripTest : public StageTabTest {
  protected:
    void SetUp() override {
        StageTabTest::SetUp();
        // The directory carries the test's name so that tests do not share a store, and it is
        // emptied first in case an earlier run was cut short.
        dir = std::filesystem::temp_directory_path() /
              ("arcanepaws-stagetab-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(gm->OpenStorage(dir));
    }
    void TearDown() override {
        StageTabTest::TearDown();
        // The files go last, after the base teardown has finished with the game that opened them.
        std::filesystem::remove_all(dir);
    }
    // The menus of the reloaded scene, once its load has run.
    void backToMenus() {
        // The Ref turns false once the old UIManager is destroyed, which the raw pointer could not
        // tell. The wait needs both that and a loaded record; ui and tab are then fetched again,
        // because the old ones went with their scene.
        engine::Ref<UIManager> before(ui);
        for (int frame = 0; frame < 240 && (before || !gm->IsLoaded()); ++frame)
            frames(1);
        ASSERT_NE(UIManager::instance, nullptr);
        ui = UIManager::instance;
        tab = ui->_canvasStageSelecter.get();
        frames(5);
    }
    std::filesystem::path dir;
};

TEST_F(StageRoundTripTest, VictoryComesBackToTheNextStageWithTheGoldPaidOnce) {
    openWith(0);
    const std::int32_t coins = gm->_saveData.coin;
    tab->OnClickStageStart();
    throughTransition();
    ASSERT_EQ(spawner->_selectStageIndex, 1);
    // The gold is set after the start because pressing start resets it to 0.
    gm->_rewardGold = 40;
    Pop_Victory::instance->OpenVictory("7", 1);
    const std::int32_t paid = gm->_saveData.coin - coins;
    // 300 comes from the stage itself and 40 is the gold picked up in it.
    EXPECT_EQ(paid, 300 + 40);
    Pop_Victory::instance->OnClickOk();
    Pop_Victory::instance->OnClickOk(); // a second tap under the covering transition
    backToMenus();

    // The price spent is account experience: level 1, paid on the menus.
    const Tables::LevelUpRow* level1 = Tables::LevelUp::Get(1);
    ASSERT_NE(level1, nullptr);
    ASSERT_LE(level1->exp, kPrice);
    EXPECT_EQ(gm->_saveData.playerLevel, 1);
    // The second tap must not pay again, so the coins rise once by the 340 and once by the level
    // reward. The energy is 30 - 5 plus that reward's energy.
    EXPECT_EQ(gm->_saveData.coin, coins + paid + level1->rewardGold);
    EXPECT_EQ(gm->_saveData.energy, 30 - kPrice + level1->rewardEnergy);
    EXPECT_EQ(gm->_saveData.clearStageIndex, 1);
    // A cleared stage keeps an entry of 0, the value for which the tab hides the survival time.
    EXPECT_EQ(*gm->_saveData.stageSurvivalTime.find(1), 0);
    EXPECT_EQ(tab->_currentStageIndex, 2);
    EXPECT_TRUE(tab->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ui->_canvasInGame->gameObject()->activeSelf());
    EXPECT_FALSE(gm->_canvasTitle->isActive());
    EXPECT_EQ(ui->_canvasMainTop->tmpCoin->text, std::to_string(coins + paid + level1->rewardGold));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(StageRoundTripTest, LeavingAStageForfeitsItsGoldAndTheNextStagePaysOnlyItsOwn) {
    openWith(0);
    const std::int32_t coins = gm->_saveData.coin;
    tab->OnClickStageStart();
    throughTransition();
    gm->_rewardGold = 30;
    Pop_pause::instance->Leave();
    backToMenus();
    // Only the account level the price reached pays (level 1; level 2 needs more).
    const std::int32_t levelGold = Tables::LevelUp::Get(1)->rewardGold;
    // The 30 gold picked up is lost on leaving, but the price was already spent as experience, so
    // the level reward is still paid.
    EXPECT_EQ(gm->_saveData.coin, coins + levelGold);
    EXPECT_TRUE(tab->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ui->_canvasInGame->gameObject()->activeSelf());

    tab->OnClickStageStart();
    throughTransition();
    Pop_Victory::instance->OpenVictory("0", 1);
    // Just 300 is added for the second run: the 30 left behind in the first one must not turn up
    // here.
    EXPECT_EQ(gm->_saveData.coin, coins + levelGold + 300);
}

TEST_F(StageRoundTripTest, DefeatRecordsOnlyTheTimeSpentInTheStage) {
    openWith(0);
    seconds(3); // in the menus: not time survived
    tab->OnClickStageStart();
    throughTransition();
    hero->_hp = 1e9f; // the stage runs on until the test ends it
    seconds(2);
    CanvasInGame* hud = ui->_canvasInGame.get();
    // The time is copied now because the HUD is replaced when the menus reload. Two seconds of
    // play plus the end of the transition stay under 2.9, while the three seconds in the menus
    // would push it past that.
    const float survived = hud->_time;
    EXPECT_GT(survived, 1.5f);
    EXPECT_LT(survived, 2.9f);
    Pop_Defeat::instance->OpenDefeatPop(hud->tmpTime->text, hud->tmpKill->text, 1);
    Pop_Defeat::instance->OnClickOk();
    backToMenus();

    // The store keeps the time unrounded, so it compares equal to the HUD's own value; only the
    // text on the tab is cut to whole seconds.
    EXPECT_EQ(*gm->_saveData.stageSurvivalTime.find(1), survived);
    EXPECT_EQ(tab->_currentStageIndex, 1);
    EXPECT_TRUE(tab->longestSurvivalTextObj->activeSelf());
    EXPECT_EQ(tab->tmpSurvivalTime->text, TimeTools::MakeTimeText(std::int64_t(survived), 0));
}

// The horde ends as any stage does when the hero falls: the defeat popup, the time recorded
// in the store, and the reloaded menus show it on the horde's page.
TEST_F(StageRoundTripTest, TheHordeEndsInADefeatThatRecordsItsTime) {
    openWith(kStages - 1);
    ASSERT_EQ(tab->_currentStageIndex, kStages);
    tab->OnClickStageStart();
    throughTransition();
    ASSERT_EQ(spawner->_selectStageIndex, kStages);
    // The shield keeps the hero alive while monsters gather, and it has to come off before the
    // blow, which is large enough to end the run at once.
    hero->_isShield = true;
    seconds(3);
    EXPECT_GT(PoolManager::instance->LiveMonsterCount(), 0);
    hero->_isShield = false;
    hero->TakeDamage(1e9f);
    // Nobody opens the popup by hand here: this wait gives the hero's fall time to bring it up.
    seconds(1.5f);
    ASSERT_TRUE(Pop_Defeat::instance->IsOpen());
    const float survived = ui->_canvasInGame->_time; // the clock stops as the popup opens
    EXPECT_GT(survived, 3);
    Pop_Defeat::instance->OnClickOk();
    backToMenus();

    EXPECT_EQ(gm->_saveData.hordeBestTime, survived);
    EXPECT_EQ(gm->_saveData.stageSurvivalTime.find(kStages), nullptr);
    // The count stays at 12 since a horde run clears nothing, and so the tab opens on page 13
    // again.
    EXPECT_EQ(gm->_saveData.clearStageIndex, kStages - 1);
    EXPECT_EQ(tab->_currentStageIndex, kStages);
    EXPECT_EQ(tab->tmpSurvivalTime->text, TimeTools::MakeTimeText(std::int64_t(gm->_saveData.hordeBestTime), 0));
}

} // namespace
