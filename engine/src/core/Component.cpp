/*
 * Ties components to the world's per-frame lists and to the routine runner. A component that does
 * not override an update method falls into the base version once, which takes it off that list and
 * teaches the world the same about its type. Coroutines and invokes are started with the component
 * as owner, so they can be stopped by owner.
 */
#include "engine/core/Component.h"

#include "core/World.h"
#include "engine/log/Log.h"
#include "routines/RoutineRunner.h"

namespace engine {

using detail::RoutineRunner;
using detail::World;

// Takes over the learned hooks, so a copy need not find out again which updates it lacks.
// World::copyTree registers the copy with its new object afterwards.
Component::Component(const Component& other)
    : Tracked(other), _typeId(other._typeId), _hooks(other._hooks), _enabled(other._enabled) {}

Component::~Component() = default;

// The base versions run only for components that do not override them: the first call
// takes the component (and, for later ones, its type) off that per-frame list.
void Component::Update() { dropHook(HookUpdate); }
void Component::FixedUpdate() { dropHook(HookFixed); }
void Component::LateUpdate() { dropHook(HookLate); }

// Clears the bit for this component and for its type, then removes it from the matching list. An
// override that calls the base version would therefore end its own updates.
void Component::dropHook(Hook hook) {
    World& w = World::get();
    _hooks = static_cast<std::uint8_t>(_hooks & ~hook);
    if (_typeId < w.learnedHooks.size())
        w.learnedHooks[_typeId] = static_cast<std::uint8_t>(w.learnedHooks[_typeId] & ~hook);
    if (hook == HookUpdate) w.updates.remove(this);
    if (hook == HookFixed) w.fixedUpdates.remove(this);
    if (hook == HookLate) w.lateUpdates.remove(this);
}

void Component::sleepUpdate() { World::get().updates.sleep(this, true); }
void Component::wakeUpdate() { World::get().updates.sleep(this, false); }
bool Component::updateAsleep() const { return World::get().updates.asleep(this); }
bool Component::updatePassed() const {
    // Once the component has left the update list, the answer stored at that time is used.
    return _listIndex[UpdateList] >= 0 ? World::get().updates.passed(this) : _updatePassedWhenLeft;
}

Transform* Component::transform() const { return &_gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World::refreshLive(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // A coroutine needs an active object, while Invoke below asks only that the component is not
    // destroyed.
    if (_destroyed || !_gameObject->activeInHierarchy()) {
        Log::warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!",
                     name());
        return {};
    }
    return RoutineRunner::get().start(std::move(routine), RoutineRunner::Kind::Engine, this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    RoutineRunner& runner = RoutineRunner::get();
    // A handle that belongs to another component is ignored.
    if (runner.isOwnedBy(handle, this)) runner.stop(handle);
}

void Component::StopAllCoroutines() { RoutineRunner::get().stopOwned(this, RoutineRunner::StopOnDeactivate); }

void Component::Invoke(std::string name, float seconds, std::function<void()> action) {
    if (_destroyed) return;
    RoutineRunner::get().call(seconds, std::move(action), RoutineRunner::Kind::Invoke, this, std::move(name));
}

void Component::CancelInvoke() { RoutineRunner::get().stopInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view name) { RoutineRunner::get().stopInvokes(this, name, false); }
bool Component::IsInvoking() const { return RoutineRunner::get().isInvoking(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const {
    return RoutineRunner::get().isInvoking(this, name, false);
}

} // namespace engine
