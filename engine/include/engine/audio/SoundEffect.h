#pragma once
// A short sound effect, decoded whole into memory (an SDL_mixer chunk) on its first play, so
// starting it costs no decoding. Without an audio device it never decodes and never sounds.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SoundEffect {
  public:
    // Nothing, with a message naming the file, when the file does not exist.
    static std::shared_ptr<SoundEffect> load(const std::filesystem::path& file, std::string* error);
    // Frees every decoded chunk (the device is closing; a later play decodes again).
    static void releaseAll();
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    const std::string& name() const { return _name; }
    // The decoded chunk (Mix_Chunk), or null without a device or when the file is broken.
    void* chunk();
    // The length in seconds once decoded, else 0.
    double seconds() const { return _seconds; }

  private:
    SoundEffect() = default;
    void release();
    std::string _name;
    std::filesystem::path _file;
    void* _chunk = nullptr;
    double _seconds = 0;
    bool _failed = false;
};

} // namespace engine
