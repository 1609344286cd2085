/*
 * Checks how music clips load and how an AudioSource plays, stops and fades them, with SDL's dummy
 * driver and with no device at all. Tests that choose a driver set SDL_AUDIODRIVER first and then
 * close AudioDevice, so that the next Play() opens it under the new setting; AudioFixture undoes
 * both afterwards. Tests that need baked music skip themselves when bgm() finds none.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Prefers .ogg to .wav and gives an empty path when neither exists, which the callers take as a
// reason to skip.
std::filesystem::path bgm() {
    std::filesystem::path dir = std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Sound";
    for (const char* ext : {".ogg", ".wav"})
        if (std::filesystem::exists(dir / (std::string("BGM") + ext)))
            return dir / (std::string("BGM") + ext);
    return {};
}

class AudioFixture : public EngineFixture {
  protected:
    void TearDown() override {
        AudioDevice::reset();
        unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
    AudioSource* source(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::create("Sound")->addComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = true;
        return s;
    }
};

TEST_F(AudioFixture, WithoutADeviceMusicIsSilentWithOneLogLine) {
    if (bgm().empty()) GTEST_SKIP() << "the music is not baked";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioDevice::close();
    LogCapture capture;
    auto clip = AudioClip::load(bgm(), nullptr);
    ASSERT_TRUE(clip);
    AudioSource* s = source(clip);
    // A looping source counts as playing even in silence, and the second Play() must not add
    // another log line.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    s->Play();
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(capture.records().size(), 1u);
    EXPECT_TRUE(capture.contains("silent"));
    s->loop = false; // a single play is over at once in silence
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioFixture, TheDummyDriverPlaysAndStopsTheLoop) {
    if (bgm().empty()) GTEST_SKIP() << "the music is not baked";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice::close();
    auto clip = AudioClip::load(bgm(), nullptr);
    AudioSource* s = source(clip);
    s->Play();
    EXPECT_TRUE(AudioDevice::isOpen());
    EXPECT_NE(clip->music(), nullptr);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

// A change of tune fades the old one out before the new one starts; in silence it is at once.
TEST_F(AudioFixture, FadingToAnotherTuneWaitsForTheFadeOut) {
    if (bgm().empty()) GTEST_SKIP() << "the music is not baked";
    auto menu = AudioClip::load(bgm(), nullptr);
    // The second tune must have the same extension as the first; if it is absent the test fails
    // instead of skipping.
    auto other = AudioClip::load(bgm().parent_path() / ("Boss" + bgm().extension().string()), nullptr);
    ASSERT_TRUE(other) << "the boss tune is not baked";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice::close();
    AudioSource* s = source(menu);
    s->Play();
    s->FadeTo(other, 0.05f, 0.1f);
    EXPECT_EQ(s->pending(), other);
    EXPECT_EQ(s->clip, menu);
    EXPECT_TRUE(s->isPlaying());
    // Real time has to pass for the fade, and frames must run for the source to act on its end.
    // 300 rounds of 10 ms allow at least 3 s, so a stuck fade fails the test rather than hanging
    // it.
    for (int i = 0; i < 300 && s->pending(); ++i) {
        SDL_Delay(10);
        frames(1);
    }
    EXPECT_EQ(s->pending(), nullptr);
    EXPECT_EQ(s->clip, other);
    EXPECT_TRUE(s->isPlaying());

    AudioDevice::disable();
    s->FadeTo(menu, 1, 1);
    EXPECT_EQ(s->clip, menu);
    EXPECT_EQ(s->pending(), nullptr);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioFixture, AMissingFileIsNoClip) {
    std::string error;
    EXPECT_FALSE(AudioClip::load("/nonexistent/BGM.ogg", &error));
    EXPECT_NE(error.find("/nonexistent/BGM.ogg"), std::string::npos);
    AudioDevice::disable();
    LogCapture capture;
    // The source loops, and a looping clip would count as playing in silence, so the false below
    // is due to the missing clip.
    AudioSource* s = source(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(capture.contains(LogSeverity::Warning, "no clip"));
}

} // namespace
