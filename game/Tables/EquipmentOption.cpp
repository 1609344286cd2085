/*
 * Describes the option columns, finds an option by id and draws a random one from a rarity's pool.
 */
#include "Tables/EquipmentOption.h"

#include "engine/random/Random.h"

namespace Tables {

std::span<const FieldDef> EquipmentOptionRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&EquipmentOptionRow::id>("id"),     TextId<&EquipmentOptionRow::nameId>("nameId"),
        Field<&EquipmentOptionRow::type>("type"), Field<&EquipmentOptionRow::min>("min"),
        Field<&EquipmentOptionRow::max>("max"),   Field<&EquipmentOptionRow::rarity>("rarity"),
    };
    return kFields;
}

const EquipmentOption::Data* EquipmentOption::Get(std::int32_t id) {
    return GetReported(id);
}

const EquipmentOption::Data* EquipmentOption::GetRarityOptionRandom(std::int32_t rarity) {
    std::vector<const Data*> pool;
    // The pool holds pointers into the table, so the result is valid only while the table's rows
    // stay in place.
    for (const auto& [key, row] : Db().data)
        if (row.rarity == rarity) pool.push_back(&row);
    if (pool.empty()) return nullptr;
    // The index relies on range leaving out its upper bound: three rows draw 0, 1 or 2.
    return pool[std::size_t(engine::Random::range(0, int(pool.size())))];
}

} // namespace Tables
