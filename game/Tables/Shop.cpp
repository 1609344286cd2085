/*
 * Names the shop columns for the shared reader, finds entries by id and builds a display-ordered
 * copy of the table.
 */
#include "Tables/Shop.h"

#include <algorithm>
#include <vector>

namespace Tables {

std::span<const FieldDef> ShopRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&ShopRow::id>("id"),
        TextId<&ShopRow::titleNameId>("titleNameId"),
        Field<&ShopRow::resource>("resource"),
        Field<&ShopRow::frameResource>("frameResource"),
        Field<&ShopRow::renewalInterval>("renewalInterval"),
        Field<&ShopRow::amount>("amount"),
        TextId<&ShopRow::itemNameId>("itemNameId"),
        Field<&ShopRow::costType>("costType"),
        Field<&ShopRow::cost>("cost"),
        Field<&ShopRow::sortingId>("sortingId"),
    };
    return kFields;
}

const Shop::Data* Shop::Get(std::int32_t id) {
    return FindFirst([&](const Data& r) { return r.id == id; });
}

OrderedMap<std::int32_t, Shop::Data> Shop::Get() {
    const auto& data = Db().data;
    // Positions are sorted instead of rows, which leaves the loaded table untouched and moves no
    // strings.
    std::vector<std::size_t> order(data.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting ids 3, 1, 1 turn positions 0, 1, 2 into 1, 2, 0; stability keeps the tied pair in
    // document order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return data.at_position(a).second.sortingId < data.at_position(b).second.sortingId;
    });
    // OrderedMap iterates in insertion order, so inserting by sorted position is what fixes the
    // result's order.
    OrderedMap<std::int32_t, Data> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.insert_or_assign(data.at_position(i).first, data.at_position(i).second);
    return sorted;
}

} // namespace Tables
