/*
 * Reads an ETC2 page file, checking its header against the size the caller expects before loading
 * the blocks.
 */
#include "engine/render/CompressedPage.h"

#include <fstream>

namespace engine::compressed_page {

// `data` is untouched until the header passes, and `error` may be null.
bool read(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t>* data,
          std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = file.string() + ": " + what;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::uint8_t head[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return fail("shorter than its header");
    if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return fail("not a compressed page");
    if (getU32(head + 8) != kEtc2Rgba) return fail("not in the ETC2 RGBA format");
    const std::uint32_t w = getU32(head + 12), h = getU32(head + 16);
    if (w != std::uint32_t(width) || h != std::uint32_t(height))
        return fail("is " + std::to_string(w) + "x" + std::to_string(h) + ", its PNG " + std::to_string(width) +
                    "x" + std::to_string(height));
    const std::size_t want = dataBytes(width, height);
    // The length is compared with the one computed from the expected size before anything is
    // allocated, so a wrong header cannot dictate the allocation.
    if (getU32(head + 20) != want) return fail("its length is not that of its blocks");
    data->resize(want);
    if (!in.read(reinterpret_cast<char*>(data->data()), std::streamsize(want))) {
        // Swapping with an empty vector frees the memory too, which clear() would not.
        std::vector<std::uint8_t>().swap(*data);
        return fail("cut short");
    }
    return true;
}

} // namespace engine::compressed_page
