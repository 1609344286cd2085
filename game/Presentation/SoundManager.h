#pragma once
// The background music: one looping source playing "BGM", switched off and on by the
// player's mute setting. The first manager survives scene loads; a later one removes itself,
// so a reload does not interrupt the music. Beside it, an effect player for the short sounds
// under "Sound/Sfx" (names in Presentation/Sfx.h), muted with the music.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/EffectPlayer.h"

class SoundManager : public engine::ComponentT<SoundManager> {
  public:
    static inline SoundManager* instance = nullptr;
    // Every clip under "Sound", by name.
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> resources;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::EffectPlayer> _effects;

    // The player's mute setting (the save data's isMute); the game manager points it there.
    static inline std::function<bool()> isMute;

    void PlayBackGroundMusic();
    void PlayBGM(std::string_view name);
    // Changes the tune ("BGM" in the menus, "Battle", "Boss"): the one playing fades out and the
    // new one fades in. Muted, it only becomes the tune that unmuting starts.
    void PlayMusic(std::string_view name, float fadeOut = 0.8f, float fadeIn = 1.2f);
    // The tune of the moment: the one unmuting starts.
    std::string _music = "BGM";
    void Mute(bool isMute);
    // Plays a sound effect by name; nothing when muted, without a manager or a device.
    static void PlaySfx(std::string_view name);

    void Awake() override;
    void OnDestroy() override;

  private:
    void loadClips();
    void loadEffects();
};
