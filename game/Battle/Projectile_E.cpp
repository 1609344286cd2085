/*
 * Ignores every contact but the first with the hero's body, then runs the shared hit sequence with
 * the hero's damage as its strike.
 */
#include "Battle/Projectile_E.h"

#include "Battle/Player.h"
#include "engine/core/GameObject.h"

void Projectile_E::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    engine::GameObject* target = other ? other->gameObject() : nullptr;
    if (!target || target->compareTag("Enemy") || isHit || target->name() != kHeroBodyName) return;
    Hit([&] {
        if (Player* hero = target->getComponentInParent<Player>(true)) hero->TakeDamage(_damage);
    });
}
