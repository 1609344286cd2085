#pragma once
// The hero's attack and skill kinds. The hero class takes this over as Player::ATTACK_TYPE;
// it lives here so the tables can key rows by it before the hero exists. The values are
// stored in the tables and the save data: never renumber them.
#include <cstdint>
#include <optional>
#include <string_view>

enum class ATTACK_TYPE : std::int32_t {
    EARTH = 0,
    AIR = 1,
    WATER = 2,
    FIRE = 3,
    LIGHTNING = 4,
    DARKPULSE = 5,
    METEOR = 6,
    LASER = 7,
    TORNADO = 8,
    LIGHTNINGBALL = 9,
    HEALING = 10,
    ELEMENTALATTACK = 11,
    SHIELD = 12,
    ICEFRAME = 13,
    CHAINLIGHTNING = 14,
    SHARPSPEAR = 15,
    ARROW = 16,
    MEAT = 17,
    MAX = 18, // number of kinds, not a kind
};

namespace Tables {
struct EnumInfo;
}
const Tables::EnumInfo& EnumInfoOf(ATTACK_TYPE);

// "EARTH" ... "MAX"; an empty text for a value without a name.
const char* AttackTypeName(ATTACK_TYPE type);
// The value named by text in any letter case ("fire", "Fire"); MAX is not a kind.
std::optional<ATTACK_TYPE> ParseAttackType(std::string_view text);
