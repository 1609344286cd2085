/*
 * Lists the columns of an upgrade track and serves the tracks by skill or as a whole map. Both
 * routes read the rows through Db(), so they need the table loaded first: until then the map is
 * empty and a lookup gives null.
 */
#include "Tables/SkillUpgrade.h"

namespace Tables {

// The array is static because the returned span only points at it; a local array would be gone
// once the function returns. Each string is the column's name and is paired with its member by
// hand, so a renamed column has to be changed here.
std::span<const FieldDef> SkillUpgradeRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&SkillUpgradeRow::id>("id"),
        TextId<&SkillUpgradeRow::nameId>("nameId"),
        TextId<&SkillUpgradeRow::enhancedStatId>("enhancedStatId"),
        Field<&SkillUpgradeRow::enhancedValue>("enhancedValue"),
        TextId<&SkillUpgradeRow::option1NameId>("option1NameId"),
        Field<&SkillUpgradeRow::option1Value>("option1Value"),
        Field<&SkillUpgradeRow::option1Level>("option1Level"),
        TextId<&SkillUpgradeRow::option2NameId>("option2NameId"),
        Field<&SkillUpgradeRow::option2Value>("option2Value"),
        Field<&SkillUpgradeRow::option2Level>("option2Level"),
        TextId<&SkillUpgradeRow::option3NameId>("option3NameId"),
        Field<&SkillUpgradeRow::option3Value>("option3Value"),
        Field<&SkillUpgradeRow::option3Level>("option3Level"),
        TextId<&SkillUpgradeRow::option4NameId>("option4NameId"),
        Field<&SkillUpgradeRow::option4Value>("option4Value"),
        Field<&SkillUpgradeRow::option4Level>("option4Level"),
        TextId<&SkillUpgradeRow::option5NameId>("option5NameId"),
        Field<&SkillUpgradeRow::option5Value>("option5Value"),
        Field<&SkillUpgradeRow::option5Level>("option5Level"),
    };
    return kFields;
}

// Walks the rows in document order and returns a pointer into them, or null without logging when
// the skill has no track.
const SkillUpgrade::Data* SkillUpgrade::Get(ATTACK_TYPE attackType) {
    return FindFirst([&](const Data& r) { return r.id == attackType; });
}

const OrderedMap<ATTACK_TYPE, SkillUpgrade::Data>& SkillUpgrade::Get() {
    return Db().data;
}

std::int32_t SkillUpgrade::GetMaxLevel() {
    return std::int32_t(Db().data.size());
}

} // namespace Tables
