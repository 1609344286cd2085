/*
 * Describes one monster per row, keyed by an integer id, with a static lookup into the loaded
 * table.
 */
#pragma once
// The monsters the Stage slot columns name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct MonsterRow {
    std::int32_t id = 0;
    // A Lang text id, listed through TextId in Fields so that its isLangId flag is set.
    std::int32_t nameId = 0;
    std::string resource;
    float hp = 0;
    float damage = 0;
    float speed = 0;
    float range = 0;
    float delay = 0;
    float scale = 0;

    static std::span<const FieldDef> Fields();
};

class Monster : public TableBase<Monster, RowDataSet<std::int32_t, MonsterRow>> {
  public:
    static constexpr const char* kName = "Monster";
    using Data = MonsterRow;

    static const Data* Get(std::int32_t id);
};

} // namespace Tables
