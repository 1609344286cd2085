#pragma once
// What each spirit gives the hero per level, and its own attack. Keys are the spirit names
// in lower case ("earth"), which the spirit reads directly from data.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Tables/Constant.h"
#include "Tables/TableBase.h"

namespace Tables {

struct ElementAbilityRow {
    std::string id;
    Constant::STATS_TYPE type = Constant::STATS_TYPE::DAMAGE;
    float value = 0;
    float damageRatio = 0;
    float delay = 0;
    float levelDamageRatio = 0;
    float lastValue = 0;
    std::int32_t nameId = 0;

    static std::span<const FieldDef> Fields();
};

class ElementAbility : public TableBase<ElementAbility, RowDataSet<std::string, ElementAbilityRow>> {
  public:
    static constexpr const char* kName = "ElementAbility";
    using Data = ElementAbilityRow;

    // The row whose id equals the name in any letter case.
    static const Data* Get(std::string_view id);
    // (type, value) of the spirit's row; (DAMAGE, 0) when it has none.
    static std::pair<Constant::STATS_TYPE, float> GetValue(std::string_view elementId);
    // (type, lastValue) likewise.
    static std::pair<Constant::STATS_TYPE, float> GetLastValue(std::string_view elementId);
};

} // namespace Tables
