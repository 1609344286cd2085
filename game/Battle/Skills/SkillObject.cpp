/*
 * Lets pooled skill objects find and toggle their trigger, and takes them out of play through the
 * pool where there is one.
 */
#include "Battle/Skills/SkillObject.h"

#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace SkillObject {

engine::CircleCollider2D* FindCollider(engine::Component* owner) {
    return owner->getComponentInChildren<engine::CircleCollider2D>(true);
}

void SetColliderOn(engine::CircleCollider2D* collider, bool on) {
    if (collider) collider->setEnabled(on);
}

void ReturnToPool(engine::GameObject* object) {
    // The active flag guards against a second return: an object already switched off is not handed
    // back again.
    if (!object || !object->activeSelf()) return;
    Poolable* poolable = object->getComponent<Poolable>();
    if (PoolManager::instance && poolable)
        PoolManager::instance->ReturnPoolableObject(poolable);
    else
        object->setActive(false);
}

} // namespace SkillObject
