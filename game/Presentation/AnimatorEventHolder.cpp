/*
 * Runs game callbacks from animation events: an event named "_InvokeEvent" carries in its integer
 * parameter the id under which Set stored the action.
 */
#include "Presentation/AnimatorEventHolder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void AnimatorEventHolder::Set(std::int32_t id, std::function<void()> action) {
    // Setting an id again replaces its action.
    _events[id] = std::move(action);
}

void AnimatorEventHolder::_InvokeEvent(std::int32_t id) {
    auto it = _events.find(id);
    // An empty function counts as unregistered, because calling it would throw.
    if (it == _events.end() || !it->second) {
        engine::Log::warning("No animation event registered under id " + std::to_string(id),
                             gameObject()->name());
        return;
    }
    auto action = it->second; // the action may register again while it runs
    action();
}

void AnimatorEventHolder::Replay() {
    if (auto* animator = getComponent<engine::Animator>()) animator->Rebind();
}

void AnimatorEventHolder::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.functionName == "_InvokeEvent") _InvokeEvent(e.intParameter);
}
