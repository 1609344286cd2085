#pragma once
// Heals the hero by the meat ratio of its maximum hit points.
#include "Battle/Item.h"

class Item_Meat : public engine::ComponentT<Item_Meat, Item> {
  public:
    void Action() override;
};
