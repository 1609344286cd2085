#pragma once
// The ETC2 copy of a page: encoded, measured against the page on what can be seen, and kept
// beside the PNG (<page>.etc2, engine/render/CompressedPage.h) only when it looks the same.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Etc2.h"

namespace atlasbake {

// A page is kept compressed when its colour as seen reaches kMinColourPsnr, its alpha
// kMinAlphaPsnr, and no block falls under kMinBlockPsnr. Our pages measure 35.9 to 48.7 dB and
// their crops side by side show no difference at twice the size they are drawn; art that
// compresses worse than this (fine noise, photographs, small text) stays a PNG.
constexpr double kMinColourPsnr = 35.0;
constexpr double kMinAlphaPsnr = 40.0;
constexpr double kMinBlockPsnr = 20.0;

struct PageCompression {
    etc2::Quality quality;
    bool kept = false;
    double seconds = 0; // encoding time
    std::size_t bytes = 0;
};

// Encodes a page (straight RGBA), writes <page>.etc2 when it passes and removes a stale one
// when it does not. False only when the file cannot be written.
bool compressPage(const std::filesystem::path& png, int width, int height, const std::vector<std::uint8_t>& rgba,
                  int threads, PageCompression* result, std::string* error);

bool passes(const etc2::Quality& quality);

bool writeCompressedPage(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& blocks, std::string* error);

// `atlasbake etc2`: the figures of pages already baked, and optionally a comparison picture
// of crops (source on the left, the decoded ETC2 on the right).
int etc2Report(const std::vector<std::string>& args);

} // namespace atlasbake
