#pragma once
// The one scene: its root objects, the per-frame lists of components, and the queues of
// what is to be started and destroyed. Private to the engine.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine::detail {

// Components to call each frame in a fixed order. Removal leaves a hole (the list may be
// being walked); holes are squeezed out after a walk once they are an eighth of the list (a
// squeeze renumbers every component behind the first hole, and a crowd's few leavers a frame
// must not make it touch the whole crowd every frame). An entry may be put to sleep: its
// pointer carries a mark in its lowest bit and the walk passes it by without touching the
// component (a crowd of sleepers costs a read of the list each, not a call and a cache miss).
class HookList {
  public:
    explicit HookList(int slot) : _slot(slot) {}
    void add(Component* c);
    void remove(Component* c);
    void sleep(Component* c, bool asleep);
    bool asleep(const Component* c) const;
    // Whether this frame's walk has gone past c's place: it is under way and beyond it, or
    // it is over for this frame.
    bool passed(const Component* c) const;
    template <class F> void run(F&& call);
    // Hands every entry to `take` and leaves the list empty.
    template <class F> void drain(F&& take);
    bool empty() const { return _items.size() == _holes; }
    void clear();

  private:
    static constexpr std::uintptr_t kAsleep = 1;
    static Component* strip(Component* c) {
        return reinterpret_cast<Component*>(reinterpret_cast<std::uintptr_t>(c) & ~kAsleep);
    }
    static bool marked(const Component* c) { return (reinterpret_cast<std::uintptr_t>(c) & kAsleep) != 0; }
    void compact();
    int _slot;
    std::vector<Component*> _items;
    std::size_t _holes = 0;
    int _walking = 0;
    std::size_t _cursor = 0;        // the place being called while walking
    std::int64_t _walkedFrame = -1; // the frame of the last finished walk
};

// The parentless transforms of the scene (or of the template store), in order. One leaving
// leaves a hole where it was (it knows its place), so a crowd of pooled objects going back
// shifts nothing; holes are squeezed out once they are half the list, and before a place is
// given or asked by number. Readers skip the holes.
struct RootList {
    std::vector<Transform*> items;
    std::size_t holes = 0;

    bool empty() const { return items.size() == holes; }
    // The last transform in the list (null when empty).
    Transform* back();
    void squeeze();
    template <class F> void forEach(F&& visit) const {
        for (Transform* t : items)
            if (t) visit(t);
    }
    // Stops at the first visit that returns true.
    template <class F> bool any(F&& visit) const {
        for (Transform* t : items)
            if (t && visit(t)) return true;
        return false;
    }
};

class World {
  public:
    static World& get();

    RootList roots;
    RootList templateRoots; // objects outside the scene (Templates)
    HookList updates{Component::UpdateList};
    HookList fixedUpdates{Component::FixedList};
    HookList lateUpdates{Component::LateList};
    HookList pendingStarts{Component::StartList};
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    struct Delayed {
        double due;
        Ref<GameObject> object;
    };
    std::vector<Delayed> delayedDestroys;
    std::vector<std::uint8_t> learnedHooks; // per component type: hooks it really overrides
    // Told of every component added to a live object (the physics glue listens for contact
    // receivers, so that a collider nobody heard starts reporting).
    static inline void (*componentAdded)(Component*) = nullptr;

    // Lifecycle plumbing.
    static void initObject(GameObject* go, Transform* parent);
    static GameObject* createTemplate(std::string name);
    // The list a parentless transform sits in: the scene's roots or the template store.
    static RootList& rootListOf(const Transform* t);
    static void refreshActivation(GameObject* go);
    static void refreshLive(Component* c);
    static void awakeIfNeeded(Component* c);
    static void setLive(Component* c, bool live);
    static void destroyObjectNow(GameObject* go);
    static void destroyComponentNow(Component* c);
    static void registerComponent(Component* c, GameObject* owner, ComponentTypeId type);

    struct CopyJob;
    static GameObject* instantiate(const GameObject& original, Transform* parent, const Vec3* position,
                                   const float* rotation);

    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void processDestroyQueue();
    void destroyAllExceptSurvivors();
    void destroyEverything();

  private:
    static GameObject* copyTree(const GameObject& source, Transform* parent, CopyJob& job);
};

template <class F> void HookList::run(F&& call) {
    ++_walking;
    // The components lie scattered in memory: ask for one a few places ahead while this one
    // runs, so the call does not wait for its object to arrive. A subclass's own fields start
    // near the end of the first line, so the two lines after it come too (a renderer's own
    // state lies behind its renderer fields); sleepers are not asked.
    constexpr std::size_t kAhead = 6;
    for (std::size_t i = 0, n = _items.size(); i < n; ++i) {
        if (i + kAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(_items[i + kAhead]);
            if (!marked(reinterpret_cast<const Component*>(ahead))) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
                __builtin_prefetch(ahead + 128);
            }
        }
        Component* c = _items[i];
        _cursor = i;
        if (c && !marked(c)) call(c);
    }
    --_walking;
    _walkedFrame = Time::frameCount();
    if (_walking == 0 && _holes > 0 && _holes * 8 >= _items.size()) compact();
}

template <class F> void HookList::drain(F&& take) {
    std::vector<Component*> items;
    items.swap(_items);
    _holes = 0;
    for (Component* c : items)
        if ((c = strip(c))) {
            c->_listIndex[_slot] = -1;
            take(c);
        }
}

} // namespace engine::detail
