#pragma once
// A coarse spatial index of the experience gems on the ground: the hero's pickup scan and
// the magnet visit only the cells near a point, or every cell.
#include <unordered_map>
#include <vector>

#include "Battle/Cell.h"
#include "engine/core/Component.h"
#include "engine/core/Grid.h"
#include "engine/core/Math.h"

class GridControllerManager : public engine::ComponentT<GridControllerManager> {
  public:
    static GridControllerManager* instance;
    using CellMap = std::unordered_map<engine::Vec3Int, Cell>;

    // The grid layout that turns positions into cell coordinates (set when the scene is built).
    engine::Grid* _grid = nullptr;

    GridControllerManager() = default;
    GridControllerManager(const GridControllerManager& other);
    ~GridControllerManager() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Add(engine::GameObject* object);
    void Remove(engine::GameObject* object);
    // Every object of every cell touched by the square of half-width range around pos,
    // column by column; no distance test (callers test the exact distance).
    std::vector<engine::GameObject*> GatherObjects(engine::Vec3 pos, float range);
    // The same, appended to a caller's list so a per-step scan allocates nothing.
    void GatherObjects(engine::Vec3 pos, float range, std::vector<engine::GameObject*>& out);
    Cell& GetCell(engine::Vec3Int cell);
    CellMap& GetCell() { return _cells; }

  private:
    engine::Vec3Int cellOf(engine::Vec3 position) const;

    CellMap _cells;
    Cell* _removeCell = nullptr;
    // Where each object was filed, so removal does not have to walk every cell.
    std::unordered_map<const engine::GameObject*, std::vector<engine::Vec3Int>, GameObjectIdHash> _filedAt;
};
