/*
 * Flies a spear in a straight line along the direction copied from GameManager when it is enabled,
 * so later turns of the hero don't bend its path. Contacts deal damage without ending the flight
 * or using anything up, which is what lets it pierce.
 */
#include "Battle/Skills/SharpSpear.h"

#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void SharpSpear::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void SharpSpear::OnEnable() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // Update multiplies this by the speed, so a zero direction leaves the spear hanging in place,
    // still able to hit.
    _prevDirection = gm->_prevDirection;
    // A hero that never walked leaves the spear as it was placed.
    if (_prevDirection.sqrMagnitude() > 0) transform()->lookAlong(_prevDirection);
    SkillObject::SetColliderOn(_collider.get(), true);
}

void SharpSpear::OnDisable() {
    SkillObject::SetColliderOn(_collider.get(), false);
}

void SharpSpear::Update() {
    transform()->translate(engine::Vec3{_prevDirection.x, _prevDirection.y, 0} *
                           (kSpeed * engine::Time::deltaTime()));
}

void SharpSpear::SetLevel(std::int32_t level) {
    _level = level;
    const Tables::Skill::Data* s = Tables::Skill::Get("SHARPSPEAR");
    // The max level size is optionValue alone, not a bonus on top of baseValue.
    float size = s ? (level < Constant::MAX_LEVEL ? s->baseValue : s->optionValue) : 1;
    _scale = {size, size, size};
    transform()->setLocalScale(_scale);
}

void SharpSpear::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    SkillHit::Apply(other, ATTACK_TYPE::SHARPSPEAR, _level);
}
