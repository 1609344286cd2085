#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle, for each component:
//   Awake      once, when its object is first active in the hierarchy (an object created or
//              copied inactive gets it on its first activation)
//   OnEnable   each time it becomes enabled while its object is active
//   Start      once, before its first FixedUpdate or Update, in the frame after it was first
//              enabled (or the same frame when enabled before the frame began)
//   FixedUpdate/Update/LateUpdate   while enabled and active
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, at destruction, when it had been awoken
//
// Concrete components derive from ComponentT<Self> (or ComponentT<Self, SomeBase> below an
// abstract base that itself derives from Component); it gives the copy used by
// GameObject::instantiate from the copy constructor. Every Ref<T> member is pointed at the
// copy's own objects automatically when it named something inside the copied hierarchy;
// other references (raw pointers, callbacks capturing `this`) are the component's business in
// OnCloned.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {

class GameObject;
class Transform;

using ComponentTypeId = std::uint32_t;

namespace detail {
ComponentTypeId nextComponentTypeId();
signed char& isACacheCell(ComponentTypeId concrete, ComponentTypeId query);
class World;
class HookList;
class RoutineRunner;
} // namespace detail

template <class T> ComponentTypeId componentTypeId() {
    static const ComponentTypeId id = detail::nextComponentTypeId();
    return id;
}

class Component : public detail::Tracked {
  public:
    Component() = default;
    // A copy takes over the settings (enabled and the subclass's fields), never the identity,
    // object, lifecycle state or routines of the original.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After GameObject::instantiate, on every copied component, before any Awake.
    virtual void OnCloned(const CloneMap&) {}
    virtual std::unique_ptr<Component> clone() const = 0;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return _live; }

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent(bool includeInactive = false) const;

    // Engine routines: run by this component, stopped when its object is deactivated or
    // destroyed, untouched by Routines::stopAll(). Disabling the component alone does not stop
    // them. Refused (empty handle, warning) while the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed method call after `seconds` of game time, named so it can be cancelled.
    // Cancelled when the component is destroyed; deactivation and disabling do not cancel it,
    // and neither does Routines::stopAll().
    void Invoke(std::string name, float seconds, std::function<void()> action);
    template <class T> void Invoke(std::string name, float seconds, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        Invoke(std::move(name), seconds, [self, method] { (self->*method)(); });
    }
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // For a component whose Update has nothing to do for a while: asleep, it keeps its place
    // in the frame's Update walk but the walk passes it by without calling it, until it is
    // woken (it is called again from the next walk that reaches its place). Leaving the walk
    // (disabled, deactivated, destroyed) wakes it. No-ops when it is not in the walk.
    void sleepUpdate();
    void wakeUpdate();
    bool updateAsleep() const;
    // Whether this frame's Update walk has already gone past this component's place (called
    // it, or passed it by asleep): a sleeper that keeps a clock of its own learns from it
    // whether the frame's step is in its clock when it leaves the walk. Out of the walk (in
    // OnDisable, say), whether the walk had gone past it when it left.
    bool updatePassed() const;

    ComponentTypeId typeId() const { return _typeId; }
    // True when this component is a T (or derives from one). Cached per pair of types.
    template <class T> bool is() const {
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else {
            ComponentTypeId query = componentTypeId<T>();
            if (query == _typeId) return true;
            signed char& cell = detail::isACacheCell(_typeId, query);
            if (cell < 0) cell = dynamic_cast<const T*>(this) != nullptr ? 1 : 0;
            return cell == 1;
        }
    }

  private:
    friend class GameObject;
    friend class detail::World;
    friend class detail::RoutineRunner;
    friend class detail::HookList;
    enum List : int { UpdateList, FixedList, LateList, StartList, ListCount };
    enum Hook : std::uint8_t { HookUpdate = 1, HookFixed = 2, HookLate = 4 };
    void dropHook(Hook hook);

    GameObject* _gameObject = nullptr;
    ComponentTypeId _typeId = 0;
    std::uint8_t _hooks = HookUpdate | HookFixed | HookLate;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _destroying = false;
    bool _destroyed = false;
    bool _updatePassedWhenLeft = false;
    std::int32_t _listIndex[ListCount] = {-1, -1, -1, -1};
    std::uint32_t _firstRoutine = 0; // head of the runner's list of what this component owns
};

template <class T, class Base = Component> class ComponentT : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

} // namespace engine

#include "engine/core/GameObject.h"
