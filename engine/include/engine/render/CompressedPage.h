#pragma once
// A page compressed for the GPU, baked beside its PNG: <page>.etc2 next to <page>.png. The
// baker writes it, the renderer uploads it as it stands on contexts that sample ETC2 in
// hardware (OpenGL ES 3, WebGL 2 with the extension). A 32-byte header, little-endian:
//
//   8  magic "APETC2\r\n"
//   4  GL format (0x9278, GL_COMPRESSED_RGBA8_ETC2_EAC)
//   4  width, 4 height (pixels; the blocks cover them rounded up to 4)
//   4  data length (16 bytes per 4x4 block)
//   4  reserved (0)
//
// then the blocks, row by row from the top. Anything else (another magic or format, other
// sizes than the page's, a length that is not the blocks' or not all there) is refused.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::compressed_page {

constexpr char kMagic[8] = {'A', 'P', 'E', 'T', 'C', '2', '\r', '\n'};
constexpr std::uint32_t kEtc2Rgba = 0x9278;
constexpr std::size_t kHeaderBytes = 32;

inline std::size_t dataBytes(int width, int height) {
    return std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * 16;
}

// The file beside a page: "Battle.png" -> "Battle.etc2".
inline std::filesystem::path besidePng(const std::filesystem::path& png) {
    std::filesystem::path file = png;
    file.replace_extension(".etc2");
    return file;
}

inline void putU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (8 * i));
}
inline std::uint32_t getU32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

inline std::vector<std::uint8_t> header(int width, int height) {
    std::vector<std::uint8_t> h(kHeaderBytes, 0);
    std::memcpy(h.data(), kMagic, sizeof kMagic);
    putU32(&h[8], kEtc2Rgba);
    putU32(&h[12], std::uint32_t(width));
    putU32(&h[16], std::uint32_t(height));
    putU32(&h[20], std::uint32_t(dataBytes(width, height)));
    return h;
}

// Reads a page of the expected size into `data` (the blocks alone); false with the reason.
bool read(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t>* data,
          std::string* error);

} // namespace engine::compressed_page
