#pragma once
// The least of an animator: the state it plays, by name. Stands in for the hero's sprite
// animator until animation state machines come to the engine.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class StateAnimator : public engine::ComponentT<StateAnimator> {
  public:
    std::string state;

    const std::string& GetCurrentState() const { return state; }
    void Play(std::string_view stateName) { state = stateName; }
};
