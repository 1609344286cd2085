/*
 * Decodes sound effects on first use and keeps the chunks until the device closes. Loading only
 * checks the file; the first chunk() call opens the device, decodes and measures the duration.
 * Decoded effects enter a shared list, through which releaseAll frees them before the mixer
 * closes, and a later chunk() call decodes again.
 */
#include "engine/audio/SoundEffect.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::vector<SoundEffect*>& decoded() {
    static std::vector<SoundEffect*> list;
    return list;
}
} // namespace

std::shared_ptr<SoundEffect> SoundEffect::load(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = "no sound effect file " + file.string();
        return nullptr;
    }
    std::shared_ptr<SoundEffect> effect(new SoundEffect());
    effect->_file = file;
    effect->_name = file.stem().string();
    return effect;
}

void SoundEffect::releaseAll() {
    for (SoundEffect* effect : decoded())
        effect->release();
    decoded().clear();
}

SoundEffect::~SoundEffect() {
    auto& list = decoded();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    release();
}

void SoundEffect::release() {
    if (_chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(_chunk));
    _chunk = nullptr;
    _seconds = 0;
    _failed = false;
}

void* SoundEffect::chunk() {
    if (_chunk || _failed || !AudioDevice::open()) return _chunk;
    auto* chunk = Mix_LoadWAV(_file.string().c_str());
    if (!chunk) {
        _failed = true;
        Log::error("Cannot decode " + _file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // Loading converts the sound to the device's format, so the device's figures apply: 44100 Hz,
    // 2 channels and 16 bits make 176400 bytes per second, and 88200 bytes last 0.5 seconds.
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    _seconds = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    _chunk = chunk;
    decoded().push_back(this);
    return _chunk;
}

} // namespace engine
