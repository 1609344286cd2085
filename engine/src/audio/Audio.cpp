/*
 * Plays one music stream at a time through SDL_mixer and opens the audio device only when a sound
 * is first needed. A source asks its clip for the stream, the clip opens the device and decodes
 * once, and the source then becomes the current owner in the shared DeviceState. Sources compare
 * themselves with that owner before they halt or judge the music. Without a device a source keeps
 * just its playing flag. A fade to another clip finishes only if Update keeps being called.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/EffectPlayer.h"
#include "engine/audio/SoundEffect.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct DeviceState {
    std::vector<AudioClip*> decoded; // clips holding a stream of this device
    bool tried = false;
    bool open = false;
    bool disabled = false;
    const AudioSource* current = nullptr; // the source the music stream belongs to
};
DeviceState& device() {
    static DeviceState s;
    return s;
}

} // namespace

bool AudioDevice::open() {
    DeviceState& d = device();
    if (d.open) return true;
    // A failed attempt is remembered, so later plays neither retry nor log again until close()
    // clears the flag.
    if (d.tried || d.disabled) return false;
    d.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("No audio device, music and sounds stay silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::info(std::string("No audio device, music and sounds stay silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(EffectPlayer::kChannels);
    d.open = true;
    return true;
}

bool AudioDevice::isOpen() {
    return device().open;
}

void AudioDevice::disable() {
    close();
    device().disabled = true;
}

void AudioDevice::reset() {
    close();
    device().disabled = false;
}

// Order matters: playback halts first, then chunks and streams are freed while the mixer is still
// open, and the mixer closes last. The flags are cleared even when nothing was open, which allows
// a new attempt after a failed one.
void AudioDevice::close() {
    DeviceState& d = device();
    if (d.open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        SoundEffect::releaseAll();
        // Streams belong to the device: free them now, a later play decodes again.
        for (AudioClip* clip : d.decoded)
            clip->releaseMusic();
        d.decoded.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.open = false;
    d.tried = false;
    d.current = nullptr;
}

// Checks only that the file exists; decoding waits for music(), so a broken file is noticed at its
// first play.
std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = "no audio file " + file.string();
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_file = file;
    clip->_name = file.stem().string();
    return clip;
}

// Leaving the list keeps a later close() from touching a destroyed clip.
AudioClip::~AudioClip() {
    auto& list = device().decoded;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    releaseMusic();
}

void AudioClip::releaseMusic() {
    if (_music) Mix_FreeMusic(static_cast<Mix_Music*>(_music));
    _music = nullptr;
    _failed = false;
}

// A decoding failure is remembered and logged once. A device that will not open is not held
// against the clip, so it can still decode after a reset.
void* AudioClip::music() {
    if (_music || _failed || !AudioDevice::open()) return _music;
    _music = Mix_LoadMUS(_file.string().c_str());
    if (_music) device().decoded.push_back(this);
    if (!_music) {
        _failed = true;
        Log::error("Cannot decode " + _file.string() + ": " + Mix_GetError());
    }
    return _music;
}

void AudioSource::Play() {
    _pending.reset();
    start(0);
}

void AudioSource::start(float fadeIn) {
    if (!clip) {
        Log::warning("AudioSource has no clip to play", gameObject() ? gameObject()->name() : "");
        return;
    }
    _playing = true;
    DeviceState& d = device();
    if (auto* m = static_cast<Mix_Music*>(clip->music())) {
        // The volume is clamped to 0..1 and scaled to the mixer's 128 steps, so 0.5 gives 64.
        Mix_VolumeMusic(int(math::clamp01(volume) * MIX_MAX_VOLUME));
        const int loops = loop ? -1 : 1;
        const int result =
            fadeIn > 0 ? Mix_FadeInMusic(m, loops, int(fadeIn * 1000)) : Mix_PlayMusic(m, loops);
        if (result != 0) Log::error(std::string("Cannot play music: ") + Mix_GetError());
        d.current = this;
    } else if (!loop) {
        _playing = false; // a single play in silence is over at once
    }
}

// Music of this source that is sounding is faded out first and the new clip waits in _pending;
// otherwise the clip starts at once. A further call during the fade-out replaces the waiting clip
// without restarting the fade.
void AudioSource::FadeTo(std::shared_ptr<AudioClip> next, float fadeOut, float fadeIn) {
    if (!next) return;
    DeviceState& d = device();
    const bool sounding = _playing && d.open && d.current == this && Mix_PlayingMusic() != 0;
    if (!sounding || fadeOut <= 0) {
        _pending.reset();
        clip = std::move(next);
        start(fadeIn);
        return;
    }
    _pending = std::move(next);
    _fadeIn = fadeIn;
    // Fading in blocks until a fade-out ends, so the new tune waits for Update instead.
    if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(int(fadeOut * 1000));
}

void AudioSource::Update() {
    if (!_pending) return;
    const DeviceState& d = device();
    if (d.open && d.current == this && Mix_PlayingMusic() != 0) return;
    clip = std::move(_pending);
    _pending.reset();
    start(_fadeIn);
}

void AudioSource::Stop() {
    _playing = false;
    _pending.reset();
    DeviceState& d = device();
    if (d.open && d.current == this) {
        Mix_HaltMusic();
        d.current = nullptr;
    }
}

bool AudioSource::isPlaying() const {
    if (!_playing) return false;
    const DeviceState& d = device();
    // A looping source counts as playing as long as it owns the stream.
    if (d.open && d.current == this) return loop || Mix_PlayingMusic() != 0;
    return d.current == nullptr; // in silence the state is all there is
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
