#pragma once
// The monster animation player: plays the state of an acting kind from its start.
#include <memory>
#include <string_view>

#include "Presentation/MonsterCharacterAnimation.h"

class MonsterAnimation : public engine::ComponentT<MonsterAnimation, MonsterCharacterAnimation> {
  public:
    void SetAnimation(MonsterActing kind) override;

    // The controller a monster template gets: every acting state, drawn from the walk cycle
    // "<resource>_0" to "<resource>_3" of the "Enemy" atlas. Idle-like states hold frame 0,
    // moves loop the cycle, attacks and hurt play once and end in PlayAnimationComplete, die
    // plays once and holds.
    static std::shared_ptr<engine::AnimatorController> BuildController(std::string_view resource);
};
