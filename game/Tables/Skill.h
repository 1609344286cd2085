#pragma once
// The skills, keyed by their ATTACK_TYPE name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct SkillRow {
    std::string id;
    std::int32_t nameId = 0;
    float damageRatio = 0;
    float levelDamageRatio = 0;
    std::string optionType;
    float optionValue = 0;
    float delay = 0;
    float baseValue = 0;
    std::int32_t contentId = 0;
    std::string iconSpriteName;
    ATTACK_TYPE elemental = ATTACK_TYPE::EARTH;

    static std::span<const FieldDef> Fields();
};

class Skill : public TableBase<Skill, RowDataSet<std::string, SkillRow>> {
  public:
    static constexpr const char* kName = "Skill";
    using Data = SkillRow;

    // The row whose id equals the name in any letter case.
    static const Data* Get(std::string_view id);
    static const OrderedMap<std::string, Data>& Get();
    static std::int32_t GetSkillsCount();
};

} // namespace Tables
