/*
 * Launches an orb in a fixed direction and turns it at each monster it strikes. The direction is
 * worked out once in OnEnable, so the target and the position must be set before activation; later
 * moves of the target don't steer the ball. Contacts spend lives, and the last one sends it back
 * to the pool.
 */
#include "Battle/Skills/LightningBall.h"

#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "Tables/SkillUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {

// The x and y of the unit vector from `from` to `to`, measured in three dimensions.
engine::Vec2 FlatDirection(engine::Vec3 from, engine::Vec3 to) {
    // A depth difference shortens the result: an offset of (3, 0, 4) gives (0.6, 0), so the ball
    // flies slower than kSpeed. Coinciding points give zero, which leaves it standing still.
    engine::Vec3 d = to - from;
    float length = d.magnitude();
    return length > 0.00001f ? (d * (1 / length)).xy() : engine::Vec2{};
}

} // namespace

void LightningBall::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void LightningBall::OnEnable() {
    // The pool's first activation only wakes the copy.
    if (!_isInit) {
        _isInit = true;
        return;
    }
    if (engine::GameObject* target = _target.get())
        _dir = FlatDirection(transform()->position(), target->transform().position());
    _lifeCount = kLives;
    const Tables::SkillUpgrade::Data* u = Tables::SkillUpgrade::Get(ATTACK_TYPE::LIGHTNINGBALL);
    // An option4Value of 2 makes five lives: four hits and a fifth that ends the ball.
    if (u && SkillHit::OptionOn(ATTACK_TYPE::LIGHTNINGBALL, 4)) _lifeCount += std::int32_t(u->option4Value);
    SkillObject::SetColliderOn(_collider.get(), true);
}

void LightningBall::OnDisable() {
    _dir = {};
    SkillObject::SetColliderOn(_collider.get(), false);
}

void LightningBall::SetLevel(std::int32_t level) {
    _level = level;
    const Tables::Skill::Data* s = Tables::Skill::Get("LIGHTNINGBALL");
    float size = s ? (level < Constant::MAX_LEVEL ? s->baseValue : s->optionValue) : 1;
    _scale = {size, size, size};
    transform()->setLocalScale(_scale);
}

void LightningBall::Update() {
    transform()->translate(engine::Vec3{_dir.x, _dir.y, 0} * (kSpeed * engine::Time::deltaTime()));
}

void LightningBall::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    engine::GameObject* object = SkillHit::EnemyObject(other);
    if (!object) return;
    // The hit that spends the last life still lands.
    if (--_lifeCount <= 0) SkillObject::ReturnToPool(gameObject());
    if (!SkillHit::Apply(other, ATTACK_TYPE::LIGHTNINGBALL, _level)) return;
    // A box costs a life too, but the ball keeps its course.
    if (object->name() == Constant::STRING_ITEM_BOX) return;
    // Pointing from the monster to the ball sends it away from the monster, whatever its incoming
    // angle.
    _dir = FlatDirection(object->transform().position(), transform()->position());
}
