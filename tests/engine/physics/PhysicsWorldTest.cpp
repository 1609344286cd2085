#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"

using namespace engine;

// The replacement pair below hands malloc'd memory to free, which GCC cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Counts heap allocations while armed, to show that a warm step allocates nothing.
namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Libraries in the same test program (Mesa's shader compiler) allocate with the nothrow and
// array forms and free with the plain delete above: every form must come from malloc too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr float kDt = 0.02f;

struct Recorded {
    ContactType type;
    ContactPhase phase;
    std::uint64_t self, other; // userData of the receiving side and of the other side
};

// Delivers every event to both sides the way the component glue will, and lets a test
// react inside the callback.
struct Recorder : ContactListener {
    std::vector<Recorded> got;
    std::function<void(const ContactEvent&)> react;
    void onContact(const ContactEvent& e) override {
        if (e.toA) got.push_back({e.type, e.phase, e.userDataA, e.userDataB});
        if (e.toB) got.push_back({e.type, e.phase, e.userDataB, e.userDataA});
        if (react) react(e);
    }
    int count(ContactPhase phase, std::uint64_t self) const {
        return int(std::count_if(got.begin(), got.end(),
                                 [&](const Recorded& r) { return r.phase == phase && r.self == self; }));
    }
};

struct Physics : ::testing::Test {
    PhysicsWorld world;
    Recorder rec;
    Physics() { world.setContactListener(&rec); }

    std::pair<BodyId, ColliderId> circle(Vec2 at, float radius, std::uint64_t user, bool trigger = false,
                                         BodyType type = BodyType::Dynamic) {
        BodyDef bd;
        bd.type = type;
        bd.position = at;
        BodyId b = world.createBody(bd);
        ColliderDef cd;
        cd.radius = radius;
        cd.isTrigger = trigger;
        cd.userData = user;
        return {b, world.createCollider(b, cd)};
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kDt);
    }
};

TEST_F(Physics, CrowdingNeighboursBeginOnceAndNeverFlicker) {
    auto [a, ca] = circle({0, 0}, 0.5f, 1);
    auto [b, cb] = circle({1.5f, 0}, 0.5f, 2);
    // Both press towards each other every step; separation leaves them exactly touching.
    for (int i = 0; i < 300; ++i) {
        world.setVelocity(a, {1, 0});
        world.setVelocity(b, {-1, 0});
        world.step(kDt);
    }
    EXPECT_EQ(rec.count(ContactPhase::Begin, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 2), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 0);
    EXPECT_NEAR(Vec2::distance(world.position(a), world.position(b)), 1.0f, 1e-3f);

    // Drifting apart by less than the margin keeps the contact; beyond it ends it once.
    world.setVelocity(a, {});
    world.setVelocity(b, {});
    world.setPosition(b, world.position(a) + Vec2{1.0f + 0.5f * world.settings().contactMargin, 0});
    steps(5);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 0);
    world.setPosition(b, world.position(a) + Vec2{1.0f + 2.0f * world.settings().contactMargin, 0});
    steps(5);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 2), 1);
    EXPECT_EQ(world.contactCount(), 0);
}

TEST_F(Physics, TeleportsChangeContactsOnlyByTheTrueOverlap) {
    circle({0, 0}, 0.5f, 1, true, BodyType::Kinematic);
    auto [b, cb] = circle({10, 0}, 0.5f, 2);
    steps(3);
    EXPECT_TRUE(rec.got.empty());
    world.setPosition(b, {0.5f, 0}); // into the trigger: one begin
    steps(3);
    world.setPosition(b, {0.6f, 0}); // still inside: nothing
    steps(3);
    world.setPosition(b, {-20, 5}); // far away: one end
    steps(3);
    ASSERT_EQ(rec.got.size(), 4u);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 2), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 2), 1);
}

struct KindCase {
    bool triggerA, triggerB;
    BodyType typeA, typeB;
    bool contact;
    ContactType type;
    bool separated;
};

TEST_F(Physics, PairKindFollowsTriggersAndBodyTypes) {
    const std::array<KindCase, 7> cases{{
        {false, false, BodyType::Dynamic, BodyType::Dynamic, true, ContactType::Collision, true},
        {true, false, BodyType::Dynamic, BodyType::Dynamic, true, ContactType::Trigger, false},
        {false, true, BodyType::Kinematic, BodyType::Dynamic, true, ContactType::Trigger, false},
        {true, true, BodyType::Kinematic, BodyType::Kinematic, true, ContactType::Trigger, false},
        {false, false, BodyType::Kinematic, BodyType::Static, true, ContactType::Collision, false},
        {false, false, BodyType::Static, BodyType::Static, false, ContactType::Collision, false},
        {true, false, BodyType::Static, BodyType::Static, false, ContactType::Trigger, false},
    }};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const KindCase& k = cases[i];
        PhysicsWorld w;
        Recorder r;
        w.setContactListener(&r);
        BodyDef bd;
        bd.type = k.typeA;
        BodyId a = w.createBody(bd);
        bd.type = k.typeB;
        bd.position = {0.6f, 0};
        BodyId b = w.createBody(bd);
        ColliderDef cd;
        cd.isTrigger = k.triggerA;
        cd.userData = 1;
        w.createCollider(a, cd);
        cd.isTrigger = k.triggerB;
        cd.userData = 2;
        w.createCollider(b, cd);
        w.step(kDt);
        SCOPED_TRACE(i);
        ASSERT_EQ(r.got.size(), k.contact ? 2u : 0u);
        if (k.contact) {
            EXPECT_EQ(r.got[0].type, k.type);
        }
        EXPECT_EQ(Vec2::distance(w.position(a), w.position(b)) > 0.99f, k.separated);
    }
}

TEST_F(Physics, DisablingEndsTheOtherSideOnlyAndReenablingStartsFresh) {
    auto [area, carea] = circle({0, 0}, 1.0f, 1, true, BodyType::Kinematic);
    auto [m, cm] = circle({0.5f, 0}, 0.3f, 2);
    steps(1);
    ASSERT_EQ(rec.got.size(), 2u);
    rec.got.clear();

    // Off and on again between two steps, as an area that pulses does.
    world.setEnabled(carea, false);
    world.setEnabled(carea, true);
    steps(1);
    ASSERT_EQ(rec.got.size(), 3u);
    EXPECT_EQ(rec.count(ContactPhase::End, 2), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 0);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 2), 1);
    rec.got.clear();

    // A deactivated object: its body goes off, the area hears the end, the body nothing.
    world.setEnabled(m, false);
    steps(3);
    ASSERT_EQ(rec.got.size(), 1u);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 1);
    rec.got.clear();
    world.setEnabled(m, true);
    steps(1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 2), 1);
    rec.got.clear();

    // Destroyed: the survivor's end still names the other side's user data.
    world.destroyBody(m);
    steps(1);
    ASSERT_EQ(rec.got.size(), 1u);
    EXPECT_EQ(rec.got[0].self, 1u);
    EXPECT_EQ(rec.got[0].other, 2u);
    EXPECT_EQ(rec.got[0].phase, ContactPhase::End);
}

TEST_F(Physics, SwitchingToTriggerEndsTheCollisionAndBeginsATrigger) {
    ColliderId ca = circle({0, 0}, 0.5f, 1, false, BodyType::Kinematic).second;
    circle({0.8f, 0}, 0.5f, 2, false, BodyType::Kinematic);
    steps(1);
    rec.got.clear();
    world.setTrigger(ca, true);
    steps(2);
    ASSERT_EQ(rec.got.size(), 4u);
    EXPECT_EQ(rec.got[0].phase, ContactPhase::End);
    EXPECT_EQ(rec.got[0].type, ContactType::Collision);
    EXPECT_EQ(rec.got[2].phase, ContactPhase::Begin);
    EXPECT_EQ(rec.got[2].type, ContactType::Trigger);
}

TEST_F(Physics, DestroyingInsideACallbackIsSafeAndHitsOnlyTheFirstTarget) {
    auto [shot, cshot] = circle({0, 0}, 0.2f, 100, true, BodyType::Kinematic);
    const ColliderId shotCollider = cshot; // lambdas cannot capture structured bindings in C++20
    circle({0.3f, 0}, 0.3f, 1);
    circle({-0.3f, 0}, 0.3f, 2);
    int hits = 0;
    rec.react = [&](const ContactEvent& e) {
        if (e.phase != ContactPhase::Begin || !(e.a == shotCollider || e.b == shotCollider)) return;
        if (!(e.a == shotCollider ? e.toA : e.toB)) return;
        ++hits;
        world.destroyBody(world.bodyOf(shotCollider));
        circle({50, 50}, 0.5f, 7); // creating reuses storage while events are being handed out
    };
    steps(1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 100), 1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::Begin, 2), 1);
    EXPECT_FALSE(world.isAlive(shot));
    EXPECT_FALSE(world.isAlive(cshot));
    steps(1);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 2), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 100), 0);
}

TEST_F(Physics, DeadIdsStayDeadAfterTheirSlotIsReused) {
    auto [b1, c1] = circle({0, 0}, 0.5f, 1);
    world.destroyBody(b1);
    auto [b2, c2] = circle({3, 0}, 0.5f, 2);
    EXPECT_EQ(b2.index, b1.index);
    EXPECT_FALSE(world.isAlive(b1));
    EXPECT_FALSE(world.isAlive(c1));
    world.setPosition(b1, {9, 9});
    world.setRadius(c1, 4);
    EXPECT_EQ(world.position(b2), Vec2(3, 0));
    EXPECT_EQ(world.radius(c2), 0.5f);
    EXPECT_FALSE(world.isAlive(BodyId{}));
    EXPECT_EQ(world.createCollider(b1, {}), ColliderId{});
}

TEST_F(Physics, OverlapQueryFillsAndCapsTheBufferByLayerInIdOrder) {
    std::vector<ColliderId> ids;
    for (int i = 0; i < 10; ++i) {
        BodyDef bd;
        bd.type = BodyType::Static;
        bd.position = {float(i) * 0.1f, 0};
        BodyId b = world.createBody(bd);
        ColliderDef cd;
        cd.radius = 0.2f;
        cd.layer = (i % 2) ? 3 : 1;
        cd.isTrigger = i == 9;
        ids.push_back(world.createCollider(b, cd));
    }
    circle({20, 0}, 0.2f, 0); // far away
    std::array<ColliderId, 16> out{};
    EXPECT_EQ(world.overlapCircle({0.5f, 0}, 1.0f, ~0u, out), 10);
    EXPECT_TRUE(std::equal(ids.begin(), ids.end(), out.begin()));
    EXPECT_EQ(world.overlapCircle({0.5f, 0}, 1.0f, 1u << 3, out), 5);
    EXPECT_EQ(out[0], ids[1]);
    EXPECT_EQ(world.overlapCircle({0.5f, 0}, 1.0f, 1u << 3, out, false), 4);
    std::array<ColliderId, 3> small{};
    EXPECT_EQ(world.overlapCircle({0.5f, 0}, 1.0f, ~0u, small), 3);
    EXPECT_EQ(small[2], ids[2]);
    EXPECT_EQ(world.overlapCircle({0.5f, 0}, 1.0f, ~0u, std::span<ColliderId>{}), 0);
    EXPECT_EQ(world.overlapCircle({20, 0}, -21.0f, ~0u, out), 1); // a negative radius is a point

    // Disabled colliders are not found; moved bodies are found where they are now.
    world.setEnabled(ids[0], false);
    world.setPosition(world.bodyOf(ids[9]), {5, 5});
    std::vector<ColliderId> all;
    world.overlapCircleAll({0.5f, 0}, 1.0f, ~0u, all);
    EXPECT_EQ(all, std::vector<ColliderId>(ids.begin() + 1, ids.begin() + 9));
    world.overlapCircleAll({5, 5.3f}, 0.2f, ~0u, all);
    EXPECT_EQ(all, std::vector<ColliderId>{ids[9]});
}

TEST_F(Physics, LayersMeetOnlyWhenBothMasksAgree) {
    auto [a, ca] = circle({0, 0}, 0.5f, 1, true);
    auto [b, cb] = circle({0.5f, 0}, 0.5f, 2);
    world.setLayer(ca, 2);
    world.setLayer(cb, 5);
    world.setMask(ca, 1u << 5);
    world.setMask(cb, ~(1u << 2));
    steps(1);
    EXPECT_TRUE(rec.got.empty());
    world.setMask(cb, 1u << 2);
    steps(1);
    EXPECT_EQ(rec.got.size(), 2u);
    world.setMask(ca, 0);
    steps(1);
    EXPECT_EQ(rec.count(ContactPhase::End, 1), 1);
    EXPECT_EQ(rec.count(ContactPhase::End, 2), 1);
}

TEST_F(Physics, StaticWallsAndFrozenAxesHoldTheirGround) {
    // A line of wall circles across the x axis and a body driven into it.
    for (int i = -10; i <= 10; ++i)
        circle({float(i) * 0.3f, 0}, 0.2f, 0, false, BodyType::Static);
    auto [mover, cm] = circle({0.1f, -3}, 0.4f, 1);
    for (int i = 0; i < 400; ++i) {
        world.setVelocity(mover, {0, 3});
        world.step(kDt);
        ASSERT_LT(world.position(mover).y, -0.3f) << "step " << i;
    }
    EXPECT_GT(world.position(mover).y, -0.65f);

    // A body frozen in x is pushed along y only; frozen in both it is not pushed at all.
    auto [pinned, cp] = circle({10, 0}, 0.5f, 2);
    auto [pusher, cq] = circle({10.6f, 0.6f}, 0.5f, 3);
    world.setConstraints(pinned, FreezePositionX);
    world.setConstraints(pusher, FreezePosition);
    steps(1);
    EXPECT_EQ(world.position(pinned).x, 10.0f);
    EXPECT_LT(world.position(pinned).y, -0.1f);
    EXPECT_EQ(world.position(pusher), Vec2(10.6f, 0.6f));
}

TEST_F(Physics, VelocityDampingAndConstraintsShapeTheMotion) {
    BodyDef bd;
    bd.velocity = {2, 4};
    bd.constraints = FreezePositionY;
    BodyId b = world.createBody(bd);
    steps(50);
    EXPECT_NEAR(world.position(b).x, 2.0f, 1e-4f);
    EXPECT_EQ(world.position(b).y, 0.0f);
    EXPECT_EQ(world.velocity(b).y, 0.0f);
    world.setLinearDamping(b, 5);
    steps(100);
    EXPECT_LT(world.velocity(b).x, 0.01f);
    world.step(std::nanf(""));
    world.step(-1);
    EXPECT_TRUE(std::isfinite(world.position(b).x));
}

// Every overlapping pair of a mixed scene, wide colliders included, is found exactly once:
// in a compact scene, and with far outliers that make the grid wrap around.
// Layered: the triggers spread over shot-like layers that meet one layer each (kept out of
// the main grid) and one trigger layer that meets itself (which must stay in it).
TEST(PhysicsGrid, FindsExactlyTheOverlappingPairsOfAMixedScene) {
    struct Case {
        bool outliers, layered;
        bool packed = false; // dozens of colliders a cell: the search goes one neighbour at a time
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true},
                   Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "outliers " << c.outliers << " layered " << c.layered << " packed "
                                        << c.packed);
        PhysicsWorld world;
        Random::seed(7);
        std::vector<ColliderId> all;
        std::vector<std::uint32_t> layers, masks;
        for (int i = 0; i < 400; ++i) {
            BodyDef bd;
            bd.type = BodyType::Kinematic;
            bd.position = Random::insideUnitCircle() * (c.packed ? 1.5f : 8.0f);
            if (c.outliers && i % 97 == 0) bd.position += Vec2{5000.0f * float(i % 3), -3000.0f};
            ColliderDef cd;
            cd.radius = Random::value() < 0.05f ? Random::range(0.6f, 4.0f) : Random::range(0.05f, 0.45f);
            cd.isTrigger = i % 3 == 0;
            cd.userData = std::uint64_t(i) + 1;
            if (c.layered && cd.isTrigger) {
                static constexpr std::uint32_t kLayers[] = {9, 10, 11};
                static constexpr std::uint32_t kMasks[] = {1u << 0, 1u << 8, (1u << 11) | 1u};
                cd.layer = kLayers[(i / 3) % 3];
                cd.mask = kMasks[(i / 3) % 3];
            } else if (c.layered && i % 5 == 1) {
                cd.layer = 8;
            }
            layers.push_back(cd.layer);
            masks.push_back(cd.mask);
            all.push_back(world.createCollider(world.createBody(bd), cd));
        }
        std::set<std::pair<std::uint64_t, std::uint64_t>> expected;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                if (!(masks[i] & (1u << layers[j])) || !(masks[j] & (1u << layers[i]))) continue;
                float reach = world.radius(all[i]) + world.radius(all[j]);
                if ((world.center(all[i]) - world.center(all[j])).sqrMagnitude() < reach * reach)
                    expected.insert({i + 1, j + 1});
            }
        }
        world.step(kDt);
        std::set<std::pair<std::uint64_t, std::uint64_t>> found;
        for (const ContactEvent& e : world.events()) {
            EXPECT_EQ(e.phase, ContactPhase::Begin);
            auto key = std::make_pair(std::min(e.userDataA, e.userDataB), std::max(e.userDataA, e.userDataB));
            EXPECT_TRUE(found.insert(key).second);
        }
        EXPECT_EQ(found, expected);
        EXPECT_GT(expected.size(), c.layered ? 50u : 100u);
    }
}

// A shot meets a circle just across its cell's edge, in each of the eight
// directions, and a circle a hair too far stays apart: near the origin and far from it.
TEST(PhysicsGrid, ShotsMeetCirclesJustAcrossTheirCellEdges) {
    const int dirs[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    for (float origin : {0.0f, 5000.0f}) {
        for (const auto& dir : dirs) {
            for (float gap : {-0.002f, 0.002f}) {
                SCOPED_TRACE(testing::Message() << "origin " << origin << " dir " << dir[0] << "," << dir[1]
                                                << " gap " << gap);
                PhysicsWorld world;
                auto add = [&](Vec2 at, float radius, bool shot) {
                    BodyDef bd;
                    bd.type = BodyType::Kinematic;
                    bd.position = at;
                    ColliderDef cd;
                    cd.radius = radius;
                    if (shot) {
                        cd.isTrigger = true;
                        cd.layer = 9;
                        cd.mask = 1u << 0;
                    }
                    return world.createCollider(world.createBody(bd), cd);
                };
                const Vec2 step = Vec2{float(dir[0]), float(dir[1])}.normalized();
                // As far from the edge as still leaves the circle a little across it.
                auto along = [&](int d, float s) {
                    return origin + 0.5f + float(d) * (0.5f - (0.5f * std::abs(s) - 0.004f));
                };
                const Vec2 shotAt{along(dir[0], step.x), along(dir[1], step.y)};
                const ColliderId shot = add(shotAt, 0.1f, true);
                const ColliderId circle = add(shotAt + step * (0.5f + gap), 0.4f, false);
                // A few circles around, so the grid spans more than the two cells.
                for (int i = 0; i < 4; ++i)
                    add(Vec2{origin - 2.0f + 1.3f * float(i), origin + 3.5f}, 0.4f, false);
                const float reach = 0.5f;
                const bool overlap = (world.center(shot) - world.center(circle)).sqrMagnitude() < reach * reach;
                if (origin == 0.0f) {
                    EXPECT_EQ(overlap, gap < 0);
                }
                world.step(kDt);
                EXPECT_EQ(world.events().size(), overlap ? 1u : 0u);
            }
        }
    }
}

struct Crowd {
    PhysicsWorld world;
    std::vector<BodyId> bodies;
    static constexpr float kRadius = 0.3f;

    explicit Crowd(int n, std::uint64_t seed, PhysicsSettings settings = {}) : world(settings) {
        Random::seed(seed);
        for (int i = 0; i < n; ++i) {
            BodyDef bd;
            bd.position = Random::insideUnitCircle() * 13.0f;
            bodies.push_back(world.createBody(bd));
            ColliderDef cd;
            cd.radius = kRadius;
            world.createCollider(bodies.back(), cd);
        }
    }
    // Chase the origin as a monster does: full speed, but never past the target.
    void run(int steps, float speed = 2.0f) {
        for (int s = 0; s < steps; ++s) {
            for (BodyId b : bodies) {
                Vec2 to = -world.position(b);
                float d = to.magnitude();
                world.setVelocity(b, d <= speed * kDt ? to / kDt : to.normalized() * speed);
            }
            world.step(kDt);
        }
    }
};

struct Spread {
    float minDist = 1e9f, maxFromCentre = 0;
};

Spread spreadOf(const Crowd& crowd) {
    Spread s;
    for (std::size_t i = 0; i < crowd.bodies.size(); ++i) {
        Vec2 p = crowd.world.position(crowd.bodies[i]);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        s.maxFromCentre = std::max(s.maxFromCentre, p.magnitude());
        for (std::size_t j = i + 1; j < crowd.bodies.size(); ++j)
            s.minDist = std::min(s.minDist, Vec2::distance(p, crowd.world.position(crowd.bodies[j])));
    }
    return s;
}

TEST(PhysicsCrowd, ChasersSpreadAroundTheTargetWithoutPilingOrExploding) {
    Crowd crowd(200, 3);
    crowd.run(600);
    Spread s = spreadOf(crowd);
    EXPECT_GT(s.minDist, 0.8f * 2 * Crowd::kRadius);
    // 200 discs of radius 0.3 pack into a disc of radius about 4.5.
    EXPECT_LT(s.maxFromCentre, 6.0f);
}

// A deep crowd leaning on an immovable hero settles: layer after layer stays touching, no
// one is squeezed into a neighbour, and the contacts stop changing.
TEST(PhysicsCrowd, ADeepCrowdLeaningOnTheHeroSettles) {
    Crowd crowd(600, 9);
    BodyDef hero;
    hero.type = BodyType::Kinematic;
    crowd.world.createCollider(crowd.world.createBody(hero), {});
    Recorder rec;
    crowd.world.setContactListener(&rec);
    crowd.run(500);
    rec.got.clear();
    crowd.run(50);
    Spread s = spreadOf(crowd);
    EXPECT_GT(s.minDist, 0.95f * 2 * Crowd::kRadius);
    EXPECT_LT(s.maxFromCentre, 10.0f); // densely packed they would fill a radius of 7.7
    EXPECT_LT(rec.got.size(), 0.02 * double(crowd.world.contactCount()) * 50);
}

TEST(PhysicsCrowd, CirclesStartingOnOnePointFanOut) {
    PhysicsWorld world;
    std::vector<BodyId> bodies;
    for (int i = 0; i < 20; ++i) {
        bodies.push_back(world.createBody({}));
        world.createCollider(bodies.back(), {});
    }
    for (int i = 0; i < 100; ++i)
        world.step(kDt);
    float minDist = 1e9f;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        for (std::size_t j = i + 1; j < bodies.size(); ++j)
            minDist = std::min(minDist, Vec2::distance(world.position(bodies[i]), world.position(bodies[j])));
    EXPECT_GT(minDist, 0.9f);
}

TEST(PhysicsCrowd, IdenticalRunsAreBitIdentical) {
    auto run = [] {
        PhysicsSettings s;
        s.reorderInterval = 3;
        Crowd crowd(300, 11, s);
        crowd.run(150);
        for (std::size_t i = 0; i < crowd.bodies.size(); i += 7)
            crowd.world.destroyBody(crowd.bodies[i]);
        crowd.run(150);
        std::vector<float> out;
        for (BodyId b : crowd.bodies) {
            out.push_back(crowd.world.position(b).x);
            out.push_back(crowd.world.position(b).y);
        }
        return out;
    };
    std::vector<float> first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsCrowd, AWarmStepAllocatesNothing) {
    Crowd crowd(500, 5);
    crowd.run(200);
    g_allocations = 0;
    g_countAllocations = true;
    crowd.run(50);
    std::array<ColliderId, 8> out{};
    crowd.world.overlapCircle({0, 0}, 2, ~0u, out);
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

} // namespace
