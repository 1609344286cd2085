/*
 * Checks background music and sound effects by driving a SoundManager on SDL's dummy audio driver,
 * so playback state can be read without a sound device. The fixture points resources at the test
 * assets, ties the mute query to a plain flag and registers a Survival scene that creates a
 * manager. Each test loads that scene first and then works through the shared instance. The flag
 * answers the manager's query while Mute() tells it of a change, so a test may set one or both.
 */
#include "Presentation/SoundManager.h"
#include "Presentation/Sfx.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SoundFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot = Resources::root();
        Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        // SDL reads this variable when its audio starts, so it has to be set before the device is
        // reset and a scene creates a manager.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioDevice::reset();
        SoundManager::isMute = [this] { return muted; };
        SceneManager::registerScene("Survival",
                                    [] { GameObject::create("SoundManager")->addComponent<SoundManager>(); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The hook captures the fixture, so it must not outlive it.
        SoundManager::isMute = nullptr;
        AudioDevice::reset();
        unsetenv("SDL_AUDIODRIVER");
        Resources::setRoot(oldRoot);
    }
    static bool playing() {
        return SoundManager::instance && SoundManager::instance->_audioSource->isPlaying();
    }
    std::filesystem::path oldRoot;
    bool muted = false;
};

TEST_F(SoundFixture, MutedAtStartPlaysNothingUntilUnmuted) {
    SceneManager::loadSceneImmediate("Survival");
    ASSERT_TRUE(SoundManager::instance);
    ASSERT_TRUE(SoundManager::instance->resources.count("BGM"));
    muted = true;
    SoundManager::instance->PlayBackGroundMusic();
    EXPECT_FALSE(playing());
    // The flag is still true here: Mute() goes by its argument, and unmuting starts the music that
    // was refused above.
    SoundManager::instance->Mute(false);
    EXPECT_TRUE(playing());
    EXPECT_TRUE(SoundManager::instance->_audioSource->loop);
    SoundManager::instance->Mute(true);
    EXPECT_FALSE(playing());
}

TEST_F(SoundFixture, ASecondManagerAfterASceneLoadRemovesItselfAndTheMusicGoesOn) {
    SceneManager::loadSceneImmediate("Survival");
    SoundManager* first = SoundManager::instance;
    first->PlayBackGroundMusic();
    ASSERT_TRUE(playing());
    // This load creates another manager beside the one that lived through it; the frame that
    // follows gives the newcomer time to go, which brings the count back to 1.
    SceneManager::loadSceneImmediate("Survival");
    frames(1);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(GameObject::findObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(playing());
    first->PlayBackGroundMusic(); // already playing: left alone
    EXPECT_TRUE(playing());
}

TEST_F(SoundFixture, AnUnknownClipIsLoggedAndPlaysNothing) {
    SceneManager::loadSceneImmediate("Survival");
    // The capture has to exist before the call, or the error would not be recorded in it.
    LogCapture capture;
    SoundManager::instance->PlayBGM("Fanfare");
    EXPECT_FALSE(playing());
    EXPECT_TRUE(capture.contains(LogSeverity::Error, "Fanfare"));
}

} // namespace

namespace {

TEST_F(SoundFixture, EveryNamedEffectIsBakedAndMutingSilencesThem) {
    SceneManager::loadSceneImmediate("Survival");
    EffectPlayer* effects = SoundManager::instance->_effects.get();
    ASSERT_TRUE(effects);
    for (const char* name : Sfx::All)
        EXPECT_TRUE(effects->has(name)) << name;
    SoundManager::PlaySfx(Sfx::Gold);
    // started() counts the effects that began: 1 after Gold, still 1 after the muted LevelUp, 2
    // once unmuted.
    EXPECT_EQ(effects->started(), 1);
    muted = true;
    SoundManager::instance->Mute(true);
    SoundManager::PlaySfx(Sfx::LevelUp);
    EXPECT_EQ(effects->started(), 1);
    muted = false;
    SoundManager::instance->Mute(false);
    SoundManager::PlaySfx(Sfx::LevelUp);
    EXPECT_EQ(effects->started(), 2);
}

// Muted, a change of tune is only remembered; unmuting starts the tune of the moment.
TEST_F(SoundFixture, UnmutingStartsTheTuneOfTheMoment) {
    SceneManager::loadSceneImmediate("Survival");
    SoundManager* sound = SoundManager::instance;
    muted = true;
    sound->Mute(true);
    sound->PlayMusic("Battle");
    EXPECT_FALSE(playing());
    muted = false;
    sound->Mute(false);
    ASSERT_TRUE(playing());
    EXPECT_EQ(sound->_audioSource->clip, sound->resources.at("Battle"));
    // Back in the menus, the menu tune takes over.
    sound->PlayBackGroundMusic();
    // The change of tune may still be under way, with the new clip in pending(), or done, with it
    // in clip; the check accepts both.
    const auto& next =
        sound->_audioSource->pending() ? sound->_audioSource->pending() : sound->_audioSource->clip;
    EXPECT_EQ(next, sound->resources.at("BGM"));
}

} // namespace
