#pragma once
// The inside of PhysicsWorld, shared by the handle/API half (PhysicsWorld.cpp) and the
// step half (WorldStep.cpp).
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// Dense body record. Colliders refer to bodies by dense index; handles go through slots.
struct BodyData {
    Vec2 pos;
    Vec2 vel;
    float invMassX = 0, invMassY = 0; // 0 on a frozen axis and for non-dynamic bodies
    float mass = 1;
    float damping = 0;
    BodyType type = BodyType::Dynamic;
    std::uint8_t constraints = ConstraintNone;
    bool enabled = true;
    std::uint32_t slot = 0;
    std::uint32_t epoch = 0;             // raised on every disable
    std::uint32_t firstCollider = kNone; // collider slot; the colliders of a body form a list
};

struct ColliderData {
    std::uint32_t body = 0; // dense body index
    Vec2 offset;
    float radius = 0.5f;
    std::uint32_t layer = 0;
    std::uint32_t mask = 0xFFFFFFFFu;
    bool trigger = false;
    bool enabled = true;
    bool reports = true;
    std::uint32_t slot = 0;
    std::uint32_t epoch = 0;
    std::uint32_t nextInBody = kNone; // collider slot
    std::uint64_t userData = 0;
};

struct Slot {
    std::uint32_t generation = 1;
    std::uint32_t dense = kNone; // kNone while free
};

enum EntryFlags : std::uint32_t {
    kEntryTrigger = 1,
    kEntryStatic = 2,
    kEntryDynamic = 4,
    kEntryReports = 8,
    kEntrySide = 16, // on a layer of shots that never meet each other: kept out of the main grid
    kEntryPinned = 32, // its body is not pushed along either axis (a support for the crowd)
};

// A collider as the grid sees it during one step: everything the pair test reads, so the
// broad phase walks memory in cell order. One cache line each: the pair test reads nearly all
// of an entry it meets, and an entry across two lines costs two misses.
struct alignas(64) GridEntry {
    float x, y, r;
    float ox, oy;           // collider offset, for the separation
    std::int32_t cx, cy;    // true cell, to tell apart cells that share a bucket
    std::uint32_t collider; // dense
    std::uint32_t body;     // dense
    std::uint32_t slot;     // collider slot
    std::uint32_t layerBit;
    std::uint32_t mask;
    std::uint32_t flags;
};

// The part of a grid entry the distance test reads, packed tight and kept in the same order,
// so the pair search streams through a quarter of the memory.
struct GridSpot {
    float x, y, r;
    std::uint32_t layerBit;
};

struct Candidate {
    std::uint64_t key; // lower collider slot << 32 | higher collider slot
    std::uint32_t overlapping;
};

struct SolidPair {
    std::uint32_t a, b; // dense bodies
    float ox, oy;       // offset of b's collider minus a's
    float reach;        // sum of radii
    std::uint32_t seed; // picks a push direction for coincident circles
};

// Four solid pairs that share no body, swept together as the four lanes of one step. Blocks
// are swept in order, and a pair is placed in a block after every block holding an earlier
// pair (in support order) on one of its bodies: each body sees the same pushes in the same
// order as a sweep of the pairs one by one, while the four lanes do not wait on each other.
struct PairBlock {
    alignas(16) std::uint32_t a[4];
    std::uint32_t b[4];
    float reach[4];
    std::uint32_t param[4]; // into solveParams
};

// The rest of what a push reads, shared by the many pairs that have the same.
struct SolveParam {
    float ox, oy;                             // offset of b's collider minus a's
    float shareAx, shareAy, shareBx, shareBy; // each body's part of a push, per axis
};

// What the contact merge needs of a collider slot, gathered once per step.
struct SlotState {
    std::uint32_t generation = 0;
    std::uint32_t stamp = 0;
    bool active = false;
    bool trigger = false;
    std::uint64_t userData = 0;
};

// The separation's view of a body: position and inverse mass per axis, packed tight.
struct SolveBody {
    float x, y, wx, wy;
};

struct PairRecord {
    std::uint64_t key;
    std::uint32_t genA, genB;
    std::uint32_t stampA, stampB;
    std::uint64_t userA, userB;
    ContactType type;
};

struct PhysicsWorld::Impl {
    PhysicsSettings settings;

    std::vector<BodyData> bodies;
    std::vector<ColliderData> colliders;
    std::vector<Slot> bodySlots, colliderSlots;
    std::vector<std::uint32_t> freeBodySlots, freeColliderSlots;

    // Per-step scratch, kept for its capacity.
    std::vector<GridEntry> unsorted, entries, large;
    std::vector<GridSpot> spots; // parallel to entries
    std::vector<std::uint32_t> cellStart, cellOf;
    // The side grid: triggers on layers none of whose colliders meets any such layer (the
    // shots of a battle). Same cells as the main grid; searched against it, never against
    // itself, so a thousand shots in a few cells cost no thousand-squared tests.
    std::vector<GridEntry> sideEntries;
    std::vector<GridSpot> sideSpots;
    std::vector<std::uint32_t> sideCellStart;
    std::vector<Candidate> candidates, candidateScratch;
    std::vector<std::uint32_t> sortCounts; // the radix sort's count tables, one per pass
    std::vector<SlotState> slotStates;
    std::vector<SolveBody> solveBodies;
    std::vector<std::uint32_t> supportLevel, edgeStart, edges, bfsQueue, levelCount, touchingPairs;
    std::vector<std::uint32_t> solidOrder;
    // The sweep's blocks; per block its used lanes and the union-find link to the first
    // block at or after it with a free lane; per body the first block its next pair may take.
    std::vector<PairBlock> blocks;
    std::vector<std::uint32_t> blockSeeds; // four per block, for coincident circles
    std::vector<std::uint32_t> blockFill, blockNext, lastBlock;
    std::uint32_t blockCount = 0; // blocks in use; the arrays above keep their size
    std::vector<SolveParam> solveParams;
    std::uint32_t paramHash[64] = {}; // recent params by hash, one past their index
    // What the last pair placed was weighed from and its param (kNone: nobody can move), one
    // for each way the two support levels compare.
    struct WeighKey {
        std::uint32_t wax, way, wbx, wby, ox, oy; // the bits of the floats
        bool operator==(const WeighKey&) const = default;
    };
    struct WeighMemo {
        WeighKey key{};
        bool valid = false;
        std::uint32_t param = kNone;
    } weighMemo[3];

    std::vector<SolidPair> solids;
    std::vector<PairRecord> pairs, nextPairs;
    std::vector<ContactEvent> events;
    std::vector<std::uint32_t> eventStamps; // stampA, stampB per event
    std::vector<std::uint32_t> bodyOrder, bodyRemap, colliderOrder, colliderRemap;
    std::vector<BodyData> bodyScratch;
    std::vector<ColliderData> colliderScratch;
    mutable std::vector<ColliderId> queryScratch;

    // Grid geometry of the current step: a power-of-two torus of cells.
    std::int32_t minCx = 0, minCy = 0, maxCx = 0, maxCy = 0;
    std::uint32_t gridW = 1, gridH = 1;
    bool gridExact = false; // the box fits the torus with a free column and row to spare
    float invCell = 1;
    float maxSmallRadius = 0;
    float reachSkin = 0; // pairs closer than touching plus this are searched for
    bool pinnedSolids = false; // a solid pair of this step has a body that is not pushed
    bool supportFlat = true;   // every body of this step is on the same support level

    ContactListener* listener = nullptr;
    bool dispatching = false;
    std::uint64_t stepCount = 0;

    BodyData* body(BodyId id);
    const BodyData* body(BodyId id) const;
    ColliderData* collider(ColliderId id);
    const ColliderData* collider(ColliderId id) const;
    ColliderId colliderIdOfSlot(std::uint32_t slot) const;
    bool active(const ColliderData& c) const { return c.enabled && bodies[c.body].enabled; }
    std::uint32_t stamp(const ColliderData& c) const { return c.epoch + bodies[c.body].epoch; }
    void refreshInverseMass(BodyData& b);
    void removeCollider(std::uint32_t slot);

    void step(float dt);
    void integrate(float dt);
    void buildGrid();
    void placeInCells();
    void reorder();
    void findPairs();
    void findPairsExact();
    void findPairsWrapped();
    void findLargePairs(const GridEntry& big);
    void testPair(const GridEntry& a, const GridEntry& b);
    void testAgainst(const GridSpot& a, const GridEntry& ae, std::uint32_t meets, std::uint32_t qb, std::uint32_t qe,
                     float skin);
    void findSidePairs();
    void separate();
    void computeSupport();
    void orderBySupport();
    void placeInBlock(const SolidPair& s);
    std::uint32_t paramOf(const SolveParam& p);
    bool weigh(const SolidPair& s, SolveParam& p) const;
    void trackContacts();
    bool sideValid(std::uint32_t slot, std::uint32_t generation, std::uint32_t stamp) const;
    bool sideStillValid(std::uint32_t slot, std::uint32_t generation, std::uint32_t stamp) const;
    void gatherSlotStates();
    void sortCandidates();
    void endPair(const PairRecord& p);
    void beginPair(const Candidate& c);
    void dispatch();
    std::uint32_t cellIndex(std::int32_t cx, std::int32_t cy) const;
};

} // namespace engine
