#pragma once
// Skyline bottom-left packing of rectangles into pages no larger than a maximum side.
#include <vector>

namespace atlasbake {

struct PackInput {
    int width = 0, height = 0; // including the padding the caller wants around the item
};

struct Placement {
    int page = 0, x = 0, y = 0;
};

struct PackResult {
    std::vector<Placement> placements; // one per input, in input order
    std::vector<std::pair<int, int>> pageSizes;
};

// Packs every item; the caller has checked that each fits maxSide on its own. Page sizes
// are not powers of two: each page is as small as the packer finds for what it holds.
PackResult pack(const std::vector<PackInput>& items, int maxSide);

} // namespace atlasbake
