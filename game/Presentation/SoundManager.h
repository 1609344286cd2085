#pragma once
// The background music: one looping source playing "BGM", switched off and on by the
// player's mute setting. The first manager survives scene loads; a later one removes itself,
// so a reload does not interrupt the music.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"

class SoundManager : public engine::ComponentT<SoundManager> {
  public:
    static inline SoundManager* instance = nullptr;
    // Every clip under "Sound", by name.
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> resources;
    engine::Ref<engine::AudioSource> _audioSource;

    // The player's mute setting (the save data's isMute); the game manager points it there.
    static inline std::function<bool()> isMute;

    void PlayBackGroundMusic();
    void PlayBGM(std::string_view name);
    void Mute(bool isMute);

    void Awake() override;
    void OnDestroy() override;

  private:
    void loadClips();
};
