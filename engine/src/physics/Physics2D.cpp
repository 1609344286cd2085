#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/World.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::uint64_t packId(ObjectId id) {
    return std::uint64_t(id.index) << 32 | id.generation;
}

Component* componentOf(std::uint64_t packed) {
    ObjectId id{std::uint32_t(packed >> 32), std::uint32_t(packed)};
    return static_cast<Component*>(detail::resolve(id));
}

CircleCollider2D* colliderOf(std::uint64_t packed) {
    Component* c = componentOf(packed);
    return c && c->is<CircleCollider2D>() ? static_cast<CircleCollider2D*>(c) : nullptr;
}

// The world calls back from inside its step, before the transforms have been written; the
// events wait here until they have.
class Collector : public ContactListener {
  public:
    std::vector<ContactEvent> events;
    void onContact(const ContactEvent& event) override { events.push_back(event); }
};

using Receiver = CircleCollider2D::Receivers::Entry;

// The component behind each world collider, by the collider's slot: the side of a contact is
// found in this short table rather than through the object table and the component itself,
// both cold in a crowd. An entry holds only while its component is alive.
struct ColliderOwner {
    std::uint32_t generation = 0;
    CircleCollider2D* component = nullptr;
};

struct State {
    std::unique_ptr<PhysicsWorld> world;
    Collector collector;
    std::vector<ContactEvent> delivering;
    std::vector<Receiver> receivers;
    std::vector<ColliderId> query;
    // Live bodies whose transforms are synced; `slots` (shared with the transforms, see
    // detail::SyncSlot) runs parallel, with the position each was last synced at.
    struct Synced {
        BodyId body;
        Transform* transform;
        bool moves;
    };
    std::vector<Synced> synced;
    std::vector<detail::SyncSlot> slots;
    std::vector<int*> registryOwners; // parallel to synced: the component's index field
    // The entries whose transforms the sync out writes, with the body's position for each.
    std::vector<std::uint32_t> out;
    std::vector<Vec2> outAt;
};

State& state() {
    static State s;
    return s;
}

BodyType toBodyType(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return BodyType::Kinematic;
    case RigidbodyType2D::Static:
        return BodyType::Static;
    default:
        return BodyType::Dynamic;
    }
}

std::uint32_t layerOf(const GameObject* go) {
    int layer = go->layer();
    return std::uint32_t(layer < 0 ? 0 : (layer > 31 ? 31 : layer));
}

void publishSlots(State& s) {
    detail::SyncSlots::slots = s.slots.data();
}

// A transform notes its moves in one slot, the first body's to sync it; a second body on the
// same object (rare) reads and writes its transform at every step.
detail::SyncSlot slotFor(std::size_t at, Transform* transform) {
    detail::SyncSlot slot;
    slot.at = transform->position().xy();
    if (transform->trackedSlot() < 0 || transform->trackedSlot() == int(at)) {
        transform->trackSlot(int(at));
        slot.eager = transform->needsEagerSync();
    } else {
        slot.noted = detail::SyncSlot::Always;
    }
    return slot;
}

void untrack(State& s, std::size_t at) {
    Transform* t = s.synced[at].transform;
    if (t && t->trackedSlot() == int(at)) t->trackSlot(-1);
}

void registerSynced(int& registry, BodyId body, Transform* transform, bool moves) {
    State& s = state();
    if (registry >= 0) {
        std::size_t at = std::size_t(registry);
        if (s.synced[at].transform != transform) untrack(s, at);
        s.synced[at] = {body, transform, moves};
        s.slots[at] = slotFor(at, transform);
        return;
    }
    registry = int(s.synced.size());
    s.synced.push_back({body, transform, moves});
    s.slots.push_back(slotFor(s.synced.size() - 1, transform));
    s.registryOwners.push_back(&registry);
    publishSlots(s);
}

void unregisterSynced(int& registry) {
    if (registry < 0) return;
    State& s = state();
    std::size_t at = std::size_t(registry), last = s.synced.size() - 1;
    untrack(s, at);
    if (at != last) {
        Transform* moved = s.synced[last].transform;
        const bool tracked = moved->trackedSlot() == int(last);
        s.synced[at] = s.synced[last];
        s.slots[at] = s.slots[last];
        s.registryOwners[at] = s.registryOwners[last];
        *s.registryOwners[at] = registry;
        if (tracked) moved->trackSlot(int(at));
    }
    s.synced.pop_back();
    s.slots.pop_back();
    s.registryOwners.pop_back();
    registry = -1;
}

// Transforms of a crowd lie all over the heap: the ones well ahead are asked for while this
// one is read or written.
constexpr std::size_t kAhead = 16;

// Code that moved a transform since the last step wins over the body. Only the noted slots are
// looked at: a root left its new place in its slot, anything else is read.
void syncTransformsIn() {
    State& s = state();
    const std::size_t n = s.synced.size();
    detail::SyncSlot* slots = s.slots.data();
    for (std::size_t i = 0; i < n; ++i) {
        detail::SyncSlot& slot = slots[i];
        if (slot.noted == detail::SyncSlot::None) continue;
        Vec2 p;
        if (slot.noted == detail::SyncSlot::Moved) {
            p = slot.moved;
            slot.noted = detail::SyncSlot::None;
        } else {
            p = s.synced[i].transform->position().xy();
            if (slot.noted == detail::SyncSlot::Read) slot.noted = detail::SyncSlot::None;
        }
        if (p == slot.at) continue;
        s.world->setPosition(s.synced[i].body, p);
        slot.at = p;
    }
}

void syncTransformsOut() {
    State& s = state();
    // First the bodies that moved, from the world's arrays alone: a root whose children are
    // all stale only has its slot written and takes the place in when it is next read...
    s.out.clear();
    s.outAt.clear();
    detail::SyncSlot* slots = s.slots.data();
    for (std::size_t i = 0; i < s.synced.size(); ++i) {
        const State::Synced& e = s.synced[i];
        if (!e.moves) continue;
        Vec2 p = s.world->position(e.body);
        if (p == slots[i].at) continue;
        if (!slots[i].eager) {
            slots[i].at = p;
            continue;
        }
        s.out.push_back(std::uint32_t(i));
        s.outAt.push_back(p);
    }
    ++detail::SyncSlots::epoch;
    // ...the rest have their transforms written, in the same order.
    const std::size_t n = s.out.size();
    for (std::size_t k = 0; k < n && k < kAhead; ++k)
        s.synced[s.out[k]].transform->prefetchLocal();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead < n) s.synced[s.out[k + kAhead]].transform->prefetchLocal();
        const std::uint32_t i = s.out[k];
        Transform* t = s.synced[i].transform;
        Vec2 p = s.outAt[k];
        Vec3 old = t->position();
        t->setPosition({p.x, p.y, old.z});
        detail::SyncSlot& slot = slots[i];
        slot.at = t->position().xy();
        // The sync's own write is no move by code.
        if (slot.noted != detail::SyncSlot::Always) slot.noted = detail::SyncSlot::None;
        if (t->trackedSlot() == int(i)) slot.eager = t->needsEagerSync();
    }
}

// Never freed: a collider destroyed at exit may still come to strike itself off.
std::vector<ColliderOwner>& colliderOwners() {
    static auto* owners = new std::vector<ColliderOwner>();
    return *owners;
}

void noteOwner(ColliderId id, CircleCollider2D* component) {
    std::vector<ColliderOwner>& owners = colliderOwners();
    if (id.index >= owners.size()) owners.resize(std::size_t(id.index) + 1);
    owners[id.index] = {id.generation, component};
}

void forgetOwner(ColliderId id, const CircleCollider2D* component) {
    std::vector<ColliderOwner>& owners = colliderOwners();
    if (id.index < owners.size() && owners[id.index].component == component) owners[id.index] = {};
}

// The live component of a contact's side: the table when it knows the collider, else the
// object table by the collider's user data.
CircleCollider2D* colliderOf(ColliderId id, std::uint64_t userData) {
    const std::vector<ColliderOwner>& owners = colliderOwners();
    if (id.index < owners.size()) {
        const ColliderOwner& o = owners[id.index];
        if (o.generation == id.generation && o.component) return o.component;
    }
    return colliderOf(userData);
}

void collectReceivers(GameObject* go, std::vector<Receiver>& out) {
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (!c->is<ContactReceiver>()) continue;
        if (auto* r = dynamic_cast<ContactReceiver*>(c)) out.push_back({r, c->objectId()});
    }
}

void call(ContactReceiver* r, const ContactEvent& e, CircleCollider2D* other) {
    bool begin = e.phase == ContactPhase::Begin;
    if (e.type == ContactType::Trigger) {
        if (begin)
            r->OnTriggerEnter2D(other);
        else
            r->OnTriggerExit2D(other);
    } else {
        if (begin)
            r->OnCollisionEnter2D(other);
        else
            r->OnCollisionExit2D(other);
    }
}

void deliverTo(CircleCollider2D* self, ColliderId selfId, ColliderId otherId, std::uint64_t otherData,
               const ContactEvent& e) {
    State& s = state();
    // Most contacts (monster against monster) have nobody listening on either side.
    const std::vector<Receiver>& listening = self->receivers().list;
    if (listening.empty()) return;
    // A copy: a receiver may add or remove components, and so regather the list.
    s.receivers.assign(listening.begin(), listening.end());
    for (std::size_t i = 0; i < s.receivers.size(); ++i) {
        // A receiver may switch its own side off, or destroy the other, for those after it.
        if (!s.world->isActive(selfId)) return;
        CircleCollider2D* other = colliderOf(otherId, otherData);
        if (!other) return;
        if (detail::resolve(s.receivers[i].component)) call(s.receivers[i].receiver, e, other);
    }
}

void deliver() {
    State& s = state();
    s.delivering.swap(s.collector.events);
    s.collector.events.clear();
    // A side that does not report has nobody to hear it (a receiver arriving switches it on):
    // the monster's side of a shot's contact is passed by without looking at its components.
    for (const ContactEvent& e : s.delivering) {
        if (e.toA && s.world->isActive(e.a) && s.world->reportsContacts(e.a))
            if (CircleCollider2D* a = colliderOf(e.a, e.userDataA)) deliverTo(a, e.a, e.b, e.userDataB, e);
        if (e.toB && s.world->isActive(e.b) && s.world->reportsContacts(e.b))
            if (CircleCollider2D* b = colliderOf(e.b, e.userDataB)) deliverTo(b, e.b, e.a, e.userDataA, e);
    }
    s.delivering.clear();
}

// A receiver added to an object after its colliders were switched on: they (and those below,
// whose body may sit on this object) report from now on. Kept on even if it goes again.
void receiverAdded(Component* c) {
    if (!c->is<ContactReceiver>()) return;
    State& s = state();
    if (!s.world) return;
    for (CircleCollider2D* collider : c->gameObject()->getComponentsInChildren<CircleCollider2D>(true))
        s.world->setReportsContacts(collider->colliderId(), true);
}

void installHooks() {
    detail::World::componentAdded = &receiverAdded;
}

} // namespace

// ---- Physics2D ----

PhysicsWorld& Physics2D::world() {
    State& s = state();
    if (!s.world) {
        s.world = std::make_unique<PhysicsWorld>();
        s.world->setContactListener(&s.collector);
        installHooks();
    }
    return *s.world;
}

void Physics2D::step(float dt) {
    world();
    syncTransformsIn();
    state().world->step(dt);
    syncTransformsOut();
    deliver();
}

void Physics2D::reset(const PhysicsSettings& settings) {
    State& s = state();
    for (int* owner : s.registryOwners)
        *owner = -1;
    for (std::size_t i = 0; i < s.synced.size(); ++i) untrack(s, i);
    s.synced.clear();
    s.slots.clear();
    s.registryOwners.clear();
    s.collector.events.clear();
    colliderOwners().clear();
    s.world = std::make_unique<PhysicsWorld>(settings);
    s.world->setContactListener(&s.collector);
    installHooks();
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask,
                             std::span<CircleCollider2D*> buffer) {
    State& s = state();
    if (s.query.size() < buffer.size()) s.query.resize(buffer.size());
    int found = world().overlapCircle(center, radius, layerMask,
                                      std::span<ColliderId>(s.query.data(), buffer.size()));
    int written = 0;
    for (int i = 0; i < found; ++i)
        if (CircleCollider2D* c = colliderOf(s.query[std::size_t(i)], s.world->userData(s.query[std::size_t(i)])))
            buffer[std::size_t(written++)] = c;
    return written;
}

// ---- Rigidbody2D ----

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentT(other), _type(other._type), _constraints(other._constraints), _mass(other._mass),
      _drag(other._drag) {}

Rigidbody2D::~Rigidbody2D() {
    unregisterSynced(_registry);
}

BodyId Rigidbody2D::ensureBody() {
    PhysicsWorld& w = Physics2D::world();
    if (w.isAlive(_body)) return _body;
    BodyDef def;
    def.type = toBodyType(_type);
    def.position = transform()->position().xy();
    def.mass = _mass;
    def.linearDamping = _drag;
    def.constraints = _constraints;
    _body = w.createBody(def);
    return _body;
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    _type = type;
    Physics2D::world().setBodyType(_body, toBodyType(type));
    if (_registry >= 0) state().synced[std::size_t(_registry)].moves = type != RigidbodyType2D::Static;
}

Vec2 Rigidbody2D::velocity() const {
    return Physics2D::world().velocity(_body);
}
void Rigidbody2D::setVelocity(Vec2 velocity) {
    Physics2D::world().setVelocity(_body, velocity);
}

void Rigidbody2D::setConstraints(std::uint8_t constraints) {
    _constraints = constraints;
    Physics2D::world().setConstraints(_body, constraints);
}

void Rigidbody2D::setMass(float mass) {
    _mass = mass;
    Physics2D::world().setMass(_body, mass);
}

void Rigidbody2D::setDrag(float drag) {
    _drag = drag;
    Physics2D::world().setLinearDamping(_body, drag);
}

Vec2 Rigidbody2D::position() const {
    PhysicsWorld& w = Physics2D::world();
    return w.isAlive(_body) ? w.position(_body) : transform()->position().xy();
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld& w = Physics2D::world();
    BodyId body = ensureBody();
    w.setPosition(body, transform()->position().xy());
    w.setEnabled(body, true);
    registerSynced(_registry, body, transform(), _type != RigidbodyType2D::Static);
}

void Rigidbody2D::OnDisable() {
    Physics2D::world().setEnabled(_body, false);
    unregisterSynced(_registry);
}

void Rigidbody2D::OnDestroy() {
    unregisterSynced(_registry);
    Physics2D::world().destroyBody(_body);
    _body = {};
}

// ---- CircleCollider2D ----

const CircleCollider2D::Receivers& CircleCollider2D::receivers() {
    GameObject* go = gameObject();
    Rigidbody2D* rb = attachedRigidbody();
    GameObject* bodyObject = rb && rb->gameObject() != go ? rb->gameObject() : nullptr;
    Receivers& r = _receivers;
    if (r.valid && r.objectVersion == go->componentsVersion() && r.bodyObject == bodyObject &&
        (!bodyObject || r.bodyVersion == bodyObject->componentsVersion()))
        return r;
    r.list.clear();
    collectReceivers(go, r.list);
    if (bodyObject) collectReceivers(bodyObject, r.list);
    r.bodyObject = bodyObject;
    r.objectVersion = go->componentsVersion();
    r.bodyVersion = bodyObject ? bodyObject->componentsVersion() : 0;
    r.valid = true;
    return r;
}

CircleCollider2D::CircleCollider2D(const CircleCollider2D& other)
    : ComponentT(other), _radius(other._radius), _offset(other._offset), _isTrigger(other._isTrigger),
      _contactMask(other._contactMask) {}

void CircleCollider2D::setContactMask(std::uint32_t layers) {
    _contactMask = layers;
    PhysicsWorld& w = Physics2D::world();
    if (w.isAlive(_collider)) w.setMask(_collider, layers);
}

CircleCollider2D::~CircleCollider2D() {
    forgetOwner(_collider, this);
    unregisterSynced(_registry);
}

Rigidbody2D* CircleCollider2D::attachedRigidbody() const {
    return _rigidbody.get();
}

Vec2 CircleCollider2D::center() const {
    PhysicsWorld& w = Physics2D::world();
    if (w.isAlive(_collider)) return w.center(_collider);
    return transform()->position().xy() + _offset;
}

// Colliders grow and shrink with their object, as the scale stands when they are switched on.
float CircleCollider2D::scaleFactor() const {
    Vec3 s = transform()->lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider2D::setRadius(float radius) {
    _radius = radius;
    Physics2D::world().setRadius(_collider, radius * _scale);
}

void CircleCollider2D::setOffset(Vec2 offset) {
    PhysicsWorld& w = Physics2D::world();
    if (w.isAlive(_collider)) w.setOffset(_collider, w.offset(_collider) + (offset - _offset) * _scale);
    _offset = offset;
}

void CircleCollider2D::setTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    Physics2D::world().setTrigger(_collider, isTrigger);
}

void CircleCollider2D::attach() {
    PhysicsWorld& w = Physics2D::world();
    _receivers.valid = false;
    Rigidbody2D* rb = getComponentInParent<Rigidbody2D>(true);
    _rigidbody = rb;
    BodyId body;
    _scale = scaleFactor();
    Vec2 offset = _offset * _scale;
    if (rb) {
        body = rb->ensureBody();
        offset += (transform()->position() - rb->transform()->position()).xy();
    } else {
        if (!w.isAlive(_ownBody)) {
            BodyDef def;
            def.type = BodyType::Static;
            _ownBody = w.createBody(def);
        }
        body = _ownBody;
        w.setPosition(body, transform()->position().xy());
        registerSynced(_registry, body, transform(), false);
    }
    if (w.isAlive(_collider) && w.bodyOf(_collider) != body) {
        forgetOwner(_collider, this);
        w.destroyCollider(_collider);
    }
    if (!w.isAlive(_collider)) {
        ColliderDef def;
        def.radius = _radius * _scale;
        def.offset = offset;
        def.isTrigger = _isTrigger;
        def.userData = packId(objectId());
        _collider = w.createCollider(body, def);
        noteOwner(_collider, this);
    }
    w.setOffset(_collider, offset);
    w.setRadius(_collider, _radius * _scale);
    w.setLayer(_collider, layerOf(gameObject()));
    w.setMask(_collider, _contactMask);
    // Most colliders (monsters) have nobody listening: their pairs with each other are only
    // separated, never tracked.
    w.setReportsContacts(_collider, !receivers().list.empty());
    w.setEnabled(_collider, true);
}

void CircleCollider2D::detach() {
    Physics2D::world().setEnabled(_collider, false);
    unregisterSynced(_registry);
}

void CircleCollider2D::OnEnable() {
    attach();
}
void CircleCollider2D::OnDisable() {
    detach();
}

void CircleCollider2D::OnDestroy() {
    PhysicsWorld& w = Physics2D::world();
    unregisterSynced(_registry);
    forgetOwner(_collider, this);
    w.destroyCollider(_collider);
    w.destroyBody(_ownBody);
    _collider = {};
    _ownBody = {};
}

} // namespace engine
