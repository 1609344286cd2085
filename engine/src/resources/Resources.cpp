/*
 * Finds the assets folder and reads files below it by names that may omit their extension.
 * locate() or setRoot() sets the shared g_root, and the lookups build on it, so it should be set
 * before anything is loaded.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path g_root = "assets";

// On Linux the link gives the real path of the program, whatever the working directory. Elsewhere
// argv0 is made absolute against the working directory.
fs::path executableDir(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(argv0 ? argv0 : ".", ec);
    return self.parent_path();
}
} // namespace

bool Resources::locate(const char* argv0, std::string* error) {
    fs::path candidate;
    // A variable that is set but empty counts as unset. A failed check below leaves the earlier
    // root in place.
    if (const char* env = std::getenv("ARCANEPAWS_ASSETS"); env && *env)
        candidate = env;
    else
        candidate = executableDir(argv0) / "assets";
    std::error_code ec;
    if (!fs::is_directory(candidate, ec)) {
        if (error) *error = "assets folder not found: " + candidate.string() +
                            " (build the game, or set ARCANEPAWS_ASSETS to the assets folder)";
        return false;
    }
    g_root = candidate;
    return true;
}

void Resources::setRoot(fs::path root) { g_root = std::move(root); }
const fs::path& Resources::root() { return g_root; }

// The exact name wins, then the extensions in the order listed, so "a" finds a.json before a.png.
// An empty path means nothing was found.
fs::path Resources::resolve(std::string_view path) {
    static const char* const kExtensions[] = {".json", ".txt", ".png", ".ogg", ".wav"};
    fs::path base = g_root / fs::path(std::string(path));
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    for (const char* ext : kExtensions) {
        fs::path p = base;
        // Appends rather than replaces: "map.v2" becomes "map.v2.json".
        p += ext;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    fs::path file = resolve(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::vector<unsigned char>> Resources::loadBytes(std::string_view path) {
    auto text = loadText(path);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

// Names lose their extension, so a.json and a.png give one "a"; unique() needs the sort first. A
// folder that cannot be opened gives an empty list.
std::vector<std::string> Resources::list(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_root / fs::path(std::string(folder)), ec))
        if (entry.is_regular_file()) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace engine
