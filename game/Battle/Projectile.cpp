#include "Battle/Projectile.h"

#include <string_view>

#include "Battle/Enemy.h"
#include "Battle/Item_Box.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"

void Projectile::SetDamage(float damage, bool isCritical, ATTACK_TYPE damageType) {
    _damage = damage;
    _isCritical = isCritical;
    _damageType = damageType;
}

void Projectile::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    if (isHit) return;
    engine::GameObject* target = other ? other->gameObject() : nullptr;
    // The same test as Enemy::IsTarget, keeping the monster it finds for the blow: the hit
    // effect taken from the pool on the way changes nothing on the target's side.
    if (!target || !target->compareTag("Enemy")) return;
    Enemy* enemy = target->getComponentInParent<Enemy>(true);
    if (enemy && enemy->IsWall()) return;
    Hit([&] {
        if (target->name() == std::string_view(Constant::STRING_ITEM_BOX)) {
            if (Item_Box* box = target->getComponentInParent<Item_Box>(true)) box->OpenBox();
            return;
        }
        if (enemy) enemy->TakeDamage(_damage, _isCritical, _damageType, false);
    });
}
