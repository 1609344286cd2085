// One physics step of the battle's worst load, on the same generated scene: N monsters
// chasing the hero and crowding around it, N/2 fast trigger shots flying out through the
// crowd. Three ways in one run: our world alone (every contact counted by a listener), our
// world with the game's glue (scene objects with Rigidbody2D and CircleCollider2D, the step
// the game takes: transforms moved by code taken in, the world stepped, moved bodies written
// back to their transforms, contacts delivered to the components that listen, here the shots
// and the hero as in the battle), and Box2D 2.4.1 (a contact listener).
// Run: build/bench/physics_crowd (the median_ms counter is the per-step median).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/random/Random.h"

namespace {

using engine::Vec2;

constexpr float kDt = 0.02f;
constexpr float kMonsterRadius = 0.4f;
constexpr float kMonsterSpeed = 2.5f;
constexpr float kShotRadius = 0.15f;
constexpr float kShotSpeed = 15.0f;
constexpr float kHeroRadius = 0.5f;
constexpr int kWarmupSteps = 60;
constexpr int kMeasuredSteps = 60;
constexpr unsigned kDirections = 1024;

// Layers shared by both engines: shots meet monsters only, monsters meet everything.
constexpr std::uint32_t kMonsterLayer = 0, kShotLayer = 1, kHeroLayer = 2;

struct Scene {
    std::vector<Vec2> monsters;
    std::vector<Vec2> shots, shotDirs;
    std::vector<Vec2> directions; // handed out in turn to shots that start again
    float spawnRadius = 13;
    float shotRange = 15;
};

// Monsters at about half the packed density around the hero, shots spread along their
// flight so that a steady stream crosses the crowd from the first step.
Scene makeScene(int n, float spread = 0.35f) {
    engine::Random::seed(20240613);
    Scene s;
    s.spawnRadius = std::max(13.0f, std::sqrt(spread * float(n)));
    s.shotRange = s.spawnRadius + 2;
    for (int i = 0; i < n; ++i) {
        Vec2 p = engine::Random::insideUnitCircle() * s.spawnRadius;
        if (p.magnitude() < kHeroRadius + kMonsterRadius) p = p + Vec2{1, 0};
        s.monsters.push_back(p);
    }
    for (unsigned i = 0; i < kDirections; ++i)
        s.directions.push_back(engine::math::fromAngleDeg(engine::Random::range(0.0f, 360.0f)));
    for (int i = 0; i < n / 2; ++i) {
        Vec2 dir = engine::math::fromAngleDeg(engine::Random::range(0.0f, 360.0f));
        s.shots.push_back(dir * engine::Random::range(0.0f, s.shotRange));
        s.shotDirs.push_back(dir);
    }
    return s;
}

Vec2 chase(Vec2 from) {
    Vec2 to = -from;
    float d = to.magnitude();
    return d <= kMonsterSpeed * kDt ? to / kDt : to * (kMonsterSpeed / d);
}

double medianMs(std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

// ---- ours -----------------------------------------------------------------------------

// Counts the events and folds each into a hash, in the order heard: two builds that give the
// same hash heard the same events in the same order.
struct Counter : engine::ContactListener {
    long events = 0;
    std::uint32_t hash = 2166136261u;
    void fold(std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            hash = (hash ^ ((v >> (8 * k)) & 0xFFu)) * 16777619u;
    }
    void onContact(const engine::ContactEvent& e) override {
        ++events;
        fold(std::uint32_t(e.type) | std::uint32_t(e.phase) << 8 | std::uint32_t(e.toA) << 16 |
             std::uint32_t(e.toB) << 24);
        fold(e.a.index);
        fold(e.b.index);
    }
};

struct OurCrowd {
    engine::PhysicsWorld world;
    Counter counter;
    std::vector<engine::BodyId> monsters, shots;
    unsigned nextDir = 0;
    const Scene& scene;

    explicit OurCrowd(const Scene& s) : OurCrowd(s, 0) {
        add(engine::BodyType::Static, {}, {}, kHeroRadius, false, kHeroLayer, ~0u);
        for (Vec2 p : s.monsters)
            monsters.push_back(
                add(engine::BodyType::Dynamic, p, {}, kMonsterRadius, false, kMonsterLayer, ~0u));
        for (std::size_t i = 0; i < s.shots.size(); ++i)
            shots.push_back(add(engine::BodyType::Kinematic, s.shots[i], s.shotDirs[i] * kShotSpeed,
                                kShotRadius, true, kShotLayer, 1u << kMonsterLayer));
    }
  protected:
    // Only the listener: the caller adds the bodies.
    OurCrowd(const Scene& s, int) : scene(s) { world.setContactListener(&counter); }

  public:
    engine::BodyId add(engine::BodyType type, Vec2 at, Vec2 vel, float r, bool trigger, std::uint32_t layer,
                       std::uint32_t mask, bool reports = true) {
        engine::BodyDef bd;
        bd.type = type;
        bd.position = at;
        bd.velocity = vel;
        engine::BodyId b = world.createBody(bd);
        engine::ColliderDef cd;
        cd.radius = r;
        cd.isTrigger = trigger;
        cd.layer = layer;
        cd.mask = mask;
        cd.reportsContacts = reports;
        world.createCollider(b, cd);
        return b;
    }
    void drive() {
        for (engine::BodyId m : monsters)
            world.setVelocity(m, chase(world.position(m)));
        for (engine::BodyId s : shots) {
            if (world.position(s).sqrMagnitude() < scene.shotRange * scene.shotRange) continue;
            world.setPosition(s, {});
            world.setVelocity(s, scene.directions[nextDir++ % kDirections] * kShotSpeed);
        }
    }
    void step() { world.step(kDt); }
    long events() const { return counter.events; }
    // The events heard and the bits of every body's position, for telling two builds apart.
    double stateHash() {
        Counter h;
        h.hash = counter.hash;
        for (engine::BodyId b : monsters) {
            const Vec2 p = world.position(b);
            std::uint32_t bits[2];
            std::memcpy(bits, &p, sizeof bits);
            h.fold(bits[0]);
            h.fold(bits[1]);
        }
        return double(h.hash);
    }
};

// The battle's own crowd: smaller monsters, about nine a cell and overlapping, pressing on a
// heavy hero that can be pushed (so no pair leans on anything immovable), shots as above. As in
// play, nobody hears the monsters' and the hero's own contacts: the shots' are the ones tracked.
constexpr float kPackedMonsterRadius = 0.3f;
constexpr float kPackedShotRadius = 0.12f;
constexpr float kPackedSpread = 0.06f; // spawn radius squared per monster

struct PackedCrowd : OurCrowd {
    explicit PackedCrowd(const Scene& s) : OurCrowd(s, 0) {
        engine::BodyId hero =
            add(engine::BodyType::Dynamic, {}, {}, kPackedMonsterRadius, false, kHeroLayer, ~0u, false);
        world.setMass(hero, 100);
        for (Vec2 p : s.monsters)
            monsters.push_back(
                add(engine::BodyType::Dynamic, p, {}, kPackedMonsterRadius, false, kMonsterLayer, ~0u, false));
        for (std::size_t i = 0; i < s.shots.size(); ++i)
            shots.push_back(add(engine::BodyType::Kinematic, s.shots[i], s.shotDirs[i] * kShotSpeed,
                                kPackedShotRadius, true, kShotLayer, 1u << kMonsterLayer));
    }
};

// ---- ours, with the game's glue ---------------------------------------------------------

// Hears its object's contacts, as a shot or the hero's areas do in the battle; monsters carry
// none, so their contacts with each other reach nobody, as in play.
class Hearing : public engine::ComponentT<Hearing>, public engine::ContactReceiver {
  public:
    static long heard;
    void OnTriggerEnter2D(engine::CircleCollider2D*) override { ++heard; }
    void OnTriggerExit2D(engine::CircleCollider2D*) override { ++heard; }
    void OnCollisionEnter2D(engine::CircleCollider2D*) override { ++heard; }
    void OnCollisionExit2D(engine::CircleCollider2D*) override { ++heard; }
};
long Hearing::heard = 0;

struct GluedCrowd {
    struct Body {
        engine::Transform* transform;
        engine::Rigidbody2D* body;
    };
    std::vector<Body> monsters, shots;
    unsigned nextDir = 0;
    const Scene& scene;

    explicit GluedCrowd(const Scene& s) : scene(s) {
        engine::Engine::reset();
        engine::installStandardSystems();
        Hearing::heard = 0;
        add("Hero", engine::RigidbodyType2D::Static, {}, {}, kHeroRadius, false, true);
        for (Vec2 p : s.monsters)
            monsters.push_back(add("Monster", engine::RigidbodyType2D::Dynamic, p, {}, kMonsterRadius, false, false));
        for (std::size_t i = 0; i < s.shots.size(); ++i)
            shots.push_back(add("Projectile", engine::RigidbodyType2D::Kinematic, s.shots[i],
                                s.shotDirs[i] * kShotSpeed, kShotRadius, true, true));
    }
    ~GluedCrowd() { engine::Engine::reset(); }
    Body add(const char* name, engine::RigidbodyType2D type, Vec2 at, Vec2 vel, float r, bool trigger,
             bool listens) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setPosition({at.x, at.y, 0});
        auto* body = go->addComponent<engine::Rigidbody2D>();
        body->setBodyType(type);
        auto* collider = go->addComponent<engine::CircleCollider2D>();
        collider->setRadius(r);
        collider->setTrigger(trigger);
        if (listens) go->addComponent<Hearing>();
        body->setVelocity(vel);
        return {&go->transform(), body};
    }
    void drive() {
        for (const Body& m : monsters)
            m.body->setVelocity(chase(m.transform->position().xy()));
        for (const Body& s : shots) {
            if (s.transform->position().xy().sqrMagnitude() < scene.shotRange * scene.shotRange) continue;
            s.transform->setPosition({0, 0, 0});
            s.body->setVelocity(scene.directions[nextDir++ % kDirections] * kShotSpeed);
        }
    }
    void step() { engine::Physics2D::step(kDt); }
    long events() const { return Hearing::heard; }
};

// ---- Box2D ----------------------------------------------------------------------------

struct B2Counter : b2ContactListener {
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

struct Box2DCrowd {
    b2World world{b2Vec2(0, 0)};
    B2Counter counter;
    std::vector<b2Body*> monsters, shots;
    unsigned nextDir = 0;
    const Scene& scene;

    explicit Box2DCrowd(const Scene& s) : scene(s) {
        world.SetContactListener(&counter);
        add(b2_staticBody, {}, {}, kHeroRadius, false, kHeroLayer, 0xFFFF);
        for (Vec2 p : s.monsters)
            monsters.push_back(add(b2_dynamicBody, p, {}, kMonsterRadius, false, kMonsterLayer, 0xFFFF));
        for (std::size_t i = 0; i < s.shots.size(); ++i)
            shots.push_back(add(b2_kinematicBody, s.shots[i], s.shotDirs[i] * kShotSpeed, kShotRadius, true,
                                kShotLayer, 1u << kMonsterLayer));
    }
    b2Body* add(b2BodyType type, Vec2 at, Vec2 vel, float r, bool sensor, std::uint32_t layer,
                std::uint32_t mask) {
        b2BodyDef bd;
        bd.type = type;
        bd.position.Set(at.x, at.y);
        bd.linearVelocity.Set(vel.x, vel.y);
        bd.fixedRotation = true;
        b2Body* body = world.CreateBody(&bd);
        b2CircleShape shape;
        shape.m_radius = r;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.isSensor = sensor;
        fd.filter.categoryBits = std::uint16_t(1u << layer);
        fd.filter.maskBits = std::uint16_t(mask);
        body->CreateFixture(&fd);
        return body;
    }
    void drive() {
        for (b2Body* m : monsters) {
            Vec2 v = chase({m->GetPosition().x, m->GetPosition().y});
            m->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
        for (b2Body* s : shots) {
            if (s->GetPosition().LengthSquared() < scene.shotRange * scene.shotRange) continue;
            s->SetTransform(b2Vec2(0, 0), 0);
            Vec2 v = scene.directions[nextDir++ % kDirections] * kShotSpeed;
            s->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
    }
    void step() { world.Step(kDt, 8, 3); }
    long events() const { return counter.events; }
};

// ---- the benchmark --------------------------------------------------------------------

template <typename Crowd> void crowdStep(benchmark::State& state) {
    const Scene scene =
        std::is_same_v<Crowd, PackedCrowd> ? makeScene(int(state.range(0)), kPackedSpread) : makeScene(int(state.range(0)));
    Crowd crowd(scene);
    for (int i = 0; i < kWarmupSteps; ++i) {
        crowd.drive();
        crowd.step();
    }
    const long eventsBefore = crowd.events();
    std::vector<double> ms;
    for (auto _ : state) {
        crowd.drive();
        auto start = std::chrono::steady_clock::now();
        crowd.step();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000.0);
    }
    state.counters["median_ms"] = medianMs(ms);
    state.counters["events_per_step"] = double(crowd.events() - eventsBefore) / double(ms.size());
    if constexpr (requires { crowd.stateHash(); }) state.counters["state_hash"] = crowd.stateHash();
}

void crowdArgs(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 5000, 10000, 20000})
        b->Arg(n);
    b->UseManualTime()->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
}

void BM_CrowdStep_Ours(benchmark::State& state) {
    crowdStep<OurCrowd>(state);
}
void BM_CrowdStep_OursPacked(benchmark::State& state) {
    crowdStep<PackedCrowd>(state);
}
void BM_CrowdStep_OursWithGlue(benchmark::State& state) {
    crowdStep<GluedCrowd>(state);
}
void BM_CrowdStep_Box2D(benchmark::State& state) {
    crowdStep<Box2DCrowd>(state);
}

BENCHMARK(BM_CrowdStep_Ours)->Apply(crowdArgs);
BENCHMARK(BM_CrowdStep_OursPacked)->Apply(crowdArgs);
BENCHMARK(BM_CrowdStep_OursWithGlue)->Apply(crowdArgs);
BENCHMARK(BM_CrowdStep_Box2D)->Apply(crowdArgs);

} // namespace

BENCHMARK_MAIN();
