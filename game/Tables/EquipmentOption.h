#pragma once
// The random bonus options of equipment; rarity names the pool an option belongs to.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Tables/Constant.h"
#include "Tables/TableBase.h"

namespace Tables {

struct EquipmentOptionRow {
    std::int32_t id = 0;
    std::int32_t nameId = 0;
    Constant::STATS_TYPE type = Constant::STATS_TYPE::DAMAGE;
    float min = 0;
    float max = 0;
    std::int32_t rarity = 0;

    static std::span<const FieldDef> Fields();
};

class EquipmentOption : public TableBase<EquipmentOption, RowDataSet<std::int32_t, EquipmentOptionRow>> {
  public:
    static constexpr const char* kName = "EquipmentOption";
    using Data = EquipmentOptionRow;

    static const Data* Get(std::int32_t id);
    // One row of the pool, chosen uniformly with the game's random generator; null for a
    // pool without rows.
    static const Data* GetRarityOptionRandom(std::int32_t rarity);
};

} // namespace Tables
