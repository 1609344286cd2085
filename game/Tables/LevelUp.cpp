/*
 * Names the level columns for the shared reader and looks levels up by id.
 */
#include "Tables/LevelUp.h"

namespace Tables {

std::span<const FieldDef> LevelUpRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&LevelUpRow::id>("id"),
        Field<&LevelUpRow::exp>("exp"),
        Field<&LevelUpRow::rewardEnergy>("rewardEnergy"),
        Field<&LevelUpRow::rewardGold>("rewardGold"),
        Field<&LevelUpRow::rewardGem>("rewardGem"),
    };
    return kFields;
}

const LevelUp::Data* LevelUp::Get(std::int32_t id) {
    return FindFirst([&](const Data& r) { return r.id == id; });
}

std::int32_t LevelUp::GetMaxLevel() {
    // Counts rows rather than reading ids, so it matches the top level only while ids run 1, 2, 3
    // without gaps.
    return std::int32_t(Db().data.size());
}

const OrderedMap<std::int32_t, LevelUp::Data>& LevelUp::Get() {
    return Db().data;
}

} // namespace Tables
