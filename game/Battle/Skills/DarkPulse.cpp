/*
 * Plays one timed burst per activation: OnEnable starts CorExplosion, which winds up for 1 second,
 * keeps the collider on for 0.1 and fades for 2, so the object returns to the pool after about 3.1
 * seconds. Update moves it to the hero every frame, so the burst lands where the hero is by then,
 * not where the skill began. SetLevel only sets the size and the level used for damage.
 */
#include "Battle/Skills/DarkPulse.h"

#include "Battle/Enemy.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "Tables/SkillUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"

namespace {

void Show(engine::GameObject* look, bool on) {
    if (look) look->setActive(on);
}

} // namespace

void DarkPulse::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void DarkPulse::OnEnable() {
    engine::Routines::start(CorExplosion());
}

void DarkPulse::OnDisable() {
    // Without this, a pulse disabled early would have its remaining steps run on a pooled object.
    engine::Routines::stopOwnedBy(this);
}

engine::Routine DarkPulse::CorExplosion() {
    Show(charge.get(), true);
    Show(burst.get(), false);
    co_await engine::WaitForSeconds(kWindUp);
    Show(charge.get(), false);
    Show(burst.get(), true);
    SkillObject::SetColliderOn(_collider.get(), true);
    co_await engine::WaitForSeconds(kLive);
    SkillObject::SetColliderOn(_collider.get(), false);
    co_await engine::WaitForSeconds(kFade);
    SkillObject::ReturnToPool(gameObject());
}

void DarkPulse::Update() {
    GameManager* gm = GameManager::instance;
    if (engine::GameObject* hero = gm ? gm->PlayerPos.get() : nullptr)
        transform()->setPosition(hero->transform().position());
}

void DarkPulse::SetLevel(std::int32_t level) {
    _level = level;
    const Tables::Skill::Data* s = Tables::Skill::Get("DARKPULSE");
    // At max level optionValue replaces baseValue rather than adding to it; with no table row the
    // scale is 1.
    float size = s ? (level < Constant::MAX_LEVEL ? s->baseValue : s->optionValue) : 1;
    _scale = {size, size, size};
    transform()->setLocalScale(_scale);
}

void DarkPulse::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    // The stun is set before the damage lands, and item boxes never reach this callback.
    SkillHit::Apply(other, ATTACK_TYPE::DARKPULSE, _level, [](Enemy* enemy) {
        const Tables::SkillUpgrade::Data* u = Tables::SkillUpgrade::Get(ATTACK_TYPE::DARKPULSE);
        if (u && SkillHit::OptionOn(ATTACK_TYPE::DARKPULSE, 4))
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::STUN, u->option4Value, nullptr);
    });
}
