/*
 * Declares a timeline entry and the table that holds the entries by integer id. An entry combines
 * its time, a monster named by text, a count, ratios for hp and damage, and three experience
 * chances.
 */
#pragma once
// The one spawn timeline of every stage, played in document order.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct StageRuleRow {
    std::int32_t id = 0;
    float time = 0;
    std::string monsterId;
    bool isRespawn = false;
    std::int32_t count = 0;
    float hpRatio = 0;
    float damageRatio = 0;
    bool isBoss = false;
    float expChance1 = 0;
    float expChance2 = 0;
    float expChance3 = 0;

    static std::span<const FieldDef> Fields();
};

class StageRule : public TableBase<StageRule, RowDataSet<std::int32_t, StageRuleRow>> {
  public:
    static constexpr const char* kName = "StageRule";
    using Data = StageRuleRow;

    // Iterate this map for playback, as ids need not follow document order.
    static const OrderedMap<std::int32_t, Data>& Get();
    static const Data* Get(std::int32_t id);
};

} // namespace Tables
