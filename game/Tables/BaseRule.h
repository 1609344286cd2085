#pragma once
// Global rules by key (Constant::BASE_RULE_KEY); which value of which key is read is fixed where it is read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct BaseRuleRow {
    std::string id;
    float value1 = 0;
    float value2 = 0;
    float value3 = 0;
    float value4 = 0;

    static std::span<const FieldDef> Fields();
};

class BaseRule : public TableBase<BaseRule, RowDataSet<std::string, BaseRuleRow>> {
  public:
    static constexpr const char* kName = "BaseRule";
    using Data = BaseRuleRow;

    // The row whose id equals the key in any letter case.
    static const Data* Get(std::string_view id);
    static const OrderedMap<std::string, Data>& Get();
};

} // namespace Tables
