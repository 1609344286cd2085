/*
 * Creates, copies, destroys and finds game objects, with the World holding the shared root list
 * and the destroy queues. Creation and copying first place the object in the hierarchy and refresh
 * its activation last, so components wake in a finished object. Copying builds the whole tree,
 * then redirects references, then lets components adjust. The destroy calls mostly queue their
 * work, and the lookups walk the trees from the roots.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

using detail::World;

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    World::initObject(go, parent);
    World::refreshActivation(go);
    return go;
}

// The component is registered and stored before the callback and the awake step run, so both find
// it attached. On an inactive object the awake step is left out here.
Component* GameObject::attachComponent(std::unique_ptr<Component> component, ComponentTypeId type) {
    Component* c = component.get();
    World::registerComponent(c, this, type);
    _components.push_back(std::move(component));
    ++_componentsVersion;
    if (World::componentAdded) World::componentAdded(c);
    if (_activeInHierarchy) {
        World::awakeIfNeeded(c);
        World::refreshLive(c);
    }
    return c;
}

// Only the topmost object's flag counts, so a child of a template is a template too.
bool GameObject::isTemplate() const {
    const Transform* t = &_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->_template;
}

void GameObject::setActive(bool active) {
    if (_destroyed || _activeSelf == active) return;
    _activeSelf = active;
    World::refreshActivation(this);
}

// ---- copies ----

struct detail::World::CopyJob {
    // The map pairs source ids with copy ids, the recorder collects references met while cloning,
    // and the two lists hold what was made, so that later passes need not walk the tree again.
    CloneMap map;
    detail::RefRecorder recorder;
    std::vector<Component*> components;
    std::vector<GameObject*> objects;
    void clear() {
        map.clear();
        recorder.refs.clear();
        components.clear();
        objects.clear();
    }
};

namespace {
// A copy's bookkeeping is kept for the next copy with the room its lists grew (a pool refills
// by the score of copies). A copy made while another is being made takes a fresh one.
std::unique_ptr<detail::World::CopyJob> g_spareJob;
} // namespace

GameObject* detail::World::copyTree(const GameObject& source, Transform* parent, CopyJob& job) {
    auto* go = new GameObject(source._name);
    // Stays set until instantiate has finished the whole tree.
    go->_building = true;
    initObject(go, parent);
    job.objects.push_back(go);
    go->_tag = source._tag;
    go->_layer = source._layer;
    go->_activeSelf = source._activeSelf;
    go->_transform.copyLocal(source._transform);
    go->_components.reserve(source._components.size());
    job.map.add(source.objectId(), go->objectId());
    job.map.add(source._transform.objectId(), go->_transform.objectId());
    for (const auto& original : source._components) {
        // Destroyed components that are still in the list are not copied.
        if (original->_destroyed) continue;
        // The recorder is a global that is set only around the clone call. The previous one is put
        // back, so a copy made inside another does not end the outer recording.
        detail::RefRecorder* outer = detail::g_refRecorder;
        detail::g_refRecorder = &job.recorder;
        std::unique_ptr<Component> copy = original->clone();
        detail::g_refRecorder = outer;
        registerComponent(copy.get(), go, original->_typeId);
        job.map.add(original->objectId(), copy->objectId());
        job.components.push_back(copy.get());
        go->_components.push_back(std::move(copy));
        ++go->_componentsVersion;
    }
    // Children are copied after their parent, because each needs the new parent's transform to
    // attach to.
    for (const Transform* child : source._transform._children) copyTree(*child->_gameObject, &go->_transform, job);
    return go;
}

// Runs in passes: build the tree, redirect references, call OnCloned, place the copy, then
// activate it. Position and rotation may each be null and then keep the copied values.
GameObject* detail::World::instantiate(const GameObject& original, Transform* parent, const Vec3* position,
                               const float* rotation) {
    std::unique_ptr<CopyJob> held = g_spareJob ? std::move(g_spareJob) : std::make_unique<CopyJob>();
    CopyJob& job = *held;
    GameObject* copy = copyTree(original, parent, job);
    copy->_name += "(Clone)";
    job.map.seal();
    // Needs the complete map, since a component may refer to an object that was copied after it.
    // The recorded pointers lead into the new components, so they are used and dropped before any
    // OnCloned code runs.
    for (ObjectId* ref : job.recorder.refs) *ref = job.map.copyOf(*ref);
    job.recorder.refs.clear();
    for (Component* c : job.components) c->OnCloned(job.map);
    if (position) copy->_transform.setPosition(*position);
    if (rotation) copy->_transform.setRotation(*rotation);
    for (GameObject* go : job.objects) go->_building = false;
    job.clear();
    g_spareJob = std::move(held);
    // Activation comes last, so awakening components already see the redirected references and the
    // final position. The spare job has been handed back by then, so copies they make can use it.
    refreshActivation(copy);
    return copy;
}

GameObject* GameObject::instantiate(const GameObject& original, Transform* parent) {
    return World::instantiate(original, parent, nullptr, nullptr);
}

GameObject* GameObject::instantiate(const GameObject& original, Vec3 position, float rotationDegrees,
                                    Transform* parent) {
    return World::instantiate(original, parent, &position, &rotationDegrees);
}

// ---- destruction ----

void GameObject::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->_destroyed) return;
    World& w = World::get();
    // A delayed destroy does not mark the object, so a direct destroy may still come first; the
    // entry holds a Ref rather than a bare pointer.
    if (delaySeconds > 0) {
        w.delayedDestroys.push_back({Time::timeAsDouble() + delaySeconds, Ref<GameObject>(object)});
        return;
    }
    // Keeps an object from being queued twice when destroy is called repeatedly.
    if (object->_destroying) return;
    object->_destroying = true;
    w.destroyQueue.emplace_back(object);
}

void GameObject::destroy(Component* component) {
    if (!component || component->_destroying) return;
    component->_destroying = true;
    World::get().componentDestroyQueue.emplace_back(component);
}

void GameObject::destroyImmediate(GameObject* object) {
    if (object) World::destroyObjectNow(object);
}

void GameObject::destroyImmediate(Component* component) {
    if (component) World::destroyComponentNow(component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag is refused for a child, which leaves it unchanged and logs a warning.
    if (object->_transform.parent()) {
        Log::warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                     object->_name);
        return;
    }
    object->_dontDestroyOnLoad = true;
}

// ---- lookup ----

namespace {

// Searches depth first and returns the first match. Unless inactive objects are included, an
// inactive one ends the search of its whole branch.
GameObject* findInTree(Transform* t, std::string_view name, bool includeInactive) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* child : t->children())
        if (GameObject* found = findInTree(child, name, includeInactive)) return found;
    return nullptr;
}

// The first part must name a root and the rest is looked up below it: "/A/B/C" splits into "A" and
// "B/C". Returning false moves on to the next root, so if two roots are named "A", the second is
// tried when the first has no "B/C" or only an inactive one.
GameObject* findPath(std::string_view path, bool includeInactive) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    World::get().roots.any([&](Transform* root) {
        if (root->gameObject()->name() != first) return false;
        Transform* t = rest.empty() ? root : root->find(rest);
        if (!t) return false;
        if (!includeInactive && !t->gameObject()->activeInHierarchy()) return false;
        found = t->gameObject();
        return true;
    });
    return found;
}

GameObject* find(std::string_view nameOrPath, bool includeInactive) {
    // A slash anywhere selects the path search; a plain name is searched at every depth.
    if (nameOrPath.find('/') != std::string_view::npos) return findPath(nameOrPath, includeInactive);
    GameObject* found = nullptr;
    World::get().roots.any([&](Transform* root) {
        found = findInTree(root, nameOrPath, includeInactive);
        return found != nullptr;
    });
    return found;
}

// Inactive branches are skipped whole. With firstOnly the non-empty list is the signal that
// unwinds the recursion, so out must come in empty.
void collectTagged(Transform* t, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (go->compareTag(tag)) {
        out.push_back(go);
        if (firstOnly) return;
    }
    for (Transform* child : t->children()) {
        collectTagged(child, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

} // namespace

GameObject* GameObject::find(std::string_view nameOrPath) { return engine::find(nameOrPath, false); }
GameObject* GameObject::findIncludingInactive(std::string_view nameOrPath) {
    return engine::find(nameOrPath, true);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::get().roots.any([&](Transform* root) {
        collectTagged(root, tag, out, true);
        return !out.empty();
    });
    return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::get().roots.forEach([&](Transform* root) { collectTagged(root, tag, out, false); });
    return out;
}

std::vector<GameObject*> GameObject::rootObjects() {
    std::vector<GameObject*> out;
    // The root list can contain holes, which are subtracted to reserve just the live count.
    out.reserve(World::get().roots.items.size() - World::get().roots.holes);
    World::get().roots.forEach([&](Transform* root) { out.push_back(root->gameObject()); });
    return out;
}

} // namespace engine
