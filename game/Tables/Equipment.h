#pragma once
// The equipment kinds and the tier in which each can drop.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Tables/Constant.h"
#include "Tables/TableBase.h"

namespace Tables {

struct EquipmentRow {
    std::int32_t id = 0;
    std::int32_t nameId = 0;
    Constant::EQUEPMENT_TYPE type = Constant::EQUEPMENT_TYPE::WEAPON;
    std::string resourceName;
    std::int32_t descriptionId = 0;
    std::int32_t tier = 0;

    static std::span<const FieldDef> Fields();
};

class Equipment : public TableBase<Equipment, RowDataSet<std::int32_t, EquipmentRow>> {
  public:
    static constexpr const char* kName = "Equipment";
    using Data = EquipmentRow;

    static const Data* Get(std::int32_t id);
    // Keys of the rows of that tier, in document order.
    static std::vector<std::int32_t> GetTierIndexes(std::int32_t tier);
};

} // namespace Tables
