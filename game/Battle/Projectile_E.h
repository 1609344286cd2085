#pragma once
// A monster's shot: flies through monsters, walls and pickups until it meets the hero's body
// (the object named "Player"), or goes back to the pool by time.
#include "Battle/ProjectileBase.h"

class Projectile_E : public engine::ComponentT<Projectile_E, ProjectileBase> {
  public:
    static constexpr const char* kHeroBodyName = "Player";

    void SetDamage(float damage) { _damage = damage; }
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;
};
