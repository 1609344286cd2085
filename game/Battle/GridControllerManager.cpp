/*
 * Files objects under the cell they stand in and answers which ones lie near a point. Nothing
 * refiles an object that moves: _filedAt remembers the cells used by Add, so Remove works from
 * that record and not from the current position.
 */
#include "Battle/GridControllerManager.h"

#include <cmath>

GridControllerManager* GridControllerManager::instance = nullptr;

// The index describes the scene it was built in; a copy starts empty.
GridControllerManager::GridControllerManager(const GridControllerManager& other)
    : ComponentT<GridControllerManager>(other), _grid(other._grid) {}

GridControllerManager::~GridControllerManager() {
    // Cleared only by the current holder, so a late destruction does not wipe out a newer
    // manager's registration.
    if (instance == this) instance = nullptr;
}

void GridControllerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Vec3Int GridControllerManager::cellOf(engine::Vec3 position) const {
    if (_grid) return _grid->WorldToCell(position);
    // Without a grid, cells are one unit wide. Floor keeps negatives apart: -0.5 falls in cell -1,
    // where a plain cast would give 0.
    return {int(std::floor(position.x)), int(std::floor(position.y)), int(std::floor(position.z))};
}

Cell& GridControllerManager::GetCell(engine::Vec3Int cell) {
    return _cells[cell];
}

void GridControllerManager::Add(engine::GameObject* object) {
    if (!object) return;
    engine::Vec3Int cell = cellOf(object->transform().position());
    // Adding twice in the same cell is recorded once, keeping one _filedAt entry per cell that
    // holds the object.
    if (GetCell(cell).objects.insert(object).second) _filedAt[object].push_back(cell);
}

void GridControllerManager::Remove(engine::GameObject* object) {
    auto filed = _filedAt.find(object);
    if (filed == _filedAt.end()) return;
    // An object filed twice (added again after moving) leaves the cell it was filed in last.
    _removeCell = &_cells[filed->second.back()];
    _removeCell->objects.erase(object);
    filed->second.pop_back();
    if (filed->second.empty()) _filedAt.erase(filed);
}

void GridControllerManager::GatherObjects(engine::Vec3 pos, float range,
                                          std::vector<engine::GameObject*>& out) {
    // With unit cells, pos (2.5, 0.5) and range 1 give x 1 to 3 and y -1 to 1, nine cells.
    int minX = cellOf({pos.x - range, pos.y, pos.z}).x;
    int maxX = cellOf({pos.x + range, pos.y, pos.z}).x;
    int minY = cellOf({pos.x, pos.y - range, pos.z}).y;
    int maxY = cellOf({pos.x, pos.y + range, pos.z}).y;
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            // A find, because GetCell would create an empty cell for each blank spot scanned. Only
            // layer z 0 is searched.
            auto cell = _cells.find({x, y, 0});
            if (cell == _cells.end()) continue;
            for (engine::GameObject* object : cell->second.objects) out.push_back(object);
        }
    }
}

std::vector<engine::GameObject*> GridControllerManager::GatherObjects(engine::Vec3 pos, float range) {
    std::vector<engine::GameObject*> out;
    GatherObjects(pos, range, out);
    return out;
}
