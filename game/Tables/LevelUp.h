/*
 * Holds one level's experience and rewards per row, with static lookups over the single loaded
 * table.
 */
#pragma once
// The account level curve: row n is reaching account level n.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct LevelUpRow {
    std::int32_t id = 0;
    // The numbers start at 0, so a default row carries no experience or reward.
    std::int32_t exp = 0;
    std::int32_t rewardEnergy = 0;
    std::int32_t rewardGold = 0;
    std::int32_t rewardGem = 0;

    static std::span<const FieldDef> Fields();
};

class LevelUp : public TableBase<LevelUp, RowDataSet<std::int32_t, LevelUpRow>> {
  public:
    static constexpr const char* kName = "LevelUp";
    using Data = LevelUpRow;

    static const Data* Get(std::int32_t id);
    static std::int32_t GetMaxLevel();
    // Refers to the table's own map, in document order.
    static const OrderedMap<std::int32_t, Data>& Get();
};

} // namespace Tables
