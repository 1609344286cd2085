#pragma once
// The shop entries: chests and bundles for gold, diamonds or an advertisement.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct ShopRow {
    std::int32_t id = 0;
    std::int32_t titleNameId = 0;
    std::string resource;
    std::string frameResource;
    std::string renewalInterval;
    std::int32_t amount = 0;
    std::int32_t itemNameId = 0;
    std::string costType;
    std::string cost;
    std::int32_t sortingId = 0;

    static std::span<const FieldDef> Fields();
};

class Shop : public TableBase<Shop, RowDataSet<std::int32_t, ShopRow>> {
  public:
    static constexpr const char* kName = "Shop";
    using Data = ShopRow;

    static const Data* Get(std::int32_t id);
    // A new map of every row ordered by sortingId (equal ones keep document order).
    static OrderedMap<std::int32_t, Data> Get();
};

} // namespace Tables
