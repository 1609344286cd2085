#pragma once
// Music on SDL2_mixer. The audio device opens on the first play. Where there is none (a
// server, SDL_AUDIODRIVER naming a driver that cannot start) the game goes on in silence
// after one log line: sources still keep their playing state, so game logic reads the same.
//
// SDL_mixer has one music stream, so the game has one music source; the clip plays from its
// file (OGG or WAV). A change of tune is a fade: the old tune fades out, then the new one fades
// in (two tunes never overlap on the one stream; decoding a whole tune to mix it as an effect
// would cost megabytes of memory on a phone).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioDevice {
  public:
    // Opens the device once; false (logged the first time) when there is none.
    static bool open();
    static bool isOpen();
    // No device is tried and nothing is logged from now on (headless runs, tests).
    static void disable();
    static void close();
    // Closed, and the next play tries the device again even after disable().
    static void reset();
};

class AudioClip {
  public:
    // A clip from a file; the file is only checked here and decoded on the first play.
    // Nothing, with a message naming the file, when it does not exist.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string* error);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }
    // The decoded stream (Mix_Music), or null without a device or when the file is broken.
    void* music();

  private:
    friend class AudioDevice;
    AudioClip() = default;
    void releaseMusic();
    std::string _name;
    std::filesystem::path _file;
    void* _music = nullptr;
    bool _failed = false;
};

class AudioSource : public ComponentT<AudioSource> {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1; // 0..1

    // Starts the clip from its beginning (replacing whatever music played).
    void Play();
    void Stop();
    // Fades what plays out over `fadeOut` seconds, then starts `next` from its beginning,
    // fading in over `fadeIn`. Without a sounding tune (or a device) it starts at once.
    void FadeTo(std::shared_ptr<AudioClip> next, float fadeOut, float fadeIn);
    // The tune waiting for the fade-out to end, if any.
    const std::shared_ptr<AudioClip>& pending() const { return _pending; }
    // A looping clip plays until stopped; a single play ends with its clip (at once in silence).
    bool isPlaying() const;

    void Update() override;
    void OnDestroy() override;

  private:
    void start(float fadeIn);
    bool _playing = false;
    std::shared_ptr<AudioClip> _pending;
    float _fadeIn = 0;
};

} // namespace engine
