/*
 * Maps table kinds to their names and back; parsing compares against the same names that
 * TableKindName returns, so the two directions cannot drift apart.
 */
#include "Tables/TableKind.h"

namespace Tables {

// The switch has no default, which lets a compiler warn when a new kind is not handled. The
// results are string literals, so callers may keep the pointer.
const char* TableKindName(TableKind kind) {
    switch (kind) {
    case TableKind::SkillTree:
        return "SkillTree";
    case TableKind::ElementAbility:
        return "ElementAbility";
    case TableKind::StageRule:
        return "StageRule";
    case TableKind::Monster:
        return "Monster";
    case TableKind::Stage:
        return "Stage";
    case TableKind::Equipment:
        return "Equipment";
    case TableKind::EquipmentBase:
        return "EquipmentBase";
    case TableKind::EquipmentOption:
        return "EquipmentOption";
    case TableKind::CharacterDefine:
        return "CharacterDefine";
    case TableKind::Skill:
        return "Skill";
    case TableKind::BaseRule:
        return "BaseRule";
    case TableKind::Lang:
        return "Lang";
    case TableKind::Shop:
        return "Shop";
    case TableKind::LevelUp:
        return "LevelUp";
    case TableKind::StatUpgrade:
        return "StatUpgrade";
    case TableKind::StatUpgradeCost:
        return "StatUpgradeCost";
    case TableKind::SkillLevelUpCost:
        return "SkillLevelUpCost";
    case TableKind::SkillUpgrade:
        return "SkillUpgrade";
    case TableKind::HordeRule:
        return "HordeRule";
    case TableKind::Quest:
        return "Quest";
    case TableKind::Max:
        break;
    }
    return "";
}

// Case matters: "Monster" is found, "monster" is not. Max is absent from kAllTableKinds, so an
// empty name gives no kind instead of matching the "" of Max.
std::optional<TableKind> ParseTableKind(std::string_view name) {
    for (TableKind kind : kAllTableKinds)
        if (name == TableKindName(kind)) return kind;
    return std::nullopt;
}

} // namespace Tables
