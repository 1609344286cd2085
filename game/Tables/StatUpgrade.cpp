/*
 * Binds the stat upgrade columns and finds an upgrade by id or by the stat it raises. Both lookups
 * scan the loaded rows and give null, without logging, on a miss.
 */
#include "Tables/StatUpgrade.h"

namespace Tables {

std::span<const FieldDef> StatUpgradeRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&StatUpgradeRow::id>("id"),
        TextId<&StatUpgradeRow::nameId>("nameId"),
        Field<&StatUpgradeRow::type>("type"),
        Field<&StatUpgradeRow::value>("value"),
        Field<&StatUpgradeRow::maxLevel>("maxLevel"),
    };
    return kFields;
}

const StatUpgrade::Data* StatUpgrade::Get(std::int32_t id) {
    return FindFirst([&](const Data& r) { return r.id == id; });
}

// The type is not the table key; if two rows share one, the first in document order wins.
const StatUpgrade::Data* StatUpgrade::Get(Constant::STATS_TYPE type) {
    return FindFirst([&](const Data& r) { return r.type == type; });
}

const OrderedMap<std::int32_t, StatUpgrade::Data>& StatUpgrade::Get() {
    return Db().data;
}

} // namespace Tables
