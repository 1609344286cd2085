/*
 * Runs the life of objects and components, from weak handle to deletion. A component goes live
 * through refreshLive() and setLive(), waits in pendingStarts until runStarts() has called
 * Start(), and then joins the update lists named by its hook bits. Destruction calls OnDisable,
 * then OnDestroy, then releases the handle and frees the memory. Callbacks can change the world in
 * the middle of these steps, so flags are set before a callback and read again after it.
 */
#include "core/World.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "routines/RoutineRunner.h"

namespace engine::detail {

// ---- weak-handle slots ----

std::vector<Slot> g_slots;
RefRecorder* g_refRecorder = nullptr;
namespace {
std::vector<std::uint32_t> g_freeSlots;
}

ObjectId allocateSlot(Tracked* object) {
    if (g_slots.empty()) g_slots.emplace_back(); // index 0 means "no object"
    std::uint32_t index;
    if (!g_freeSlots.empty()) {
        index = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(g_slots.size());
        g_slots.emplace_back();
    }
    // The generation is left as releaseSlot() raised it: if slot 5 was freed at generation 2, its
    // next owner gets {5, 3} and an old {5, 2} no longer matches.
    g_slots[index].object = object;
    return {index, g_slots[index].generation};
}

void releaseSlot(ObjectId id) {
    if (id.index == 0 || id.index >= g_slots.size()) return;
    Slot& slot = g_slots[id.index];
    // A second release of the same id stops here, so an index cannot enter the free list twice.
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    g_freeSlots.push_back(id.index);
}

void forgetRef(ObjectId* ref) {
    auto& refs = g_refRecorder->refs;
    // Searches from the newest entry and removes one match only. The recorder must be set, as it
    // is used without a test.
    for (auto i = refs.size(); i-- > 0;)
        if (refs[i] == ref) {
            refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// ---- component types ----

namespace {
ComponentTypeId g_typeCount = 0;
std::vector<std::vector<signed char>> g_isA;
} // namespace

ComponentTypeId nextComponentTypeId() { return ++g_typeCount; }

signed char& isACacheCell(ComponentTypeId concrete, ComponentTypeId query) {
    if (g_isA.size() <= concrete) g_isA.resize(concrete + 1);
    auto& row = g_isA[concrete];
    // New cells hold -1. The returned reference lasts only until a later call makes this row
    // longer.
    if (row.size() <= query) row.resize(query + 1, -1);
    return row[query];
}

// ---- hook lists ----

void HookList::add(Component* c) {
    // One index per list is all a component has, so it can hold only one place in each.
    if (c->_listIndex[_slot] >= 0) return;
    // A list that is not walked for a while (fixed steps while paused) must not grow by a
    // hole for every enable/disable.
    if (_walking == 0 && _holes > 16 && _holes * 2 > _items.size()) compact();
    c->_listIndex[_slot] = static_cast<std::int32_t>(_items.size());
    _items.push_back(c);
}

void HookList::remove(Component* c) {
    std::int32_t index = c->_listIndex[_slot];
    if (index < 0) return;
    // Asked while the index is still valid, since passed() answers false for a component that is
    // not listed.
    if (_slot == Component::UpdateList) c->_updatePassedWhenLeft = passed(c);
    _items[static_cast<std::size_t>(index)] = nullptr;
    c->_listIndex[_slot] = -1;
    ++_holes;
    // Squeezed out after the next walk; a burst of removals (a cleared field) stays linear.
}

void HookList::sleep(Component* c, bool asleep) {
    std::int32_t index = c->_listIndex[_slot];
    if (index < 0) return;
    Component*& item = _items[static_cast<std::size_t>(index)];
    // The mark fits because component pointers are aligned and leave the lowest bit zero. The
    // index is unchanged, so a sleeper can still be removed; a later add() stores it awake.
    item = asleep ? reinterpret_cast<Component*>(reinterpret_cast<std::uintptr_t>(c) | kAsleep) : c;
}

bool HookList::asleep(const Component* c) const {
    std::int32_t index = c->_listIndex[_slot];
    return index >= 0 && marked(_items[static_cast<std::size_t>(index)]);
}

bool HookList::passed(const Component* c) const {
    std::int32_t index = c->_listIndex[_slot];
    if (index < 0) return false;
    // With the cursor at 4, places 0 to 3 are passed, and the one being called is not.
    if (_walking > 0) return static_cast<std::size_t>(index) < _cursor;
    return _walkedFrame == Time::frameCount();
}

void HookList::compact() {
    // Those in front of the first hole keep their places; a sleeper moves with its mark.
    std::size_t out = 0;
    while (out < _items.size() && _items[out]) ++out;
    // [A, hole, B, hole, C] starts with out at 1, puts B at 1 and C at 2, and shrinks to three.
    // This moves entries, so it must not run during a walk.
    for (std::size_t i = out; i < _items.size(); ++i) {
        Component* item = _items[i];
        if (!item) continue;
        strip(item)->_listIndex[_slot] = static_cast<std::int32_t>(out);
        _items[out++] = item;
    }
    _items.resize(out);
    _holes = 0;
}

void HookList::clear() {
    // Writes to each listed component, so those still listed must be alive.
    for (Component* c : _items)
        if ((c = strip(c))) c->_listIndex[_slot] = -1;
    _items.clear();
    _holes = 0;
}

// ---- world ----

World& World::get() {
    static World world;
    return world;
}

void World::initObject(GameObject* go, Transform* parent) {
    go->_objectId = allocateSlot(go);
    go->_transform._objectId = allocateSlot(&go->_transform);
    go->_transform.attach(parent, -1);
}

GameObject* World::createTemplate(std::string name) {
    auto* go = new GameObject(std::move(name));
    // Set before initObject(), because attaching a parentless transform picks its root list by
    // this flag.
    go->_template = true;
    initObject(go, nullptr);
    return go;
}

RootList& World::rootListOf(const Transform* t) {
    return t->_gameObject->_template ? get().templateRoots : get().roots;
}

Transform* RootList::back() {
    while (!items.empty() && !items.back()) {
        items.pop_back();
        --holes;
    }
    return items.empty() ? nullptr : items.back();
}

void RootList::squeeze() {
    if (holes == 0) return;
    std::size_t kept = 0;
    for (Transform* t : items) {
        if (!t) continue;
        // The hint follows the move, so placeIn() finds the transform at its first look.
        t->_siblingHint = kept;
        items[kept++] = t;
    }
    items.resize(kept);
    holes = 0;
}

void World::registerComponent(Component* c, GameObject* owner, ComponentTypeId type) {
    World& w = get();
    c->_gameObject = owner;
    c->_typeId = type;
    // A type not met before gets 0xFF, and 0xFF & 7 is 7, so its components start with all three
    // low hook bits set.
    if (w.learnedHooks.size() <= type) w.learnedHooks.resize(type + 1, 0xFF);
    c->_hooks = static_cast<std::uint8_t>(w.learnedHooks[type] & 7);
    c->_objectId = allocateSlot(c);
}

void World::awakeIfNeeded(Component* c) {
    if (c->_awoken || c->_destroyed) return;
    // Set first, so activation changed from within Awake() cannot call it again.
    c->_awoken = true;
    c->Awake();
}

void World::refreshLive(Component* c) {
    bool live = c->_enabled && c->_awoken && !c->_destroyed && c->_gameObject->_activeInHierarchy;
    if (live != c->_live) setLive(c, live);
}

void World::setLive(Component* c, bool live) {
    World& w = get();
    c->_live = live;
    if (live) {
        c->OnEnable();
        // The nested call has already done the removal and OnDisable; going on would list a
        // component that is not live.
        if (!c->_live) return; // OnEnable switched it off again
        if (!c->_started) {
            w.pendingStarts.add(c);
            return;
        }
        if (c->_hooks & Component::HookFixed) w.fixedUpdates.add(c);
        if (c->_hooks & Component::HookUpdate) w.updates.add(c);
        if (c->_hooks & Component::HookLate) w.lateUpdates.add(c);
        return;
    }
    // Removal comes before OnDisable, so a component that enables itself again there keeps its new
    // places. Lists it is not in ignore the call.
    w.pendingStarts.remove(c);
    w.fixedUpdates.remove(c);
    w.updates.remove(c);
    w.lateUpdates.remove(c);
    c->OnDisable();
}

void World::refreshActivation(GameObject* go) {
    const Transform* parent = go->_transform._parent;
    bool parentActive = parent ? parent->_gameObject->_activeInHierarchy : true;
    bool active = parentActive && go->_activeSelf && !go->_building && !go->_destroyed && !go->_template;
    // Children depend on this flag alone among their parent's state, so an unchanged one ends the
    // descent.
    if (active == go->_activeInHierarchy) return;
    go->_activeInHierarchy = active;
    // Callbacks may add components, children or flip activation again: walk by index and
    // let every step re-read the current state.
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (active && go->_activeInHierarchy) awakeIfNeeded(c);
        refreshLive(c);
        if (!active) RoutineRunner::get().stopOwned(c, RoutineRunner::StopOnDeactivate);
    }
    for (std::size_t i = 0; i < go->_transform._children.size(); ++i)
        refreshActivation(go->_transform._children[i]->_gameObject);
}

void World::runStarts() {
    // Start() may bring in further components, so batches are taken until none wait.
    while (!pendingStarts.empty()) {
        std::vector<Ref<Component>> batch;
        pendingStarts.drain([&batch](Component* c) { batch.emplace_back(c); });
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.get();
            // A handle may have gone empty through an earlier Start(). One switched off and on
            // again meanwhile is both here and pending; _started keeps the second turn from
            // starting it twice.
            if (!c || !c->_live || c->_started) continue;
            c->_started = true;
            c->Start();
            if (!c->_live) continue;
            if (c->_hooks & Component::HookFixed) fixedUpdates.add(c);
            if (c->_hooks & Component::HookUpdate) updates.add(c);
            if (c->_hooks & Component::HookLate) lateUpdates.add(c);
        }
    }
}

void World::runFixedUpdates() {
    fixedUpdates.run([](Component* c) { c->FixedUpdate(); });
}
void World::runUpdates() {
    updates.run([](Component* c) { c->Update(); });
}
void World::runLateUpdates() {
    lateUpdates.run([](Component* c) { c->LateUpdate(); });
}

// ---- destruction ----

namespace {

void markTree(GameObject* go, std::vector<GameObject*>& order) {
    order.push_back(go);
    for (Transform* child : go->transform().children()) markTree(child->gameObject(), order);
}

} // namespace

void World::destroyObjectNow(GameObject* go) {
    if (go->_destroyed) return;
    std::vector<GameObject*> tree;
    markTree(go, tree);
    // The whole tree is flagged before any callback, so a nested destroy of one of its objects
    // returns at once.
    for (GameObject* g : tree) {
        g->_destroying = true;
        g->_destroyed = true;
    }
    // Everything goes inactive first (OnDisable), parents before children...
    for (GameObject* g : tree) {
        if (!g->_activeInHierarchy) continue;
        g->_activeInHierarchy = false;
        for (std::size_t i = 0; i < g->_components.size(); ++i) refreshLive(g->_components[i].get());
    }
    // ...then OnDestroy on whatever had been awoken.
    for (GameObject* g : tree)
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            // Components destroyed on their own have already had their OnDestroy.
            if (c->_awoken && !c->_destroyed) c->OnDestroy();
        }
    // Callbacks may have hung new objects below the dying ones; they go too.
    tree.clear();
    markTree(go, tree);
    for (GameObject* g : tree)
        for (auto& c : g->_components) {
            c->_destroyed = true;
            c->_live = false;
            // Nothing should still be listed here; make sure no list keeps a freed pointer.
            World& w = get();
            w.pendingStarts.remove(c.get());
            w.fixedUpdates.remove(c.get());
            w.updates.remove(c.get());
            w.lateUpdates.remove(c.get());
            RoutineRunner::get().stopOwned(c.get(), RoutineRunner::StopAllKinds);
        }
    // Done while the object is whole, since finding its root list reads the owner's template flag.
    go->_transform.detach();
    // Every handle into the tree goes empty before the first delete, so destructors cannot reach a
    // half-freed neighbour through one.
    for (GameObject* g : tree) {
        for (auto& c : g->_components) releaseSlot(c->_objectId);
        releaseSlot(g->_transform._objectId);
        releaseSlot(g->_objectId);
    }
    // The tree was listed parents first, so walking it backwards deletes children before their
    // parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        (*it)->_transform._children.clear();
        (*it)->_transform._parent = nullptr;
        delete *it;
    }
}

void World::destroyComponentNow(Component* c) {
    if (c->_destroyed) return;
    c->_destroying = true;
    c->_destroyed = true;
    // With _destroyed set this can only switch the component off, which puts OnDisable ahead of
    // OnDestroy.
    refreshLive(c);
    if (c->_awoken) c->OnDestroy();
    RoutineRunner::get().stopOwned(c, RoutineRunner::StopAllKinds);
    GameObject* owner = c->_gameObject;
    auto& list = owner->_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            releaseSlot(c->_objectId);
            list.erase(it); // deletes c
            ++owner->_componentsVersion;
            return;
        }
}

void World::processDestroyQueue() {
    double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].due <= now) {
            destroyQueue.push_back(delayedDestroys[i].object);
            // The last entry fills the gap and i stays put, so the moved entry is tested too. The
            // order of the delayed entries is not kept.
            delayedDestroys[i] = delayedDestroys.back();
            delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
    // Callbacks may queue more, so each round swaps the queues into local vectors and repeats
    // until both are empty. An object queued twice resolves to null the second time.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue);
        for (const auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue);
        for (const auto& ref : objects)
            if (GameObject* go = ref.get()) destroyObjectNow(go);
    }
}

void World::destroyAllExceptSurvivors() {
    // Gathered first because destroying changes the root list. Only the root's flag counts: a
    // marked child goes with its unmarked root.
    std::vector<Ref<GameObject>> doomed;
    roots.forEach([&doomed](Transform* root) {
        if (!root->_gameObject->_dontDestroyOnLoad) doomed.emplace_back(root->_gameObject);
    });
    for (const auto& ref : doomed)
        if (GameObject* go = ref.get()) destroyObjectNow(go);
}

void World::destroyEverything() {
    Templates::destroyAll();
    while (Transform* last = templateRoots.back()) destroyObjectNow(last->_gameObject);
    while (Transform* last = roots.back()) destroyObjectNow(last->_gameObject);
    // Emptied after the objects are gone, since their OnDestroy calls may still have queued work.
    destroyQueue.clear();
    componentDestroyQueue.clear();
    delayedDestroys.clear();
    pendingStarts.clear();
    updates.clear();
    fixedUpdates.clear();
    lateUpdates.clear();
}

} // namespace engine::detail

namespace engine {

void CloneMap::add(ObjectId original, ObjectId copy) { _pairs.emplace_back(original, copy); }

// Must run after the last add() and before copyOf(), whose binary search needs pairs ordered by
// slot index.
void CloneMap::seal() {
    std::sort(_pairs.begin(), _pairs.end(),
              [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
}

ObjectId CloneMap::copyOf(ObjectId original) const {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), original.index,
                               [](const auto& pair, std::uint32_t index) { return pair.first.index < index; });
    // The search compares indices only, so the full handle is checked here. With originals 3 and
    // 7, a lookup of 5 lands on 7, differs and comes back unchanged, as does a stale handle to
    // slot 7.
    if (it != _pairs.end() && it->first == original) return it->second;
    return original;
}

} // namespace engine
