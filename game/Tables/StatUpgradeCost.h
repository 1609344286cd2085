/*
 * Declares a level and price pair and the table that holds them by level. The number of rows
 * doubles as the maximum level, so adding a row also raises that limit.
 */
#pragma once
// Gold price of buying stat upgrade level id.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct StatUpgradeCostRow {
    std::int32_t id = 0;
    std::int32_t cost = 0;

    static std::span<const FieldDef> Fields();
};

class StatUpgradeCost : public TableBase<StatUpgradeCost, RowDataSet<std::int32_t, StatUpgradeCostRow>> {
  public:
    static constexpr const char* kName = "StatUpgradeCost";
    using Data = StatUpgradeCostRow;

    static const Data* Get(std::int32_t id);
    static std::int32_t GetMaxLevel();
    static const OrderedMap<std::int32_t, Data>& Get();
};

} // namespace Tables
