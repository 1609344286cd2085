/*
 * Turns contacts of a spirit into skill hits once SetLevel has run while the parent Element had a
 * level above 0.
 */
#include "Battle/Skills/ElementalAttack.h"

#include "Battle/Element.h"
#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/Skills/SkillHit.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"

void ElementalAttack::SetLevel(std::int32_t level) {
    Element* element = getComponentInParent<Element>(true);
    // A pick made while the spirit is at level 0 stores the level, but contacts stay ignored until
    // SetLevel runs again.
    if (element && element->GetLevel() > 0) _isActive = true;
    _level = level;
}

void ElementalAttack::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    if (!_isActive || _level <= 0 || !SkillHit::EnemyObject(other)) return;
    SkillHit::Apply(other, ATTACK_TYPE::ELEMENTALATTACK, _level, [this](Enemy* enemy) {
        const Tables::Skill::Data* s = Tables::Skill::Get("ELEMENTALATTACK");
        Player* hero = SkillHit::Hero();
        // Either condition is enough, and both use the same optionValue as the knockback strength.
        bool push = _level >= Constant::MAX_LEVEL || SkillHit::OptionOn(ATTACK_TYPE::ELEMENTALATTACK, 4);
        if (s && hero && push)
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::KNOCKBACK, s->optionValue, hero->gameObject());
    });
}
