#pragma once
// One round of the endless horde's waves, played in document order and then again, each
// round with the counts and ratios grown once more by the row's growth factors.
#include <cstdint>
#include <span>
#include <string>

#include "Tables/TableBase.h"

namespace Tables {

struct HordeRuleRow {
    std::int32_t id = 0;
    float time = 0; // seconds after the previous wave
    std::string monsterId; // a Stage slot column ("Normal1")
    std::int32_t count = 0;
    float hpRatio = 0;
    float damageRatio = 0;
    float countGrowth = 1; // the count's factor from one round to the next
    float statGrowth = 1;  // the ratios' factor from one round to the next
    float expChance1 = 0;
    float expChance2 = 0;

    static std::span<const FieldDef> Fields();
};

class HordeRule : public TableBase<HordeRule, RowDataSet<std::int32_t, HordeRuleRow>> {
  public:
    static constexpr const char* kName = "HordeRule";
    using Data = HordeRuleRow;

    static const OrderedMap<std::int32_t, Data>& Get();
};

} // namespace Tables
