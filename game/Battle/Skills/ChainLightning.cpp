/*
 * Steers a pooled bolt toward _target at 40 units a second and lets trigger contacts, not arrival,
 * count as hits. Each hit spends one of the bounces worked out in SetLevel, then a search around
 * the hero picks the next target. OnDisable drops both target references but leaves the bounce
 * count as it is, so a reused bolt needs SetLevel again before it flies.
 */
#include "Battle/Skills/ChainLightning.h"

#include <cmath>

#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "Tables/SkillUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void ChainLightning::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void ChainLightning::OnEnable() {
    SkillObject::SetColliderOn(_collider.get(), true);
}

void ChainLightning::OnDisable() {
    _target = nullptr;
    _nearTarget = nullptr;
    SkillObject::SetColliderOn(_collider.get(), false);
}

void ChainLightning::SetLevel(std::int32_t level) {
    _level = level;
    const Tables::Skill::Data* s = Tables::Skill::Get("CHAINLIGHTNING");
    const Tables::SkillUpgrade::Data* u = Tables::SkillUpgrade::Get(ATTACK_TYPE::CHAINLIGHTNING);
    // A baseValue of 3 gives three hits in all: the count goes 2, 1, 0 and the third contact ends
    // the bolt. Fractions in the table are cut off.
    _bounceCount = s ? std::int32_t(s->baseValue) : 0;
    if (s && level >= Constant::MAX_LEVEL) _bounceCount += std::int32_t(s->optionValue);
    if (u && SkillHit::OptionOn(ATTACK_TYPE::CHAINLIGHTNING, 4))
        _bounceCount += std::int32_t(u->option4Value);
}

void ChainLightning::Update() {
    engine::GameObject* target = _target.get();
    if (target && target->activeInHierarchy()) {
        engine::Vec3 to = target->transform().position() - transform()->position();
        float length = to.magnitude();
        // Dividing by the length keeps the speed the same at any distance; the check avoids a
        // division by zero when the bolt sits on its target.
        if (length > 0.00001f) transform()->translate(to * (kSpeed * engine::Time::deltaTime() / length));
        return;
    }
    GoOnOrEnd();
}

void ChainLightning::GoOnOrEnd() {
    _target = SearchingNearTarget();
    engine::GameObject* next = _target.get();
    if (!next || !next->activeInHierarchy()) SkillObject::ReturnToPool(gameObject());
}

engine::GameObject* ChainLightning::SearchingNearTarget() {
    Player* hero = SkillHit::Hero();
    if (!hero) return _nearTarget.get();
    engine::Vec2 from = hero->transform()->position().xy();
    // The circle is centred on the hero, so distance from the bolt plays no part in the choice.
    int found = engine::Physics2D::OverlapCircle(from, kSearchRadius, engine::Physics2D::AllLayers, _buffer);
    for (int i = 0; i < found; ++i) {
        engine::GameObject* candidate = _buffer[std::size_t(i)]->gameObject();
        // _target still holds the monster just hit or lost, so the bolt can't pick it again
        // straight away.
        if (candidate == _target.get() || !Enemy::IsTarget(candidate) || !candidate->activeInHierarchy())
            continue;
        engine::GameObject* near = _nearTarget.get();
        if (!near || (candidate->transform().position().xy() - from).magnitude() <
                         (near->transform().position().xy() - from).magnitude())
            _nearTarget = candidate;
    }
    return _nearTarget.get();
}

void ChainLightning::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    engine::GameObject* object = SkillHit::EnemyObject(other);
    if (!object) return;
    // Both lines must come before GoOnOrEnd: the search skips _target, and an old _nearTarget
    // would compete with the new candidates.
    _target = object;
    _nearTarget = nullptr;
    SkillHit::Apply(other, ATTACK_TYPE::CHAINLIGHTNING, _level);
    // A count the tables left at 0 or below still ends the bolt here.
    if (--_bounceCount <= 0) {
        SkillObject::ReturnToPool(gameObject());
        return;
    }
    GoOnOrEnd();
}
