/*
 * Ties the ATTACK_TYPE values to their names through one shared EnumInfo, which both the naming
 * and the parsing function consult.
 */
#include "Tables/AttackType.h"

#include "Tables/EnumInfo.h"

// The argument's value is unused; its type picks the overload, which is how CSVTableBase::GetEnum
// finds it. The names stand in value order, EARTH at 0 to MAX at 18.
const Tables::EnumInfo& EnumInfoOf(ATTACK_TYPE) {
    static const char* const kNames[] = {
        "EARTH",  "AIR",      "WATER",          "FIRE",          "LIGHTNING", "DARKPULSE",
        "METEOR", "LASER",    "TORNADO",        "LIGHTNINGBALL", "HEALING",   "ELEMENTALATTACK",
        "SHIELD", "ICEFRAME", "CHAINLIGHTNING", "SHARPSPEAR",    "ARROW",     "MEAT",
        "MAX"};
    static const Tables::EnumInfo kInfo{"ATTACK_TYPE", kNames, 19, 0};
    return kInfo;
}

const char* AttackTypeName(ATTACK_TYPE type) {
    return EnumInfoOf(type).NameOf(std::int32_t(type));
}

std::optional<ATTACK_TYPE> ParseAttackType(std::string_view text) {
    auto value = EnumInfoOf(ATTACK_TYPE{}).ParseName(text);
    if (!value || *value == std::int32_t(ATTACK_TYPE::MAX)) return std::nullopt;
    return ATTACK_TYPE(*value);
}
