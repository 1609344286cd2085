#include "Tables/SkillTree.h"

namespace Tables {

std::span<const FieldDef> SkillTreeRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&SkillTreeRow::id>("id"),
        Field<&SkillTreeRow::name>("name"),
        Field<&SkillTreeRow::earthLevel>("earthLevel"),
        Field<&SkillTreeRow::fireLevel>("fireLevel"),
        Field<&SkillTreeRow::lightningLevel>("lightningLevel"),
        Field<&SkillTreeRow::waterLevel>("waterLevel"),
        Field<&SkillTreeRow::airLevel>("airLevel"),
    };
    return kFields;
}

const OrderedMap<std::string, SkillTree::Data>& SkillTree::Get() {
    return Db().data;
}

const SkillTree::Data* SkillTree::Get(const std::string& id) {
    return GetReported(id);
}

} // namespace Tables
