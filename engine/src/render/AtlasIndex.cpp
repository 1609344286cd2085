/*
 * Turns the JSON index of a sprite atlas into page and sprite records and finds sprites by name.
 * Loading reads the text, has it parsed and then checks that the page files exist; parsing alone
 * never looks at the disk. The helper readers describe a bad entry in a phrase without a subject,
 * and the parser puts the source path and the entry's number in front. The first bad entry rejects
 * the whole index, so callers get a complete index or none.
 */
#include "engine/render/AtlasIndex.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Looking up an absent key on a const Json is undefined, so the presence test has to come first. A
// value written as 2.0 parses as a float and is refused.
bool isInt(const Json& object, const char* key) {
    return object.contains(key) && object[key].is_number_integer();
}

// Reads an array of `count` numbers; nothing when the member is absent and `optional`.
bool readNumbers(const Json& object, const char* key, std::size_t count, bool optional, float* out) {
    // An absent optional member leaves `out` as the caller filled it, which is how defaults
    // survive.
    if (!object.contains(key)) return optional;
    const Json& value = object[key];
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // A bad element can leave `out` partly written, so callers must drop it on false.
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

bool readPage(const Json& json, const std::filesystem::path& folder, AtlasPage* page, std::string* what) {
    if (!json.is_object() || !json.contains("file") || !json["file"].is_string() || !isInt(json, "width") ||
        !isInt(json, "height")) {
        *what = "needs \"file\", \"width\" and \"height\"";
        return false;
    }
    std::string file = json["file"].get<std::string>();
    // A page name is a plain file beside the index, never a path elsewhere.
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
        file == "." || file == "..") {
        *what = "\"file\" must name a file beside the index, got \"" + file + "\"";
        return false;
    }
    page->file = folder / file;
    page->width = json["width"].get<int>();
    page->height = json["height"].get<int>();
    // Sizes must be positive here because readSprite later subtracts sprite sizes from them.
    if (page->width <= 0 || page->height <= 0) {
        *what = "has no size";
        return false;
    }
    return true;
}

// Expects `json` to be an object already, which readSprite checks first. Page and rectangle are
// only read here; whether they make sense is left to readSprite, which knows the pages.
bool readSpriteFields(const Json& json, AtlasSprite* sprite, std::string* what) {
    for (const char* key : {"page", "x", "y", "w", "h"}) {
        if (!isInt(json, key)) {
            *what = std::string("needs the whole number \"") + key + "\"";
            return false;
        }
    }
    sprite->page = json["page"].get<int>();
    sprite->x = json["x"].get<int>();
    sprite->y = json["y"].get<int>();
    sprite->width = json["w"].get<int>();
    sprite->height = json["h"].get<int>();
    // These values stand when a member is absent: a centred pivot and no border. The zero size
    // never survives, since "sourceSize" is required.
    float pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0}, size[2] = {0, 0};
    if (!readNumbers(json, "pivot", 2, true, pivot)) {
        *what = "\"pivot\" must be two numbers";
        return false;
    }
    if (!readNumbers(json, "border", 4, true, border) || border[0] < 0 || border[1] < 0 || border[2] < 0 ||
        border[3] < 0) {
        *what = "\"border\" must be four numbers, none negative";
        return false;
    }
    if (!readNumbers(json, "sourceSize", 2, false, size) || size[0] <= 0 || size[1] <= 0) {
        *what = "\"sourceSize\" must be two positive numbers";
        return false;
    }
    sprite->pivot = {pivot[0], pivot[1]};
    sprite->border = {border[0], border[1], border[2], border[3]};
    sprite->sourceSize = {size[0], size[1]};
    return true;
}

bool readSprite(const Json& json, const std::vector<AtlasPage>& pages, AtlasSprite* sprite,
                std::string* what) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        json["name"].get<std::string>().empty()) {
        *what = "needs a \"name\"";
        return false;
    }
    sprite->name = json["name"].get<std::string>();
    if (!readSpriteFields(json, sprite, what)) return false;
    // Must precede the lookup below, which indexes the page list with this number.
    if (sprite->page < 0 || static_cast<std::size_t>(sprite->page) >= pages.size()) {
        *what = "names page " + std::to_string(sprite->page) + ", which the index does not list";
        return false;
    }
    const AtlasPage& page = pages[static_cast<std::size_t>(sprite->page)];
    // Subtracting the sprite's size from the page's, rather than adding it to x, cannot overflow
    // with both sizes positive. On a page 256 wide, a sprite 64 wide may start at x = 192 at the
    // latest.
    if (sprite->width <= 0 || sprite->height <= 0 || sprite->x < 0 || sprite->y < 0 ||
        sprite->x > page.width - sprite->width || sprite->y > page.height - sprite->height) {
        *what = "its rectangle does not lie on its page";
        return false;
    }
    return true;
}

// Also labels entries that failed for not being an object or having no usable name, so it tests
// both again. The fourth entry, named door, gives: sprite 3 "door".
std::string spriteLabel(std::size_t index, const Json& json) {
    std::string label = "sprite " + std::to_string(index);
    if (json.is_object() && json.contains("name") && json["name"].is_string())
        label += " \"" + json["name"].get<std::string>() + "\"";
    return label;
}

} // namespace

std::optional<AtlasIndex> AtlasIndex::load(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path.string() + ": cannot open the atlas index";
        return std::nullopt;
    }
    std::ostringstream text;
    // The parser takes the whole text at once, so the file is read into memory first.
    text << in.rdbuf();
    std::optional<AtlasIndex> index = parse(text.str(), path, error);
    if (!index) return std::nullopt;
    for (const AtlasPage& page : index->_pages) {
        // With an error code the check does not throw; a file that cannot be queried counts as
        // missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(page.file, ec)) {
            if (error) *error = path.string() + ": the atlas page " + page.file.string() + " is missing";
            return std::nullopt;
        }
    }
    return index;
}

// `source` need not exist: it supplies the error prefix, the folder of the pages and a fallback
// name.
std::optional<AtlasIndex> AtlasIndex::parse(std::string_view text, const std::filesystem::path& source,
                                            std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<AtlasIndex> {
        if (error) *error = source.string() + ": " + what;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_object() || !json.contains("pages") || !json["pages"].is_array() ||
        !json.contains("sprites") || !json["sprites"].is_array())
        return fail("an atlas index needs \"pages\" and \"sprites\" lists");

    AtlasIndex index;
    // Without an "atlas" string the file name serves: ui.json gives "ui".
    index._name = json.contains("atlas") && json["atlas"].is_string() ? json["atlas"].get<std::string>()
                                                                      : source.stem().string();
    if (json.contains("scale")) {
        if (!json["scale"].is_number() || json["scale"].get<float>() <= 0)
            return fail("\"scale\" must be positive");
        index._scale = json["scale"].get<float>();
    }
    std::filesystem::path folder = source.parent_path();
    std::string what;
    // Pages come before sprites because each sprite is checked against the page it names.
    for (std::size_t i = 0; i < json["pages"].size(); ++i) {
        AtlasPage page;
        if (!readPage(json["pages"][i], folder, &page, &what))
            return fail("page " + std::to_string(i) + " " + what);
        index._pages.push_back(std::move(page));
    }
    for (std::size_t i = 0; i < json["sprites"].size(); ++i) {
        const Json& entry = json["sprites"][i];
        AtlasSprite sprite;
        if (!readSprite(entry, index._pages, &sprite, &what)) return fail(spriteLabel(i, entry) + " " + what);
        // The size before the push is the position the sprite is about to take, so the map entry
        // and the push below must stay paired. A name already in the map fails the load.
        if (!index._byName.emplace(sprite.name, index._sprites.size()).second)
            return fail(spriteLabel(i, entry) + " is listed twice");
        index._sprites.push_back(std::move(sprite));
    }
    return index;
}

// Null when the name is unknown. The pointer leads into the index's own sprite list and must not
// outlive it.
const AtlasSprite* AtlasIndex::find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : &_sprites[it->second];
}

const AtlasSprite* AtlasIndex::get(std::string_view name) const {
    const AtlasSprite* sprite = find(name);
    // The emplace succeeds only the first time a name is missed, so a lookup repeated every frame
    // warns once.
    if (!sprite && _reportedMissing.emplace(name).second)
        Log::warning("Sprite \"" + std::string(name) + "\" is not in the atlas \"" + _name + "\"");
    return sprite;
}

} // namespace engine
