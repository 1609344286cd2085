#pragma once
// The item box the spawner drops near the hero. Opened by the hero's touch, a hero shot or
// the laser, it releases one pickup: meat, magnet, bomb or gold, a quarter each.
#include <string_view>

#include "Battle/Item.h"

class Poolable;

class Item_Box : public engine::ComponentT<Item_Box, Item> {
  public:
    engine::Ref<Poolable> _poolabel; // its own, recorded when it is first disabled

    void OnDisable() override;
    void Action() override { EndAction(); }
    void OpenBox();
    // The pickup released for a draw of 0..99.
    static std::string_view PickupOfDraw(int draw);
};
