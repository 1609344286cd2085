#pragma once
// The hero's straight-flying shot: the basic shot, the spirits' shots and the arrows. It
// strikes the first monster (or item box) it touches.
#include "Battle/ProjectileBase.h"
#include "Tables/AttackType.h"

class Projectile : public engine::ComponentT<Projectile, ProjectileBase> {
  public:
    // The kind credited with the damage; MAX for the basic shot.
    ATTACK_TYPE _damageType = ATTACK_TYPE::MAX;
    bool _isCritical = false;

    void SetDamage(float damage, bool isCritical, ATTACK_TYPE damageType);
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;
};
