/*
 * Describes the columns of a skill row and answers lookups over the loaded rows. Queries go
 * through Db(), so until the table is loaded a lookup gives null, the map is empty and the count
 * is 0.
 */
#include "Tables/Skill.h"

namespace Tables {

std::span<const FieldDef> SkillRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&SkillRow::id>("id"),
        TextId<&SkillRow::nameId>("nameId"),
        Field<&SkillRow::damageRatio>("damageRatio"),
        Field<&SkillRow::levelDamageRatio>("levelDamageRatio"),
        Field<&SkillRow::optionType>("optionType"),
        Field<&SkillRow::optionValue>("optionValue"),
        Field<&SkillRow::delay>("delay"),
        Field<&SkillRow::baseValue>("baseValue"),
        TextId<&SkillRow::contentId>("contentId"),
        Field<&SkillRow::iconSpriteName>("iconSpriteName"),
        Field<&SkillRow::elemental>("elemental"),
    };
    return kFields;
}

// Scans in document order, since a keyed find would need the exact case: "fire" matches a row
// stored as "FIRE". A miss gives null without logging.
const Skill::Data* Skill::Get(std::string_view id) {
    return FindFirst([&](const Data& r) { return EqualsIgnoreCase(r.id, id); });
}

const OrderedMap<std::string, Skill::Data>& Skill::Get() {
    return Db().data;
}

std::int32_t Skill::GetSkillsCount() {
    return std::int32_t(Db().data.size());
}

} // namespace Tables
