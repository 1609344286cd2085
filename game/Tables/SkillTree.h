#pragma once
// The spirit levels a skill needs before it is offered in a stage.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/AttackType.h"
#include "Tables/TableBase.h"

namespace Tables {

struct SkillTreeRow {
    std::string id;
    std::string name;
    std::int32_t earthLevel = 0;
    std::int32_t fireLevel = 0;
    std::int32_t lightningLevel = 0;
    std::int32_t waterLevel = 0;
    std::int32_t airLevel = 0;

    // The level the recipe asks of that spirit; 0 for any other kind.
    std::int32_t LevelOf(ATTACK_TYPE spirit) const;

    static std::span<const FieldDef> Fields();
};

class SkillTree : public TableBase<SkillTree, RowDataSet<std::string, SkillTreeRow>> {
  public:
    static constexpr const char* kName = "SkillTree";
    using Data = SkillTreeRow;

    static const OrderedMap<std::string, Data>& Get();
    // Exact key.
    static const Data* Get(const std::string& id);
};

} // namespace Tables
