#pragma once
// How every skill object hurts what it touches: only "Enemy" colliders count, an item box is
// opened instead of hurt, and the damage grows with the hero's damage, the skill's in-stage
// level and its permanent upgrades (a bonus ratio, a critical chance and a critical bonus).
#include <cstdint>
#include <functional>

#include "Tables/AttackType.h"

namespace engine {
class CircleCollider2D;
class GameObject;
} // namespace engine
class Enemy;
class Player;

namespace SkillHit {

struct Roll {
    float multiplier = 1;
    bool critical = false;
};

// The permanent level of the kind in the save record.
std::int32_t SavedLevel(ATTACK_TYPE kind);
// True when the kind's permanent level has reached upgrade option n (1 to 4).
bool OptionOn(ATTACK_TYPE kind, int n);
// The scene's hero, if there is one.
Player* Hero();
// The critical roll of a hit: one draw, and only once the second option is reached.
Roll RollCritical(ATTACK_TYPE kind);
// Damage of a hit before the critical multiplier.
float BaseDamage(ATTACK_TYPE kind, std::int32_t level);
// The "Enemy" object behind a collider, or null for anything else.
engine::GameObject* EnemyObject(engine::CircleCollider2D* other);
// The whole rule for one contact. `before` runs on a monster (not a box) ahead of the damage,
// for the status effect some skills put on. False when nothing was touched.
bool Apply(engine::CircleCollider2D* other, ATTACK_TYPE kind, std::int32_t level,
           const std::function<void(Enemy*)>& before = {});

} // namespace SkillHit
