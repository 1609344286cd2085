#include "Battle/Projectile.h"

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
    engine::GameObject* target = other ? other->gameObject() : nullptr;
    if (!Enemy::IsTarget(target) || isHit) return;
    Hit([&] {
        if (target->name() == Constant::STRING_ITEM_BOX) {
            if (Item_Box* box = target->getComponentInParent<Item_Box>(true)) box->OpenBox();
            return;
        }
        if (Enemy* enemy = target->getComponentInParent<Enemy>(true))
            enemy->TakeDamage(_damage, _isCritical, _damageType, false);
    });
}
