// The main menu frame in the booted game scene: tabs, top bar, badges, settings, in-stage mode.
#include <string>

#include "Battle/CanvasInGame.h"
#include "Game/GameServicesManager.h"
#include "Presentation/SoundManager.h"
#include "Progression/InventoryManager.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/Pop_Setting.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

using SELECT = UIManager::SELECT;

// Boots the game scene with the stage not started, so each test begins on the menus with the STAGE
// tab selected. The raw pointers are fetched again in every SetUp and belong to the scene, not to
// the fixture.
class MainMenuTest : public BattleFixture {
  protected:
    bool StartsInStage() const override { return false; }
    void SetUp() override {
        BattleFixture::SetUp();
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        bottom = ui->_canvasMainBottom.get();
        ASSERT_NE(bottom, nullptr);
    }
    // A null reference counts as hidden, and only the object's own active flag is read, not that
    // of its parents.
    template <class T> static bool shown(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }
    engine::RectTransform* tab(SELECT s) const { return ui->_selectContent.at(s).Btn.get(); }
    engine::RectTransform* icon(SELECT s) const { return ui->_selectContent.at(s).image.get(); }
    // Whether a tab looks highlighted: wide, coloured, with its big icon raised.
    void expectTab(SELECT s, bool big) const {
        SCOPED_TRACE(int(s));
        engine::Vec2 size = tab(s)->sizeDelta();
        EXPECT_FLOAT_EQ(size.x, big ? 300 : 190);
        EXPECT_FLOAT_EQ(size.y, 190);
        engine::Color c = tab(s)->gameObject()->getComponent<engine::Image>()->color;
        EXPECT_EQ(c, big ? Constant::COLOR_ENABLE : Constant::COLOR_DISABLE);
        EXPECT_FLOAT_EQ(icon(s)->sizeDelta().x, big ? 220 : 130);
        EXPECT_FLOAT_EQ(icon(s)->anchoredPosition().y, big ? 30 : 0);
    }
    // A tab button pressed the way a player does, through the bottom bar's handler.
    static void press(const char* handler) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on; the
        // handler name is printed to show which press was missing.
        ASSERT_TRUE(engine::Layouts::findClass("CanvasMainBottom")->handlers.count(handler)) << handler;
        engine::Layouts::findClass("CanvasMainBottom")
            ->handlers.at(handler)(*engine::Layouts::instanceOf("CanvasMainBottom"));
    }

    UIManager* ui = nullptr;
    CanvasMainBottom* bottom = nullptr;
};

TEST_F(MainMenuTest, BootLeavesTheMenusUpAndTheBattleOutOfSight) {
    EXPECT_FALSE(shown(ui->_canvasInGame));
    EXPECT_FALSE(ui->_joystickObj->activeSelf());
    EXPECT_TRUE(ui->_canvasMainBackObj->activeSelf());
    EXPECT_TRUE(shown(ui->_canvasMainTop));
    EXPECT_TRUE(shown(ui->_canvasMainBottom));
    EXPECT_EQ(ui->selected(), SELECT::STAGE);
    // Exactly one of the five tabs may look highlighted, so the other four are checked for the
    // small, grey state as well.
    for (SELECT s : {SELECT::SHOP, SELECT::INVENTORY, SELECT::STAGE, SELECT::STATUPGRADE, SELECT::SKILLUPGRADE})
        expectTab(s, s == SELECT::STAGE);
    // The HUD's clock does not run behind the menus.
    std::string clock = CanvasInGame::instance->tmpTime->text;
    // The text is compared with itself two seconds later, so the test does not depend on what the
    // clock shows at boot.
    seconds(2);
    EXPECT_EQ(CanvasInGame::instance->tmpTime->text, clock);
}

TEST_F(MainMenuTest, ATabGrowsOverAThirdOfASecondWhileThePreviousShrinks) {
    press("OnClickShop");
    EXPECT_TRUE(shown(ui->_canvasShop));
    for (auto* other : {ui->_canvasInventory.get()}) EXPECT_FALSE(other->gameObject()->activeSelf());
    EXPECT_FALSE(shown(ui->_canvasStatUpgrade));
    EXPECT_FALSE(shown(ui->_canvasSkillUpgrade));
    // Colours change at once; sizes are on their way.
    EXPECT_EQ(tab(SELECT::SHOP)->gameObject()->getComponent<engine::Image>()->color, Constant::COLOR_ENABLE);
    // Nine frames land inside the animation, so the width must lie strictly between the resting
    // 190 and the highlighted 300. The twelve frames that follow bring the total to 21, by which
    // time both tabs must have reached their final sizes.
    frames(9);
    float mid = tab(SELECT::SHOP)->sizeDelta().x;
    EXPECT_GT(mid, 190);
    EXPECT_LT(mid, 300);
    frames(12);
    expectTab(SELECT::SHOP, true);
    expectTab(SELECT::STAGE, false);
    // The row stays centred and gapless while the widths change.
    engine::UIRect first = tab(SELECT::SHOP)->canvasRect(), last = tab(SELECT::SKILLUPGRADE)->canvasRect();
    // In a row centred on a canvas 1080 wide, the left margin equals the right one, so left edge
    // plus right edge gives 1080. Here the row is 300 + 4 * 190 = 1060 wide, which leaves 10 on
    // each side: 10 + 1070 = 1080.
    EXPECT_NEAR(first.x + (last.x + last.width) , 1080, 1);
    // The span from first to last edge equals the sum of the five widths only if there are no gaps
    // or overlaps between the tabs.
    EXPECT_NEAR(last.x + last.width - first.x, 300 + 4 * 190, 1);
}

TEST_F(MainMenuTest, TheSameTabAgainRefreshesWithoutAnimating) {
    press("OnClickShop");
    // Lets the first press finish animating, so that a tween found later could only come from the
    // second press.
    frames(30);
    // Hidden by hand so that seeing the shop again proves the second press did refresh the tab,
    // although the selection did not change.
    ui->_canvasShop->gameObject()->setActive(false);
    press("OnClickShop");
    EXPECT_TRUE(shown(ui->_canvasShop));
    for (SELECT s : {SELECT::SHOP, SELECT::STAGE}) {
        EXPECT_FALSE(engine::Tweens::isTweening(tab(s)));
        EXPECT_FALSE(engine::Tweens::isTweening(icon(s)));
    }
    expectTab(SELECT::SHOP, true);
}

TEST_F(MainMenuTest, NoTabOpensWhileTheStatRouletteSpins) {
    // The flag is set directly instead of spinning the roulette. While it is true, a press must
    // change neither the selection nor the canvases, nor start a tween on the current tab.
    ui->_canvasStatUpgrade->isRulet = true;
    for (const char* handler : {"OnClickShop", "OnClickEquipment", "OnClickStatUpgrade", "OnClickSkillUpgrade"}) {
        press(handler);
        EXPECT_EQ(ui->selected(), SELECT::STAGE) << handler;
    }
    EXPECT_FALSE(shown(ui->_canvasShop));
    EXPECT_FALSE(shown(ui->_canvasInventory));
    EXPECT_FALSE(engine::Tweens::isTweening(tab(SELECT::STAGE)));
    // Clearing the flag is enough to make the same handlers work again; no refused press is
    // remembered or replayed.
    ui->_canvasStatUpgrade->isRulet = false;
    press("OnClickStatUpgrade");
    EXPECT_TRUE(shown(ui->_canvasStatUpgrade));
}

TEST_F(MainMenuTest, TopBarShowsEnergyAboveTheCapAsItIs) {
    // 35 lies above the cap of 30 and must be shown as "35/30", not cut down to "30/30".
    gm->_saveData.energy = 35;
    gm->_saveData.coin = 1234;
    gm->_saveData.diamond = 7;
    gm->_saveData.playerLevel = 3;
    // The values were written straight into the save data, so the bar has to be told to read them
    // again.
    ui->_canvasMainTop->RefreshUI();
    CanvasMainTop* top = ui->_canvasMainTop.get();
    EXPECT_EQ(top->tmpEnergy->text, "35/30");
    EXPECT_EQ(top->tmpCoin->text, "1234");
    EXPECT_EQ(top->tmpDiamond->text, "7");
    EXPECT_EQ(top->tmpLevel->text, "3");
}

TEST_F(MainMenuTest, TheEquipmentBadgeShowsNewPiecesUntilTheTabIsOpened) {
    InventoryManager* inventory = InventoryManager::instance;
    ASSERT_NE(inventory, nullptr);
    // One default-made piece is enough: the badge depends on this list holding something, not on
    // what the piece is.
    inventory->_RewardEquipList.push_back(std::make_shared<InventoryManager::EQUIPMENT>());
    gm->_saveData.coin = 0; // no stat spin to buy either
    // Badges are worked out on request, so the changed list and coins show only after this call.
    bottom->RefreshNoti();
    EXPECT_TRUE(bottom->equipmentNoti->activeSelf());
    EXPECT_FALSE(bottom->statUpgradeNoti->activeSelf());
    EXPECT_FALSE(bottom->skillUPgradeNoti->activeSelf());
    // Opening the tab empties the list of new pieces, and the badge goes out without a separate
    // RefreshNoti call from the test.
    press("OnClickEquipment");
    EXPECT_TRUE(inventory->_RewardEquipList.empty());
    EXPECT_FALSE(bottom->equipmentNoti->activeSelf());
    EXPECT_TRUE(shown(ui->_canvasInventory));
    EXPECT_EQ(ui->selected(), SELECT::INVENTORY);
}

TEST_F(MainMenuTest, InStageModeShowsTheHudAndPutsTheMenusAway) {
    // The shop is opened first so that the last expectation has a visible canvas to find
    // untouched; starting from the STAGE tab it would show nothing.
    press("OnClickShop");
    ui->StartStage();
    EXPECT_TRUE(shown(ui->_canvasInGame));
    EXPECT_TRUE(ui->_joystickObj->activeSelf());
    EXPECT_FALSE(ui->_canvasMainBackObj->activeSelf());
    EXPECT_FALSE(shown(ui->_canvasMainTop));
    EXPECT_FALSE(shown(ui->_canvasMainBottom));
    EXPECT_FALSE(shown(ui->_canvasInventory));
    EXPECT_FALSE(shown(ui->_canvasStatUpgrade));
    EXPECT_TRUE(shown(ui->_canvasShop)); // the shop and skill tabs are left as they are
}

class SettingsTest : public MainMenuTest {
  protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // instanceOf returns a more general type, so the cast relies on the layout name
        // "Pop_Setting" belonging to this class. The null check after it catches only a missing
        // instance, not a wrong type.
        pop = static_cast<Pop_Setting*>(engine::Layouts::instanceOf("Pop_Setting"));
        ASSERT_NE(pop, nullptr);
    }
    Pop_Setting* pop = nullptr;
};

TEST_F(SettingsTest, TheSignInButtonSaysWhetherThePlayerIsSignedIn) {
    GameServicesManager* services = GameServicesManager::instance;
    ASSERT_NE(services, nullptr);
    // Signed in comes first and signed out second, so the second round also proves that the
    // caption and the button change back on reopening.
    for (bool signedIn : {true, false}) {
        // Sets the outcome of the sign-in directly, before the popup opens, because the popup is
        // expected to show the state found at that moment.
        services->_result = signedIn;
        pop->OnClickOpenSettingPop();
        frames(2); // the popup's own start-up writes nothing over the caption
        EXPECT_TRUE(pop->gameObject()->activeSelf());
        EXPECT_EQ(pop->tmpConntet->text, Tables::Lang::Get(signedIn ? LangId::SIGNED_IN : LangId::SIGN_IN));
        // The button can be pressed only while the player is signed out.
        EXPECT_EQ(pop->btnConnect->interactable(), !signedIn);
        pop->OnClickCloseSettingPop();
        EXPECT_FALSE(pop->gameObject()->activeSelf());
    }
}

TEST_F(SettingsTest, TheSoundSwitchStopsAndRestartsTheMusicAtOnceAndSaves) {
    SoundManager* sound = SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    // The music has to be playing beforehand, or finding it stopped after the first press would
    // prove nothing.
    ASSERT_TRUE(sound->_audioSource && sound->_audioSource->isPlaying());
    pop->OnClickOpenSettingPop();
    // The handler is a toggle: the first press sets isMute and stops the source, the second clears
    // it and starts the source again. No frame runs between press and check, so both effects must
    // happen inside the call.
    pop->OnClickSound();
    EXPECT_TRUE(gm->_saveData.isMute);
    EXPECT_FALSE(sound->_audioSource->isPlaying());
    pop->OnClickSound();
    EXPECT_FALSE(gm->_saveData.isMute);
    EXPECT_TRUE(sound->_audioSource->isPlaying());
}

TEST_F(MainMenuTest, TheQuitQuestionEndsTheGameOnlyOnYes) {
    CanvasPopup* popup = ui->_canvasPopup.get();
    ui->AskQuit();
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageBoxTitle->text, Tables::Lang::Get(LangId::QUIT_TITLE));
    // Answering no must leave the quit flag unset; the question is then asked afresh, since the
    // first box has been answered.
    popup->OnClickNegative();
    EXPECT_FALSE(engine::Engine::quitRequested());
    ui->AskQuit();
    popup->OnClickPositive();
    // Yes only raises a request that the test can read, so the process keeps running and the
    // fixture can still tear down.
    EXPECT_TRUE(engine::Engine::quitRequested());
}

} // namespace
