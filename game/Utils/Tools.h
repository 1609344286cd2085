#pragma once
// Key/value builders from loose argument lists, scene-object paths and child copies, and a
// light text scrambler.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Utils/ObjectValue.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class Tools {
  public:
    using Hashtable = std::unordered_map<ObjectValue, ObjectValue, ObjectValue::Hasher>;

    // Consecutive key, value pairs. An odd count logs an error and gives nothing.
    static std::optional<Hashtable> Hash(const ObjectArray& args);

    // Consecutive key, value pairs of types T and U. An odd count logs an error and builds
    // the complete pairs; a pair of other types logs an error and gives nothing.
    template <class T, class U> static std::optional<std::unordered_map<T, U>> Dic(const ObjectArray& args);
    static std::optional<std::unordered_map<std::string, std::string>> DicStr(const ObjectArray& args) {
        return Dic<std::string, std::string>(args);
    }

    // The names from the root down to obj, joined with a backslash; "" for no object.
    static std::string GetHierarchy(const engine::GameObject* obj);
    // The names from the root down, joined with "/"; "" for no object.
    static std::string GetFullPath(const engine::GameObject* obj);
    static std::string GetFullPath(const engine::Transform* transform);
    // A copy of prefab; with a parent, placed under it at local position 0, rotation 0,
    // scale 1 and on the parent's layer. No prefab gives no copy.
    static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* prefab);

    // Each UTF-16 unit of str combined with key by exclusive or; applying it twice with the
    // same key gives str back.
    static std::string ToXOR(std::string_view str, int key);
};

template <class T, class U> std::optional<std::unordered_map<T, U>> Tools::Dic(const ObjectArray& args) {
    if (args.size() % 2 != 0) engine::Log::error("Error: Dic requires an even number of arguments!");
    std::unordered_map<T, U> map;
    map.reserve(args.size() / 2);
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        T key{};
        U value{};
        if (!args[i].tryGet(key) || !args[i + 1].tryGet(value)) {
            engine::Log::error(
                engine::formatText("Error: Dic argument pair {0} is not of the expected types!", i / 2));
            return std::nullopt;
        }
        map[std::move(key)] = std::move(value);
    }
    return map;
}
