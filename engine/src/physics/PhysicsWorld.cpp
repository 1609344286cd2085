/*
 * Turns the public handle-based calls into reads and edits of the dense body and collider arrays
 * that the simulation step runs over. A handle names a slot plus a generation, and the slot holds
 * the record's current dense index, so records may move while handles stay good. Creation appends
 * a record and links its slot; removal fills the hole with the last record and repairs the indices
 * that pointed at it. Getters given a dead handle return a fallback value and setters ignore it.
 * Edits change stored state at once, while contacts and events follow only at the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "WorldImpl.h"

namespace engine {

namespace {

// Reuses the most recently freed slot before growing the table. A reused slot keeps the generation
// releaseSlot left in it, which is what tells the new id from the old one.
std::uint32_t takeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free) {
    if (!free.empty()) {
        std::uint32_t s = free.back();
        free.pop_back();
        return s;
    }
    slots.push_back(Slot{});
    return std::uint32_t(slots.size() - 1);
}

// Raising the generation here, not on reuse, kills outstanding ids at once: after a release, an id
// with generation 2 faces a slot at 3 and no longer resolves.
void releaseSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free, std::uint32_t s) {
    slots[s].dense = kNone;
    // Skip 0 on wrap-around: a default id must never come alive.
    if (++slots[s].generation == 0) slots[s].generation = 1;
    free.push_back(s);
}

} // namespace

// ---- Impl helpers ---------------------------------------------------------------------

BodyData* PhysicsWorld::Impl::body(BodyId id) {
    return const_cast<BodyData*>(static_cast<const Impl*>(this)->body(id));
}

// Resolves an id in three checks: index in range, same generation, slot in use. The pointer aims
// into the dense vector, so adding or removing bodies, or the reordering in a step, can leave it
// on another record or on none.
const BodyData* PhysicsWorld::Impl::body(BodyId id) const {
    if (id.index >= bodySlots.size()) return nullptr;
    const Slot& s = bodySlots[id.index];
    if (s.generation != id.generation || s.dense == kNone) return nullptr;
    return &bodies[s.dense];
}

ColliderData* PhysicsWorld::Impl::collider(ColliderId id) {
    return const_cast<ColliderData*>(static_cast<const Impl*>(this)->collider(id));
}

const ColliderData* PhysicsWorld::Impl::collider(ColliderId id) const {
    if (id.index >= colliderSlots.size()) return nullptr;
    const Slot& s = colliderSlots[id.index];
    if (s.generation != id.generation || s.dense == kNone) return nullptr;
    return &colliders[s.dense];
}

ColliderId PhysicsWorld::Impl::colliderIdOfSlot(std::uint32_t slot) const {
    return ColliderId{slot, colliderSlots[slot].generation};
}

// Must run after a change of type, mass or constraints, because the separation reads only these
// inverses. A dynamic body of mass 4 frozen on X gets 0 and 0.25; a static or kinematic one gets 0
// on both axes and is never pushed.
void PhysicsWorld::Impl::refreshInverseMass(BodyData& b) {
    float inv = 0;
    if (b.type == BodyType::Dynamic) inv = b.mass > 0 ? 1.0f / b.mass : 1.0f;
    b.invMassX = (b.constraints & FreezePositionX) ? 0.0f : inv;
    b.invMassY = (b.constraints & FreezePositionY) ? 0.0f : inv;
}

// Expects a slot in use; callers check the id first.
void PhysicsWorld::Impl::removeCollider(std::uint32_t slot) {
    std::uint32_t dense = colliderSlots[slot].dense;
    BodyData& owner = bodies[colliders[dense].body];
    // Walks the address of each link rather than the node, so unlinking the head of the list needs
    // no case of its own.
    std::uint32_t* link = &owner.firstCollider;
    while (*link != slot)
        link = &colliders[colliderSlots[*link].dense].nextInBody;
    *link = colliders[dense].nextInBody;

    // Swap-remove: with dense records A, B, C, removing A moves C to index 0 and repoints C's slot
    // there. Body lists store slots, not dense indices, so they need no repair.
    std::uint32_t last = std::uint32_t(colliders.size() - 1);
    if (dense != last) {
        colliders[dense] = colliders[last];
        colliderSlots[colliders[dense].slot].dense = dense;
    }
    colliders.pop_back();
    releaseSlot(colliderSlots, freeColliderSlots, slot);
}

// ---- World ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : _impl(std::make_unique<Impl>()) {
    PhysicsSettings s = settings;
    // The negated comparison also catches NaN, which fails every ordering test. The cell size must
    // be positive because its inverse is taken below.
    if (!(s.cellSize > 0)) s.cellSize = 1.0f;
    if (!(s.contactMargin >= 0)) s.contactMargin = 0.0f;
    s.separationIterations = std::max(0, s.separationIterations);
    if (!(s.separationSkin >= 0)) s.separationSkin = 0.0f;
    // Zero turns reordering off; step() tests for that before using the interval as a divisor.
    s.reorderInterval = std::max(0, s.reorderInterval);
    _impl->settings = s;
    _impl->invCell = 1.0f / s.cellSize;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the public header
// only declares.
PhysicsWorld::~PhysicsWorld() = default;

// A call made from inside a contact callback returns without doing anything, since Impl::step
// refuses to run while events are being dispatched.
void PhysicsWorld::step(float dt) {
    _impl->step(dt);
}

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    Impl& w = *_impl;
    std::uint32_t slot = takeSlot(w.bodySlots, w.freeBodySlots);
    BodyData b;
    b.pos = def.position;
    b.vel = def.velocity;
    b.mass = def.mass > 0 ? def.mass : 1.0f;
    b.damping = std::max(0.0f, def.linearDamping);
    b.type = def.type;
    b.constraints = def.constraints & FreezePosition;
    b.enabled = def.enabled;
    // The back link lets whoever moves this record find the slot to repoint.
    b.slot = slot;
    w.refreshInverseMass(b);
    // Taken before the push, the size is the index the new record will get.
    w.bodySlots[slot].dense = std::uint32_t(w.bodies.size());
    w.bodies.push_back(b);
    return BodyId{slot, w.bodySlots[slot].generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    Impl& w = *_impl;
    BodyData* b = w.body(id);
    if (!b) return;
    // Colliders go first, while the body record that removeCollider unlinks them from still
    // exists. Each pass removes the list head, so the loop ends when the list is empty.
    while (b->firstCollider != kNone) {
        w.removeCollider(b->firstCollider);
        b = w.body(id);
    }
    std::uint32_t dense = w.bodySlots[id.index].dense;
    std::uint32_t last = std::uint32_t(w.bodies.size() - 1);
    if (dense != last) {
        w.bodies[dense] = w.bodies[last];
        w.bodySlots[w.bodies[dense].slot].dense = dense;
        // Colliders hold their body's dense index, so those of the moved body must follow it:
        // destroying body 1 of 4 moves body 3 to index 1 and rewrites 3 to 1 in each of its
        // colliders.
        for (std::uint32_t c = w.bodies[dense].firstCollider; c != kNone;) {
            ColliderData& cd = w.colliders[w.colliderSlots[c].dense];
            cd.body = dense;
            c = cd.nextInBody;
        }
    }
    w.bodies.pop_back();
    releaseSlot(w.bodySlots, w.freeBodySlots, id.index);
}

bool PhysicsWorld::isAlive(BodyId id) const {
    return _impl->body(id) != nullptr;
}

Vec2 PhysicsWorld::position(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b ? b->pos : Vec2{};
}

void PhysicsWorld::setPosition(BodyId id, Vec2 position) {
    if (BodyData* b = _impl->body(id)) b->pos = position;
}

Vec2 PhysicsWorld::velocity(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b ? b->vel : Vec2{};
}

// The value is stored as given; for an enabled, non-static body the next integration zeroes the
// component on a frozen axis.
void PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    if (BodyData* b = _impl->body(id)) b->vel = velocity;
}

BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b ? b->type : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    if (BodyData* b = _impl->body(id)) {
        b->type = type;
        _impl->refreshInverseMass(*b);
    }
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b ? b->mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    if (BodyData* b = _impl->body(id)) {
        b->mass = mass > 0 ? mass : 1.0f;
        _impl->refreshInverseMass(*b);
    }
}

float PhysicsWorld::linearDamping(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b ? b->damping : 0.0f;
}

// The step divides velocity by 1 + dt * damping, so a damping of 2 with dt 0.5 halves it. Clamping
// at zero keeps that divisor from dropping below 1 and speeding the body up.
void PhysicsWorld::setLinearDamping(BodyId id, float damping) {
    if (BodyData* b = _impl->body(id)) b->damping = std::max(0.0f, damping);
}

std::uint8_t PhysicsWorld::constraints(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b ? b->constraints : std::uint8_t(ConstraintNone);
}

void PhysicsWorld::setConstraints(BodyId id, std::uint8_t constraints) {
    if (BodyData* b = _impl->body(id)) {
        b->constraints = constraints & FreezePosition;
        _impl->refreshInverseMass(*b);
    }
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const BodyData* b = _impl->body(id);
    return b && b->enabled;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    BodyData* b = _impl->body(id);
    if (!b || b->enabled == enabled) return;
    // A contact remembers the sum of its collider's and body's epochs. Raising it on disable makes
    // old contacts stale even if the body is enabled again before the next step. The early return
    // above keeps a repeated disable from counting twice.
    if (!enabled) ++b->epoch;
    b->enabled = enabled;
}

ColliderId PhysicsWorld::createCollider(BodyId bodyId, const ColliderDef& def) {
    Impl& w = *_impl;
    BodyData* b = w.body(bodyId);
    if (!b) return ColliderId{};
    std::uint32_t slot = takeSlot(w.colliderSlots, w.freeColliderSlots);
    ColliderData c;
    c.body = w.bodySlots[bodyId.index].dense;
    c.offset = def.offset;
    c.radius = std::max(0.0f, def.radius);
    // The layer is used as a shift count on 32-bit masks, where 32 or more would be undefined.
    c.layer = std::min<std::uint32_t>(def.layer, 31);
    c.mask = def.mask;
    c.trigger = def.isTrigger;
    c.enabled = def.enabled;
    c.slot = slot;
    c.userData = def.userData;
    c.reports = def.reportsContacts;
    // Links the collider in at the head of its body's list, by slot, so the link survives dense
    // moves.
    c.nextInBody = b->firstCollider;
    b->firstCollider = slot;
    w.colliderSlots[slot].dense = std::uint32_t(w.colliders.size());
    w.colliders.push_back(c);
    // Queries must not allocate, so their scratch grows here.
    if (w.queryScratch.capacity() < w.colliders.size()) w.queryScratch.reserve(w.colliders.capacity());
    return ColliderId{slot, w.colliderSlots[slot].generation};
}

// The next step finds the old generation in its contact records and sends End to the surviving
// side only, if that side is still valid.
void PhysicsWorld::destroyCollider(ColliderId id) {
    if (_impl->collider(id)) _impl->removeCollider(id.index);
}

bool PhysicsWorld::isAlive(ColliderId id) const {
    return _impl->collider(id) != nullptr;
}

// The collider knows only a dense index, so the id is rebuilt from the body's slot and that slot's
// current generation.
BodyId PhysicsWorld::bodyOf(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    if (!c) return BodyId{};
    std::uint32_t slot = _impl->bodies[c->body].slot;
    return BodyId{slot, _impl->bodySlots[slot].generation};
}

Vec2 PhysicsWorld::center(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c ? _impl->bodies[c->body].pos + c->offset : Vec2{};
}

float PhysicsWorld::radius(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c ? c->radius : 0.0f;
}

void PhysicsWorld::setRadius(ColliderId id, float radius) {
    if (ColliderData* c = _impl->collider(id)) c->radius = std::max(0.0f, radius);
}

Vec2 PhysicsWorld::offset(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c ? c->offset : Vec2{};
}

void PhysicsWorld::setOffset(ColliderId id, Vec2 offset) {
    if (ColliderData* c = _impl->collider(id)) c->offset = offset;
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c && c->trigger;
}

// Leaves the epoch alone. For a pair still in range, the next step notices the changed contact
// type, sends End under the old type, then Begin under the new one if the circles overlap.
void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    if (ColliderData* c = _impl->collider(id)) c->trigger = isTrigger;
}

std::uint32_t PhysicsWorld::layer(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c ? c->layer : 0u;
}

void PhysicsWorld::setLayer(ColliderId id, std::uint32_t layer) {
    if (ColliderData* c = _impl->collider(id)) c->layer = std::min<std::uint32_t>(layer, 31);
}

std::uint32_t PhysicsWorld::mask(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c ? c->mask : 0u;
}

// Two colliders meet only if each one's mask holds the other's layer, so clearing a bit on one
// side is enough to part them.
void PhysicsWorld::setMask(ColliderId id, std::uint32_t mask) {
    if (ColliderData* c = _impl->collider(id)) c->mask = mask;
}

std::uint64_t PhysicsWorld::userData(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c ? c->userData : 0u;
}

void PhysicsWorld::setUserData(ColliderId id, std::uint64_t userData) {
    if (ColliderData* c = _impl->collider(id)) c->userData = userData;
}

bool PhysicsWorld::reportsContacts(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c && c->reports;
}

// A pair is tracked if either side reports, so switching this off silences only pairs whose other
// side does not report either.
void PhysicsWorld::setReportsContacts(ColliderId id, bool reports) {
    if (ColliderData* c = _impl->collider(id)) c->reports = reports;
}

bool PhysicsWorld::isEnabled(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c && c->enabled;
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    ColliderData* c = _impl->collider(id);
    if (!c || c->enabled == enabled) return;
    if (!enabled) ++c->epoch;
    c->enabled = enabled;
}

// Unlike isEnabled, this also requires the owning body to be enabled.
bool PhysicsWorld::isActive(ColliderId id) const {
    const ColliderData* c = _impl->collider(id);
    return c && _impl->active(*c);
}

// Scans every collider instead of the step's grid, so moves and edits made since the last step
// count at once.
int PhysicsWorld::overlapCircle(Vec2 center, float radius, std::uint32_t layerMask, std::span<ColliderId> out,
                                bool includeTriggers) const {
    const Impl& w = *_impl;
    std::vector<ColliderId>& hits = w.queryScratch;
    hits.clear();
    radius = std::max(0.0f, radius); // a negative radius would square into a positive reach
    for (const ColliderData& c : w.colliders) {
        if (!w.active(c) || !((layerMask >> c.layer) & 1u)) continue;
        if (c.trigger && !includeTriggers) continue;
        Vec2 d = w.bodies[c.body].pos + c.offset - center;
        float reach = c.radius + radius;
        // Strict comparison: radii 1 and 2 at distance 3 give 9 < 9, so circles that just touch
        // are not hits.
        if (d.sqrMagnitude() < reach * reach) hits.push_back(w.colliderIdOfSlot(c.slot));
    }
    // Dense order changes as bodies are re-sorted; the caller sees stable id order.
    std::sort(hits.begin(), hits.end(),
              [](const ColliderId& a, const ColliderId& b) { return a.index < b.index; });
    // Cutting after the sort means a short span gets the lowest slot indices. The result is the
    // number written, not the number found: five hits into a span of three return 3.
    std::size_t n = std::min(hits.size(), out.size());
    std::copy(hits.begin(), hits.begin() + std::ptrdiff_t(n), out.begin());
    return int(n);
}

void PhysicsWorld::overlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask,
                                    std::vector<ColliderId>& out, bool includeTriggers) const {
    // Room for every collider means the query can never be cut short; the surplus is trimmed
    // afterwards.
    out.resize(_impl->colliders.size());
    int n = overlapCircle(center, radius, layerMask, std::span<ColliderId>(out), includeTriggers);
    out.resize(std::size_t(n));
}

// The pointer is not owned and must outlive its use. Null stops delivery, even midway through a
// dispatch, which rechecks it before each event.
void PhysicsWorld::setContactListener(ContactListener* listener) {
    _impl->listener = listener;
}

// Views the vector that the next step clears and refills, so the span must not be kept across
// steps. It is filled with or without a listener.
std::span<const ContactEvent> PhysicsWorld::events() const {
    return _impl->events;
}

int PhysicsWorld::bodyCount() const {
    return int(_impl->bodies.size());
}
int PhysicsWorld::colliderCount() const {
    return int(_impl->colliders.size());
}
// Counts the pairs kept by the last step, triggers included. A pair that began by overlapping
// stays while within the contact margin, and destroying a collider lowers the count only at the
// next step.
int PhysicsWorld::contactCount() const {
    return int(_impl->pairs.size());
}
const PhysicsSettings& PhysicsWorld::settings() const {
    return _impl->settings;
}

} // namespace engine
