#pragma once
// Flashes the screen and hurts every monster on the field by its share of maximum hit points.
#include <functional>
#include <vector>

#include "Battle/Item.h"

class Poolable;

class Item_Bomb : public engine::ComponentT<Item_Bomb, Item> {
  public:
    // Its own copy of the live monster list: a monster the bomb kills leaves the pool's list.
    std::vector<Poolable*> _enemyPoolable;

    void Action() override;
    void bombItem();
};
