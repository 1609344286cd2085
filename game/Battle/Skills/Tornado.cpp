/*
 * Drifts a whirlwind at constant speed along one direction and passes each contact to the shared
 * hit rule, adding a stun at the top level. SetLevel belongs before activation, because OnEnable
 * draws a random direction only when none is stored. The trigger is on only between OnEnable and
 * OnDisable.
 */
#include "Battle/Skills/Tornado.h"

#include "Battle/Enemy.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

void Tornado::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void Tornado::OnEnable() {
    if (!_dir) {
        engine::Vec2 point = engine::Random::insideUnitCircle();
        float length = point.magnitude();
        // A draw almost at the centre has no usable direction, so the vector stays zero rather
        // than being divided by nearly nothing, and that tornado stands still.
        _dir = length > 0.00001f ? point * (1 / length) : engine::Vec2{};
    }
    SkillObject::SetColliderOn(_collider.get(), true);
}

void Tornado::OnDisable() {
    SkillObject::SetColliderOn(_collider.get(), false);
}

void Tornado::Update() {
    // With no direction stored, as after a SetLevel without one on an active tornado, the step is
    // zero until the next OnEnable draws one.
    engine::Vec2 d = _dir.value_or(engine::Vec2{});
    transform()->translate(engine::Vec3{d.x, d.y, 0} * (kSpeed * engine::Time::deltaTime()));
}

void Tornado::SetLevel(std::int32_t level, std::optional<engine::Vec3> direction) {
    _level = level;
    if (direction)
        _dir = direction->xy();
    else
        _dir.reset();
}

void Tornado::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    SkillHit::Apply(other, ATTACK_TYPE::TORNADO, _level, [this](Enemy* enemy) {
        const Tables::Skill::Data* s = Tables::Skill::Get("TORNADO");
        if (s && _level >= Constant::MAX_LEVEL)
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::STUN, s->optionValue, nullptr);
    });
}
