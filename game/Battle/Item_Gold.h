#pragma once
// Ten gold for the stage's reward, counted on the HUD.
#include <cstdint>

#include "Battle/Item.h"

class Item_Gold : public engine::ComponentT<Item_Gold, Item> {
  public:
    static constexpr std::int32_t kGold = 10;
    // The gold is the stage's once taken; the HUD counts it when it arrives.
    void Taken() override;
    void Action() override;
};
