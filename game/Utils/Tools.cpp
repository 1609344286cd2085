/*
 * Holds helpers for building tables from flat lists, naming and creating scene objects, and
 * scrambling text. The path functions share one walk up the parent chain and differ only in the
 * separator. ToXOR works on UTF-16 units, so it decodes UTF-8, changes each unit and encodes the
 * result again.
 */
#include "Utils/Tools.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

std::optional<Tools::Hashtable> Tools::Hash(const ObjectArray& args) {
    // An odd count leaves a key without a value and gives nullopt, which callers can tell from the
    // empty table that an empty list gives.
    if (args.size() % 2 != 0) {
        engine::Log::error("Error: Hash requires an even number of arguments!");
        return std::nullopt;
    }
    Hashtable table;
    table.reserve(args.size() / 2);
    for (std::size_t i = 0; i < args.size(); i += 2)
        table[args[i]] = args[i + 1];
    return table;
}

namespace {
std::string joinedPath(const engine::Transform* transform, char separator) {
    std::string path;
    // The walk goes from the object up to the root, so each name is put in front: Button, then
    // Panel/Button, then Root/Panel/Button. A null transform gives an empty path.
    for (const engine::Transform* t = transform; t; t = t->parent()) {
        const std::string& name = t->gameObject()->name();
        path = path.empty() ? name : name + separator + path;
    }
    return path;
}
} // namespace

std::string Tools::GetHierarchy(const engine::GameObject* obj) {
    return obj ? joinedPath(&obj->transform(), '\\') : "";
}

std::string Tools::GetFullPath(const engine::GameObject* obj) {
    return obj ? joinedPath(&obj->transform(), '/') : "";
}

std::string Tools::GetFullPath(const engine::Transform* transform) {
    return joinedPath(transform, '/');
}

engine::GameObject* Tools::AddChild(engine::GameObject* parent, const engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    engine::GameObject* copy =
        engine::GameObject::instantiate(*prefab, parent ? &parent->transform() : nullptr);
    // Under a parent the copy drops the prefab's own placement and takes the parent's layer;
    // without one it is left as instantiated.
    if (copy && parent) {
        engine::Transform& t = copy->transform();
        t.setLocalPosition({0, 0, 0});
        t.setLocalRotation(0);
        t.setLocalScale({1, 1, 1});
        copy->setLayer(parent->layer());
    }
    return copy;
}

namespace {
// UTF-8 to UTF-16 units and back. Lone surrogates travel as three-byte sequences so that a
// scrambled text, which may hold them, still turns back into the original.
std::vector<std::uint16_t> toUnits(std::string_view s) {
    std::vector<std::uint16_t> units;
    for (std::size_t i = 0; i < s.size();) {
        auto byte = [&](std::size_t k) {
            // Bytes past the end read as 0, so a sequence cut short still decodes without reading
            // outside the text.
            return k < s.size() ? std::uint32_t(std::uint8_t(s[k])) & 0x3F : 0u;
        };
        std::uint32_t c = std::uint8_t(s[i]);
        // The lead byte gives the length; a stray continuation byte counts as one unit with its
        // own value.
        std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length == 2) c = ((c & 0x1F) << 6) | byte(i + 1);
        if (length == 3) c = ((c & 0x0F) << 12) | (byte(i + 1) << 6) | byte(i + 2);
        if (length == 4) c = ((c & 0x07) << 18) | (byte(i + 1) << 12) | (byte(i + 2) << 6) | byte(i + 3);
        // Code points above 0xFFFF need two units: 0x1F600 less 0x10000 is 0xF600, which splits
        // into 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(std::uint16_t(0xD800 + (c >> 10)));
            units.push_back(std::uint16_t(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(std::uint16_t(c));
        }
        i += length;
    }
    return units;
}

void appendCodePoint(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string fromUnits(const std::vector<std::uint16_t>& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        // Only a high surrogate followed directly by a low one is joined, and the increment below
        // consumes the second unit. Any other surrogate is encoded alone.
        bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                    units[i + 1] < 0xE000;
        if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        appendCodePoint(out, c);
    }
    return out;
}
} // namespace

// Only the low 16 bits of key take part. Applying the same key twice restores well-formed text,
// since XOR undoes itself: with key 1, "A" becomes "@" and then "A" again.
std::string Tools::ToXOR(std::string_view str, int key) {
    std::vector<std::uint16_t> units = toUnits(str);
    for (auto& u : units)
        u = std::uint16_t(u ^ std::uint16_t(key));
    return fromUnits(units);
}
