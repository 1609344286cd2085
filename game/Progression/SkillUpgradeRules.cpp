/*
 * Prices and sells skill levels by joining the save record's levels, scrolls and gold with the
 * skill and price tables. Check runs the tests without changing anything, and Buy repeats it
 * before spending, so a caller may use Check alone to draw a button. RaiseTo goes past both and
 * writes the level directly.
 */
#include "Progression/SkillUpgradeRules.h"

#include <algorithm>

#include "Tables/Lang.h"
#include "Tables/Skill.h"
#include "Tables/SkillLevelUpCost.h"

namespace {

// Compares enum positions, both ends included, so the spirits must stay together from EARTH to
// LIGHTNING; a kind inserted between them would count as one.
bool isSpirit(ATTACK_TYPE kind) {
    return static_cast<std::int32_t>(kind) >= static_cast<std::int32_t>(ATTACK_TYPE::EARTH) &&
           static_cast<std::int32_t>(kind) <= static_cast<std::int32_t>(ATTACK_TYPE::LIGHTNING);
}

} // namespace

std::int32_t SkillUpgradeRules::MaxLevel() {
    return Tables::SkillLevelUpCost::GetMaxLevel();
}

std::int32_t SkillUpgradeRules::Level(const DATA& save, ATTACK_TYPE kind) {
    const std::int32_t* level = save.skillLevel.find(kind);
    return level ? std::max(0, *level) : 0;
}

std::optional<ATTACK_TYPE> SkillUpgradeRules::PayingElement(ATTACK_TYPE kind) {
    if (kind == ATTACK_TYPE::MAX) return std::nullopt;
    const Tables::Skill::Data* row = Tables::Skill::Get(AttackTypeName(kind));
    if (!row || !isSpirit(row->elemental)) return std::nullopt;
    return row->elemental;
}

std::int32_t SkillUpgradeRules::Scrolls(const DATA& save, ATTACK_TYPE element) {
    const std::int32_t* count = save.skillScroll.find(element);
    return count ? *count : 0;
}

const Tables::SkillLevelUpCostRow* SkillUpgradeRules::NextCost(const DATA& save, ATTACK_TYPE kind) {
    // Price rows are keyed by the level being reached: at level 3 the row is 4, and a missing
    // record starts at row 1.
    const std::int32_t next = Level(save, kind) + 1;
    if (next > MaxLevel()) return nullptr;
    return Tables::SkillLevelUpCost::Get(next);
}

SkillUpgradeRules::REFUSAL SkillUpgradeRules::Check(const DATA& save, ATTACK_TYPE kind) {
    std::optional<ATTACK_TYPE> element = PayingElement(kind);
    if (!element) return REFUSAL::NOT_A_SKILL;
    const Tables::SkillLevelUpCostRow* cost = NextCost(save, kind);
    if (!cost) return REFUSAL::MAX_LEVEL;
    if (save.coin < cost->goldCost) return REFUSAL::NOT_ENOUGH_GOLD;
    if (Scrolls(save, *element) < cost->scrollCost) return REFUSAL::NOT_ENOUGH_SCROLLS;
    return REFUSAL::NONE;
}

SkillUpgradeRules::REFUSAL SkillUpgradeRules::Buy(DATA& save, ATTACK_TYPE kind) {
    REFUSAL refusal = Check(save, kind);
    if (refusal != REFUSAL::NONE) return refusal;
    // The price is looked up before the level is written, since afterwards NextCost would give the
    // following level's row. Check returned NONE, so both the row and the element exist here.
    const Tables::SkillLevelUpCostRow* cost = NextCost(save, kind);
    const ATTACK_TYPE element = *PayingElement(kind);
    save.coin -= cost->goldCost;
    save.skillScroll[element] = Scrolls(save, element) - cost->scrollCost;
    save.skillLevel[kind] = Level(save, kind) + 1;
    return REFUSAL::NONE;
}

void SkillUpgradeRules::RaiseTo(DATA& save, ATTACK_TYPE kind, std::int32_t level) {
    const std::int32_t top = std::min(level, MaxLevel());
    std::int32_t& bought = save.skillLevel[kind];
    // Never lowers a level: with a top of 5, asking for 7 at level 3 gives 5, and asking for 2
    // leaves 3.
    bought = std::max(bought, top);
}

std::string SkillUpgradeRules::SkillName(ATTACK_TYPE kind) {
    if (kind == ATTACK_TYPE::MAX) return {};
    const Tables::Skill::Data* row = Tables::Skill::Get(AttackTypeName(kind));
    return row ? Tables::Lang::Get(row->nameId) : std::string();
}
