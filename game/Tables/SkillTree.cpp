/*
 * Binds the recipe columns to row members and hands recipes out by key, as a whole map, or one
 * spirit level at a time. The rows come from Db(), which is an empty set until the table is
 * loaded.
 */
#include "Tables/SkillTree.h"

namespace Tables {

std::span<const FieldDef> SkillTreeRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&SkillTreeRow::id>("id"),
        Field<&SkillTreeRow::name>("name"),
        Field<&SkillTreeRow::earthLevel>("earthLevel"),
        Field<&SkillTreeRow::fireLevel>("fireLevel"),
        Field<&SkillTreeRow::lightningLevel>("lightningLevel"),
        Field<&SkillTreeRow::waterLevel>("waterLevel"),
        Field<&SkillTreeRow::airLevel>("airLevel"),
    };
    return kFields;
}

// With fireLevel 3, FIRE answers 3. A new spirit needs a member, a Fields() entry and a case here,
// or it reads as 0.
std::int32_t SkillTreeRow::LevelOf(ATTACK_TYPE spirit) const {
    switch (spirit) {
    case ATTACK_TYPE::EARTH:
        return earthLevel;
    case ATTACK_TYPE::FIRE:
        return fireLevel;
    case ATTACK_TYPE::LIGHTNING:
        return lightningLevel;
    case ATTACK_TYPE::WATER:
        return waterLevel;
    case ATTACK_TYPE::AIR:
        return airLevel;
    default:
        return 0;
    }
}

const OrderedMap<std::string, SkillTree::Data>& SkillTree::Get() {
    return Db().data;
}

// Logs a missing id before returning null, unlike the silent scan in Skill::Get.
const SkillTree::Data* SkillTree::Get(const std::string& id) {
    return GetReported(id);
}

} // namespace Tables
