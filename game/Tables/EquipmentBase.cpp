/*
 * Describes the columns of the rarity and tier rows and serves them singly by id or as the group
 * of one tier.
 */
#include "Tables/EquipmentBase.h"

namespace Tables {

std::span<const FieldDef> EquipmentBaseRow::Fields() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const FieldDef kFields[] = {
        Field<&EquipmentBaseRow::id>("id"),
        Field<&EquipmentBaseRow::rarity>("rarity"),
        Field<&EquipmentBaseRow::minDamage>("minDamage"),
        Field<&EquipmentBaseRow::maxDamage>("maxDamage"),
        Field<&EquipmentBaseRow::minHp>("minHp"),
        Field<&EquipmentBaseRow::maxHp>("maxHp"),
        Field<&EquipmentBaseRow::dropPercentage>("dropPercentage"),
        Field<&EquipmentBaseRow::normalBoxPercentage>("normalBoxPercentage"),
        Field<&EquipmentBaseRow::specialBoxPercentage>("specialBoxPercentage"),
        Field<&EquipmentBaseRow::equipmnetPrice>("equipmnetPrice"),
        Field<&EquipmentBaseRow::tier>("tier"),
    };
    return kFields;
}

const EquipmentBase::Data* EquipmentBase::Get(std::int32_t id) {
    return GetReported(id);
}

OrderedMap<std::int32_t, EquipmentBase::Data> EquipmentBase::GetInfoFromTier(std::int32_t tier) {
    OrderedMap<std::int32_t, Data> rows;
    // Rows are copied, so a caller may change its map without touching the table, but each call
    // pays for the scan and the copies. An unknown tier gives an empty map.
    for (const auto& [key, row] : Db().data)
        if (row.tier == tier) rows.insert_or_assign(key, row);
    return rows;
}

} // namespace Tables
