/*
 * Turns enumeration values into what players and table documents see: names, colours and frame
 * names. Each EnumInfoOf overload pairs a static name list with its count and first value, and the
 * EnumName and Parse functions go through that pair, so writing and reading share one list. Rarity
 * looks work the same way: Grade does the range check and builds the look, and GradeColor and
 * GradeFrameName only take their part from its result.
 */
#include "Tables/Constant.h"

#include "Tables/EnumInfo.h"
#include "engine/text/Format.h"

// The size is fixed at 16, so a removed entry would leave a null pointer at the end, and an added
// one does not compile until the size here and in the header grows.
const char* const Constant::BASE_RULE_KEY::ALL[16] = {EXP_1,           EXP_2,
                                                      EXP_3,           ITEM_MEAT_HEAL_RATIO,
                                                      ITEM_BOMB_RATIO, ITEMBOX_GENERATE_TIME,
                                                      BOSS_EXP_BOX,    BOSS_EXP_CHANCE,
                                                      BOSS_EQUIP_DROP, BOSS_CHARGE_ATTACK,
                                                      ENERGY,          AD_REFRESH,
                                                      CHEST_CHANCE,    PATROL_RESOURCE,
                                                      PATROL_COST,     PATROL_TIME};

std::string Constant::ITEM_INFO::CountText() const {
    // Only an exact 0 gives no text; a negative count is still formatted.
    return count == 0 ? std::string() : engine::formatText("x {0}", count);
}

std::optional<Constant::GRADE_LOOK> Constant::Grade(std::int32_t rarity) {
    static constexpr engine::Color kColors[] = {COLOR_GRADE_1, COLOR_GRADE_2, COLOR_GRADE_3, COLOR_GRADE_4,
                                                COLOR_GRADE_5};
    // This check must come before the array access below, since rarity - 1 is used as an index
    // without a further test.
    if (rarity < 1 || rarity > 5) return std::nullopt;
    std::string frame = "Frame_" + std::to_string(rarity);
    // Rarity 5 takes kColors[4], which is COLOR_GRADE_5, with "Frame_5" and "Frame_5_Icon".
    return GRADE_LOOK{kColors[rarity - 1], frame, frame + "_Icon"};
}

std::optional<engine::Color> Constant::GradeColor(std::int32_t rarity) {
    std::optional<GRADE_LOOK> look = Grade(rarity);
    if (!look) return std::nullopt;
    return look->color;
}

std::string Constant::GradeFrameName(std::int32_t rarity) {
    std::optional<GRADE_LOOK> look = Grade(rarity);
    // An unknown rarity gives an empty name, not FRAME_NO_GRADE; the caller has to choose the
    // neutral frame itself.
    return look ? look->frame : std::string();
}

const Tables::EnumInfo& EnumInfoOf(Constant::STATS_TYPE) {
    // The position in the list is the value: entry 14 names the value 14. A name inserted in the
    // middle would shift all those after it, and a changed spelling would no longer match text
    // written with the old one.
    static const char* const kNames[] = {"DAMAGE",
                                         "DAMAGE_RATIO",
                                         "DELAY",
                                         "HP",
                                         "HP_RATIO",
                                         "MOVE_SPEED",
                                         "DEFENCE",
                                         "DEFENCE_RATIO",
                                         "RANGE",
                                         "ITEM_RANGE",
                                         "FIRE_LEVEL",
                                         "WATER_LEVEL",
                                         "EARTH_LEVEL",
                                         "AIR_LEVEL",
                                         "LIGHTNIG_LEVEL",
                                         "EQUIPMENT_DROP",
                                         "GOLD_DROP",
                                         "CRITICAL_RATE",
                                         "CRITICAL_DAMAGE",
                                         "INVINCIBILITY",
                                         "HP_REZEN",
                                         "NORMAL_DAMAGE",
                                         "FIRE_DAMAGE",
                                         "WATER_DAMAGE",
                                         "EARTH_DAMAGE",
                                         "AIR_DAMAGE",
                                         "LIGHTNING_DAMAGE",
                                         "RESURECTION",
                                         "FIELD_DAMAGE",
                                         "K_KILL_DAMAGE_UP",
                                         "K_KILL_HP_UP",
                                         "START_DAMAGE_BUFF",
                                         "START_HP_BUFF",
                                         "ALL_SKILL_UP",
                                         "SKILL_UP",
                                         "GOLD_RATIO_UP",
                                         "FIELD_EXP_RATIO_UP",
                                         "ITEM_SELL_VALUE_UP"};
    // The count must equal the length of kNames: 38 names cover 0 to 37. A larger count would let
    // lookups read past the array, a smaller one would hide the last names. The info keeps only a
    // pointer to the list, so both are static.
    static const Tables::EnumInfo kInfo{"STATS_TYPE", kNames, 38, 0};
    return kInfo;
}

const Tables::EnumInfo& EnumInfoOf(Constant::EQUEPMENT_TYPE) {
    static const char* const kNames[] = {"WEAPON", "NECK", "RING", "ARMOR", "BELT", "BOOTS"};
    static const Tables::EnumInfo kInfo{"EQUEPMENT_TYPE", kNames, 6, 0};
    return kInfo;
}

const Tables::EnumInfo& EnumInfoOf(Constant::RARITY) {
    static const char* const kNames[] = {"A", "B", "C", "D", "E"};
    // Numbering starts at 1 here, so value 1 is index 0 ("A"), value 5 is index 4 ("E"), and 0 has
    // no name.
    static const Tables::EnumInfo kInfo{"RARITY", kNames, 5, 1};
    return kInfo;
}

const Tables::EnumInfo& EnumInfoOf(Constant::STATUS_EFFECT) {
    static const char* const kNames[] = {"SLOW", "STUN", "KNOCKBACK", "GRAVITY"};
    static const Tables::EnumInfo kInfo{"STATUS_EFFECT", kNames, 4, 0};
    return kInfo;
}

const char* EnumName(Constant::STATS_TYPE value) {
    // Inside EnumInfoOf the argument goes unused; its type alone picks the overload. A value
    // outside the list comes back as "".
    return EnumInfoOf(value).NameOf(std::int32_t(value));
}
const char* EnumName(Constant::EQUEPMENT_TYPE value) {
    return EnumInfoOf(value).NameOf(std::int32_t(value));
}

std::optional<Constant::STATS_TYPE> ParseStatsType(std::string_view text) {
    auto v = EnumInfoOf(Constant::STATS_TYPE{}).ParseName(text);
    // ParseName accepts names only, so "hp" gives HP while "3" gives nothing, and a result is one
    // of the listed values.
    return v ? std::optional(Constant::STATS_TYPE(*v)) : std::nullopt;
}

std::optional<Constant::EQUEPMENT_TYPE> ParseEquipmentType(std::string_view text) {
    auto v = EnumInfoOf(Constant::EQUEPMENT_TYPE{}).ParseName(text);
    return v ? std::optional(Constant::EQUEPMENT_TYPE(*v)) : std::nullopt;
}
