#pragma once
// Circle-only 2D physics for one scene: bodies carrying circle colliders, triggers,
// contact begin/end events, velocity with motion constraints, crowd separation and a
// circle overlap query. Bodies live in contiguous arrays and are found through uniform
// grid cells; a warm step allocates nothing and the same inputs give the same bits.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Generation-counted handles: an id of a destroyed body or collider answers "gone" even
// after its slot has been reused. A default-constructed id is never alive.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const BodyId&) const = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ColliderId&) const = default;
};

// Contacts are tracked for every pair of colliders except two on static bodies and two that
// do not report contacts (ColliderDef::reportsContacts), so a kinematic shot meets a
// kinematic area too. Only dynamic bodies are pushed apart.
enum class BodyType : std::uint8_t {
    Static,    // never moves by itself nor by contacts
    Kinematic, // moves by its velocity, is never pushed
    Dynamic,   // moves by its velocity and is pushed out of solid overlaps by its mass
};

// Bit flags; rotation does not exist for circles, so only position can be frozen.
enum Constraints : std::uint8_t {
    ConstraintNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = FreezePositionX | FreezePositionY,
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    Vec2 velocity;
    float mass = 1;          // dynamic bodies only; 0 or less counts as 1
    float linearDamping = 0; // per second
    std::uint8_t constraints = ConstraintNone;
    bool enabled = true;
};

struct ColliderDef {
    float radius = 0.5f;
    Vec2 offset; // centre relative to the body position
    bool isTrigger = false;
    std::uint32_t layer = 0;          // 0..31
    std::uint32_t mask = 0xFFFFFFFFu; // layers this collider meets; both sides must agree
    bool enabled = true;
    std::uint64_t userData = 0;
    // Whether anybody hears this collider's contacts. A pair where neither side reports is
    // still separated but not tracked: it has no contact and no events.
    bool reportsContacts = true;
};

enum class ContactType : std::uint8_t { Trigger, Collision };
enum class ContactPhase : std::uint8_t { Begin, End };

// One begin or end of a collider pair. `a` has the lower index. A side that was disabled
// or destroyed gets no event: `toA`/`toB` say which sides are still there to receive it.
struct ContactEvent {
    ContactType type = ContactType::Collision;
    ContactPhase phase = ContactPhase::Begin;
    ColliderId a, b;
    std::uint64_t userDataA = 0, userDataB = 0;
    bool toA = true, toB = true;
};

// Called once per event after the step, in collider-pair order. A callback may create,
// disable or destroy anything: the ends that follow are reported by the next step, and
// events still queued for a side that went away are not delivered to it.
class ContactListener {
  public:
    virtual ~ContactListener() = default;
    virtual void onContact(const ContactEvent& event) = 0;
};

struct PhysicsSettings {
    // About twice the common radius. Colliders wider than a cell still work, through a
    // slower path, so the value only tunes speed.
    float cellSize = 1.0f;
    // A pair begins when its circles overlap and ends only once they are this far apart:
    // separated neighbours stay exactly touching and would otherwise flicker.
    float contactMargin = 0.05f;
    int separationIterations = 4;
    // Solid pairs this close to touching are separated too, as pushes close such gaps
    // within the step. Best kept within cellSize minus twice the common radius.
    float separationSkin = 0.1f;
    // Every so many steps bodies are re-sorted into grid-cell order for cache locality.
    int reorderInterval = 16;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Integrates velocities, separates solid overlaps, tracks contacts, then hands this
    // step's events to the listener. Ignored when called from inside a callback.
    void step(float dt);

    BodyId createBody(const BodyDef& def);
    // Destroys the body's colliders too.
    void destroyBody(BodyId id);
    bool isAlive(BodyId id) const;

    // Every setter ignores a dead id; every getter answers a default for it.
    Vec2 position(BodyId id) const;
    // A teleport: the contacts follow the true overlap at the new place from the next step.
    void setPosition(BodyId id, Vec2 position);
    Vec2 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec2 velocity);
    BodyType bodyType(BodyId id) const;
    void setBodyType(BodyId id, BodyType type);
    float mass(BodyId id) const;
    void setMass(BodyId id, float mass);
    float linearDamping(BodyId id) const;
    void setLinearDamping(BodyId id, float damping);
    std::uint8_t constraints(BodyId id) const;
    void setConstraints(BodyId id, std::uint8_t constraints);
    bool isEnabled(BodyId id) const;
    // Disabling ends the contacts of all the body's colliders (see setEnabled below).
    void setEnabled(BodyId id, bool enabled);

    ColliderId createCollider(BodyId body, const ColliderDef& def);
    void destroyCollider(ColliderId id);
    bool isAlive(ColliderId id) const;
    BodyId bodyOf(ColliderId id) const;
    // Body position plus offset.
    Vec2 center(ColliderId id) const;
    float radius(ColliderId id) const;
    void setRadius(ColliderId id, float radius);
    Vec2 offset(ColliderId id) const;
    void setOffset(ColliderId id, Vec2 offset);
    bool isTrigger(ColliderId id) const;
    // Switching kind ends the current contacts; the new kind begins afresh.
    void setTrigger(ColliderId id, bool isTrigger);
    std::uint32_t layer(ColliderId id) const;
    void setLayer(ColliderId id, std::uint32_t layer);
    std::uint32_t mask(ColliderId id) const;
    void setMask(ColliderId id, std::uint32_t mask);
    std::uint64_t userData(ColliderId id) const;
    void setUserData(ColliderId id, std::uint64_t userData);
    bool reportsContacts(ColliderId id) const;
    // Switching off ends at the next step the contacts with colliders that do not report
    // either; switching on begins them afresh where they overlap.
    void setReportsContacts(ColliderId id, bool reports);
    bool isEnabled(ColliderId id) const;
    // Disabling ends the collider's contacts at the next step: the other side gets its
    // end, this side gets none. Enabling again starts fresh (a begin if still overlapping).
    void setEnabled(ColliderId id, bool enabled);
    // Enabled and on an enabled body.
    bool isActive(ColliderId id) const;

    // Active colliders whose layer is in layerMask and whose circle overlaps the given
    // one, in collider order, written into `out` up to its size. Allocates nothing.
    int overlapCircle(Vec2 center, float radius, std::uint32_t layerMask, std::span<ColliderId> out,
                      bool includeTriggers = true) const;
    // The same without a cap, appended to `out` after clearing it.
    void overlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask, std::vector<ColliderId>& out,
                          bool includeTriggers = true) const;

    void setContactListener(ContactListener* listener);
    // The events of the last step, as computed (before the callbacks ran).
    std::span<const ContactEvent> events() const;

    int bodyCount() const;
    int colliderCount() const;
    // Contacts currently tracked, triggers and collisions alike.
    int contactCount() const;
    const PhysicsSettings& settings() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
