#pragma once
// What the pooled skill objects share: the trigger they hit with, switched on and off by
// their own logic, and the way back to the pool.
#include "engine/core/Component.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine

namespace SkillObject {

// The object's trigger (on it or a child), switched on or off; null when it has none.
engine::CircleCollider2D* FindCollider(engine::Component* owner);
void SetColliderOn(engine::CircleCollider2D* collider, bool on);
// Back to the pool, once: an object that is not out any more is left alone.
void ReturnToPool(engine::GameObject* object);

} // namespace SkillObject
