#pragma once
// The bridge from animation events to code: an opening animation calls "_InvokeEvent" with
// an id, and the popup registered what that id does.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/anim/Animator.h"

class AnimatorEventHolder : public engine::ComponentT<AnimatorEventHolder>,
                            public engine::IAnimationEventReceiver {
  public:
    std::map<std::int32_t, std::function<void()>> _events;

    // Registering an id again replaces its action (a popup opened a second time).
    void Set(std::int32_t id, std::function<void()> action);
    // Runs the action of the id; an id nothing registered is logged and ignored.
    void _InvokeEvent(std::int32_t id);
    // Plays its object's animation again from the start: a popup that opens again shows its
    // opening again, and its events come again.
    void Replay();

    void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
