#pragma once
// Gold and scroll price of each skill upgrade level; the row count is the top level.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct SkillLevelUpCostRow {
    std::int32_t id = 0;
    std::int32_t goldCost = 0;
    std::int32_t scrollCost = 0;

    static std::span<const FieldDef> Fields();
};

class SkillLevelUpCost : public TableBase<SkillLevelUpCost, RowDataSet<std::int32_t, SkillLevelUpCostRow>> {
  public:
    static constexpr const char* kName = "SkillLevelUpCost";
    using Data = SkillLevelUpCostRow;

    static const Data* Get(std::int32_t id);
    static std::int32_t GetMaxLevel();
    static const OrderedMap<std::int32_t, Data>& Get();
};

} // namespace Tables
