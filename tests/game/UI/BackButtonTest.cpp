// The thumb and the back button in the booted game scene: a drag on the stick moves the hero,
// and every screen of a battle answers the back press as a player expects.
#include <string>
#include <vector>

#include "Battle/CanvasInGame.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_Victory.h"
#include "Battle/Pop_pause.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/LangIds.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/MainMenuBack.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

class BackButtonTest : public BattleFixture {
  protected:
    // Offers to draw from, for the level-up choice.
    const char* TablesDir() const override { return "tests/game/Battle/fixtures/levelup"; }
    void SetUp() override {
        BattleFixture::SetUp();
        if (HasFatalFailure()) return;
        // Past the title, in a battle: only the HUD and the stick are up.
        gm->_canvasTitle.get()->gameObject()->setActive(false);
        popup = CanvasPopup::Get();
        ASSERT_NE(popup, nullptr);
        popup->Init();
    }
    void TearDown() override {
        input() = engine::InputState{};
        engine::Joystick::setDeviceAxis({});
        BattleFixture::TearDown();
    }
    static engine::InputState& input() {
        return static_cast<engine::NullPlatform&>(engine::Platform::current()).feed();
    }
    // Escape pressed and let go, through the UI's input step.
    static void escape() {
        input().keys[int(engine::Key::Escape)] = input().keysPressed[int(engine::Key::Escape)] = true;
        frames(1);
        input().keys[int(engine::Key::Escape)] = input().keysPressed[int(engine::Key::Escape)] = false;
    }
    static bool covered() {
        engine::GameObject* visuals = GameManager::instance->canvas_Transition.get()->animObj.get();
        return visuals && visuals->activeSelf();
    }
    float heroX() const { return hero->transform()->position().x; }

    CanvasPopup* popup = nullptr;
};

// The mouse in a window and the first finger on a phone are the platform's pointer 0.
TEST_F(BackButtonTest, ADragOnTheStickMovesTheHeroAndLettingGoStopsIt) {
    engine::Joystick* stick = gm->variableJoystick.get();
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->background && stick->handle);
    EXPECT_FALSE(stick->background->gameObject()->activeInHierarchy());
    ASSERT_GT(hero->_moveSpeed, 0);

    float start = heroX();
    input().pointer = {true, true, false, {540, 500}};
    frames(1);
    input().pointer = {true, false, false, {740, 500}};
    frames(30);
    EXPECT_TRUE(stick->background->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    EXPECT_GT(heroX() - start, hero->_moveSpeed * 0.4f); // about half a second at full speed

    // Turning back works at once: the base came along past the rim.
    input().pointer = {true, false, false, {420, 500}}; // a pinned base would read -0.75
    frames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1);

    input().pointer = {false, false, true, {420, 500}};
    frames(1);
    input().pointer.released = false;
    float stopped = heroX();
    frames(30);
    EXPECT_FLOAT_EQ(heroX(), stopped);
    EXPECT_FALSE(stick->background->gameObject()->activeInHierarchy());

    // The upper third belongs to the HUD: a press there leaves the stick alone.
    input().pointer = {true, true, false, {540, 1500}};
    frames(1);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(BackButtonTest, EscapeInABattleOpensThePauseAndTheNextOneResumes) {
    Pop_pause* pause = Pop_pause::instance;
    escape();
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // A thumb under the open pause does not start the stick.
    input().pointer = {true, true, false, {540, 500}};
    frames(1);
    EXPECT_FALSE(gm->variableJoystick.get()->isHeld());
    input().pointer = {false, false, true, {540, 500}};
    frames(1);
    escape();
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Each battle popup on top, and what the back press does to it.
TEST_F(BackButtonTest, TheBattlePopupsAnswerTheBackPress) {
    Pop_LevelUp* levelUp = Pop_LevelUp::instance;
    levelUp->ActivePopup();
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_TRUE(levelUp->IsOpen()); // an offer must be taken
    EXPECT_FALSE(Pop_pause::instance->gameObject()->activeSelf());
    levelUp->gameObject()->setActive(false);

    PopBossExp* box = PopBossExp::instance;
    box->OpenBossExp();
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_TRUE(box->IsOpen()); // still rolling
    frames(60);
    ASSERT_TRUE(box->CanClose());
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    Pop_Unlock* unlock = Pop_Unlock::instance;
    unlock->OpenPopup(true);
    unlock->_isClose = false; // the card has not finished opening
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_TRUE(unlock->IsOpen());
    unlock->ActiveCloseMessageEvent();
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_FALSE(unlock->IsOpen());

    // The statistics close back onto the result, whose back is its OK.
    Pop_Victory::instance->OpenVictory("3", 1);
    Pop_Statistic::instance->OpenPopStatistic();
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_FALSE(Pop_Statistic::instance->gameObject()->activeSelf());
    EXPECT_TRUE(Pop_Victory::instance->IsOpen());
    EXPECT_FALSE(covered());
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_TRUE(covered());                   // on the way back to the menus
    EXPECT_TRUE(engine::EventSystem::back()); // the covered screen swallows more presses
    EXPECT_FALSE(Pop_pause::instance->gameObject()->activeSelf());
}

TEST_F(BackButtonTest, DefeatsBackIsItsOk) {
    Pop_Defeat::instance->OpenDefeatPop("00:14", "3", 1);
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_TRUE(covered());
}

TEST_F(BackButtonTest, TheMessageBoxAnswersWithItsNegativeButtonOrItsOnlyOne) {
    std::vector<std::string> answers;
    auto no = [&] { answers.push_back("no"); };
    auto yes = [&] { answers.push_back("yes"); };
    popup->OpenMessageBox("t", "c", "No", "Yes", no, yes);
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_FALSE(popup->IsMessageBoxOpen());
    popup->OpenMessageBox("t", "c", "", "OK", no, yes, nullptr, true);
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_FALSE(popup->IsMessageBoxOpen());
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "yes"}));
    // With no box open the press goes on to the HUD.
    EXPECT_TRUE(engine::EventSystem::back());
    EXPECT_TRUE(Pop_pause::instance->gameObject()->activeSelf());
}

// On the main menu (no battle HUD) the back button asks whether to quit.
TEST_F(BackButtonTest, TheMainMenuAsksBeforeQuitting) {
    CanvasInGame::instance->gameObject()->setActive(false);
    engine::Canvas* menu = engine::Canvas::create("Menu", 0);
    menu->gameObject()->addComponent<MainMenuBack>();

    escape();
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageBoxTitle->text, Tables::Lang::Get(LangId::QUIT_TITLE));
    EXPECT_EQ(popup->tmpMessageContent->text, Tables::Lang::Get(LangId::QUIT_TEXT));
    EXPECT_EQ(popup->tmpNegative->text, Tables::Lang::Get(21030));
    EXPECT_EQ(popup->tmpPositive->text, Tables::Lang::Get(21020));
    escape(); // back again is "no"
    EXPECT_FALSE(popup->IsMessageBoxOpen());
    EXPECT_FALSE(engine::Engine::quitRequested());

    escape();
    popup->OnClickPositive();
    EXPECT_TRUE(engine::Engine::quitRequested());
}

} // namespace
