#pragma once
// One SVG rasterised at the bake scale, with what its root element says about it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace atlasbake {

struct Raster {
    std::filesystem::path source;
    std::string name;                         // file stem: the name the game asks for
    double layoutWidth = 0, layoutHeight = 0; // SVG size in layout units
    int width = 0, height = 0;                // pixels at the bake scale
    std::array<double, 2> pivot{0.5, 0.5};    // x from the left, y from the bottom, 0..1
    std::array<double, 4> border{0, 0, 0, 0}; // left, top, right, bottom in layout units
    std::vector<std::uint32_t> pixels;        // premultiplied ARGB, row-major, width * height
};

// Reads, checks and rasterises one SVG. On failure returns false and sets error to what is
// wrong (without the file name; the caller adds it).
bool rasterise(const std::filesystem::path& file, double scale, Raster* out, std::string* error);

// Writes premultiplied ARGB pixels as a PNG.
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& pixels, std::string* error);

// The straight RGBA bytes of premultiplied ARGB pixels: what the PNG holds.
std::vector<std::uint8_t> straightRgba(int width, int height, const std::vector<std::uint32_t>& pixels);

// Straight RGBA PNGs, for the compression report and its pictures.
bool readRgbaPng(const std::filesystem::path& file, int* width, int* height, std::vector<std::uint8_t>* rgba,
                 std::string* error);
bool writeRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                  std::string* error);

} // namespace atlasbake
