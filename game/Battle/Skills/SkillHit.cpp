/*
 * Gives the skills one shared path from a trigger contact to damage. Apply filters the contact,
 * opens item boxes, and for monsters runs the skill's own effect, rolls a critical and deals the
 * computed damage. Two levels are involved: the one passed in by the skill, and the saved one,
 * which unlocks upgrade options and strengthens the hero's base.
 */
#include "Battle/Skills/SkillHit.h"

#include <cmath>
#include <string_view>

#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "Tables/SkillUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"

namespace SkillHit {

std::int32_t SavedLevel(ATTACK_TYPE kind) {
    return BattleLinks::SavedSkillLevel(kind);
}

bool OptionOn(ATTACK_TYPE kind, int n) {
    const Tables::SkillUpgrade::Data* u = Tables::SkillUpgrade::Get(kind);
    if (!u) return false;
    const std::int32_t levels[] = {u->option1Level, u->option2Level, u->option3Level, u->option4Level};
    // Options count from 1; a number outside 1 to 4 is simply off, and the range test comes first
    // to keep the index in bounds.
    return n >= 1 && n <= 4 && SavedLevel(kind) >= levels[n - 1];
}

Player* Hero() {
    return GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
}

Roll RollCritical(ATTACK_TYPE kind) {
    const Tables::SkillUpgrade::Data* u = Tables::SkillUpgrade::Get(kind);
    if (!u || !OptionOn(kind, 2)) return {};
    // option2Value is the chance: at 0.2, rolls up to 0.2 are critical. An option3Value of 0.5
    // then raises the multiplier from 2 to 2.5.
    if (engine::Random::value() > u->option2Value) return {};
    return {OptionOn(kind, 3) ? 2 + u->option3Value : 2.0f, true};
}

float BaseDamage(ATTACK_TYPE kind, std::int32_t level) {
    const Tables::Skill::Data* s = Tables::Skill::Get(AttackTypeName(kind));
    const Tables::SkillUpgrade::Data* u = Tables::SkillUpgrade::Get(kind);
    Player* hero = Hero();
    if (!s || !u || !hero) return 0;
    // Only whole steps count, so 1.5 adds 1 and 0.5 adds nothing.
    float bonus = OptionOn(kind, 1) ? std::trunc(u->option1Value) : 0;
    float heroDamage = hero->_damage + u->enhancedValue * float(SavedLevel(kind));
    // With a hero damage of 16, a level ratio of 0.1 at level 2, a base ratio of 1 and no bonus,
    // this gives 16 * 1.2 = 19.2.
    return heroDamage * (bonus + s->levelDamageRatio * float(level) + s->damageRatio);
}

engine::GameObject* EnemyObject(engine::CircleCollider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    return Enemy::IsTarget(object) ? object : nullptr;
}

// Returns true when a box was opened or a monster was damaged; the callback runs before the damage
// and only for monsters.
bool Apply(engine::CircleCollider2D* other, ATTACK_TYPE kind, std::int32_t level,
           const std::function<void(Enemy*)>& before) {
    engine::GameObject* object = EnemyObject(other);
    if (!object) return false;
    if (object->name() == std::string_view(Constant::STRING_ITEM_BOX)) {
        BattleLinks::OpenBox(object);
        return true;
    }
    Enemy* enemy = object->getComponentInParent<Enemy>(true);
    if (!enemy) return false;
    if (before) before(enemy);
    Roll roll = RollCritical(kind);
    enemy->TakeDamage(roll.multiplier * BaseDamage(kind, level), roll.critical, kind, false);
    return true;
}

} // namespace SkillHit
