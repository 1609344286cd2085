#pragma once
// Object templates: objects kept outside the scene, to be copied with GameObject::instantiate.
// A template is never active in the hierarchy (its components are not awoken), find() and
// findObjectOfType() do not see it, and scene loads leave it alone. Its own active flag is
// what its copies start with.
//
// Templates are registered by resource path, "Prefab/Exp", and listed by folder the way the
// object pool loads "every template under Prefab".
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Templates {
  public:
    // A new empty template named after the last part of the path. A path registered twice
    // replaces the older template (which is destroyed).
    static GameObject* create(std::string_view path);
    static GameObject* get(std::string_view path);
    // Templates directly in a folder, sorted by name.
    static std::vector<GameObject*> list(std::string_view folder);
    static void destroyAll();
};

} // namespace engine
