#pragma once
// RGBA8 ETC2 + EAC (GL_COMPRESSED_RGBA8_ETC2_EAC): 16 bytes for each 4x4 block, an EAC alpha
// block then an ETC2 colour block. The encoder is written for the atlas pages: flat colours,
// anti-aliased edges and gradients. The decoder follows the format's rules exactly and serves
// the tests, the quality figures and the comparison pictures.
#include <array>
#include <cstdint>
#include <vector>

namespace etc2 {

constexpr unsigned kGlFormat = 0x9278; // GL_COMPRESSED_RGBA8_ETC2_EAC
constexpr int kBlockBytes = 16;

using Block = std::array<std::uint8_t, kBlockBytes>;

// 16 pixels of a block, RGBA, row by row (index y * 4 + x).
struct Pixels {
    std::uint8_t rgba[16][4];
};

// How much each pixel's colour counts (0..255). A straight-alpha page blended with bilinear
// filtering shows a texel's colour at most in proportion to the strongest alpha around it,
// so colour under pixels that nothing visible touches may be anything.
struct Weights {
    std::uint8_t w[16];
};

Block encodeBlock(const Pixels& pixels, const Weights& weights);
Pixels decodeBlock(const Block& block);

// Whole images: RGBA rows from the top; sizes need not be multiples of 4 (the edge pixels are
// repeated into the missing ones). The data is the blocks row by row, as the GPU wants them.
std::size_t compressedSize(int width, int height);
// Colour weights for a straight-alpha image (0..255): how much of each texel's colour can be
// seen, by its own alpha and that of the 2x2 neighbourhoods bilinear filtering blends it in.
std::vector<std::uint8_t> visibility(const std::uint8_t* rgba, int width, int height);
std::vector<std::uint8_t> encodeImage(const std::uint8_t* rgba, int width, int height, int threads = 1);
std::vector<std::uint8_t> decodeImage(const std::uint8_t* data, int width, int height);

// Error of a decoded image against its source, on what can be seen (where `visibility` is not
// zero): the colour premultiplied by alpha, at each texel and blended between four, and alpha.
struct Quality {
    double rgbPsnr = 0;        // dB, the colour as seen
    double alphaPsnr = 0;      // dB
    double worstBlockPsnr = 0; // dB, the worst block's weighted colour and alpha together
    int worstBlockX = 0, worstBlockY = 0;
    double visiblePixels = 0;
};
Quality measure(const std::uint8_t* source, const std::uint8_t* decoded, int width, int height);

} // namespace etc2
