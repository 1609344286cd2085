/*
 * Checks the limits on repeated sound effects: first VoiceLimit alone, then EffectPlayer with an
 * effect file and SDL's dummy driver. The caller passes the time in seconds to admit() and play(),
 * so the tests need no waiting. EffectFixture skips its tests when the effect file is absent, and
 * resets the device and SDL_AUDIODRIVER after each one.
 */
#include "engine/audio/EffectPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::filesystem::path effectFile(const char* name) {
    std::filesystem::path dir = std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Sound" / "Sfx";
    for (const char* ext : {".ogg", ".wav"})
        if (std::filesystem::exists(dir / (std::string(name) + ext))) return dir / (std::string(name) + ext);
    return {};
}

TEST(VoiceLimit, CoolDownAndVoicesHoldBackCopies) {
    VoiceLimit limit(2, 0.05);
    const struct {
        double now;
        bool admitted;
        const char* why;
    } steps[] = {
        {0.00, true, "the first copy"},
        {0.01, false, "within the cool-down"},
        {0.05, true, "the second voice"},
        {0.10, false, "both voices still sound (each lasts 0.3 s)"},
        {0.30, true, "the first voice ended at 0.30"},
        {0.31, false, "cool-down again"},
        {0.36, true, "the second voice ended at 0.35"},
    };
    // The steps share one limit, so their order matters. Both bounds are inclusive: at 0.05 the
    // cool-down has just passed, and at 0.30 the voice begun at 0.00 has just ended.
    for (const auto& s : steps)
        EXPECT_EQ(limit.admit(s.now, 0.3), s.admitted) << s.why << " at " << s.now;
    // The copies admitted at 0.30 and 0.36 last until 0.60 and 0.66.
    EXPECT_EQ(limit.voices(0.4), 2);
    EXPECT_EQ(limit.voices(0.7), 0);
    limit.clear();
    // 0.37 is only 0.01 s after the last start at 0.36, so clear() must forget the cool-down as
    // well as the voices.
    EXPECT_TRUE(limit.admit(0.37, 0.3));
    // A copy the mixer could not start is taken back: its voice and cool-down are free again.
    limit.undoAdmit();
    EXPECT_EQ(limit.voices(0.38), 0);
    EXPECT_TRUE(limit.admit(0.38, 0.3));
}

class EffectFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Skipping here keeps the test body from running with player still null; TearDown() runs
        // all the same.
        if (effectFile("Hit").empty()) GTEST_SKIP() << "the effects are not baked";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioDevice::reset();
        player = GameObject::create("Effects")->addComponent<EffectPlayer>();
        player->add("Hit", SoundEffect::load(effectFile("Hit"), nullptr), {3, 0.05, 0.4f});
    }
    void TearDown() override {
        AudioDevice::reset();
        unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
    EffectPlayer* player = nullptr;
};

TEST_F(EffectFixture, FiveHundredHitsASecondStartOnlyWhatTheLimitAllows) {
    // Half a second of hits, one every 2 ms: the cool-down lets one in every 50 ms at most.
    for (int i = 0; i < 250; ++i)
        player->play("Hit", i * 0.002);
    EXPECT_TRUE(AudioDevice::isOpen());
    // Starts at 0, 0.05 and so on up to 0.45 make ten at most. Each call is counted either as
    // started or as held back.
    EXPECT_GE(player->started(), 1);
    EXPECT_LE(player->started(), 10);
    EXPECT_EQ(player->started() + player->heldBack(), 250);
}

TEST_F(EffectFixture, MutingSilencesEveryLaterPlayUntilUnmuted) {
    player->setMuted(true);
    // The calls are a second apart, far beyond the 0.05 s cool-down, so the refusals come from
    // muting.
    EXPECT_FALSE(player->play("Hit", 0));
    EXPECT_FALSE(player->play("Hit", 1));
    EXPECT_EQ(player->started(), 0);
    player->setMuted(false);
    EXPECT_TRUE(player->play("Hit", 2));
}

TEST_F(EffectFixture, AnUnknownNameIsLoggedOnce) {
    LogCapture capture;
    EXPECT_FALSE(player->play("Fanfare", 0));
    EXPECT_FALSE(player->play("Fanfare", 1));
    EXPECT_EQ(capture.records().size(), 1u);
    EXPECT_TRUE(capture.contains(LogSeverity::Error, "Fanfare"));
}

TEST_F(EffectFixture, WithoutADeviceEffectsAreSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SetUp() chose the dummy driver; closing the device makes the next play() try to open it
    // under the new name, which fails.
    AudioDevice::close();
    LogCapture capture;
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(player->play("Hit", i * 1.0));
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(player->started(), 0);
    EXPECT_EQ(capture.records().size(), 1u);
    EXPECT_TRUE(capture.contains("silent"));
}

} // namespace
