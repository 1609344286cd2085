#pragma once
// Scene-side physics: the components that put scene objects into the one PhysicsWorld of
// the scene, and the interface through which contacts reach their components.
//
// Every fixed step (a FixedStep system installed by installStandardSystems) the world
// 1. takes the transforms that were moved by code since the last step (a teleport),
// 2. steps by Time::fixedDeltaTime(),
// 3. writes the moved bodies back to their transforms (z kept; a root whose children are all
//    stale takes its place from the glue when it is next read, as if written then),
// 4. delivers the step's contact begins and ends, in collider-pair order, to every component
//    implementing ContactReceiver on the collider's object and then, when the rigid body sits
//    on a parent, on the body's object too (so a hero whose body collider is a child hears its
//    collisions; it hears the triggers of its child areas the same way). Side a of a pair
//    hears before side b, and a side's receivers hear in component order. Two colliders
//    with no receiver on either side are pushed apart but make no contact at all.
//
// A collider's radius and offset are scaled by its object's world scale (the larger of |x|
// and |y|) as it stands when the collider is switched on; later scale changes (a flinch)
// leave the circle alone.
//
// A collider attaches to the Rigidbody2D on its object or its nearest parent; one without a
// rigid body gets a static body of its own. Deactivating an object (or disabling a collider)
// takes its colliders out of the world at the next step: the other side gets its end, the
// side that went away none. A contact whose other collider has been destroyed is not
// delivered, since there would be nothing to name as the other side.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class CircleCollider2D;

// Mixed into a component to hear the contacts of its object. Delivered whether or not the
// component itself is enabled, as long as its object's collider takes part.
class ContactReceiver {
  public:
    virtual ~ContactReceiver() = default;
    virtual void OnTriggerEnter2D(CircleCollider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(CircleCollider2D* other) { (void)other; }
    virtual void OnCollisionEnter2D(CircleCollider2D* other) { (void)other; }
    virtual void OnCollisionExit2D(CircleCollider2D* other) { (void)other; }

  protected:
    ContactReceiver() = default;
    ContactReceiver(const ContactReceiver&) = default;
    ContactReceiver& operator=(const ContactReceiver&) = default;
};

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

class Rigidbody2D : public ComponentT<Rigidbody2D> {
  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    void setBodyType(RigidbodyType2D type);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Bit flags of engine::Constraints (FreezePositionX, FreezePositionY, FreezePosition).
    std::uint8_t constraints() const { return _constraints; }
    void setConstraints(std::uint8_t constraints);
    float mass() const { return _mass; }
    void setMass(float mass);
    // Linear damping per second.
    float drag() const { return _drag; }
    void setDrag(float drag);
    // The body's place in the world (the transform's after the last step or teleport).
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the physics glue.
    BodyId bodyId() const { return _body; }
    BodyId ensureBody();

  private:
    BodyId _body;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    std::uint8_t _constraints = ConstraintNone;
    float _mass = 1;
    float _drag = 0;
    int _registry = -1;
};

class CircleCollider2D : public ComponentT<CircleCollider2D> {
  public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D& other);
    ~CircleCollider2D() override;

    // Unscaled, as set.
    float radius() const { return _radius; }
    void setRadius(float radius);
    Vec2 offset() const { return _offset; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return _isTrigger; }
    void setTrigger(bool isTrigger);
    // The collider's centre in the world: its object's position plus the offset.
    Vec2 center() const;
    // The body this collider is attached to (on its object or a parent), if any.
    Rigidbody2D* attachedRigidbody() const;
    // The object layers this collider meets (bit i: layer i), every layer by default. Two
    // colliders meet only when each one's mask holds the other's layer; those that do not
    // are neither separated nor told of each other. For colliders whose receivers care
    // about one kind of object only (a monster's shot and the hero).
    std::uint32_t contactMask() const { return _contactMask; }
    void setContactMask(std::uint32_t layers);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the physics glue.
    ColliderId colliderId() const { return _collider; }

    // The contact receivers on the collider's object and on its body's object, in delivery
    // order, as the component lists stood at `objectVersion`/`bodyVersion`.
    struct Receivers {
        struct Entry {
            ContactReceiver* receiver;
            ObjectId component;
        };
        std::vector<Entry> list;
        const GameObject* bodyObject = nullptr;
        std::uint32_t objectVersion = 0, bodyVersion = 0;
        bool valid = false;
    };
    // For the physics glue: the receivers, gathered again only when a component list changed.
    const Receivers& receivers();

  private:
    friend class Physics2D;
    void attach();
    void detach();
    float scaleFactor() const;

    ColliderId _collider;
    BodyId _ownBody; // a static body of its own when no Rigidbody2D is above it
    Ref<Rigidbody2D> _rigidbody;
    float _radius = 0.5f;
    float _scale = 1;
    Vec2 _offset;
    bool _isTrigger = false;
    std::uint32_t _contactMask = 0xFFFFFFFFu;
    int _registry = -1;
    Receivers _receivers;
};

class Physics2D {
  public:
    // Every layer.
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // Colliders on objects whose layer is in `layerMask` and whose circle overlaps the given
    // one, triggers included, in collider order; writes up to buffer.size() and returns how
    // many it wrote. Allocates nothing.
    static int OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask,
                             std::span<CircleCollider2D*> buffer);

    // The scene's world (created by installStandardSystems; reset with it).
    static PhysicsWorld& world();
    // One fixed step by hand, for tests that drive physics without the frame loop.
    static void step(float dt);
    // Drops the world and every registration; installStandardSystems calls it after an
    // engine reset, when no collider is left in the scene.
    static void reset(const PhysicsSettings& settings = {});
};

} // namespace engine
