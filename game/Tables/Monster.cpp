/*
 * Names the monster columns for the shared reader, marking nameId as a Lang text, and looks
 * monsters up by id.
 */
#include "Tables/Monster.h"

namespace Tables {

std::span<const FieldDef> MonsterRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&MonsterRow::id>("id"),
        TextId<&MonsterRow::nameId>("nameId"),
        Field<&MonsterRow::resource>("resource"),
        Field<&MonsterRow::hp>("hp"),
        Field<&MonsterRow::damage>("damage"),
        Field<&MonsterRow::speed>("speed"),
        Field<&MonsterRow::range>("range"),
        Field<&MonsterRow::delay>("delay"),
        Field<&MonsterRow::scale>("scale"),
    };
    return kFields;
}

const Monster::Data* Monster::Get(std::int32_t id) {
    // Goes through GetReported, where LevelUp, Quest and Shop use FindFirst.
    return GetReported(id);
}

} // namespace Tables
