/*
 * Binds the price columns and looks a price up by level among the loaded rows; an unknown level
 * gives null without logging.
 */
#include "Tables/StatUpgradeCost.h"

namespace Tables {

std::span<const FieldDef> StatUpgradeCostRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&StatUpgradeCostRow::id>("id"),
        Field<&StatUpgradeCostRow::cost>("cost"),
    };
    return kFields;
}

const StatUpgradeCost::Data* StatUpgradeCost::Get(std::int32_t id) {
    return FindFirst([&](const Data& r) { return r.id == id; });
}

// Matches the top id only while ids run from 1 without gaps.
std::int32_t StatUpgradeCost::GetMaxLevel() {
    return std::int32_t(Db().data.size());
}

const OrderedMap<std::int32_t, StatUpgradeCost::Data>& StatUpgradeCost::Get() {
    return Db().data;
}

} // namespace Tables
