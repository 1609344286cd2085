#include "Battle/Skills/Meteor.h"

#include "Battle/Enemy.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"

namespace {

void Show(engine::GameObject* look, bool on) {
    if (look) look->setActive(on);
}

} // namespace

void Meteor::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void Meteor::OnEnable() {
    engine::Routines::start(CorMeteor());
}

void Meteor::OnDisable() {
    engine::Routines::stopOwnedBy(this);
}

engine::Routine Meteor::CorMeteor() {
    Show(fall.get(), true);
    Show(blast.get(), false);
    co_await engine::WaitForSeconds(kFall);
    Show(fall.get(), false);
    Show(blast.get(), true);
    SkillObject::SetColliderOn(_collider.get(), true);
    co_await engine::WaitForSeconds(kLive);
    SkillObject::SetColliderOn(_collider.get(), false);
    co_await engine::WaitForSeconds(kFade);
    SkillObject::ReturnToPool(gameObject());
}

void Meteor::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    SkillHit::Apply(other, ATTACK_TYPE::METEOR, _level, [this](Enemy* enemy) {
        const Tables::Skill::Data* s = Tables::Skill::Get("METEOR");
        if (s && _level >= Constant::MAX_LEVEL)
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::GRAVITY, s->optionValue, gameObject());
    });
}
