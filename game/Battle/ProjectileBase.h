#pragma once
// What the hero's and the monsters' shots share: straight flight along the object's forward
// axis, the muzzle flash of the first launch, the hit effect and the trails left behind on a
// strike. Which contacts count, and what a strike does, is up to the kind of shot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class Poolable;

class ProjectileBase : public engine::Component, public engine::ContactReceiver {
  public:
    // Units per second along forward; 0 after a hit.
    float speed = 15;
    // Orient the hit effect from the shot's own rotation (turned to face back); otherwise
    // rotationOffset (degrees, about the screen axis in z) when it is not zero.
    bool UseFirePointRotation = false;
    engine::Vec3 rotationOffset;
    // Templates of the hit effect and the muzzle flash, taken from the pool by name. A shot
    // without a hit effect strikes without effect.
    engine::Ref<engine::GameObject> hit;
    engine::Ref<engine::GameObject> flash;
    engine::Ref<engine::Rigidbody2D> rb;
    // Trail objects under the shot that are left where it struck.
    std::vector<engine::Ref<engine::GameObject>> Detached;
    float _damage = 0;
    engine::Ref<Poolable> _flashInstance;
    engine::Ref<Poolable> _hitInstance;
    bool isHit = false;

    // Seconds a detached trail stays where the shot struck.
    static constexpr float kTrailSeconds = 1.0f;
    // A shot that never meets anything goes back after this long.
    static constexpr float kFlightSeconds = 5.0f;

    ProjectileBase() = default;
    ProjectileBase(const ProjectileBase& other);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void DelayReturnObject();
    // Shots in flight (the hero's, the spirits' and the monsters'; not the arrow skill's
    // arrows), kept as they are switched on and off, for reports that read it every frame.
    static int Live() { return s_live; }

  private:
    static inline int s_live = 0;
    bool _counted = false;

  protected:
    // Steps 2, 3, (the strike itself), 5 and 6 of a hit: freeze, show the hit effect, call
    // `strike` when there is one, leave the trails and go back to the pool.
    template <class Strike> void Hit(Strike&& strike) {
        Freeze();
        if (ShowHitEffect()) strike();
        LeaveTrails();
        ReturnToPool();
    }

  private:
    void Freeze();
    bool ShowHitEffect();
    void LeaveTrails();
    void ReattachTrails();
    void ReturnToPool();

    float _launchSpeed = 15;
    // Where each trail sat under the shot, to put it back once it has faded.
    std::vector<engine::Vec3> _trailLocal;
    std::vector<engine::Ref<engine::GameObject>> _trailsOut;
};
