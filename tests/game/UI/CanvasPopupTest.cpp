// The message box and the bomb flash of the popup canvas, in the booted game scene.
#include <string>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/ItemInfo.h"
#include "Battle/Item_Bomb.h"
#include "Battle/Poolable.h"
#include "Battle/Pop_pause.h"
#include "Tables/Lang.h"
#include "UI/CanvasPopup.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

// Runs on the popup canvas of the booted scene. The tests open the box through open(), with fixed
// texts, and read the result from the popup's own fields.
class CanvasPopupTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        popup = CanvasPopup::Get();
        // A fatal failure in SetUp leaves it before Init() uses the null pointer, and gtest then
        // skips the test body.
        ASSERT_NE(popup, nullptr);
        popup->Init();
    }
    bool contentShown() const { return popup->tmpMessageContent->gameObject()->activeSelf(); }
    std::vector<engine::GameObject*> shownRows() const {
        std::vector<engine::GameObject*> rows;
        // Only active children count, so a row that is merely hidden under ItemParent is not
        // reported as shown.
        for (engine::Transform* child : popup->ItemParent->children())
            if (child->gameObject()->activeSelf()) rows.push_back(child->gameObject());
        return rows;
    }
    static float x(engine::GameObject* row) {
        return row->getComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    // A null `rows` asks for the text and a non-null one for rows in its place. The list is passed
    // by address, so it must live through the call.
    void open(std::function<void()> no, std::function<void()> yes,
              const std::vector<Constant::ITEM_INFO>* rows = nullptr, bool oneButton = false) {
        popup->OpenMessageBox("Title", "Content", "No", "Yes", std::move(no), std::move(yes), rows,
                              oneButton);
    }

    CanvasPopup* popup = nullptr;
};

TEST_F(CanvasPopupTest, RewardRowsTakeThePlaceOfTheTextAndLeaveNothingBehind) {
    std::vector<Constant::ITEM_INFO> rows = {
        {"Frame_ETC", "Coin", 500}, {"Frame_ETC", "Diamond", 0}, {"Frame_ETC", "Icon_Energy", 3}};
    open(nullptr, nullptr, &rows);
    EXPECT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_FALSE(contentShown());
    std::vector<engine::GameObject*> shown = shownRows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->getComponent<ItemInfo>()->tmpCount->text, "x 500");
    // A count of 0 leaves the label empty instead of showing "x 0".
    EXPECT_EQ(shown[1]->getComponent<ItemInfo>()->tmpCount->text, "");
    // One line, centred.
    EXPECT_FLOAT_EQ(x(shown[0]), -CanvasPopup::kInfoSpacingX);
    EXPECT_FLOAT_EQ(x(shown[1]), 0);
    EXPECT_FLOAT_EQ(x(shown[2]), CanvasPopup::kInfoSpacingX);

    std::vector<Constant::ITEM_INFO> none;
    open(nullptr, nullptr, &none); // a list, even empty, hides the text
    EXPECT_FALSE(contentShown());
    EXPECT_TRUE(shownRows().empty());

    // Opened over the box that is still up, without closing it first: each opening has to clear
    // what the one before it set.
    open(nullptr, nullptr);
    EXPECT_TRUE(contentShown());
    EXPECT_EQ(popup->tmpMessageContent->text, "Content");
    EXPECT_TRUE(shownRows().empty());
    EXPECT_TRUE(popup->infoObjs.empty());
}

TEST_F(CanvasPopupTest, EachButtonRunsItsOwnActionOnceAndClosesTheBox) {
    // SetUp has already called Init() once. Were the listeners bound again, the single press below
    // would record "no" twice.
    popup->Init(); // a second start-up binds nothing twice
    std::vector<std::string> ran;
    open([&] { ran.push_back("no"); }, [&] { ran.push_back("yes"); });
    EXPECT_TRUE(popup->BtnNegative->activeSelf());
    EXPECT_EQ(popup->tmpNegative->text, "No");
    EXPECT_EQ(popup->tmpPositive->text, "Yes");
    EXPECT_EQ(popup->tmpMessageBoxTitle->text, "Title");
    // Pressed through the button and not by calling the handler, so the binding made in Init() is
    // tested too.
    popup->btnNegative->press();
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
    EXPECT_FALSE(popup->IsMessageBoxOpen());

    // A one-button box shows the positive button alone, in the middle.
    auto* positive = popup->btnPositive->getComponent<engine::RectTransform>();
    // Both positions are read while the two-button layout is in force, since the one-button box
    // moves the positive button to their midpoint.
    float twoButtonX = positive->anchoredPosition().x;
    float negativeX = popup->BtnNegative->getComponent<engine::RectTransform>()->anchoredPosition().x;
    open(
        nullptr, [&] { ran.push_back("ok"); }, nullptr, true);
    EXPECT_FALSE(popup->BtnNegative->activeSelf());
    EXPECT_FLOAT_EQ(positive->anchoredPosition().x, (twoButtonX + negativeX) / 2);
    popup->btnPositive->press();
    EXPECT_EQ(ran, (std::vector<std::string>{"no", "ok"}));
    // A two-button box after a one-button one must move the positive button back from the middle.
    open(nullptr, nullptr);
    EXPECT_FLOAT_EQ(positive->anchoredPosition().x, twoButtonX);
    popup->OnClickPositive(); // no action: only closes
    EXPECT_FALSE(popup->IsMessageBoxOpen());
}

TEST_F(CanvasPopupTest, AnActionThatOpensTheNextBoxKeepsItOpen) {
    // The action opens the second box while OnClickPositive() is still running. If the popup
    // closed the box after the action instead of before it, "Done" would vanish at once.
    open(nullptr, [&] { popup->OpenMessageBox("Done", "", "", "OK", nullptr, nullptr, nullptr, true); });
    popup->OnClickPositive();
    EXPECT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageBoxTitle->text, "Done");
}

TEST_F(CanvasPopupTest, PauseMenuLeaveAsksThroughTheMessageBox) {
    ASSERT_TRUE(Pop_pause::instance);
    Pop_pause::instance->OpenPusePop();
    Pop_pause::instance->OnClickHome();
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageBoxTitle->text, Tables::Lang::Get(21370));
    EXPECT_EQ(popup->tmpMessageContent->text, Tables::Lang::Get(21380));
    EXPECT_TRUE(popup->BtnNegative->activeSelf());
    // In this box the positive button is the answer that stays in the game, so pressing it must
    // close the question only.
    popup->btnPositive->press(); // "no": the pause stays
    EXPECT_FALSE(popup->IsMessageBoxOpen());
    EXPECT_TRUE(Pop_pause::instance->gameObject()->activeSelf());
    // Time stays frozen because the pause underneath was never resumed.
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(CanvasPopupTest, BombFlashGoesWhiteAndClearsOnUnscaledTime) {
    engine::Time::setTimeScale(0);
    ASSERT_TRUE(BattleHooks::Current()->bombEffect);
    // Started through the battle hook and not by calling BombEffect(), which also shows that the
    // hook reaches this popup.
    BattleHooks::Current()->bombEffect();
    engine::Image* flash = popup->bombImage.get();
    frames(12); // 0.2 s
    EXPECT_NEAR(flash->color.a, 1, 0.02f);
    EXPECT_EQ(flash->color.r, 1);
    // With the 12 frames before, 25 have passed, about 0.42 s: the flash has risen, faded out and
    // ended its tween.
    frames(13);
    EXPECT_EQ(flash->color, Constant::COLOR_ALPHA_ZERO);
    EXPECT_FALSE(popup->_colorTween.isActive());

    // Cancelled halfway, it clears at once and stays clear.
    popup->BombEffect();
    // Six frames are 0.1 s, half of the way to full white, so there is something left to cancel.
    frames(6);
    EXPECT_GT(flash->color.a, 0);
    popup->BombCancle();
    EXPECT_EQ(flash->color, Constant::COLOR_ALPHA_ZERO);
    // Thirty frames are longer than a whole flash, so a tween that survived the cancel would show
    // up here.
    frames(30);
    EXPECT_EQ(flash->color, Constant::COLOR_ALPHA_ZERO);
}

} // namespace
