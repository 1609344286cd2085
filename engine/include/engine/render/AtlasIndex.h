#pragma once
// The index of one baked sprite atlas: which page holds each sprite, where, and how it is
// anchored and sliced. The baker writes it beside the atlas pages (Atlas/<Name>.json); the
// textures themselves are the renderer's business.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct AtlasPage {
    std::filesystem::path file; // the page's PNG, beside the index
    int width = 0, height = 0;  // pixels
};

// Nine-slice borders in layout units, as drawn; zero everywhere for a plain sprite.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct AtlasSprite {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0; // pixels on the page, y downwards from the top
    Vec2 pivot{0.5f, 0.5f};                  // 0..1, x from the left, y from the bottom
    SpriteBorder border;
    Vec2 sourceSize; // layout units: the size the sprite is drawn at
};

class AtlasIndex {
  public:
    // Reads an index written by the baker. On failure returns nothing and sets error to a
    // message naming the file and what is wrong with it.
    static std::optional<AtlasIndex> load(const std::filesystem::path& path, std::string* error);
    // Parses index text; `source` names it in messages and locates the pages.
    static std::optional<AtlasIndex> parse(std::string_view text, const std::filesystem::path& source,
                                           std::string* error);

    const std::string& name() const { return _name; }
    float scale() const { return _scale; }
    const std::vector<AtlasPage>& pages() const { return _pages; }
    const std::vector<AtlasSprite>& sprites() const { return _sprites; }

    // The sprite of that name, or null.
    const AtlasSprite* find(std::string_view name) const;
    // As find, but a missing name is logged (once per name), for lookups the game expects to
    // succeed: the caller then shows an empty image.
    const AtlasSprite* get(std::string_view name) const;

  private:
    std::string _name;
    float _scale = 1;
    std::vector<AtlasPage> _pages;
    std::vector<AtlasSprite> _sprites;
    std::unordered_map<std::string, std::size_t> _byName;
    mutable std::unordered_set<std::string> _reportedMissing;
};

} // namespace engine
