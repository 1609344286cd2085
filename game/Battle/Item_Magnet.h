#pragma once
// Pulls every experience gem on the field to the hero.
#include "Battle/Item.h"

class Item_Magnet : public engine::ComponentT<Item_Magnet, Item> {
  public:
    void Action() override;
};
