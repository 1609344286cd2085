#pragma once
// The hero: rows by id are the in-stage level curve (row n: experience from level n to n + 1),
// rows by type the base stats.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/Constant.h"
#include "Tables/TableBase.h"

namespace Tables {

struct CharacterDefineRow {
    std::int32_t id = 0;
    Constant::STATS_TYPE type = Constant::STATS_TYPE::DAMAGE;
    float stat = 0;
    std::int32_t exp = 0;

    static std::span<const FieldDef> Fields();
};

class CharacterDefine : public TableBase<CharacterDefine, RowDataSet<std::int32_t, CharacterDefineRow>> {
  public:
    static constexpr const char* kName = "CharacterDefine";
    using Data = CharacterDefineRow;

    static const Data* Get(std::int32_t id);
    // The first row of that stat in document order.
    static const Data* GetBaseStat(Constant::STATS_TYPE statType);
};

} // namespace Tables
