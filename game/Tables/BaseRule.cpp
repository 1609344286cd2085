/*
 * Binds the BaseRule columns to the row's members and looks rows up by id.
 */
#include "Tables/BaseRule.h"

namespace Tables {

std::span<const FieldDef> BaseRuleRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&BaseRuleRow::id>("id"),         Field<&BaseRuleRow::value1>("value1"),
        Field<&BaseRuleRow::value2>("value2"), Field<&BaseRuleRow::value3>("value3"),
        Field<&BaseRuleRow::value4>("value4"),
    };
    return kFields;
}

const BaseRule::Data* BaseRule::Get(std::string_view id) {
    // Compares row by row, since the id may differ from the stored one in letter case.
    return FindFirst([&](const Data& r) { return EqualsIgnoreCase(r.id, id); });
}

const OrderedMap<std::string, BaseRule::Data>& BaseRule::Get() {
    return Db().data;
}

} // namespace Tables
