/*
 * Declares one row per skill, keyed by ATTACK_TYPE, and the table class that finds it. A row
 * carries one enhanced stat plus five option groups, each made of a name id, a value and a level.
 */
#pragma once
// The permanent upgrade track of each skill between stages.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct SkillUpgradeRow {
    // A row that has not been filled also reads as EARTH, so the id alone does not tell whether
    // data was read.
    ATTACK_TYPE id = ATTACK_TYPE::EARTH;
    std::int32_t nameId = 0;
    std::int32_t enhancedStatId = 0;
    float enhancedValue = 0;
    std::int32_t option1NameId = 0;
    float option1Value = 0;
    std::int32_t option1Level = 0;
    std::int32_t option2NameId = 0;
    float option2Value = 0;
    std::int32_t option2Level = 0;
    std::int32_t option3NameId = 0;
    float option3Value = 0;
    std::int32_t option3Level = 0;
    std::int32_t option4NameId = 0;
    float option4Value = 0;
    std::int32_t option4Level = 0;
    std::int32_t option5NameId = 0;
    float option5Value = 0;
    std::int32_t option5Level = 0;

    static std::span<const FieldDef> Fields();
};

class SkillUpgrade : public TableBase<SkillUpgrade, RowDataSet<ATTACK_TYPE, SkillUpgradeRow>> {
  public:
    static constexpr const char* kName = "SkillUpgrade";
    using Data = SkillUpgradeRow;

    // Null when no row has this type; callers must check before reading.
    static const Data* Get(ATTACK_TYPE attackType);
    static const OrderedMap<ATTACK_TYPE, Data>& Get();
    static std::int32_t GetMaxLevel();
};

} // namespace Tables
