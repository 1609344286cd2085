#pragma once
// Baked sprite atlases: the index and its page textures, found by name.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
  public:
    // Reads an index and checks its pages. Nothing, and a message naming the file, when the
    // index or a page is missing or broken.
    static std::unique_ptr<SpriteAtlas> load(const std::filesystem::path& index, std::string* error);

    const std::string& name() const { return _index.name(); }
    const AtlasIndex& index() const { return _index; }
    const std::vector<Sprite>& sprites() const { return _sprites; }
    const std::vector<std::shared_ptr<Texture>>& pages() const { return _pages; }
    // The sprite of that name, or null; a miss is logged once per name, and the caller shows
    // an empty image.
    const Sprite* sprite(std::string_view name) const;
    const Sprite* find(std::string_view name) const;
    // The sprite's pixels as a texture of their own, for art that repeats (a laser beam, a
    // scrolling noise): atlas neighbours would show through GL_REPEAT. Made once per name;
    // null, with the reason logged once, when the sprite or its page cannot be had.
    std::shared_ptr<Texture> repeatingTexture(std::string_view name) const;
    // Starts decoding every page on a worker now (the first screen's art, while the game boots).
    void prefetch() const;
    // Gives back every page's GPU copy (art gone for good, the title once it has been left).
    void release() const;

  private:
    explicit SpriteAtlas(AtlasIndex index) : _index(std::move(index)) {}
    AtlasIndex _index;
    std::vector<std::shared_ptr<Texture>> _pages;
    std::vector<Sprite> _sprites; // in the index's order
    mutable std::map<std::string, std::shared_ptr<Texture>, std::less<>> _repeating;
};

// Every atlas of the game, loaded once at start.
class Atlases {
  public:
    // Loads every index in the assets folder "Atlas". False with a message naming the first
    // missing or broken file; an empty folder is an error too (the game has no art then).
    static bool loadAll(std::string* error);
    static bool loadFolder(const std::filesystem::path& folder, std::string* error);
    static void add(std::unique_ptr<SpriteAtlas> atlas);
    static void clear();
    static const SpriteAtlas* get(std::string_view atlas);
    // Null (logged once per name) for an unknown atlas or sprite.
    static const Sprite* sprite(std::string_view atlas, std::string_view name);
    static std::vector<const SpriteAtlas*> all(); // by name
    // Prefetches the pages of the atlases of these names (unknown names are logged once).
    static void prefetch(std::initializer_list<std::string_view> atlases);
    static void release(std::initializer_list<std::string_view> atlases);
};

} // namespace engine
