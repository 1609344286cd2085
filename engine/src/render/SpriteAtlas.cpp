/*
 * Loads sprite atlases from JSON index files and their page images, and keeps them in one registry
 * keyed by atlas name. Loading turns the index entries into ready Sprites stored at the same
 * positions in _sprites, so a lookup finds the entry in the index and reuses its position. Sprites
 * go out as raw pointers into their atlas: they hold until that atlas is replaced by add() or the
 * registry is cleared.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on the order in which globals are initialised.
// std::less<> allows lookups by string_view without building a string.
std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    return atlases;
}

// Atlas names already warned about, so that asking for a missing atlas frame after frame logs it
// once.
std::set<std::string, std::less<>>& reportedAtlases() {
    static std::set<std::string, std::less<>> names;
    return names;
}

} // namespace

// Returns null at the first index or page that fails, and the half-built atlas is freed with its
// pointer. Page sizes are checked against the index, because the texture coordinates below rely on
// them.
std::unique_ptr<SpriteAtlas> SpriteAtlas::load(const std::filesystem::path& indexFile, std::string* error) {
    std::optional<AtlasIndex> index = AtlasIndex::load(indexFile, error);
    if (!index) return nullptr;
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(std::move(*index)));
    // Pages are stored in index order, since entry.page is used as a position in _pages.
    for (const AtlasPage& page : atlas->_index.pages()) {
        auto texture = Texture::fromFile(page.file, TextureWrap::Clamp, error, page.width, page.height);
        if (!texture) return nullptr;
        atlas->_pages.push_back(std::move(texture));
    }
    float scale = atlas->_index.scale();
    for (const AtlasSprite& entry : atlas->_index.sprites()) {
        Sprite sprite;
        sprite.name = entry.name;
        sprite.texture = atlas->_pages[std::size_t(entry.page)];
        auto w = float(sprite.texture->width()), h = float(sprite.texture->height());
        // Pixels to 0..1: x 64 and width 32 on a page 256 wide give u0 0.25 and u1 0.375.
        sprite.u0 = float(entry.x) / w;
        sprite.v0 = float(entry.y) / h;
        sprite.u1 = float(entry.x + entry.width) / w;
        sprite.v1 = float(entry.y + entry.height) / h;
        sprite.layoutSize = entry.sourceSize;
        sprite.pivot = entry.pivot;
        sprite.border = entry.border;
        sprite.pixelsPerLayoutUnit = scale;
        atlas->_sprites.push_back(std::move(sprite));
    }
    return atlas;
}

// The entry's distance from the start of the index's sprites is its position in _sprites too;
// changing the order or number of either list alone would return wrong sprites.
const Sprite* SpriteAtlas::find(std::string_view name) const {
    const AtlasSprite* entry = _index.find(name);
    return entry ? &_sprites[std::size_t(entry - _index.sprites().data())] : nullptr;
}

const Sprite* SpriteAtlas::sprite(std::string_view name) const {
    const AtlasSprite* entry = _index.get(name);
    return entry ? &_sprites[std::size_t(entry - _index.sprites().data())] : nullptr;
}

// GL repeats a whole texture, not a rectangle inside one, so a tiling sprite is cut out of its
// page into a texture of its own. The result is cached under the name.
std::shared_ptr<Texture> SpriteAtlas::repeatingTexture(std::string_view name) const {
    auto cached = _repeating.find(name);
    if (cached != _repeating.end()) return cached->second;
    std::shared_ptr<Texture> texture;
    if (const AtlasSprite* entry = _index.get(name)) {
        const AtlasPage& page = _index.pages()[std::size_t(entry->page)];
        std::string error;
        // Decoded through a separate Texture, which leaves the shared page's pixels and upload
        // state alone and is freed when this block ends.
        auto decoded = Texture::fromFile(page.file, TextureWrap::Clamp, &error, page.width, page.height);
        if (decoded && decoded->decode(&error)) {
            std::vector<std::uint8_t> pixels(std::size_t(entry->width) * std::size_t(entry->height) * 4);
            const auto& source = decoded->pixels();
            // Copies one row at a time, as the sprite's rows lie a full page width apart. On a
            // page 256 wide, x 10 and y 2 start at pixel 2 * 256 + 10 = 522, byte 2088.
            for (int row = 0; row < entry->height; ++row)
                std::copy_n(
                    source.begin() + std::ptrdiff_t((std::size_t(entry->y + row) * std::size_t(page.width) +
                                                     std::size_t(entry->x)) *
                                                    4),
                    std::size_t(entry->width) * 4,
                    pixels.begin() + std::ptrdiff_t(std::size_t(row) * std::size_t(entry->width) * 4));
            texture =
                Texture::fromPixels(entry->width, entry->height, std::move(pixels), TextureWrap::Repeat);
        } else {
            Log::error(error);
        }
    }
    // A null result is cached as well, so a page that fails is not decoded and logged again on
    // later calls.
    _repeating.emplace(std::string(name), texture);
    return texture;
}

void SpriteAtlas::prefetch() const {
    for (const auto& page : _pages)
        page->prefetch();
}

// Sprites stay valid: they keep their Texture objects, which load again from their files when next
// drawn.
void SpriteAtlas::release() const {
    for (const auto& page : _pages)
        page->release();
}

void Atlases::release(std::initializer_list<std::string_view> atlases) {
    for (std::string_view name : atlases)
        if (const SpriteAtlas* atlas = get(name)) atlas->release();
}

void Atlases::prefetch(std::initializer_list<std::string_view> atlases) {
    for (std::string_view name : atlases)
        if (const SpriteAtlas* atlas = get(name)) atlas->prefetch();
}

bool Atlases::loadAll(std::string* error) {
    return loadFolder(Resources::root() / "Atlas", error);
}

// Stops at the first atlas that fails; those added before it stay registered.
bool Atlases::loadFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    std::vector<std::filesystem::path> indexes;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") indexes.push_back(entry.path());
    // A folder that cannot be opened ends up here too, since the error code form of the iterator
    // then yields no entries.
    if (indexes.empty()) {
        if (error) *error = folder.string() + ": no atlas index (*.json) found";
        return false;
    }
    // Directory order is unspecified. Sorting fixes it, so when two indexes carry the same atlas
    // name the later path wins on any machine.
    std::sort(indexes.begin(), indexes.end());
    for (const auto& file : indexes) {
        auto atlas = SpriteAtlas::load(file, error);
        if (!atlas) return false;
        add(std::move(atlas));
    }
    return true;
}

// Replacing an atlas of the same name destroys the old one, and with it the Sprites that others
// may point to.
void Atlases::add(std::unique_ptr<SpriteAtlas> atlas) {
    std::string name = atlas->name();
    registry()[name] = std::move(atlas);
}

void Atlases::clear() {
    registry().clear();
    // Forgotten as well, so an atlas still missing after a reload is reported again.
    reportedAtlases().clear();
}

const SpriteAtlas* Atlases::get(std::string_view atlas) {
    auto it = registry().find(atlas);
    if (it != registry().end()) return it->second.get();
    // insert() tells whether the name is new, which makes check and record one step.
    if (reportedAtlases().insert(std::string(atlas)).second)
        Log::warning("no sprite atlas \"" + std::string(atlas) + "\"");
    return nullptr;
}

const Sprite* Atlases::sprite(std::string_view atlas, std::string_view name) {
    const SpriteAtlas* found = get(atlas);
    return found ? found->sprite(name) : nullptr;
}

// In name order, as the map is sorted.
std::vector<const SpriteAtlas*> Atlases::all() {
    std::vector<const SpriteAtlas*> out;
    for (const auto& [name, atlas] : registry())
        out.push_back(atlas.get());
    return out;
}

} // namespace engine
