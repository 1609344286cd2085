/*
 * Plays named sound effects on mixer channels and limits how they pile up. A play fetches the
 * decoded chunk, asks the entry's VoiceLimit for room and then starts a channel, giving the room
 * back if none is free. Stopping halts the channels and clears the limits together, or silent
 * voices would still block new plays.
 */
#include "engine/audio/EffectPlayer.h"

#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"

namespace engine {

// Adding a name again replaces its effect and starts with a fresh limit.
void EffectPlayer::add(std::string name, std::shared_ptr<SoundEffect> effect, Settings settings) {
    Entry entry{std::move(effect), VoiceLimit(settings.maxVoices, settings.cooldown), settings.volume};
    _effects.insert_or_assign(std::move(name), std::move(entry));
}

bool EffectPlayer::has(std::string_view name) const {
    return _effects.find(name) != _effects.end();
}

bool EffectPlayer::play(std::string_view name, double now) {
    if (_muted) return false;
    auto it = _effects.find(name);
    if (it == _effects.end()) {
        if (_unknownLogged.insert(std::string(name)).second)
            Log::error("No sound effect \"" + std::string(name) + "\" under Sound/Sfx");
        return false;
    }
    Entry& entry = it->second;
    auto* chunk = static_cast<Mix_Chunk*>(entry.effect ? entry.effect->chunk() : nullptr);
    if (!chunk) return false;
    if (!entry.limit.admit(now, entry.effect->seconds())) {
        ++_heldBack;
        return false;
    }
    // The two volumes multiply: 0.5 and 0.5 give 32 of 128.
    Mix_VolumeChunk(chunk, int(math::clamp01(volume * entry.volume) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(-1, chunk, 0) < 0) { // every channel busy: this one is dropped
        entry.limit.undoAdmit();
        ++_heldBack;
        return false;
    }
    ++_started;
    return true;
}

void EffectPlayer::setMuted(bool muted) {
    _muted = muted;
    if (muted) stopAll();
}

void EffectPlayer::stopAll() {
    if (AudioDevice::isOpen()) Mix_HaltChannel(-1);
    for (auto& [name, entry] : _effects)
        entry.limit.clear();
}

void EffectPlayer::OnDestroy() {
    stopAll();
}

} // namespace engine
