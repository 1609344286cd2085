#pragma once
// The hero's attack-range trigger: keeps the hero's list of monsters in range. Monsters that
// are deactivated inside never leave by contact; the shooters purge them.
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

class Player;

class AttackArea : public engine::ComponentT<AttackArea>, public engine::ContactReceiver {
  public:
    engine::Ref<Player> _player;

    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;
    void OnTriggerExit2D(engine::CircleCollider2D* other) override;
};
