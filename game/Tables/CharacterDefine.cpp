/*
 * Binds the hero table's columns to row members and finds rows by id or by stat.
 */
#include "Tables/CharacterDefine.h"

namespace Tables {

std::span<const FieldDef> CharacterDefineRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&CharacterDefineRow::id>("id"),
        Field<&CharacterDefineRow::type>("type"),
        Field<&CharacterDefineRow::stat>("stat"),
        Field<&CharacterDefineRow::exp>("exp"),
    };
    return kFields;
}

const CharacterDefine::Data* CharacterDefine::Get(std::int32_t id) {
    return GetReported(id);
}

const CharacterDefine::Data* CharacterDefine::GetBaseStat(Constant::STATS_TYPE statType) {
    // A row whose type is never filled keeps the default DAMAGE, so it matches a DAMAGE search
    // too.
    return FindFirst([&](const Data& r) { return r.type == statType; });
}

} // namespace Tables
