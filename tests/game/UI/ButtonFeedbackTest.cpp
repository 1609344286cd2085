// The press animation and the click bounce of buttons, on a bare canvas.
#include <gtest/gtest.h>

#include "UI/ButtonSfxTarget.h"
#include "UI/CustomButton.h"
#include "UI/Screens.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIFixture.h"

namespace {

// Each test builds its own canvas with one button, sends pointer presses to kAt and then steps a
// counted number of frames. No battle scene is booted.
class ButtonFeedbackTest : public UIFixture {
  protected:
    // A 200x100 button at (540, 960) with its press animation, created at `scale`.
    UI::ButtonSfxTarget* pressable(float scale = 1) {
        engine::Canvas* canvas = engine::Canvas::create("Canvas", 1);
        engine::Image* face = block(canvasRoot(canvas), "Button", kAt, {200, 100});
        engine::GameObject* go = face->gameObject();
        // The scale is set before ButtonSfxTarget is added, because the component is expected to
        // go back to the scale it found at its creation.
        go->transform().setLocalScale({scale, scale, 1});
        go->addComponent<engine::Button>();
        return go->addComponent<UI::ButtonSfxTarget>();
    }
    static float scaleOf(UI::ButtonSfxTarget* b) { return b->gameObject()->transform().localScale().x; }
    static constexpr engine::Vec2 kAt{540, 960};
};

TEST_F(ButtonFeedbackTest, AHeldButtonStaysEnlargedThenSpringsBackEvenWhileTheGameIsFrozen) {
    UI::ButtonSfxTarget* b = pressable();
    engine::Time::setTimeScale(0); // a popup froze the game: the feedback runs on real time
    down(kAt);
    frames(3);
    float growing = scaleOf(b);
    EXPECT_GT(growing, 1);
    // Three frames in, the growth must be under way but not finished, so the scale lies strictly
    // between 1 and 1.1.
    EXPECT_LT(growing, 1.1f);
    frames(60);
    // Sixty frames outlast the growth. The pointer is still down, so the button stays at its peak
    // instead of springing back on its own.
    EXPECT_FLOAT_EQ(scaleOf(b), 1.1f);
    EXPECT_TRUE(b->_buttonPressed);
    up(kAt);
    frames(1);
    EXPECT_LT(scaleOf(b), 1.1f);
    frames(20);
    EXPECT_FLOAT_EQ(scaleOf(b), 1);
    EXPECT_FALSE(b->_playButtonAniCo);
    // The time scale is static and outlives this button, so it is put back. The checks above are
    // EXPECTs, which do not leave the test, so this line is reached even when one of them fails.
    engine::Time::setTimeScale(1);
}

TEST_F(ButtonFeedbackTest, ADisabledButtonReturnsToTheScaleItWasCreatedWith) {
    // Starting at 0.8 tells a return to the created scale apart from a plain reset to 1.
    UI::ButtonSfxTarget* b = pressable(0.8f);
    down(kAt);
    frames(30);
    // The peak is an absolute 1.1, not a tenth above the start, which would be 0.88.
    EXPECT_FLOAT_EQ(scaleOf(b), 1.1f);
    b->gameObject()->setActive(false);
    // No frame runs between switching off and this check, so the scale must be restored at once
    // and not by a tween.
    EXPECT_FLOAT_EQ(scaleOf(b), 0.8f);
    EXPECT_FALSE(b->tweenScaleDown.isActive());
    EXPECT_FALSE(b->tweenScaleUP.isActive());
    // The pointer was never released, yet switching the button on again must not resume the
    // growth.
    b->gameObject()->setActive(true);
    frames(30);
    EXPECT_FLOAT_EQ(scaleOf(b), 0.8f);
}

TEST_F(ButtonFeedbackTest, ANonInteractableButtonOrAnOffSwitchDoesNotAnimate) {
    UI::ButtonSfxTarget* b = pressable();
    b->button->setInteractable(false);
    down(kAt);
    frames(20);
    EXPECT_FLOAT_EQ(scaleOf(b), 1);
    up(kAt);
    // Made interactable again, so that in the second half only the PopAniOn switch can hold the
    // animation back.
    b->button->setInteractable(true);
    b->PopAniOn = false;
    down(kAt);
    frames(20);
    EXPECT_FLOAT_EQ(scaleOf(b), 1);
}

TEST_F(ButtonFeedbackTest, ACustomButtonBouncesBeforeItsOtherListeners) {
    engine::Canvas* canvas = engine::Canvas::create("Canvas", 1);
    engine::GameObject* go = block(canvasRoot(canvas), "Custom", kAt, {200, 100})->gameObject();
    auto* button = go->addComponent<CustomButton>();
    // No scale here is ever -1, so a 1 read later proves that the listener ran.
    float seenScale = -1;
    int clicks = 0;
    button->onClick.addListener([&] {
        ++clicks;
        seenScale = go->transform().localScale().x;
    });
    button->press();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(seenScale, 1); // the bounce has started, not moved yet
    // Frozen only after the press: the bounce already running must go on in real time.
    engine::Time::setTimeScale(0);
    frames(18); // 0.3 s: shrunk to nothing
    EXPECT_NEAR(go->transform().localScale().x, 0, 0.02f);
    frames(20);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    engine::Time::setTimeScale(1);
}

// A document names a button's sound; a target also listed among the node's components stays
// quiet, so a click never sounds twice.
TEST_F(ButtonFeedbackTest, ADocumentNamesAButtonsSound) {
    Screens::Register();
    const char* doc = R"({ "name": "Sounds", "order": 3, "children": [
        { "name": "Close", "at": [540, 960, 200, 100], "image": {}, "button": {}, "sfx": "close",
          "components": ["ButtonSfxTarget"] },
        { "name": "Quiet", "at": [540, 500, 200, 100], "image": {}, "button": {}, "sfx": "none" } ] })";
    engine::GameObject* root = engine::Layouts::buildText(doc, "Sounds");
    ASSERT_TRUE(root);
    auto close = root->transform().find("Close")->gameObject()->getComponents<UI::ButtonSfxTarget>();
    // One target comes from "sfx" and one from "components". The one from "sfx" is expected first
    // and is the one that sounds.
    ASSERT_EQ(close.size(), 2u);
    EXPECT_EQ(close[0]->type, UI::BUTTON_SFX_TYPE::Close);
    EXPECT_TRUE(close[0]->SoundOn);
    EXPECT_FALSE(close[1]->SoundOn);
    EXPECT_FALSE(close[1]->PopAniOn);
    auto* quiet = root->transform().find("Quiet")->gameObject()->getComponent<UI::ButtonSfxTarget>();
    ASSERT_TRUE(quiet);
    // With "none" the button still gets a target, only a silent one.
    EXPECT_FALSE(quiet->SoundOn);

    // Accepts every pair of names, so the one fault expected below comes from the "sfx" value.
    auto any = [](std::string_view, std::string_view) { return true; };
    auto faults = engine::Layouts::checkText(
        R"({ "name": "Bad", "order": 3, "children": [ { "name": "B", "button": {}, "sfx": "loud" } ] })", "Bad",
        any);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("\"sfx\""), std::string::npos) << faults[0];
}

} // namespace
