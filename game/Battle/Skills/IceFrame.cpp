/*
 * Strikes repeatedly by pulsing its own collider, since a trigger reports only the moment of
 * entry. Update holds the collider off between pulses, and each contact goes through SkillHit for
 * damage, with a slow added at max level.
 */
#include "Battle/Skills/IceFrame.h"

#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void IceFrame::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void IceFrame::OnEnable() {
    SkillObject::SetColliderOn(_collider.get(), true);
}

void IceFrame::OnDisable() {
    SkillObject::SetColliderOn(_collider.get(), false);
}

// Switching the area off and on again gives everything inside it a fresh contact.
void IceFrame::Update() {
    _stayTime += engine::Time::deltaTime();
    SkillObject::SetColliderOn(_collider.get(), false);
    // The timer restarts from 0 without carrying the excess over: with 0.2 second frames it
    // reaches 0.6 on the third, so pulses come every 0.6 seconds.
    if (_stayTime > kTick) {
        _stayTime = 0;
        SkillObject::SetColliderOn(_collider.get(), true);
    }
}

void IceFrame::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    SkillHit::Apply(other, ATTACK_TYPE::ICEFRAME, _level, [this](Enemy* enemy) {
        const Tables::Skill::Data* s = Tables::Skill::Get("ICEFRAME");
        Player* hero = SkillHit::Hero();
        // Below max level the field deals damage only.
        if (s && _level >= Constant::MAX_LEVEL)
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::SLOW, s->optionValue,
                                   hero ? hero->gameObject() : nullptr);
    });
}
