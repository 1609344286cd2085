#pragma once
// Scene objects. Every object lives in the one scene, owned by it; code keeps raw pointers
// only for the moment and Ref<GameObject> (or Ref<SomeComponent>) across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public detail::Tracked {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new active object with no components, at the scene root or under `parent` (local
    // position 0, rotation 0, scale 1).
    static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);

    // Deep copy of `original` and its children with their components. The copy's root is
    // named original + "(Clone)" and keeps the original's local position, rotation and scale,
    // relative to `parent` (or the scene root). A copy of an inactive original stays inactive.
    // Awake/OnEnable run for the copy (when active) after every Ref has been remapped and
    // OnCloned has run.
    static GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* instantiate(const GameObject& original, Vec3 position, float rotationDegrees,
                                   Transform* parent = nullptr);
    // Copies the object of a component and returns the copy's matching component.
    template <class T> static T* instantiate(const T& component, Transform* parent = nullptr);

    // Destroyed at the end of the frame (children too): OnDisable, then OnDestroy, then gone.
    // With a delay, at the end of the first frame after that many seconds of game time.
    static void destroy(GameObject* object, float delaySeconds = 0);
    static void destroy(Component* component);
    // At once; for tools and tests. Not from inside the object's own callbacks.
    static void destroyImmediate(GameObject* object);
    static void destroyImmediate(Component* component);
    // The root object (and so its children) survives scene loads.
    static void dontDestroyOnLoad(GameObject* object);

    // The first active object with this name, or this path of names ("Canvas/Top/Energy",
    // a leading '/' anchors at the root), searching the root objects in order, depth first.
    static GameObject* find(std::string_view nameOrPath);
    // The same, active or not; for tools and tests.
    static GameObject* findIncludingInactive(std::string_view nameOrPath);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T> static T* findObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> findObjectsOfType(bool includeInactive = false);
    static std::vector<GameObject*> rootObjects();

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);
    // destroy() was called; the object still exists until the end of the frame.
    bool isDestroying() const { return _destroying; }
    bool survivesSceneLoad() const { return _dontDestroyOnLoad; }
    // Part of an object template (see Templates), not of the scene.
    bool isTemplate() const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // Awake and OnEnable run at once when the object is active.
    template <class T, class... Args> T* addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> void getComponents(std::vector<T*>& out) const; // appends
    // This object first, then its children depth first; inactive objects only on request.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T> T* getComponentInParent(bool includeInactive = false) const;
    int componentCount() const { return static_cast<int>(_components.size()); }
    Component* componentAt(int index) const { return _components[static_cast<size_t>(index)].get(); }
    // Changes whenever a component is added to or removed from this object, so that what is
    // derived from the component list (the contact receivers) can be kept until it changes.
    std::uint32_t componentsVersion() const { return _componentsVersion; }

  private:
    friend class detail::World;
    friend class Transform;
    friend class Component;
    GameObject(std::string name);
    ~GameObject();
    Component* attachComponent(std::unique_ptr<Component> component, ComponentTypeId type);
    template <class T> void collectInChildren(bool includeInactive, std::vector<T*>& out) const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _building = false; // being assembled by instantiate: no callbacks yet
    bool _destroying = false;
    bool _destroyed = false;
    bool _dontDestroyOnLoad = false;
    bool _template = false; // root of an object template, outside the scene
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint32_t _componentsVersion = 0;
};

// ---- templates ----

template <class T, class... Args> T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(attachComponent(std::move(component), componentTypeId<T>()));
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : _components)
        if (!c->_destroyed && c->template is<T>()) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T> void GameObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (!c->_destroyed && c->template is<T>()) out.push_back(static_cast<T*>(c.get()));
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    getComponents(out);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : _transform.children())
        if (T* found = child->gameObject()->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> void GameObject::collectInChildren(bool includeInactive, std::vector<T*>& out) const {
    if (!includeInactive && !_activeInHierarchy) return;
    getComponents(out);
    for (Transform* child : _transform.children())
        child->gameObject()->collectInChildren(includeInactive, out);
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(includeInactive, out);
    return out;
}

template <class T> T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (T* found = go->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* GameObject::instantiate(const T& component, Transform* parent) {
    static_assert(std::is_base_of_v<Component, T>, "copies a component's object");
    GameObject* copy = instantiate(*component.gameObject(), parent);
    // The copy's components mirror the original's; pick the one at the same place.
    const GameObject& original = *component.gameObject();
    for (int i = 0; i < original.componentCount(); ++i)
        if (original.componentAt(i) == &component) return static_cast<T*>(copy->componentAt(i));
    return nullptr;
}

template <class T> T* GameObject::findObjectOfType(bool includeInactive) {
    for (GameObject* root : rootObjects())
        if (T* found = root->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : rootObjects()) root->collectInChildren(includeInactive, out);
    return out;
}

template <class T> T* Component::getComponent() const { return _gameObject->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return _gameObject->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent(bool includeInactive) const {
    return _gameObject->getComponentInParent<T>(includeInactive);
}

} // namespace engine
