/*
 * Ties each wave column's name to its row member for the shared readers and writers, and exposes
 * the loaded waves in document order.
 */
#include "Tables/HordeRule.h"

namespace Tables {

std::span<const FieldDef> HordeRuleRow::Fields() {
    // Built on the first call and kept for the program's life, so the returned span stays valid.
    static const FieldDef kFields[] = {
        Field<&HordeRuleRow::id>("id"),
        Field<&HordeRuleRow::time>("time"),
        Field<&HordeRuleRow::monsterId>("monsterId"),
        Field<&HordeRuleRow::count>("count"),
        Field<&HordeRuleRow::hpRatio>("hpRatio"),
        Field<&HordeRuleRow::damageRatio>("damageRatio"),
        Field<&HordeRuleRow::countGrowth>("countGrowth"),
        Field<&HordeRuleRow::statGrowth>("statGrowth"),
        Field<&HordeRuleRow::expChance1>("expChance1"),
        Field<&HordeRuleRow::expChance2>("expChance2"),
    };
    return kFields;
}

const OrderedMap<std::int32_t, HordeRule::Data>& HordeRule::Get() {
    return Db().data;
}

} // namespace Tables
