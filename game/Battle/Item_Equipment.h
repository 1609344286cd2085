#pragma once
// The boss's equipment drop: shows the piece already put in the inventory, framed and
// glowing in its rarity's colour.
#include <string_view>

#include "Battle/Item.h"
#include "Tables/Constant.h"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
} // namespace engine

class Item_Equipment : public engine::ComponentT<Item_Equipment, Item> {
  public:
    engine::Ref<engine::SpriteRenderer> _renderer; // the rarity frame
    engine::Ref<engine::SpriteRenderer> _icon;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::SpriteRenderer> _glow;

    void Action() override { EndAction(); }
    // The frame and colour of Constant::Grade; a rarity outside 1 to 5 shows no rarity colour.
    void SetRarity(Constant::RARITY rarity, std::string_view iconName);
};
