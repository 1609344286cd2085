#pragma once
// The hero's pickup trigger for items (gems are found by the hero's grid scan instead).
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

class Player;

class ItemArea : public engine::ComponentT<ItemArea>, public engine::ContactReceiver {
  public:
    engine::Ref<Player> _player;

    void Awake() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;
};
