/*
 * Finds a spirit's row by name and hands out its stat type together with one of two amounts, value
 * or lastValue. Both getters go through Get, so they share its matching.
 */
#include "Tables/ElementAbility.h"

namespace Tables {

std::span<const FieldDef> ElementAbilityRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&ElementAbilityRow::id>("id"),
        Field<&ElementAbilityRow::type>("type"),
        Field<&ElementAbilityRow::value>("value"),
        Field<&ElementAbilityRow::damageRatio>("damageRatio"),
        Field<&ElementAbilityRow::delay>("delay"),
        Field<&ElementAbilityRow::levelDamageRatio>("levelDamageRatio"),
        Field<&ElementAbilityRow::lastValue>("lastValue"),
        TextId<&ElementAbilityRow::nameId>("nameId"),
    };
    return kFields;
}

const ElementAbility::Data* ElementAbility::Get(std::string_view id) {
    // Scans the rows instead of looking up the key, so that "Earth" also finds "earth"; the first
    // match wins.
    return FindFirst([&](const Data& r) { return EqualsIgnoreCase(r.id, id); });
}

std::pair<Constant::STATS_TYPE, float> ElementAbility::GetValue(std::string_view elementId) {
    const Data* row = Get(elementId);
    // The fallback amount 0 means the caller needs no null check, but it cannot tell a missing row
    // from one that holds DAMAGE and 0.
    return row ? std::pair(row->type, row->value) : std::pair(Constant::STATS_TYPE::DAMAGE, 0.0f);
}

std::pair<Constant::STATS_TYPE, float> ElementAbility::GetLastValue(std::string_view elementId) {
    const Data* row = Get(elementId);
    return row ? std::pair(row->type, row->lastValue) : std::pair(Constant::STATS_TYPE::DAMAGE, 0.0f);
}

} // namespace Tables
