#pragma once
// The elemental attack: carried on a child of each spirit, it makes the spirit itself hurt
// the monsters it touches once the skill is picked while the spirit is awake.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

class ElementalAttack : public engine::ComponentT<ElementalAttack>, public engine::ContactReceiver {
  public:
    std::int32_t _level = 0;
    // Set by a pick while the spirit had a level; never cleared during a stage.
    bool _isActive = false;

    void SetLevel(std::int32_t level);
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;
};
