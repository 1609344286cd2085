#pragma once
// Resource lookup by path in the baked assets folder ("Tables/BaseRule", "AppSettings",
// the folders "Prefab", "Atlas", "Sound"). Paths use '/' and may leave out the extension.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
  public:
    // The assets folder: ARCANEPAWS_ASSETS if set, else "assets" beside the executable.
    // Returns false with a message naming the folder when it does not exist.
    static bool locate(const char* argv0, std::string* error);
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file a resource path names: the exact file, or the first of path + ".json",
    // ".txt", ".png", ".ogg", ".wav" that exists. Empty when there is none.
    static std::filesystem::path resolve(std::string_view path);
    static std::optional<std::string> loadText(std::string_view path);
    static std::optional<std::vector<unsigned char>> loadBytes(std::string_view path);
    // Names (without extension, sorted) of the files directly in a folder.
    static std::vector<std::string> list(std::string_view folder);
};

} // namespace engine
