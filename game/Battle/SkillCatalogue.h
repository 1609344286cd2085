#pragma once
// Every skill of the hero in one place: its kind, the hero's level and timer fields, the
// object template it launches, its step in the attack loop and the texts of its level-up
// card. The attack loop, the level-up, the save record's defaults and the template
// registration all read it, so a new skill is its table rows, its art, its skill object and
// one row here.
#include <cstdint>
#include <vector>

#include "Tables/AttackType.h"

class Player;

struct SkillEntry {
    ATTACK_TYPE kind;
    std::int32_t Player::*level;
    // The time since it last fired; none for the elemental attack, which rides the spirits.
    float Player::*timer;
    // Its step in the attack loop (timer, launch); none likewise.
    void (Player::*update)(float dt);
    // Its place in the attack loop, which launches in a fixed order.
    int updateOrder;
    // The object template it launches (the pool's name); none when it launches no object.
    const char* templateName;
    // The level-up card's description below the highest level, and at it.
    std::int32_t contentId;
    std::int32_t maxContentId;
};

namespace SkillCatalogue {

// Every skill, in the order the save record lists the skill levels.
const std::vector<SkillEntry>& All();
// The skills with a step in the attack loop, in the loop's order.
const std::vector<const SkillEntry*>& InUpdateOrder();
// The row of a kind; none for the spirits, the meat and MAX.
const SkillEntry* Find(ATTACK_TYPE kind);

} // namespace SkillCatalogue
