#pragma once
// A grid layout: turns world positions into integer cell coordinates. The grid's origin is
// its object's world position; cells are cellSize wide, counted from the origin.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3Int&) const = default;
};

class Grid : public ComponentT<Grid> {
  public:
    Vec3 cellSize{1, 1, 1};

    Vec3Int WorldToCell(Vec3 worldPosition) const;
    // World position of a cell's lower-left corner.
    Vec3 CellToWorld(Vec3Int cell) const;
};

} // namespace engine

template <> struct std::hash<engine::Vec3Int> {
    std::size_t operator()(const engine::Vec3Int& v) const noexcept {
        std::uint64_t h = std::uint32_t(v.x);
        h = h * 0x9E3779B97F4A7C15ull ^ std::uint32_t(v.y);
        h = h * 0x9E3779B97F4A7C15ull ^ std::uint32_t(v.z);
        return std::size_t(h ^ (h >> 29));
    }
};
