#pragma once
// Rarity odds and stat ranges of equipment, one row per rarity and tier.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct EquipmentBaseRow {
    std::int32_t id = 0;
    std::int32_t rarity = 0;
    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t minHp = 0;
    std::int32_t maxHp = 0;
    float dropPercentage = 0;
    float normalBoxPercentage = 0;
    float specialBoxPercentage = 0;
    std::int32_t equipmnetPrice = 0;
    std::int32_t tier = 0;

    static std::span<const FieldDef> Fields();
};

class EquipmentBase : public TableBase<EquipmentBase, RowDataSet<std::int32_t, EquipmentBaseRow>> {
  public:
    static constexpr const char* kName = "EquipmentBase";
    using Data = EquipmentBaseRow;

    static const Data* Get(std::int32_t id);
    // A new map of the rows of that tier, in document order.
    static OrderedMap<std::int32_t, Data> GetInfoFromTier(std::int32_t tier);
};

} // namespace Tables
