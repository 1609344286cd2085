#pragma once
// Baking: a folder of sprites into packed pages with an index, or one SVG into a texture.
#include <filesystem>
#include <string>
#include <vector>

namespace atlasbake {

struct Options {
    double scale = 2; // pixels per layout unit
    int maxPageSide = 4096;
    int padding = 2; // pixels between sprites, filled by their extruded edges
    int threads = 4;
    bool etc2 = false; // also an ETC2 copy of each page that compresses without visible loss
};

// Writes <outDir>/<name>.png (or <name>_0.png, <name>_1.png ... when it needs more than one
// page) and <outDir>/<name>.json. Errors are "file: what is wrong".
bool bakeAtlas(const std::string& name, const std::vector<std::filesystem::path>& sources,
               const std::filesystem::path& outDir, const Options& options, std::string* error);

// One SVG to one PNG at the scale, unpadded, for textures that repeat.
bool bakeTexture(const std::filesystem::path& source, const std::filesystem::path& out,
                 const Options& options, std::string* error);

} // namespace atlasbake
