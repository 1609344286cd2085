#pragma once
// Sound effects on SDL2_mixer's channels, beside the one music stream (AudioSource). Each
// effect is known by name with its own voice limit and volume; playing is cheap enough to call
// on every hit: a held-back or muted play is a lookup and a comparison. Without an audio device
// nothing sounds (the device logs its one line).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/SoundEffect.h"
#include "engine/audio/VoiceLimit.h"
#include "engine/core/Component.h"

namespace engine {

class EffectPlayer : public ComponentT<EffectPlayer> {
  public:
    // Mixer channels opened with the device, shared by every effect.
    static constexpr int kChannels = 32;

    struct Settings {
        int maxVoices = 3;
        double cooldown = 0.05; // seconds between two starts
        float volume = 0.5f;    // 0..1
    };

    float volume = 1; // all effects, 0..1

    void add(std::string name, std::shared_ptr<SoundEffect> effect, Settings settings);
    bool has(std::string_view name) const;
    // Starts the named effect at `now` (seconds, any steady clock); true when a voice started.
    // False when muted, without a device, held back by the effect's limit or for a name never
    // added (logged once).
    bool play(std::string_view name, double now);
    // Muting stops what sounds and keeps every later play silent until unmuted.
    void setMuted(bool muted);
    bool muted() const { return _muted; }
    void stopAll();

    long started() const { return _started; }
    long heldBack() const { return _heldBack; }

    void OnDestroy() override;

  private:
    struct Entry {
        std::shared_ptr<SoundEffect> effect;
        VoiceLimit limit;
        float volume = 0.5f;
    };
    std::map<std::string, Entry, std::less<>> _effects;
    std::set<std::string, std::less<>> _unknownLogged;
    bool _muted = false;
    long _started = 0, _heldBack = 0;
};

} // namespace engine
