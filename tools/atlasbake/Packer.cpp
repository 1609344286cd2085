/*
 * Places rectangles, unrotated and without overlap, on pages no larger than maxSide, filling one
 * page at a time until no item is left open. pack sorts the items tallest first, bestPage tries
 * the open ones at a range of page widths, and each tryPage runs them through a fresh Skyline that
 * tracks the outline of what is already placed. Between these steps items travel as indices into
 * the caller's list, so the placements come back in the caller's order whatever the sort did.
 */
#include "Packer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace atlasbake {
namespace {

// The nodes run left to right and cover the page's width without gap or overlap; y is the first
// free row over a node's stretch. Space closed in beneath a placed item is not recorded and stays
// unused.
class Skyline {
  public:
    Skyline(int width, int maxHeight) : _width(width), _maxHeight(maxHeight) {
        _nodes.push_back({0, 0, width});
    }

    // Tries the item at the left edge of each node and takes the smallest y, then the smallest x.
    // The outputs are set only on success.
    bool insert(int w, int h, int* outX, int* outY) {
        int bestIndex = -1, bestY = INT_MAX, bestX = 0;
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            int y = fitAt(i, w, h);
            if (y >= 0 && (y < bestY || (y == bestY && _nodes[i].x < bestX))) {
                bestIndex = static_cast<int>(i);
                bestY = y;
                bestX = _nodes[i].x;
            }
        }
        if (bestIndex < 0) return false;
        place(static_cast<std::size_t>(bestIndex), bestX, bestY, w, h);
        *outX = bestX;
        *outY = bestY;
        _usedHeight = std::max(_usedHeight, bestY + h);
        return true;
    }

    int usedHeight() const { return _usedHeight; }

  private:
    struct Node {
        int x, y, width;
    };

    // The lowest y at which a w x h item starting at node i rests on the skyline, or -1.
    int fitAt(std::size_t i, int w, int h) const {
        // The item rests on the highest node it spans. With nodes 4 wide at y 10 and 6 wide at y
        // 2, an item 6 wide gets y 10 from the first node and y 2 from the second.
        int x = _nodes[i].x;
        if (x + w > _width) return -1;
        int y = 0, left = w;
        for (std::size_t j = i; left > 0; ++j) {
            if (j >= _nodes.size()) return -1;
            y = std::max(y, _nodes[j].y);
            if (y + h > _maxHeight) return -1;
            left -= _nodes[j].width;
        }
        return y;
    }

    void place(std::size_t i, int x, int y, int w, int h) {
        // The new node goes in before those it covers, which keeps the list in x order; the loop
        // then cuts the overlap away. Placing 4x3 on one empty node 10 wide leaves {0, 3, 4} and
        // {4, 0, 6}.
        _nodes.insert(_nodes.begin() + static_cast<std::ptrdiff_t>(i), Node{x, y + h, w});
        for (std::size_t j = i + 1; j < _nodes.size();) {
            int shrink = (x + w) - _nodes[j].x;
            if (shrink <= 0) break;
            if (shrink >= _nodes[j].width) {
                // j stays put, because the next node has moved into its place.
                _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(j));
                continue;
            }
            _nodes[j].x += shrink;
            _nodes[j].width -= shrink;
            break;
        }
        // Joins neighbours of equal height into one ledge. After a join j does not advance, since
        // the following node may be level as well.
        for (std::size_t j = 0; j + 1 < _nodes.size();) {
            if (_nodes[j].y == _nodes[j + 1].y) {
                _nodes[j].width += _nodes[j + 1].width;
                _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(j + 1));
            } else {
                ++j;
            }
        }
    }

    int _width, _maxHeight, _usedHeight = 0;
    std::vector<Node> _nodes;
};

// positions[k] belongs to placed[k], and placed[k] is an index into the items given to pack.
struct PageTry {
    int width = 0, height = 0;
    std::vector<std::size_t> placed; // indices into the order
    std::vector<std::pair<int, int>> positions;
};

// Places items of `order` (tallest first) that are still open, in a page of this width.
PageTry tryPage(const std::vector<PackInput>& items, const std::vector<std::size_t>& open, int width,
                int maxSide) {
    PageTry page;
    page.width = width;
    Skyline skyline(width, maxSide);
    // An item that does not fit is passed over, and later, smaller ones may still fill the space.
    for (std::size_t index : open) {
        int x = 0, y = 0;
        if (skyline.insert(items[index].width, items[index].height, &x, &y)) {
            page.placed.push_back(index);
            page.positions.emplace_back(x, y);
        }
    }
    page.height = skyline.usedHeight();
    // Trims the page to its rightmost item: tried at 512 with the items ending at 500, it becomes
    // 500 wide.
    page.width = 0;
    for (std::size_t k = 0; k < page.placed.size(); ++k)
        page.width = std::max(page.width, page.positions[k].first + items[page.placed[k]].width);
    return page;
}

// A handful of widths between the widest item and the maximum; the page that holds
// everything in the least area wins, else the one that holds the most area.
PageTry bestPage(const std::vector<PackInput>& items, const std::vector<std::size_t>& open, int maxSide) {
    // 64-bit because 128 items of 4096x4096 already exceed an int.
    long long area = 0;
    int widest = 1;
    for (std::size_t index : open) {
        area += static_cast<long long>(items[index].width) * items[index].height;
        widest = std::max(widest, items[index].width);
    }
    // Starts from the side of a square with the items' total area, 100 for an area of 10000, but
    // no narrower than the widest item.
    int start = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area))));
    PageTry best;
    long long bestArea = LLONG_MAX;
    for (double factor = 1.0; factor <= 2.6; factor += 0.05) {
        // Rounds up to a multiple of 4, so 101 becomes 104, before the cap at maxSide.
        int width = std::min(maxSide, (static_cast<int>(start * factor) + 3) & ~3);
        width = std::max(width, widest);
        PageTry page = tryPage(items, open, width, maxSide);
        long long pageArea = static_cast<long long>(page.width) * page.height;
        bool all = page.placed.size() == open.size();
        bool bestAll = best.placed.size() == open.size() && !best.placed.empty();
        // The first try is taken as it comes. After that a page holding everything beats one that
        // does not, and among complete pages the smaller area wins. Among incomplete ones the
        // number of items placed decides, and a tie keeps the earlier try.
        if (best.placed.empty() || (all && (!bestAll || pageArea < bestArea)) ||
            (!all && !bestAll && page.placed.size() > best.placed.size())) {
            best = std::move(page);
            bestArea = pageArea;
        }
        // Larger factors would only repeat this width.
        if (width == maxSide) break;
    }
    return best;
}

} // namespace

PackResult pack(const std::vector<PackInput>& items, int maxSide) {
    std::vector<std::size_t> open(items.size());
    std::iota(open.begin(), open.end(), 0);
    // Equal sizes keep the caller's order, so the same input gives the same pages.
    std::stable_sort(open.begin(), open.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        return items[a].width > items[b].width;
    });
    PackResult result;
    result.placements.resize(items.size());
    // Each round places at least one item or leaves the loop, so it ends.
    while (!open.empty()) {
        PageTry page = bestPage(items, open, maxSide);
        if (page.placed.empty()) break; // an item larger than a page; the caller rejects those first
        int pageIndex = static_cast<int>(result.pageSizes.size());
        for (std::size_t k = 0; k < page.placed.size(); ++k)
            result.placements[page.placed[k]] = {pageIndex, page.positions[k].first,
                                                 page.positions[k].second};
        result.pageSizes.emplace_back(page.width, page.height);
        std::vector<std::size_t> rest;
        // `rest` keeps the sorted order, so later pages need no new sort.
        for (std::size_t index : open)
            if (std::find(page.placed.begin(), page.placed.end(), index) == page.placed.end())
                rest.push_back(index);
        open = std::move(rest);
    }
    return result;
}

} // namespace atlasbake
