/*
 * Binds the columns of a spawn timeline entry and exposes the timeline in two ways. Walking the
 * map from Get() keeps document order, while Get(id) picks out one entry. Both read through Db(),
 * so an unloaded table is an empty timeline.
 */
#include "Tables/StageRule.h"

namespace Tables {

std::span<const FieldDef> StageRuleRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&StageRuleRow::id>("id"),
        Field<&StageRuleRow::time>("time"),
        Field<&StageRuleRow::monsterId>("monsterId"),
        Field<&StageRuleRow::isRespawn>("isRespawn"),
        Field<&StageRuleRow::count>("count"),
        Field<&StageRuleRow::hpRatio>("hpRatio"),
        Field<&StageRuleRow::damageRatio>("damageRatio"),
        Field<&StageRuleRow::isBoss>("isBoss"),
        Field<&StageRuleRow::expChance1>("expChance1"),
        Field<&StageRuleRow::expChance2>("expChance2"),
        Field<&StageRuleRow::expChance3>("expChance3"),
    };
    return kFields;
}

const OrderedMap<std::int32_t, StageRule::Data>& StageRule::Get() {
    return Db().data;
}

// Logs the missing key and returns null when no entry has this id.
const StageRule::Data* StageRule::Get(std::int32_t id) {
    return GetReported(id);
}

} // namespace Tables
