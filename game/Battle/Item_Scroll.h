#pragma once
// The boss's scroll drop: shows the skill icon of the scroll already granted.
#include "Battle/Item.h"
#include "Tables/AttackType.h"

namespace engine {
class SpriteRenderer;
}

class Item_Scroll : public engine::ComponentT<Item_Scroll, Item> {
  public:
    engine::Ref<engine::SpriteRenderer> _renderer;

    void Action() override { EndAction(); }
    void SetElemental(ATTACK_TYPE kind);
};
