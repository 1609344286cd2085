/*
 * Keeps template objects by path in a static map of weak handles, while the objects themselves sit
 * in the world's template root list, outside the scene.
 */
#include "engine/core/Templates.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/World.h"

namespace engine {

namespace {

std::map<std::string, Ref<GameObject>, std::less<>>& registry() {
    static std::map<std::string, Ref<GameObject>, std::less<>> r;
    return r;
}

std::string_view folderOf(std::string_view path) {
    // "ui/icons/star" gives "ui/icons"; "star" has no slash and gives an empty folder.
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

} // namespace

GameObject* Templates::create(std::string_view path) {
    auto& r = registry();
    auto it = r.find(path);
    if (it != r.end()) {
        // The old entry has to go as well as the old object, because emplace() leaves an existing
        // key untouched.
        GameObject::destroyImmediate(it->second.get());
        r.erase(it);
    }
    std::size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    GameObject* go = detail::World::createTemplate(std::move(name));
    r.emplace(std::string(path), Ref<GameObject>(go));
    return go;
}

GameObject* Templates::get(std::string_view path) {
    auto& r = registry();
    auto it = r.find(path);
    return it == r.end() ? nullptr : it->second.get();
}

std::vector<GameObject*> Templates::list(std::string_view folder) {
    std::vector<GameObject*> out;
    // Only direct members match: list("ui") takes "ui/star" but not "ui/icons/star". Handles whose
    // object is gone are skipped.
    for (const auto& [path, ref] : registry())
        if (folderOf(path) == folder && ref) out.push_back(ref.get());
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
    return out;
}

void Templates::destroyAll() {
    auto& r = registry();
    for (auto& [path, ref] : r) GameObject::destroyImmediate(ref.get());
    r.clear();
}

} // namespace engine
