// The stat upgrade tab in the booted game scene, on the small fixture tables: nine stats of
// maxLevel 2 and 0.5 a level (id 1 is DAMAGE, id 2 HP), spin prices 100 x (total level + 1).
#include <string>
#include <vector>

#include "Progression/StatRoulette.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/StatUpgrageElement.h"
#include "UI/UIManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

using SELECT = UIManager::SELECT;
constexpr std::int32_t kMax = 2;
const engine::Color kGreyed{0.5f, 0.5f, 0.5f, 1};

class StatUpgradeTest : public BattleFixture {
  protected:
    bool StartsInStage() const override { return false; }
    void SetUp() override {
        BattleFixture::SetUp();
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        tab = ui->_canvasStatUpgrade.get();
        ASSERT_NE(tab, nullptr);
        for (const auto& tile : tab->elements)
            ASSERT_TRUE(tile) << "a tile is not bound";
        popup = CanvasPopup::Get();
        ASSERT_NE(popup, nullptr);
    }
    // Levels by id 1 to 9 and the gold, then the tab opened as the bottom bar opens it.
    void open(std::vector<std::int32_t> levels, std::int32_t coin) {
        for (std::int32_t id = 1; id <= 9; ++id)
            gm->_saveData.statLevel[id] = levels.at(std::size_t(id - 1));
        gm->_saveData.coin = coin;
        ui->OnClickStatUpgrade();
    }
    static void press(const char* handler) {
        engine::Layouts::findClass("CanvasMainBottom")
            ->handlers.at(handler)(*engine::Layouts::instanceOf("CanvasMainBottom"));
    }
    // The tile lit now, -1 for none (two lit at once would be a fault: -2).
    int lit() const {
        int found = -1;
        for (int i = 0; i < 9; ++i)
            if (tab->elements[std::size_t(i)]->selectorObj->activeSelf()) found = found == -1 ? i : -2;
        return found;
    }
    // Runs the spin to its end; the lit tile and how long it stayed, in the order seen.
    std::vector<std::pair<int, int>> spin() {
        std::vector<std::pair<int, int>> steps;
        tab->OnClickLevelUp();
        for (int frame = 0; frame < 60 * 10 && tab->isRulet; ++frame) {
            const int now = lit();
            if (steps.empty() || steps.back().first != now)
                steps.push_back({now, 1});
            else
                ++steps.back().second;
            frames(1);
        }
        frames(60);
        return steps;
    }
    bool greyed() const {
        return tab->tmpCost->color == kGreyed && tab->tmpLevelUp->color == kGreyed &&
               tab->coinUieffect->effectMode == engine::UIEffect::EffectMode::Grayscale;
    }

    UIManager* ui = nullptr;
    CanvasStatUpgrade* tab = nullptr;
    CanvasPopup* popup = nullptr;
};

TEST_F(StatUpgradeTest, ThePriceFollowsTheTotalLevelAndTheGoldDecidesTheLook) {
    struct Case {
        std::vector<std::int32_t> levels;
        std::int32_t coin;
        const char* price;
        bool buyable;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 100, "100", true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 99, "100", false},
        // The same total on other stats is the same price.
        {{2, 1, 0, 0, 0, 0, 0, 0, 0}, 400, "400", true},
        {{0, 0, 0, 0, 1, 0, 1, 0, 1}, 400, "400", true},
        {{0, 0, 0, 0, 1, 0, 1, 0, 1}, 399, "400", false},
        // One stat maxed does not stop the others.
        {{2, 2, 2, 2, 2, 2, 2, 2, 1}, 1800, "1800", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        open(c.levels, c.coin);
        EXPECT_EQ(tab->tmpCost->text, c.price);
        EXPECT_EQ(tab->CheckMaxLevel(), c.buyable);
        EXPECT_EQ(greyed(), !c.buyable);
        // Short of gold the button still answers, with the message box.
        EXPECT_TRUE(tab->btnLevelUp->interactable());
        ui->_canvasMainBottom->RefreshNoti();
        EXPECT_EQ(ui->_canvasMainBottom->statUpgradeNoti->activeSelf(), c.buyable);
    }
}

TEST_F(StatUpgradeTest, WithEveryStatMaxedNothingCanBeBoughtAndNoBadgeShows) {
    open({kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, 3}, 100000);
    EXPECT_EQ(tab->tmpCost->text, Tables::Lang::Get(LangId::ALL_MAXED));
    EXPECT_FALSE(tab->btnLevelUp->interactable());
    EXPECT_TRUE(greyed());
    ui->_canvasMainBottom->RefreshNoti();
    EXPECT_FALSE(ui->_canvasMainBottom->statUpgradeNoti->activeSelf());
    tab->OnClickLevelUp();
    EXPECT_FALSE(tab->isRulet);
    EXPECT_FALSE(popup->IsMessageBoxOpen());
    EXPECT_EQ(gm->_saveData.coin, 100000);
    EXPECT_EQ(StatRoulette::Draw(gm->_saveData), -1);
}

TEST_F(StatUpgradeTest, TooLittleGoldIsAnsweredByTheMessageBoxAndSpendsNothing) {
    open({1, 0, 0, 0, 0, 0, 0, 0, 0}, 199);
    tab->OnClickLevelUp();
    EXPECT_FALSE(tab->isRulet);
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageContent->text, Tables::Lang::Get(LangId::NOT_ENOUGH_GOLD));
    seconds(5);
    EXPECT_EQ(gm->_saveData.coin, 199);
    EXPECT_EQ(StatRoulette::TotalLevel(gm->_saveData), 1);
    EXPECT_EQ(lit(), -1);
}

// The highlight runs tile after tile from the first, a tenth of a second each, then a fifth,
// and rests on the winner for 0.8 s; the winner is the one stat left to buy, one below its
// maximum, and becomes maxed; the gold for it and the hero's damage change when it stops.
TEST_F(StatUpgradeTest, TheHighlightSlowsDownAndStopsOnTheOnlyStatLeft) {
    open({1, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax}, 2000);
    hero->EquipApply();
    const float damage = hero->_damage;
    const std::int32_t price = StatRoulette::Price(gm->_saveData);
    EXPECT_EQ(price, 1800);
    std::vector<std::pair<int, int>> steps = spin();

    std::vector<std::pair<int, int>> shown;
    for (const auto& step : steps)
        if (step.first >= 0) shown.push_back(step);
    ASSERT_GE(shown.size(), 10u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].first, int(i % 9)) << i;
    EXPECT_NEAR(shown.front().second, 6, 1);            // 0.1 s at 60 frames a second
    EXPECT_NEAR(shown[shown.size() - 2].second, 12, 1); // 0.2 s
    EXPECT_NEAR(shown.back().second, 48, 1);            // 0.8 s on the winner
    EXPECT_EQ(shown.back().first, 0);
    EXPECT_EQ(lit(), -1);

    EXPECT_EQ(*gm->_saveData.statLevel.find(1), kMax);
    EXPECT_EQ(gm->_saveData.coin, 2000 - price);
    EXPECT_FLOAT_EQ(hero->_damage, damage + 0.5f);
    EXPECT_EQ(tab->elements[0]->tmpLevel->text, Tables::Lang::Get(LangId::LV) + " 2");
    EXPECT_EQ(tab->elements[0]->transform()->localScale().x, 1);
    EXPECT_EQ(tab->tmpCost->text, Tables::Lang::Get(LangId::ALL_MAXED));
    EXPECT_EQ(ui->_canvasMainTop->tmpCoin->text, "200");
}

TEST_F(StatUpgradeTest, ASpinNeverLandsOnAMaxedStat) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        gm->_saveData.statLevel[2] = 1;
        gm->_saveData.statLevel[6] = 0;
        for (std::int32_t id : {1, 3, 4, 5, 7, 8, 9})
            gm->_saveData.statLevel[id] = kMax;
        const std::int32_t tile = StatRoulette::Draw(gm->_saveData);
        EXPECT_TRUE(tile == 1 || tile == 5) << seed;
    }
}

TEST_F(StatUpgradeTest, TheTabsAndTheButtonWaitForTheRoulette) {
    open({0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000);
    tab->OnClickLevelUp();
    ASSERT_TRUE(tab->isRulet);
    frames(30);
    for (const char* handler : {"OnClickShop", "OnClickEquipment", "OnClickStage", "OnClickSkillUpgrade"}) {
        press(handler);
        EXPECT_EQ(ui->selected(), SELECT::STATUPGRADE) << handler;
        EXPECT_TRUE(tab->gameObject()->activeSelf()) << handler;
    }
    tab->OnClickLevelUp(); // a second press pays nothing more
    while (tab->isRulet)
        frames(1);
    EXPECT_EQ(gm->_saveData.coin, 900);
    EXPECT_EQ(StatRoulette::TotalLevel(gm->_saveData), 1);
    press("OnClickShop");
    EXPECT_EQ(ui->selected(), SELECT::SHOP);
}

// A level the tables do not know stays in the record but is no part of the price.
TEST_F(StatUpgradeTest, AnUnknownStatIdIsLeftOutOfThePriceAndKept) {
    gm->_saveData.statLevel[42] = 5;
    engine::LogCapture log;
    tab->Init();
    EXPECT_TRUE(log.contains("Stat level 42 names no StatUpgrade row"));
    open({0, 0, 0, 0, 0, 0, 0, 0, 0}, 100);
    EXPECT_EQ(tab->tmpCost->text, "100");
    EXPECT_EQ(*gm->_saveData.statLevel.find(42), 5);
}

} // namespace
