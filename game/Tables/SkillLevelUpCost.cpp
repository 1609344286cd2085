/*
 * Binds the upgrade price columns and finds a price by level, reading an empty row set until the
 * table is loaded.
 */
#include "Tables/SkillLevelUpCost.h"

namespace Tables {

std::span<const FieldDef> SkillLevelUpCostRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&SkillLevelUpCostRow::id>("id"),
        Field<&SkillLevelUpCostRow::goldCost>("goldCost"),
        Field<&SkillLevelUpCostRow::scrollCost>("scrollCost"),
    };
    return kFields;
}

const SkillLevelUpCost::Data* SkillLevelUpCost::Get(std::int32_t id) {
    return FindFirst([&](const Data& r) { return r.id == id; });
}

// The row count equals the highest id only while ids run from 1 without gaps: ids 1 to 20 give 20.
std::int32_t SkillLevelUpCost::GetMaxLevel() {
    return std::int32_t(Db().data.size());
}

const OrderedMap<std::int32_t, SkillLevelUpCost::Data>& SkillLevelUpCost::Get() {
    return Db().data;
}

} // namespace Tables
