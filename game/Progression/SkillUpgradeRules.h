#pragma once
// The rules of a skill's permanent levels, shared by the skill tab and the play kit: the next
// level's price (gold and scrolls of the element the skill belongs to), whether it can be
// bought now, and the purchase itself. Every skill shares one price table; its row count is
// the top level. Only the save record changes here: saving and redrawing are the caller's.
#include <cstdint>
#include <optional>
#include <string>

#include "Game/SaveRecord.h"
#include "Tables/AttackType.h"

namespace Tables {
struct SkillLevelUpCostRow;
}

class SkillUpgradeRules {
  public:
    using DATA = SaveRecord::DATA;

    // Why a level cannot be bought, in the order the tests are made.
    enum class REFUSAL { NONE, NOT_A_SKILL, MAX_LEVEL, NOT_ENOUGH_GOLD, NOT_ENOUGH_SCROLLS };

    // The highest level of every skill: the price table's row count.
    static std::int32_t MaxLevel();
    // The bought level; 0 for a kind the record does not hold, never below 0.
    static std::int32_t Level(const DATA& save, ATTACK_TYPE kind);
    // The element whose scrolls pay for the skill; none for a kind without a Skill row or with
    // an element that is not one of the five spirits.
    static std::optional<ATTACK_TYPE> PayingElement(ATTACK_TYPE kind);
    static std::int32_t Scrolls(const DATA& save, ATTACK_TYPE element);
    // The price of the level after the bought one; null at the top level.
    static const Tables::SkillLevelUpCostRow* NextCost(const DATA& save, ATTACK_TYPE kind);
    static REFUSAL Check(const DATA& save, ATTACK_TYPE kind);
    // Spends the price and raises the level by one, when Check allows it; the answer is Check's.
    static REFUSAL Buy(DATA& save, ATTACK_TYPE kind);
    // Raises the level to at least `level` (at most the top level) without paying (kits).
    static void RaiseTo(DATA& save, ATTACK_TYPE kind, std::int32_t level);
    // The skill's name in the player's language; empty for a kind without a Skill row.
    static std::string SkillName(ATTACK_TYPE kind);
};
