/*
 * Declares an upgrade row and its table, which is keyed by id but can also be searched by stat
 * type. Either lookup returns a pointer into the loaded rows, so it must not be used after those
 * rows are released.
 */
#pragma once
// The permanent stat upgrades bought with gold.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/Constant.h"
#include "Tables/TableBase.h"

namespace Tables {

struct StatUpgradeRow {
    std::int32_t id = 0;
    std::int32_t nameId = 0;
    Constant::STATS_TYPE type = Constant::STATS_TYPE::DAMAGE;
    float value = 0;
    std::int32_t maxLevel = 0;

    static std::span<const FieldDef> Fields();
};

class StatUpgrade : public TableBase<StatUpgrade, RowDataSet<std::int32_t, StatUpgradeRow>> {
  public:
    static constexpr const char* kName = "StatUpgrade";
    using Data = StatUpgradeRow;

    static const Data* Get(std::int32_t id);
    static const Data* Get(Constant::STATS_TYPE type);
    static const OrderedMap<std::int32_t, Data>& Get();
};

} // namespace Tables
