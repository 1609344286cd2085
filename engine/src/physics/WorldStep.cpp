// One physics step: integrate, grid, pairs, separation, contact tracking, dispatch.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

#include "WorldImpl.h"

namespace engine {

namespace {

// A float's bits. (std::bit_cast would do, but the web build's standard library lacks it.)
inline std::uint32_t bitsOf(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

constexpr std::int32_t kCellLimit = 1 << 29; // keeps cell arithmetic far from overflow

std::int32_t cellCoord(float v, float invCell) {
    float f = std::floor(v * invCell);
    if (!(f > -float(kCellLimit))) return -kCellLimit;
    if (f > float(kCellLimit)) return kCellLimit;
    return std::int32_t(f);
}

std::uint32_t nextPow2(std::uint32_t v) {
    std::uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

std::uint32_t entryFlags(const ColliderData& c, const BodyData& b) {
    std::uint32_t f = c.trigger ? kEntryTrigger : 0u;
    if (c.reports) f |= kEntryReports;
    if (b.type == BodyType::Static) f |= kEntryStatic;
    if (b.type == BodyType::Dynamic) f |= kEntryDynamic;
    if (!(b.invMassX > 0 || b.invMassY > 0)) f |= kEntryPinned;
    return f;
}

// Spare spots past the end of each spot list, for the four-wide tests.
constexpr std::size_t kSpotPad = 3;

// Forward half of the 3x3 neighbourhood: every pair of adjacent cells is visited once.
constexpr std::int32_t kForward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};

} // namespace

void PhysicsWorld::Impl::step(float dt) {
    if (dispatching) return;
    // A broken delta would turn every moving body into NaN for good.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    ++stepCount;
    integrate(dt);
    reachSkin = std::max(settings.contactMargin, settings.separationSkin);
    buildGrid();
    if (settings.reorderInterval > 0 && stepCount % std::uint64_t(settings.reorderInterval) == 0) reorder();
    findPairs();
    separate();
    trackContacts();
    dispatch();
}

void PhysicsWorld::Impl::integrate(float dt) {
    for (BodyData& b : bodies) {
        if (!b.enabled || b.type == BodyType::Static) continue;
        Vec2 v = b.vel;
        if (b.type == BodyType::Dynamic && b.damping > 0) v *= 1.0f / (1.0f + dt * b.damping);
        if (b.constraints & FreezePositionX) v.x = 0;
        if (b.constraints & FreezePositionY) v.y = 0;
        b.vel = v;
        b.pos += v * dt;
    }
}

std::uint32_t PhysicsWorld::Impl::cellIndex(std::int32_t cx, std::int32_t cy) const {
    // Unsigned wrap-around is the torus: cells outside the box share buckets.
    std::uint32_t x = (std::uint32_t(cx) - std::uint32_t(minCx)) & (gridW - 1);
    std::uint32_t y = (std::uint32_t(cy) - std::uint32_t(minCy)) & (gridH - 1);
    return y * gridW + x;
}

void PhysicsWorld::Impl::buildGrid() {
    unsorted.clear();
    large.clear();
    maxSmallRadius = 0;
    const float margin = settings.contactMargin;
    const float cell = settings.cellSize;
    // Per layer bit: has triggers, has solids; per layer: the union of its triggers' masks.
    std::uint32_t layerTriggers = 0, layerSolids = 0;
    std::uint32_t layerMasks[32] = {};
    for (std::uint32_t i = 0; i < colliders.size(); ++i) {
        const ColliderData& c = colliders[i];
        const BodyData& b = bodies[c.body];
        if (!c.enabled || !b.enabled) continue;
        GridEntry e{};
        e.x = b.pos.x + c.offset.x;
        e.y = b.pos.y + c.offset.y;
        if (!std::isfinite(e.x) || !std::isfinite(e.y)) continue;
        e.r = c.radius;
        e.ox = c.offset.x;
        e.oy = c.offset.y;
        e.collider = i;
        e.body = c.body;
        e.slot = c.slot;
        e.layerBit = 1u << c.layer;
        e.mask = c.mask;
        e.flags = entryFlags(c, b);
        if (c.trigger) {
            layerTriggers |= e.layerBit;
            layerMasks[c.layer & 31] |= c.mask;
        } else {
            layerSolids |= e.layerBit;
        }
        if (2 * c.radius + margin > cell) {
            large.push_back(e);
            continue;
        }
        e.cx = cellCoord(e.x, invCell);
        e.cy = cellCoord(e.y, invCell);
        if (unsorted.empty()) minCx = maxCx = e.cx, minCy = maxCy = e.cy;
        minCx = std::min(minCx, e.cx);
        maxCx = std::max(maxCx, e.cx);
        minCy = std::min(minCy, e.cy);
        maxCy = std::max(maxCy, e.cy);
        maxSmallRadius = std::max(maxSmallRadius, c.radius);
        unsorted.push_back(e);
    }
    // The side layers: trigger-only layers whose colliders, all together, meet none of the
    // trigger-only layers. Their pairs with each other can never form.
    const std::uint32_t triggerOnly = layerTriggers & ~layerSolids;
    std::uint32_t triggerMeets = 0;
    for (std::uint32_t l = 0; l < 32; ++l)
        if (triggerOnly & (1u << l)) triggerMeets |= layerMasks[l];
    const std::uint32_t side = triggerOnly & ~triggerMeets;
    for (GridEntry& e : unsorted)
        if (e.layerBit & side) e.flags |= kEntrySide;
    placeInCells();
}

// Counting sort of the small colliders into a power-of-two torus of cells that covers
// their bounding box when it is small enough, and wraps around when it is not.
void PhysicsWorld::Impl::placeInCells() {
    const std::uint32_t n = std::uint32_t(unsorted.size());
    entries.resize(n);
    sideEntries.clear();
    sideSpots.clear();
    if (n == 0) {
        gridW = gridH = 1;
        cellStart.assign(2, 0);
        sideCellStart.assign(2, 0);
        return;
    }
    std::uint32_t ex = std::min<std::uint32_t>(std::uint32_t(maxCx - minCx) + 2, 1u << 16);
    std::uint32_t ey = std::min<std::uint32_t>(std::uint32_t(maxCy - minCy) + 2, 1u << 16);
    gridW = nextPow2(ex);
    gridH = nextPow2(ey);
    const std::uint64_t cap = nextPow2(std::max<std::uint32_t>(64, 4 * n));
    while (std::uint64_t(gridW) * gridH > cap) {
        if (gridW >= gridH)
            gridW >>= 1;
        else
            gridH >>= 1;
    }
    gridExact = std::uint64_t(maxCx - minCx) + 2 <= gridW && std::uint64_t(maxCy - minCy) + 2 <= gridH;
    const std::uint32_t cells = gridW * gridH;
    // The side grid needs the exact grid (its search trusts a bucket to be one cell).
    auto onSide = [&](const GridEntry& e) { return gridExact && (e.flags & kEntrySide); };
    cellStart.assign(cells + 1, 0);
    sideCellStart.assign(cells + 1, 0);
    cellOf.resize(n);
    std::uint32_t sideCount = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        cellOf[i] = cellIndex(unsorted[i].cx, unsorted[i].cy);
        if (onSide(unsorted[i])) {
            ++sideCellStart[cellOf[i] + 1];
            ++sideCount;
        } else {
            ++cellStart[cellOf[i] + 1];
        }
    }
    for (std::uint32_t k = 1; k <= cells; ++k) {
        cellStart[k] += cellStart[k - 1];
        sideCellStart[k] += sideCellStart[k - 1];
    }
    entries.resize(n - sideCount);
    sideEntries.resize(sideCount);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (onSide(unsorted[i]))
            sideEntries[sideCellStart[cellOf[i]]++] = unsorted[i];
        else
            entries[cellStart[cellOf[i]]++] = unsorted[i];
    }
    // A few spare spots past the end (on no layer) let the last four-wide test of a run read
    // beyond it.
    spots.resize(entries.size() + kSpotPad);
    for (std::size_t i = 0; i < entries.size(); ++i)
        spots[i] = GridSpot{entries[i].x, entries[i].y, entries[i].r, entries[i].layerBit};
    sideSpots.resize(sideEntries.size() + kSpotPad);
    for (std::size_t i = 0; i < sideEntries.size(); ++i)
        sideSpots[i] = GridSpot{sideEntries[i].x, sideEntries[i].y, sideEntries[i].r, sideEntries[i].layerBit};
    for (std::size_t i = 0; i < kSpotPad; ++i)
        spots[entries.size() + i] = sideSpots[sideEntries.size() + i] = GridSpot{0, 0, 0, 0};
    // The scatter advanced every start to the next cell's start; shift them back.
    for (std::uint32_t k = cells; k > 0; --k) {
        cellStart[k] = cellStart[k - 1];
        sideCellStart[k] = sideCellStart[k - 1];
    }
    cellStart[0] = 0;
    sideCellStart[0] = 0;
}

// Puts colliders and bodies into the order of the grid cells, so that neighbours in space
// are neighbours in memory for the pair search and the separation.
void PhysicsWorld::Impl::reorder() {
    const std::uint32_t nb = std::uint32_t(bodies.size());
    const std::uint32_t nc = std::uint32_t(colliders.size());
    colliderOrder.clear();
    colliderRemap.assign(nc, kNone);
    auto placeCollider = [&](std::uint32_t old) {
        colliderRemap[old] = std::uint32_t(colliderOrder.size());
        colliderOrder.push_back(old);
    };
    for (const GridEntry& e : entries)
        placeCollider(e.collider);
    for (const GridEntry& e : sideEntries)
        placeCollider(e.collider);
    for (const GridEntry& e : large)
        placeCollider(e.collider);
    for (std::uint32_t i = 0; i < nc; ++i)
        if (colliderRemap[i] == kNone) placeCollider(i);

    bodyOrder.clear();
    bodyRemap.assign(nb, kNone);
    auto placeBody = [&](std::uint32_t old) {
        if (bodyRemap[old] != kNone) return;
        bodyRemap[old] = std::uint32_t(bodyOrder.size());
        bodyOrder.push_back(old);
    };
    for (std::uint32_t old : colliderOrder)
        placeBody(colliders[old].body);
    for (std::uint32_t i = 0; i < nb; ++i)
        placeBody(i);

    bodyScratch.resize(nb);
    for (std::uint32_t k = 0; k < nb; ++k) {
        bodyScratch[k] = bodies[bodyOrder[k]];
        bodySlots[bodyScratch[k].slot].dense = k;
    }
    bodies.swap(bodyScratch);
    colliderScratch.resize(nc);
    for (std::uint32_t k = 0; k < nc; ++k) {
        ColliderData c = colliders[colliderOrder[k]];
        c.body = bodyRemap[c.body];
        colliderScratch[k] = c;
        colliderSlots[c.slot].dense = k;
    }
    colliders.swap(colliderScratch);
    for (std::vector<GridEntry>* list : {&entries, &sideEntries, &large}) {
        for (GridEntry& e : *list) {
            e.collider = colliderRemap[e.collider];
            e.body = bodyRemap[e.body];
        }
    }
}

namespace {

// The distance test comes first and inline: it turns away most of what the grid offers.
template <class A, class B> inline bool near(const A& a, const B& b, float skin) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float reach = a.r + b.r + skin;
    return dx * dx + dy * dy < reach * reach;
}

} // namespace

void PhysicsWorld::Impl::testPair(const GridEntry& a, const GridEntry& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float d2 = dx * dx + dy * dy;
    const float sum = a.r + b.r;
    if (a.body == b.body) return;
    if (a.flags & b.flags & kEntryStatic) return;
    if (!(a.mask & b.layerBit) || !(b.mask & a.layerBit)) return;
    const float keep = sum + settings.contactMargin;
    const std::uint32_t lo = std::min(a.slot, b.slot), hi = std::max(a.slot, b.slot);
    const std::uint32_t either = a.flags | b.flags;
    if (!(either & kEntryTrigger) && (either & kEntryDynamic)) {
        solids.push_back(SolidPair{a.body, b.body, b.ox - a.ox, b.oy - a.oy, sum, lo * 0x9E3779B9u ^ hi});
        pinnedSolids = pinnedSolids || (either & kEntryPinned);
    }
    if (d2 < keep * keep && (either & kEntryReports))
        candidates.push_back(Candidate{(std::uint64_t(lo) << 32) | hi, d2 < sum * sum ? 1u : 0u});
}

void PhysicsWorld::Impl::findPairs() {
    candidates.clear();
    solids.clear();
    pinnedSolids = false;
    if (gridExact) {
        findPairsExact();
        findSidePairs();
    } else {
        findPairsWrapped();
    }
    for (std::size_t i = 0; i < large.size(); ++i) {
        findLargePairs(large[i]);
        for (std::size_t j = i + 1; j < large.size(); ++j)
            if (near(large[i], large[j], reachSkin)) testPair(large[i], large[j]);
    }
}

namespace {

// Which of the n <= 32 main spots from qb on are near spot a (and on a layer `meets` holds: the
// other half of the meeting rule is testPair's), as a mask, without a branch per test. In a
// crowd the distance test goes either way at random, and a mispredicted branch costs more than
// the test.
inline std::uint32_t nearMask(const GridSpot* spots, const GridSpot& a, std::uint32_t meets, std::uint32_t qb,
                              std::uint32_t n, float skin) {
    const GridSpot* run = spots + qb;
    std::uint32_t mask = 0;
    std::uint32_t k = 0;
#if defined(__SSE2__)
    // Four spots a test: the same operations in the same order as near(), so the same answers.
    // The last test may read up to three spare spots past the run (kSpotPad); their bits are cut.
    const __m128 ax = _mm_set1_ps(a.x), ay = _mm_set1_ps(a.y), ar = _mm_set1_ps(a.r), sk = _mm_set1_ps(skin);
    const __m128i m = _mm_set1_epi32(int(meets)), zero = _mm_setzero_si128();
    for (; k < n; k += 4) {
        __m128 x = _mm_loadu_ps(&run[k].x), y = _mm_loadu_ps(&run[k + 1].x);
        __m128 r = _mm_loadu_ps(&run[k + 2].x), w = _mm_loadu_ps(&run[k + 3].x);
        _MM_TRANSPOSE4_PS(x, y, r, w);
        const __m128 dx = _mm_sub_ps(x, ax), dy = _mm_sub_ps(y, ay);
        const __m128 reach = _mm_add_ps(_mm_add_ps(ar, r), sk);
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
        const __m128 apart = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(w), m), zero));
        const __m128 hit = _mm_andnot_ps(apart, _mm_cmplt_ps(d2, _mm_mul_ps(reach, reach)));
        mask |= std::uint32_t(_mm_movemask_ps(hit)) << k;
    }
    return n >= 32 ? mask : mask & ((1u << n) - 1);
#else
    for (; k < n; ++k)
        mask |= std::uint32_t((run[k].layerBit & meets) != 0 && near(a, run[k], skin)) << k;
    return mask;
#endif
}

// The same for n <= 64 spots, on every layer.
inline std::uint64_t nearMask64(const GridSpot* spots, const GridSpot& a, std::uint32_t qb, std::uint32_t n,
                                float skin) {
    std::uint64_t mask = nearMask(spots, a, 0xFFFFFFFFu, qb, std::min<std::uint32_t>(n, 32), skin);
    if (n > 32) mask |= std::uint64_t(nearMask(spots, a, 0xFFFFFFFFu, qb + 32, n - 32, skin)) << 32;
    return mask;
}

// The mask's set bits, lowest first, as the entry indices from qb on.
template <class Mask, class Each> inline void forEachBit(Mask mask, std::uint32_t qb, Each&& each) {
    while (mask) {
        const std::uint32_t bit = std::uint32_t(__builtin_ctzll(mask));
        mask &= mask - 1;
        each(qb + bit);
    }
}

} // namespace

// Spot a against the main run [qb, qe), in the order of the run.
void PhysicsWorld::Impl::testAgainst(const GridSpot& a, const GridEntry& ae, std::uint32_t meets,
                                     std::uint32_t qb, std::uint32_t qe, float skin) {
    for (std::uint32_t q0 = qb; q0 < qe; q0 += 32) {
        const std::uint32_t mask =
            nearMask(spots.data(), a, meets, q0, std::min<std::uint32_t>(32, qe - q0), skin);
        forEachBit(mask, q0, [&](std::uint32_t q) { testPair(ae, entries[q]); });
    }
}

// Every bucket holds one true cell, so a cell's neighbours are found once for all of its
// colliders and no entry needs its cell checked. The cell and the one to its right lie side by
// side in the entries, and so do the three cells of the row below: where those runs are short,
// each collider is tested against the two, and the pairs found are handed to testPair cell by
// cell in the order of kForward, the order the separation's sweep is defined in. The pair test
// is inlined into each loop, where the collider on one side stays in registers.
__attribute__((flatten)) void PhysicsWorld::Impl::findPairsExact() {
    const float skin = reachSkin;
    const std::int32_t w = std::int32_t(gridW), h = std::int32_t(gridH);
    const GridSpot* sp = spots.data();
    std::uint64_t sideMask[64], belowMask[64];
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t k = std::uint32_t(y * w + x);
            const std::uint32_t begin = cellStart[k], end = cellStart[k + 1];
            if (begin == end) continue;
            const std::uint32_t rightEnd = x + 1 < w ? cellStart[k + 2] : end;
            const std::uint32_t row = std::uint32_t((y + 1) * w);
            const bool below = y + 1 < h;
            const std::uint32_t nb = below ? cellStart[row + std::uint32_t(std::max(0, x - 1))] : 0;
            const std::uint32_t mid = below ? cellStart[row + std::uint32_t(x)] : 0;
            const std::uint32_t midEnd = below ? cellStart[row + std::uint32_t(x) + 1] : 0;
            const std::uint32_t ne = below ? cellStart[row + std::uint32_t(std::min(w - 1, x + 1)) + 1] : 0;
            if (rightEnd - begin > 64 || ne - nb > 64) {
                // A crowded cell: one neighbour at a time.
                for (std::uint32_t p = begin; p + 1 < end; ++p)
                    testAgainst(sp[p], entries[p], 0xFFFFFFFFu, p + 1, end, skin);
                for (const auto& f : kForward) {
                    const std::int32_t nx = x + f[0], ny = y + f[1];
                    if (nx < 0 || nx >= w || ny >= h) continue;
                    const std::uint32_t nk = std::uint32_t(ny * w + nx);
                    const std::uint32_t cb = cellStart[nk], ce = cellStart[nk + 1];
                    if (cb == ce) continue;
                    for (std::uint32_t p = begin; p < end; ++p)
                        testAgainst(sp[p], entries[p], 0xFFFFFFFFu, cb, ce, skin);
                }
                continue;
            }
            // Bit j of sideMask[i]: entry begin + i meets entry begin + i + 1 + j (this cell,
            // then the right one); of belowMask[i]: it meets entry nb + j.
            const std::uint32_t count = end - begin;
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t p = begin + i;
                sideMask[i] = nearMask64(sp, sp[p], p + 1, rightEnd - p - 1, skin);
                belowMask[i] = nb != ne ? nearMask64(sp, sp[p], nb, ne - nb, skin) : 0u;
            }
            auto below64 = [](std::uint32_t bits) { return bits >= 64 ? ~0ull : (1ull << bits) - 1; };
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t p = begin + i;
                forEachBit(sideMask[i] & below64(end - p - 1), p + 1,
                           [&](std::uint32_t q) { testPair(entries[p], entries[q]); });
            }
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t p = begin + i, skip = end - p - 1;
                forEachBit(skip >= 64 ? 0ull : sideMask[i] >> skip, end,
                           [&](std::uint32_t q) { testPair(entries[p], entries[q]); });
            }
            if (nb == ne) continue;
            const std::uint32_t bounds[4] = {0, mid - nb, midEnd - nb, ne - nb};
            for (int c = 0; c < 3; ++c) {
                if (bounds[c] == bounds[c + 1]) continue;
                const std::uint64_t keep = below64(bounds[c + 1]) & ~below64(bounds[c]);
                for (std::uint32_t i = 0; i < count; ++i) {
                    const std::uint32_t p = begin + i;
                    forEachBit(belowMask[i] & keep, nb,
                               [&](std::uint32_t q) { testPair(entries[p], entries[q]); });
                }
            }
        }
    }
}

void PhysicsWorld::Impl::findPairsWrapped() {
    const std::uint32_t cells = gridW * gridH;
    const float skin = reachSkin;
    for (std::uint32_t k = 0; k < cells; ++k) {
        const std::uint32_t end = cellStart[k + 1];
        for (std::uint32_t p = cellStart[k]; p < end; ++p) {
            const GridEntry& a = entries[p];
            for (std::uint32_t q = p + 1; q < end; ++q) {
                const GridEntry& b = entries[q];
                if (b.cx == a.cx && b.cy == a.cy && near(a, b, skin)) testPair(a, b);
            }
            for (const auto& f : kForward) {
                const std::int32_t nx = a.cx + f[0], ny = a.cy + f[1];
                const std::uint32_t nk = cellIndex(nx, ny);
                for (std::uint32_t q = cellStart[nk], qe = cellStart[nk + 1]; q < qe; ++q) {
                    const GridEntry& b = entries[q];
                    if (b.cx == nx && b.cy == ny && near(a, b, skin)) testPair(a, b);
                }
            }
        }
    }
}

// A collider wider than a cell looks through every cell its reach covers.
void PhysicsWorld::Impl::findLargePairs(const GridEntry& big) {
    if (entries.empty() && sideEntries.empty()) return;
    const float reach = big.r + maxSmallRadius + reachSkin;
    const std::int32_t x0 = std::max(minCx, cellCoord(big.x - reach, invCell));
    const std::int32_t x1 = std::min(maxCx, cellCoord(big.x + reach, invCell));
    const std::int32_t y0 = std::max(minCy, cellCoord(big.y - reach, invCell));
    const std::int32_t y1 = std::min(maxCy, cellCoord(big.y + reach, invCell));
    if (x0 > x1 || y0 > y1) return;
    const std::uint64_t span = std::uint64_t(x1 - x0 + 1) * std::uint64_t(y1 - y0 + 1);
    // The main grid first, then the side grid (whose pairs are all trigger pairs, so their
    // order does not matter: the contacts are sorted by key).
    for (const auto* grid : {&entries, &sideEntries}) {
        const std::vector<GridEntry>& list = *grid;
        const std::vector<std::uint32_t>& start = grid == &entries ? cellStart : sideCellStart;
        if (span >= list.size()) {
            for (const GridEntry& e : list)
                if (near(big, e, reachSkin)) testPair(big, e);
            continue;
        }
        if (gridExact) {
            // Buckets are true cells and a row's cells lie side by side: one run per row.
            const GridSpot* gs = grid == &entries ? spots.data() : sideSpots.data();
            const GridSpot bigSpot{big.x, big.y, big.r, big.layerBit};
            for (std::int32_t cy = y0; cy <= y1; ++cy) {
                const std::uint32_t qb = start[cellIndex(x0, cy)], qe = start[cellIndex(x1, cy) + 1];
                for (std::uint32_t q0 = qb; q0 < qe; q0 += 32) {
                    const std::uint32_t mask =
                        nearMask(gs, bigSpot, 0xFFFFFFFFu, q0, std::min<std::uint32_t>(32, qe - q0), reachSkin);
                    forEachBit(mask, q0, [&](std::uint32_t q) { testPair(big, list[q]); });
                }
            }
            continue;
        }
        for (std::int32_t cy = y0; cy <= y1; ++cy) {
            for (std::int32_t cx = x0; cx <= x1; ++cx) {
                const std::uint32_t k = cellIndex(cx, cy);
                for (std::uint32_t q = start[k], qe = start[k + 1]; q < qe; ++q) {
                    const GridEntry& e = list[q];
                    if (e.cx == cx && e.cy == cy && near(big, e, reachSkin)) testPair(big, e);
                }
            }
        }
    }
}

// Each side entry against the main grid's nine cells around its own. Side entries never
// meet each other, so the side grid is not searched against itself.
void PhysicsWorld::Impl::findSidePairs() {
    if (sideEntries.empty() || entries.empty()) return;
    const float skin = reachSkin;
    const std::int32_t w = std::int32_t(gridW), h = std::int32_t(gridH);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t k = std::uint32_t(y * w + x);
            const std::uint32_t begin = sideCellStart[k], end = sideCellStart[k + 1];
            if (begin == end) continue;
            for (std::int32_t ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                // The three cells of a row lie side by side in the main grid: one run.
                const std::int32_t nx0 = std::max(0, x - 1), nx1 = std::min(w - 1, x + 1);
                const std::uint32_t nb = cellStart[std::uint32_t(ny * w + nx0)];
                const std::uint32_t ne = cellStart[std::uint32_t(ny * w + nx1) + 1];
                if (nb == ne) continue;
                for (std::uint32_t p = begin; p < end; ++p)
                    testAgainst(sideSpots[p], sideEntries[p], sideEntries[p].mask, nb, ne, skin);
            }
        }
    }
}

namespace {

float share(float mine, float sum) {
    return sum > 0 ? mine / sum : 0.0f;
}

constexpr std::uint32_t kUnsupported = 0xFFFFFFFFu;
constexpr std::uint32_t kLevelBuckets = 256; // deeper layers share the last bucket
constexpr std::uint32_t kBlockGap = 3;

} // namespace

// How many touching links separate each body from something that cannot be pushed (a
// static or kinematic body, or one frozen in place): 0 for those, kUnsupported for bodies
// no chain of contacts reaches. A breadth-first walk over the touching solid pairs.
void PhysicsWorld::Impl::computeSupport() {
    const std::uint32_t n = std::uint32_t(bodies.size());
    supportLevel.assign(n, kUnsupported);
    supportFlat = true;
    if (!pinnedSolids) return; // nothing to lean on
    edgeStart.assign(n + 1, 0);
    const float margin = settings.contactMargin;
    auto touching = [&](const SolidPair& s) {
        const SolveBody& a = solveBodies[s.a];
        const SolveBody& b = solveBodies[s.b];
        const float dx = b.x - a.x + s.ox, dy = b.y - a.y + s.oy;
        const float keep = s.reach + margin;
        return dx * dx + dy * dy < keep * keep;
    };
    // The touching pairs are picked once; the fill pass walks only them, in the same order.
    auto immovable = [&](std::uint32_t i) { return !(solveBodies[i].wx > 0 || solveBodies[i].wy > 0); };
    touchingPairs.clear();
    bool anySupport = false;
    for (std::uint32_t k = 0; k < std::uint32_t(solids.size()); ++k) {
        const SolidPair& s = solids[k];
        if (!touching(s)) continue;
        touchingPairs.push_back(k);
        ++edgeStart[s.a + 1];
        ++edgeStart[s.b + 1];
        anySupport = anySupport || immovable(s.a) || immovable(s.b);
    }
    // Nothing immovable touches the crowd: no body is reached, the walk has nothing to do.
    if (!anySupport) return;
    supportFlat = false;
    for (std::uint32_t i = 1; i <= n; ++i)
        edgeStart[i] += edgeStart[i - 1];
    edges.resize(edgeStart[n]);
    for (std::uint32_t k : touchingPairs) {
        const SolidPair& s = solids[k];
        edges[edgeStart[s.a]++] = s.b;
        edges[edgeStart[s.b]++] = s.a;
    }
    for (std::uint32_t i = n; i > 0; --i)
        edgeStart[i] = edgeStart[i - 1];
    edgeStart[0] = 0;

    bfsQueue.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!immovable(i) || edgeStart[i] == edgeStart[i + 1]) continue;
        supportLevel[i] = 0;
        bfsQueue.push_back(i);
    }
    for (std::size_t head = 0; head < bfsQueue.size(); ++head) {
        const std::uint32_t i = bfsQueue[head];
        const std::uint32_t next = std::min(supportLevel[i] + 1, kUnsupported - 1);
        for (std::uint32_t e = edgeStart[i]; e < edgeStart[i + 1]; ++e) {
            const std::uint32_t j = edges[e];
            if (supportLevel[j] != kUnsupported) continue;
            supportLevel[j] = next;
            bfsQueue.push_back(j);
        }
    }
}

// The index of the pair's offset and shares in solveParams, added when new.
std::uint32_t PhysicsWorld::Impl::paramOf(const SolveParam& p) {
    std::uint32_t bits[6];
    std::memcpy(bits, &p, sizeof bits);
    std::uint32_t h = 0;
    for (std::uint32_t w : bits)
        h = (h ^ w) * 0x9E3779B1u;
    h >>= 26;
    const std::uint32_t k = paramHash[h];
    if (k != 0 && std::memcmp(&solveParams[k - 1], &p, sizeof p) == 0) return k - 1;
    solveParams.push_back(p);
    paramHash[h] = std::uint32_t(solveParams.size());
    return std::uint32_t(solveParams.size() - 1);
}

// Into the first block with a lane free that comes far enough after every block holding one of
// the pair's bodies. A crowd's pairs are mostly weighed alike, so the last weighing is kept for
// each way the two support levels compare.
__attribute__((always_inline)) inline void PhysicsWorld::Impl::placeInBlock(const SolidPair& s) {
    if (s.reach == 0) return; // the sweep would pass it by
    const SolveBody& ba = solveBodies[s.a];
    const SolveBody& bb = solveBodies[s.b];
    const std::uint32_t la = supportLevel[s.a], lb = supportLevel[s.b];
    const WeighKey key{bitsOf(ba.wx), bitsOf(ba.wy),
                       bitsOf(bb.wx), bitsOf(bb.wy),
                       bitsOf(s.ox),  bitsOf(s.oy)};
    WeighMemo& memo = weighMemo[la < lb ? 0 : (lb < la ? 2 : 1)];
    if (!memo.valid || !(memo.key == key)) {
        SolveParam p{s.ox, s.oy, 0, 0, 0, 0};
        memo.param = weigh(s, p) ? paramOf(p) : kNone;
        memo.key = key;
        memo.valid = true;
    }
    const std::uint32_t param = memo.param;
    if (param == kNone) return;
    // A pair goes at least kBlockGap blocks after those of its bodies' earlier pairs, so the
    // sweep has that many blocks in flight that do not wait on each other.
    const std::uint32_t count = blockCount;
    std::uint32_t g = std::max(lastBlock[s.a], lastBlock[s.b]);
    std::uint32_t r = g;
    while (r < count && blockNext[r] != r)
        r = blockNext[r];
    while (g < count && blockNext[g] != g) {
        const std::uint32_t after = blockNext[g];
        blockNext[g] = r;
        g = after;
    }
    if (r >= count) {
        if (r >= blocks.size()) {
            const std::size_t size = std::max<std::size_t>(2 * blocks.size(), r + 1);
            blocks.resize(size);
            blockSeeds.resize(4 * size);
            blockFill.resize(size);
            blockNext.resize(size);
        }
        // Empty lanes point both sides at the spare body past the end and never push.
        const std::uint32_t spare = std::uint32_t(bodies.size());
        for (std::uint32_t k = count; k <= r; ++k) {
            PairBlock& fresh = blocks[k];
            for (int l = 0; l < 4; ++l) {
                fresh.a[l] = fresh.b[l] = spare;
                fresh.reach[l] = 0;
                fresh.param[l] = param;
            }
            blockFill[k] = 0;
            blockNext[k] = k;
        }
        blockCount = r + 1;
    }
    PairBlock& blk = blocks[r];
    const std::uint32_t lane = blockFill[r]++;
    blk.a[lane] = s.a;
    blk.b[lane] = s.b;
    blk.reach[lane] = s.reach;
    // This lane and the empty ones after it take the param, so a block of one param reads one
    // (an empty lane's param is never used). No branch on the lane: which lane comes is random.
    for (std::uint32_t l = 0; l < 4; ++l)
        blk.param[l] = l >= lane ? param : blk.param[l];
    blockSeeds[4 * r + lane] = s.seed;
    blockNext[r] = lane == 3 ? r + 1 : r;
    lastBlock[s.a] = lastBlock[s.b] = r + kBlockGap;
}

// The pairs in order of the support level of their inner body (a stable counting sort): the
// sweep settles the layer against the wall or the hero first and works outwards, as a crowd
// leans. Each pair is weighed and placed in the sweep's blocks in that order.
void PhysicsWorld::Impl::orderBySupport() {
    auto inner = [&](const SolidPair& s) {
        return std::min(std::min(supportLevel[s.a], supportLevel[s.b]), kLevelBuckets - 1);
    };
    const std::uint32_t n = std::uint32_t(solids.size());
    levelCount.assign(kLevelBuckets + 1, 0);
    std::uint32_t top = 0, previous = 0;
    // Already in level order? A crowd touching nothing immovable is one level throughout.
    bool sorted = true;
    if (!supportFlat) {
        for (const SolidPair& s : solids) {
            const std::uint32_t l = inner(s);
            ++levelCount[l + 1];
            top = std::max(top, l);
            sorted = sorted && l >= previous;
            previous = l;
        }
    }
    blockCount = 0;
    if (blocks.size() < n) {
        blocks.resize(n);
        blockSeeds.resize(4 * std::size_t(n));
        blockFill.resize(n);
        blockNext.resize(n);
    }
    lastBlock.assign(bodies.size(), 0);
    solveParams.clear();
    std::fill(std::begin(paramHash), std::end(paramHash), 0u);
    for (WeighMemo& m : weighMemo)
        m.valid = false;
    if (sorted) {
        for (const SolidPair& s : solids)
            placeInBlock(s);
        return;
    }
    for (std::uint32_t l = 1; l <= top + 1; ++l)
        levelCount[l] += levelCount[l - 1];
    solidOrder.resize(n);
    for (std::uint32_t k = 0; k < n; ++k)
        solidOrder[levelCount[inner(solids[k])]++] = k;
    for (std::uint32_t k : solidOrder)
        placeInBlock(solids[k]);
}

// Each body's part of the pair's push, per axis; false when neither body can move.
bool PhysicsWorld::Impl::weigh(const SolidPair& s, SolveParam& p) const {
    const SolveBody& a = solveBodies[s.a];
    const SolveBody& b = solveBodies[s.b];
    float wax = a.wx, way = a.wy, wbx = b.wx, wby = b.wy;
    // The body nearer to a support does not give way to the one behind it, unless the
    // one behind cannot move along that axis. This is what keeps a deep crowd from
    // squeezing its middle: the push of every layer is taken by the layers outside.
    const std::uint32_t la = supportLevel[s.a], lb = supportLevel[s.b];
    if (la < lb) {
        if (wbx > 0) wax = 0;
        if (wby > 0) way = 0;
    } else if (lb < la) {
        if (wax > 0) wbx = 0;
        if (way > 0) wby = 0;
    }
    p.shareAx = share(wax, wax + wbx);
    p.shareBx = share(wbx, wax + wbx);
    p.shareAy = share(way, way + wby);
    p.shareBy = share(wby, way + wby);
    return !(wax + wbx <= 0 && way + wby <= 0);
}

namespace {

// One pair's push, on bodies that are not in the other lanes of its block.
inline void pushApart(SolveBody* bodies, const PairBlock& blk, const SolveParam* params, std::uint32_t seed,
                      int lane) {
    SolveBody& a = bodies[blk.a[lane]];
    SolveBody& b = bodies[blk.b[lane]];
    const SolveParam& p = params[blk.param[lane]];
    const float reach = blk.reach[lane];
    float dx = b.x - a.x + p.ox, dy = b.y - a.y + p.oy;
    const float d2 = dx * dx + dy * dy;
    if (d2 >= reach * reach) return;
    const float d = std::sqrt(d2);
    float scale;
    if (d > 1e-6f) {
        scale = (reach - d) / d;
    } else {
        // Circles on the same point: a direction of their own per pair, so a heap of them
        // fans out instead of moving together.
        const float angle = float(seed >> 8) * (2.0f * math::Pi / 16777216.0f);
        dx = std::cos(angle);
        dy = std::sin(angle);
        scale = reach - d;
    }
    dx *= scale;
    dy *= scale;
    a.x -= dx * p.shareAx;
    a.y -= dy * p.shareAy;
    b.x += dx * p.shareBx;
    b.y += dy * p.shareBy;
}

#if defined(__SSE2__)
// The x and y of four bodies.
inline void gatherXY(const SolveBody* bodies, const std::uint32_t* at, __m128& x, __m128& y) {
    const __m128 lo =
        _mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bodies[at[0]]))),
                     reinterpret_cast<const __m64*>(&bodies[at[1]]));
    const __m128 hi =
        _mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bodies[at[2]]))),
                     reinterpret_cast<const __m64*>(&bodies[at[3]]));
    x = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    y = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
}

inline void scatterXY(SolveBody* bodies, const std::uint32_t* at, __m128 x, __m128 y) {
    const __m128 lo = _mm_unpacklo_ps(x, y), hi = _mm_unpackhi_ps(x, y);
    _mm_storel_pi(reinterpret_cast<__m64*>(&bodies[at[0]]), lo);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&bodies[at[1]]), lo);
    _mm_storel_pi(reinterpret_cast<__m64*>(&bodies[at[2]]), hi);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&bodies[at[3]]), hi);
}

inline __m128 select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}
#endif

} // namespace

// Positional separation, Gauss-Seidel over the solid pairs ordered by support. Each
// overlap is split by inverse mass per axis, so a frozen axis or an immovable body takes
// none of it. The pairs include neighbours a skin beyond touching: pushes drive circles
// into neighbours that did not touch at the start of the step.
void PhysicsWorld::Impl::separate() {
    if (solids.empty() || settings.separationIterations == 0) return;
    const std::size_t n = bodies.size();
    solveBodies.resize(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        solveBodies[i] = SolveBody{bodies[i].pos.x, bodies[i].pos.y, bodies[i].invMassX, bodies[i].invMassY};
    solveBodies[n] = SolveBody{0, 0, 0, 0};
    computeSupport();
    orderBySupport();
    SolveBody* sb = solveBodies.data();
    const SolveParam* params = solveParams.data();
    const std::uint32_t* seeds = blockSeeds.data();
    const std::size_t count = blockCount;
    for (int it = 0; it < settings.separationIterations; ++it) {
        for (std::size_t k = 0; k < count; ++k) {
            const PairBlock& blk = blocks[k];
#if defined(__SSE2__)
            // The four pushes of pushApart side by side, the same operations lane by lane;
            // a lane that does not overlap keeps its bodies' bits by a select.
            __m128 ox, oy, sax, say, sbx, sby;
            const __m128i pm = _mm_load_si128(reinterpret_cast<const __m128i*>(blk.param));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(pm, _mm_shuffle_epi32(pm, 0))) == 0xFFFF) {
                const SolveParam& p = params[blk.param[0]];
                ox = _mm_set1_ps(p.ox);
                oy = _mm_set1_ps(p.oy);
                sax = _mm_set1_ps(p.shareAx);
                say = _mm_set1_ps(p.shareAy);
                sbx = _mm_set1_ps(p.shareBx);
                sby = _mm_set1_ps(p.shareBy);
            } else {
                const SolveParam& p0 = params[blk.param[0]];
                const SolveParam& p1 = params[blk.param[1]];
                const SolveParam& p2 = params[blk.param[2]];
                const SolveParam& p3 = params[blk.param[3]];
                ox = _mm_setr_ps(p0.ox, p1.ox, p2.ox, p3.ox);
                oy = _mm_setr_ps(p0.oy, p1.oy, p2.oy, p3.oy);
                sax = _mm_setr_ps(p0.shareAx, p1.shareAx, p2.shareAx, p3.shareAx);
                say = _mm_setr_ps(p0.shareAy, p1.shareAy, p2.shareAy, p3.shareAy);
                sbx = _mm_setr_ps(p0.shareBx, p1.shareBx, p2.shareBx, p3.shareBx);
                sby = _mm_setr_ps(p0.shareBy, p1.shareBy, p2.shareBy, p3.shareBy);
            }
            __m128 ax, ay, bx, by;
            gatherXY(sb, blk.a, ax, ay);
            gatherXY(sb, blk.b, bx, by);
            __m128 dx = _mm_add_ps(_mm_sub_ps(bx, ax), ox);
            __m128 dy = _mm_add_ps(_mm_sub_ps(by, ay), oy);
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
            const __m128 reach = _mm_load_ps(blk.reach);
            const __m128 hit = _mm_cmpnge_ps(d2, _mm_mul_ps(reach, reach));
            const int hits = _mm_movemask_ps(hit);
            if (hits == 0) continue;
            const __m128 d = _mm_sqrt_ps(d2);
            if (hits & ~_mm_movemask_ps(_mm_cmpgt_ps(d, _mm_set1_ps(1e-6f)))) {
                for (int lane = 0; lane < 4; ++lane)
                    pushApart(sb, blk, params, seeds[4 * k + std::size_t(lane)], lane);
                continue;
            }
            const __m128 scale = _mm_div_ps(_mm_sub_ps(reach, d), d);
            dx = _mm_mul_ps(dx, scale);
            dy = _mm_mul_ps(dy, scale);
            const __m128 nax = _mm_sub_ps(ax, _mm_mul_ps(dx, sax));
            const __m128 nay = _mm_sub_ps(ay, _mm_mul_ps(dy, say));
            const __m128 nbx = _mm_add_ps(bx, _mm_mul_ps(dx, sbx));
            const __m128 nby = _mm_add_ps(by, _mm_mul_ps(dy, sby));
            scatterXY(sb, blk.a, select(hit, nax, ax), select(hit, nay, ay));
            scatterXY(sb, blk.b, select(hit, nbx, bx), select(hit, nby, by));
#else
            for (int lane = 0; lane < 4; ++lane)
                pushApart(sb, blk, params, seeds[4 * k + std::size_t(lane)], lane);
#endif
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        bodies[i].pos.x = solveBodies[i].x;
        bodies[i].pos.y = solveBodies[i].y;
    }
}

bool PhysicsWorld::Impl::sideValid(std::uint32_t slot, std::uint32_t generation,
                                   std::uint32_t stampValue) const {
    const SlotState& s = slotStates[slot];
    return s.active && s.generation == generation && s.stamp == stampValue;
}

// The live answer, for the dispatch, where callbacks change the world between events.
bool PhysicsWorld::Impl::sideStillValid(std::uint32_t slot, std::uint32_t generation,
                                        std::uint32_t stampValue) const {
    const Slot& s = colliderSlots[slot];
    if (s.generation != generation || s.dense == kNone) return false;
    const ColliderData& c = colliders[s.dense];
    return active(c) && stamp(c) == stampValue;
}

void PhysicsWorld::Impl::endPair(const PairRecord& p) {
    const std::uint32_t lo = std::uint32_t(p.key >> 32), hi = std::uint32_t(p.key);
    const bool va = sideValid(lo, p.genA, p.stampA);
    const bool vb = sideValid(hi, p.genB, p.stampB);
    if (!va && !vb) return;
    ContactEvent e;
    e.type = p.type;
    e.phase = ContactPhase::End;
    e.a = ColliderId{lo, p.genA};
    e.b = ColliderId{hi, p.genB};
    e.userDataA = va ? slotStates[lo].userData : p.userA;
    e.userDataB = vb ? slotStates[hi].userData : p.userB;
    e.toA = va;
    e.toB = vb;
    events.push_back(e);
    eventStamps.push_back(p.stampA);
    eventStamps.push_back(p.stampB);
}

void PhysicsWorld::Impl::beginPair(const Candidate& c) {
    if (!c.overlapping) return;
    const std::uint32_t lo = std::uint32_t(c.key >> 32), hi = std::uint32_t(c.key);
    const ColliderData& a = colliders[colliderSlots[lo].dense];
    const ColliderData& b = colliders[colliderSlots[hi].dense];
    PairRecord p;
    p.key = c.key;
    p.genA = colliderSlots[lo].generation;
    p.genB = colliderSlots[hi].generation;
    p.stampA = stamp(a);
    p.stampB = stamp(b);
    p.userA = a.userData;
    p.userB = b.userData;
    p.type = (a.trigger || b.trigger) ? ContactType::Trigger : ContactType::Collision;
    nextPairs.push_back(p);
    ContactEvent e;
    e.type = p.type;
    e.phase = ContactPhase::Begin;
    e.a = ColliderId{lo, p.genA};
    e.b = ColliderId{hi, p.genB};
    e.userDataA = p.userA;
    e.userDataB = p.userB;
    events.push_back(e);
    eventStamps.push_back(p.stampA);
    eventStamps.push_back(p.stampB);
}

void PhysicsWorld::Impl::gatherSlotStates() {
    slotStates.assign(colliderSlots.size(), SlotState{});
    for (const ColliderData& c : colliders) {
        SlotState& st = slotStates[c.slot];
        st.generation = colliderSlots[c.slot].generation;
        st.stamp = stamp(c);
        st.active = active(c);
        st.trigger = c.trigger;
        st.userData = c.userData;
    }
}

// LSD radix sort on the two slot numbers packed as tight as the slot count allows: a few
// linear passes instead of a comparison sort. Keys are unique, so any sort gives the same
// order; this one is simply faster. The digits are as few and as even as fit a small count
// table, and one read of the keys counts the digits of every pass.
void PhysicsWorld::Impl::sortCandidates() {
    std::uint32_t bits = 1;
    while ((std::size_t(1) << bits) < colliderSlots.size())
        ++bits;
    const std::uint64_t hiMask = (std::uint64_t(1) << bits) - 1;
    auto packed = [&](const Candidate& c) { return ((c.key >> 32) << bits) | (c.key & hiMask); };
    constexpr std::uint32_t kMaxDigit = 14, kMaxPasses = 5;
    const std::uint32_t total = 2 * bits;
    const std::uint32_t passes = (total + kMaxDigit - 1) / kMaxDigit;
    const std::uint32_t digit = (total + passes - 1) / passes;
    const std::uint32_t buckets = 1u << digit;
    const std::uint64_t digitMask = buckets - 1;
    sortCounts.assign(std::size_t(passes) * buckets, 0u);
    std::uint32_t* count[kMaxPasses];
    for (std::uint32_t k = 0; k < passes; ++k)
        count[k] = sortCounts.data() + std::size_t(k) * buckets;
    for (const Candidate& c : candidates) {
        const std::uint64_t v = packed(c);
        for (std::uint32_t k = 0; k < passes; ++k)
            ++count[k][(v >> (k * digit)) & digitMask];
    }
    for (std::uint32_t k = 0; k < passes; ++k) {
        std::uint32_t sum = 0;
        for (std::uint32_t b = 0; b < buckets; ++b) {
            const std::uint32_t here = count[k][b];
            count[k][b] = sum;
            sum += here;
        }
    }
    candidateScratch.resize(candidates.size());
    for (std::uint32_t k = 0; k < passes; ++k) {
        std::uint32_t* at = count[k];
        const std::uint32_t shift = k * digit;
        for (const Candidate& c : candidates)
            candidateScratch[at[(packed(c) >> shift) & digitMask]++] = c;
        candidates.swap(candidateScratch);
    }
}

// Merges this step's candidates with the pairs of the last step, both sorted by key, so
// the events come out in collider-pair order without a further sort. Everything it calls is
// inlined, the records' push_back among them, which the compiler would leave out of line.
__attribute__((flatten)) void PhysicsWorld::Impl::trackContacts() {
    sortCandidates();
    gatherSlotStates();
    events.clear();
    eventStamps.clear();
    nextPairs.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs.size() || j < candidates.size()) {
        if (j == candidates.size() || (i < pairs.size() && pairs[i].key < candidates[j].key)) {
            endPair(pairs[i++]);
            continue;
        }
        if (i == pairs.size() || candidates[j].key < pairs[i].key) {
            beginPair(candidates[j++]);
            continue;
        }
        PairRecord p = pairs[i++];
        const Candidate& c = candidates[j++];
        const std::uint32_t lo = std::uint32_t(p.key >> 32), hi = std::uint32_t(p.key);
        if (sideValid(lo, p.genA, p.stampA) && sideValid(hi, p.genB, p.stampB)) {
            const SlotState& a = slotStates[lo];
            const SlotState& b = slotStates[hi];
            const ContactType now = (a.trigger || b.trigger) ? ContactType::Trigger : ContactType::Collision;
            if (now == p.type) {
                p.userA = a.userData;
                p.userB = b.userData;
                nextPairs.push_back(p);
                continue;
            }
        }
        endPair(p);
        beginPair(c);
    }
    pairs.swap(nextPairs);
}

void PhysicsWorld::Impl::dispatch() {
    if (!listener) return;
    dispatching = true;
    for (std::size_t i = 0; i < events.size() && listener; ++i) {
        ContactEvent e = events[i];
        // A side disabled or destroyed by an earlier callback hears nothing more.
        e.toA = e.toA && sideStillValid(e.a.index, e.a.generation, eventStamps[2 * i]);
        e.toB = e.toB && sideStillValid(e.b.index, e.b.generation, eventStamps[2 * i + 1]);
        if (e.toA || e.toB) listener->onContact(e);
    }
    dispatching = false;
}

} // namespace engine
