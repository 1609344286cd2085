/*
 * Describes the equipment columns and finds rows by id, or all keys of one tier.
 */
#include "Tables/Equipment.h"

namespace Tables {

std::span<const FieldDef> EquipmentRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&EquipmentRow::id>("id"),
        TextId<&EquipmentRow::nameId>("nameId"),
        Field<&EquipmentRow::type>("type"),
        Field<&EquipmentRow::resourceName>("resourceName"),
        TextId<&EquipmentRow::descriptionId>("descriptionId"),
        Field<&EquipmentRow::tier>("tier"),
    };
    return kFields;
}

const Equipment::Data* Equipment::Get(std::int32_t id) {
    return GetReported(id);
}

std::vector<std::int32_t> Equipment::GetTierIndexes(std::int32_t tier) {
    std::vector<std::int32_t> keys;
    // Collects the map keys, not the id members, by a scan of the whole table on every call; a
    // tier without rows gives an empty list.
    for (const auto& [key, row] : Db().data)
        if (row.tier == tier) keys.push_back(key);
    return keys;
}

} // namespace Tables
