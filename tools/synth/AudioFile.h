// Writes a rendered loop as 16-bit WAV or, when built with libvorbis, as Ogg Vorbis.
#pragma once

#include "Synth.h"

#include <string>

namespace synth {

// Empty on success, else what went wrong.
std::string writeWav(const StereoBuffer& buffer, const std::string& path);
std::string writeOgg(const StereoBuffer& buffer, const std::string& path, float quality);
bool oggSupported();

} // namespace synth
