#pragma once
// Which table, where its document comes from, and which consumers load it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tables {

// The name of each value is the table class's name and the document's name.
enum class TableKind : std::int32_t {
    SkillTree = 0,
    ElementAbility = 1,
    StageRule = 2,
    Monster = 3,
    Stage = 4,
    Equipment = 5,
    EquipmentBase = 6,
    EquipmentOption = 7,
    CharacterDefine = 8,
    Skill = 9,
    BaseRule = 10,
    Lang = 11,
    Shop = 12,
    LevelUp = 13,
    StatUpgrade = 14,
    StatUpgradeCost = 15,
    SkillLevelUpCost = 16,
    SkillUpgrade = 17,
    HordeRule = 18,
    Quest = 19,
    Max = 20, // count; no table
};

enum class ResKind : std::int32_t { Resources = 0, Downloaded = 1 };

enum class RefKind : std::int32_t { Client = 1, Server = 2, Both = 3, Test = 4 };

inline bool SharesBit(RefKind a, RefKind b) {
    return (std::int32_t(a) & std::int32_t(b)) != 0;
}

// The twenty tables in registration (and load) order.
inline constexpr TableKind kAllTableKinds[] = {TableKind::SkillTree,
                                               TableKind::ElementAbility,
                                               TableKind::StageRule,
                                               TableKind::Monster,
                                               TableKind::Stage,
                                               TableKind::Equipment,
                                               TableKind::EquipmentBase,
                                               TableKind::EquipmentOption,
                                               TableKind::CharacterDefine,
                                               TableKind::Skill,
                                               TableKind::BaseRule,
                                               TableKind::Lang,
                                               TableKind::Shop,
                                               TableKind::LevelUp,
                                               TableKind::StatUpgrade,
                                               TableKind::StatUpgradeCost,
                                               TableKind::SkillLevelUpCost,
                                               TableKind::SkillUpgrade,
                                               TableKind::HordeRule,
                                               TableKind::Quest};

// "" for Max and values without a table.
const char* TableKindName(TableKind kind);
// Exact name.
std::optional<TableKind> ParseTableKind(std::string_view name);

} // namespace Tables
