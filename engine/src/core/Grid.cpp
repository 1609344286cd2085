#include "engine/core/Grid.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
int cellIndex(float offset, float size) {
    // A zero-sized axis folds everything into cell 0 instead of dividing by zero.
    if (size == 0) return 0;
    return static_cast<int>(std::floor(offset / size));
}
} // namespace

Vec3Int Grid::WorldToCell(Vec3 worldPosition) const {
    Vec3 local = worldPosition - transform()->position();
    return {cellIndex(local.x, cellSize.x), cellIndex(local.y, cellSize.y), cellIndex(local.z, cellSize.z)};
}

Vec3 Grid::CellToWorld(Vec3Int cell) const {
    return transform()->position() +
           Vec3{float(cell.x) * cellSize.x, float(cell.y) * cellSize.y, float(cell.z) * cellSize.z};
}

} // namespace engine
