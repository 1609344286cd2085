#pragma once
// The hero. Only what the game manager calls is here yet; the battle work fills the rest.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Player : public engine::ComponentT<Player> {
  public:
    float _hp = 0;
    float _maxHp = 0;
    float _hpRatio = 1;
    float _moveSpeed = 0;
    bool isMove = true;

    // Start-up of a stage scene.
    void Init();
    // Called every fixed step with the normalised joystick direction.
    void Move(engine::Vec3 direction);
    void ExpUp(std::int32_t exp);
    void EquipApply();
};
