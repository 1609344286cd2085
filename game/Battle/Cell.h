#pragma once
// One square of the gem grid: the objects lying in it.
#include <cstddef>
#include <unordered_set>

#include "engine/core/GameObject.h"

// Hashing by the object's handle instead of its address keeps the walk order of a cell the
// same from run to run, so seeded battles replay exactly.
struct GameObjectIdHash {
    std::size_t operator()(const engine::GameObject* object) const noexcept {
        engine::ObjectId id = object->objectId();
        return (std::size_t(id.index) << 1) ^ std::size_t(id.generation);
    }
};

class Cell {
  public:
    std::unordered_set<engine::GameObject*, GameObjectIdHash> objects;
};
