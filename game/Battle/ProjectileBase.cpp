#include "Battle/ProjectileBase.h"

#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"

ProjectileBase::ProjectileBase(const ProjectileBase& other)
    : engine::Component(other), engine::ContactReceiver(other), speed(other.speed),
      UseFirePointRotation(other.UseFirePointRotation), rotationOffset(other.rotationOffset), hit(other.hit),
      flash(other.flash), rb(other.rb), Detached(other.Detached), _damage(other._damage),
      _launchSpeed(other._launchSpeed) {}

void ProjectileBase::Awake() {
    _launchSpeed = speed;
    _trailLocal.clear();
    for (const auto& trail : Detached)
        _trailLocal.push_back(trail ? trail->transform().localPosition() : engine::Vec3{});
}

// A copy comes back from the pool for another flight: it flies again at its own speed.
void ProjectileBase::OnEnable() {
    _counted = gameObject()->name().compare(0, 10, "Projectile") == 0;
    if (_counted) ++s_live;
    isHit = false;
    speed = _launchSpeed;
    if (engine::Rigidbody2D* body = rb.get()) body->setConstraints(engine::ConstraintNone);
}

void ProjectileBase::Start() {
    rb = getComponent<engine::Rigidbody2D>();
    engine::GameObject* flashTemplate = flash.get();
    PoolManager* pool = PoolManager::instance;
    if (flashTemplate && pool) {
        if (Poolable* effect = pool->GetPoolableObject(flashTemplate->name())) {
            _flashInstance = effect;
            effect->transform()->setPosition(transform()->position());
            effect->transform()->lookAlong(transform()->forward());
            effect->gameObject()->setActive(true);
        }
    }
    Invoke("DelayReturnObject", kFlightSeconds, &ProjectileBase::DelayReturnObject);
}

void ProjectileBase::FixedUpdate() {
    if (speed == 0) return;
    if (engine::Rigidbody2D* body = rb.get()) body->setVelocity(transform()->forward() * speed);
}

// A shot that went back early must not be cut short on its next flight by the first one's
// timer; later flights end by the pool's lifetime.
void ProjectileBase::OnDisable() {
    if (_counted) --s_live;
    _counted = false;
    CancelInvoke("DelayReturnObject");
}

void ProjectileBase::DelayReturnObject() {
    ReturnToPool();
}

void ProjectileBase::Freeze() {
    if (engine::Rigidbody2D* body = rb.get()) {
        body->setConstraints(engine::FreezePosition);
        body->setVelocity({0, 0});
    }
    speed = 0;
}

bool ProjectileBase::ShowHitEffect() {
    engine::GameObject* hitTemplate = hit.get();
    if (!hitTemplate) return false;
    isHit = true;
    PoolManager* pool = PoolManager::instance;
    Poolable* effect = pool ? pool->GetPoolableObject(hitTemplate->name()) : nullptr;
    _hitInstance = effect;
    if (!effect) return true;
    engine::Transform* fx = effect->transform();
    fx->setPosition(transform()->position());
    fx->setRotation(0);
    effect->gameObject()->setActive(true);
    if (UseFirePointRotation) {
        // Half a turn about the vertical axis points the effect's forward back along the
        // flight; flat on the screen that is the shot's own angle plus 180 degrees.
        fx->setRotation(transform()->rotation() + 180.0f);
    } else if (!(rotationOffset == engine::Vec3{})) {
        fx->setRotation(rotationOffset.z);
    }
    return true;
}

void ProjectileBase::LeaveTrails() {
    bool left = false;
    for (auto& ref : Detached) {
        engine::GameObject* trail = ref.get();
        if (!trail || trail->transform().parent() != transform()) continue;
        trail->transform().setParent(nullptr);
        _trailsOut.push_back(ref);
        left = true;
    }
    if (left) Invoke("ReattachTrails", kTrailSeconds, &ProjectileBase::ReattachTrails);
}

// The trails fade where the shot struck, then ride along again on the shot's next flight.
void ProjectileBase::ReattachTrails() {
    for (auto& ref : _trailsOut) {
        engine::GameObject* trail = ref.get();
        if (!trail) continue;
        trail->transform().setParent(transform(), false);
        for (std::size_t i = 0; i < Detached.size(); ++i)
            if (Detached[i] == trail && i < _trailLocal.size())
                trail->transform().setLocalPosition(_trailLocal[i]);
        trail->transform().setLocalRotation(0);
    }
    _trailsOut.clear();
}

// A shot that struck goes back to the pool rather than being destroyed: once the pools are
// warm no battle object may be created or destroyed, and a destroyed copy would only make
// the pool copy the template again.
void ProjectileBase::ReturnToPool() {
    Poolable* poolable = getComponent<Poolable>();
    if (PoolManager::instance && poolable) {
        PoolManager::instance->ReturnPoolableObject(poolable);
        return;
    }
    gameObject()->setActive(false);
}
