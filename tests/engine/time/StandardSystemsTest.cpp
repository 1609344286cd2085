/*
 * Checks that the installed standard systems drive routines and tweens on the right clock. One
 * routine and two tweens run through frames with time scale 0, then with scale 1, and only the
 * unscaled tween may move during the first stretch.
 */
#include <gtest/gtest.h>

#include "engine/routines/Routines.h"
#include "engine/time/StandardSystems.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

namespace {

class FrozenTimeTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::installStandardSystems();
    }
    void TearDown() override {
        // The tweens hold references to locals of the finished test, so none may be updated again.
        engine::Tweens::killAll();
        EngineFixture::TearDown();
    }
};

// Writes through the pointer after the wait, so the caller's flag must outlive the routine.
engine::Routine waitOneSecond(bool* done) {
    co_await engine::WaitForSeconds(1);
    *done = true;
}

// A popup freezes the battle with time scale 0: game-time waits and tweens stand still while
// the popup's own unscaled button tweens keep playing.
TEST_F(FrozenTimeTest, GameTimeStandsStillWhileUnscaledTweensGoOn) {
    bool waited = false;
    engine::Routines::start(waitOneSecond(&waited));
    float gameValue = 0, uiValue = 0;
    engine::Tweens::to([&] { return gameValue; }, [&](float v) { gameValue = v; }, 1.0f, 0.5f)
        .setEase(engine::Ease::Linear);
    engine::Tweens::to([&] { return uiValue; }, [&](float v) { uiValue = v; }, 1.0f, 0.5f)
        .setEase(engine::Ease::Linear)
        .setUpdate(true);
    engine::Time::setTimeScale(0);
    frames(120);
    EXPECT_FALSE(waited);
    EXPECT_EQ(gameValue, 0.0f);
    EXPECT_FLOAT_EQ(uiValue, 1.0f);

    engine::Time::setTimeScale(1);
    // Game time resumes from where it stood, so the wait and the game tween now need their full
    // length.
    frames(61);
    EXPECT_TRUE(waited);
    EXPECT_FLOAT_EQ(gameValue, 1.0f);
}

} // namespace
