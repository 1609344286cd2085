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
    void SetRarity(Constant::RARITY rarity, std::string_view iconName);
    // "Frame_1".."Frame_5" and the grade colour; E and anything unknown take the last.
    static int GradeOf(Constant::RARITY rarity);
};
