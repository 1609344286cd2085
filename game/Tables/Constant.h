#pragma once
// The game-wide vocabulary: stat kinds, equipment slots, rarities, monster status effects,
// the BaseRule keys, fixed colours, vectors, atlas and pickup names and limits. The
// enumeration values are stored in the tables and the save data: never renumber them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace Tables {
struct EnumInfo;
}

class Constant {
  public:
    enum class STATS_TYPE : std::int32_t {
        DAMAGE = 0,
        DAMAGE_RATIO = 1,
        DELAY = 2,
        HP = 3,
        HP_RATIO = 4,
        MOVE_SPEED = 5,
        DEFENCE = 6,
        DEFENCE_RATIO = 7,
        RANGE = 8,
        ITEM_RANGE = 9,
        FIRE_LEVEL = 10,
        WATER_LEVEL = 11,
        EARTH_LEVEL = 12,
        AIR_LEVEL = 13,
        LIGHTNIG_LEVEL = 14,
        EQUIPMENT_DROP = 15,
        GOLD_DROP = 16,
        CRITICAL_RATE = 17,
        CRITICAL_DAMAGE = 18,
        INVINCIBILITY = 19,
        HP_REZEN = 20,
        NORMAL_DAMAGE = 21,
        FIRE_DAMAGE = 22,
        WATER_DAMAGE = 23,
        EARTH_DAMAGE = 24,
        AIR_DAMAGE = 25,
        LIGHTNING_DAMAGE = 26,
        RESURECTION = 27,
        FIELD_DAMAGE = 28,
        K_KILL_DAMAGE_UP = 29,
        K_KILL_HP_UP = 30,
        START_DAMAGE_BUFF = 31,
        START_HP_BUFF = 32,
        ALL_SKILL_UP = 33,
        SKILL_UP = 34,
        GOLD_RATIO_UP = 35,
        FIELD_EXP_RATIO_UP = 36,
        ITEM_SELL_VALUE_UP = 37,
    };

    enum class EQUEPMENT_TYPE : std::int32_t {
        WEAPON = 0,
        NECK = 1,
        RING = 2,
        ARMOR = 3,
        BELT = 4,
        BOOTS = 5
    };

    // Lowest first; there is no value 0.
    enum class RARITY : std::int32_t { A = 1, B = 2, C = 3, D = 4, E = 5 };

    enum class STATUS_EFFECT : std::int32_t { SLOW = 0, STUN = 1, KNOCKBACK = 2, GRAVITY = 3 };

    // One reward line of a message box or a shop result. Sprites go by name until the
    // renderer gives them a type of their own.
    struct ITEM_INFO {
        std::string frame;
        std::string icon;
        std::int32_t count = 0;
        // "x {count}", or empty for 0.
        std::string CountText() const;
    };

    // Row keys of the BaseRule table; each holds its own name.
    struct BASE_RULE_KEY {
        static constexpr const char* EXP_1 = "EXP_1";
        static constexpr const char* EXP_2 = "EXP_2";
        static constexpr const char* EXP_3 = "EXP_3";
        static constexpr const char* ITEM_MEAT_HEAL_RATIO = "ITEM_MEAT_HEAL_RATIO";
        static constexpr const char* ITEM_BOMB_RATIO = "ITEM_BOMB_RATIO";
        static constexpr const char* ITEMBOX_GENERATE_TIME = "ITEMBOX_GENERATE_TIME";
        static constexpr const char* BOSS_EXP_BOX = "BOSS_EXP_BOX";
        static constexpr const char* BOSS_EXP_CHANCE = "BOSS_EXP_CHANCE";
        static constexpr const char* BOSS_EQUIP_DROP = "BOSS_EQUIP_DROP";
        static constexpr const char* BOSS_CHARGE_ATTACK = "BOSS_CHARGE_ATTACK";
        static constexpr const char* ENERGY = "ENERGY";
        static constexpr const char* AD_REFRESH = "AD_REFRESH";
        static constexpr const char* CHEST_CHANCE = "CHEST_CHANCE";
        static constexpr const char* PATROL_RESOURCE = "PATROL_RESOURCE";
        static constexpr const char* PATROL_COST = "PATROL_COST";
        static constexpr const char* PATROL_TIME = "PATROL_TIME";
        // All sixteen, in declaration order.
        static const char* const ALL[16];
    };

    static constexpr engine::Vec3 VEC3ZERO{0, 0, 0};
    static constexpr engine::Vec3 VEC3DOT8{0.8f, 0.8f, 0.8f};
    static constexpr engine::Color COLOR_ALPHA_ZERO{1, 1, 1, 0};
    static constexpr engine::Color COLOR_ATTACKED{0.9f, 0.9f, 0.9f, 1};
    static constexpr engine::Color COLOR_CRITICAL{1, 234 / 255.0f, 93 / 255.0f, 1};
    static constexpr engine::Color COLOR_ENABLE{0.9294f, 0.6392f, 0.0823f, 1};
    static constexpr engine::Color COLOR_DISABLE{0.2862f, 0.2823f, 0.2823f, 1};
    static constexpr engine::Color COLOR_GRADE_1{150 / 255.0f, 131 / 255.0f, 105 / 255.0f, 1};
    static constexpr engine::Color COLOR_GRADE_2{94 / 255.0f, 204 / 255.0f, 60 / 255.0f, 1};
    static constexpr engine::Color COLOR_GRADE_3{17 / 255.0f, 123 / 255.0f, 255 / 255.0f, 1};
    static constexpr engine::Color COLOR_GRADE_4{182 / 255.0f, 64 / 255.0f, 234 / 255.0f, 1};
    static constexpr engine::Color COLOR_GRADE_5{252 / 255.0f, 23 / 255.0f, 2 / 255.0f, 1};
    static constexpr engine::Color COLOR_EASY{0.8f, 0.7f, 0.6f, 1};
    static constexpr engine::Color COLOR_NORMAL{0.5f, 0.6f, 1, 1};
    static constexpr engine::Color COLOR_HARD{0.8f, 0.55f, 1, 1};
    static constexpr engine::Color COLOR_LOCK{0, 0, 0, 0.5f};
    static constexpr engine::Color COLOR_WHITE{1, 1, 1, 1};
    // One shared wait, handed to the routine scheduler every time a routine waits a second.
    static constexpr engine::WaitForSeconds WAIT_FOR_SECONDS_ONE{1.0f};

    static constexpr const char* ATLAS_EQUIPMENT = "Equipment";
    static constexpr const char* ATLAS_BACKGROUND = "BackGround";
    static constexpr const char* ATLAS_ICON = "Icon";
    static constexpr const char* ATLAS_ENEMY = "Enemy";
    static constexpr const char* ATLAS_9SLICE = "9Slice";
    static constexpr const char* STRING_ITEM_MAGNET = "Item_Magnet";
    static constexpr const char* STRING_ITEM_MEAT = "Item_Meat";
    static constexpr const char* STRING_ITEM_BOMB = "Item_Bomb";
    static constexpr const char* STRING_ITEM_GOLD = "Item_Gold";
    static constexpr const char* STRING_ITEM_SCROLL = "Item_Scroll";
    static constexpr const char* STRING_ITEM_BOX = "Item_Box";
    static constexpr const char* STRING_ITEM_MEAT_HEAL_RATIO = "ITEM_MEAT_HEAL_RATIO";
    static constexpr std::int32_t MAX_INVENTORY = 50;
    static constexpr float EXP_SILDER_TIME = 0.1f;
    static constexpr float SPAWN_DISTANCE = 13;
    static constexpr std::int32_t MAX_LEVEL = 7;
    static constexpr std::int32_t MAX_SKILL_COUNT = 6;
    static constexpr float SMALL_BTN_VALUE = 190;
    static constexpr float SMALL_IMG_VALUE = 130;
    // The selected tab is BIG_BTN_HEIGHT wide and BIG_BTN_WIDTH high: the names are swapped.
    static constexpr float BIG_BTN_HEIGHT = 300;
    static constexpr float BIG_BTN_WIDTH = 190;
    static constexpr float BIG_IMG_VALUE = 220;
    static constexpr const char* CLOUD_SAVE_FILE_NAME = "saveFile";

    // How a rarity is drawn: its colour, its equipment-atlas frame ("Frame_3") and the small
    // badge behind the slot icon ("Frame_3_Icon"). Every screen that draws a rarity asks here.
    struct GRADE_LOOK {
        engine::Color color;
        std::string frame;
        std::string iconFrame;
    };
    // None for a value outside 1 to 5 (a damaged save, a table typo): such a piece is drawn
    // with the neutral frame below and no rarity colour, never as some rarity it is not.
    static std::optional<GRADE_LOOK> Grade(std::int32_t rarity);
    static std::optional<GRADE_LOOK> Grade(RARITY rarity) { return Grade(static_cast<std::int32_t>(rarity)); }
    static constexpr const char* FRAME_NO_GRADE = "Frame_ETC";
    // The parts of Grade alone; empty for a value outside 1 to 5.
    static std::optional<engine::Color> GradeColor(std::int32_t rarity);
    static std::string GradeFrameName(std::int32_t rarity);
};

const Tables::EnumInfo& EnumInfoOf(Constant::STATS_TYPE);
const Tables::EnumInfo& EnumInfoOf(Constant::EQUEPMENT_TYPE);
const Tables::EnumInfo& EnumInfoOf(Constant::RARITY);
const Tables::EnumInfo& EnumInfoOf(Constant::STATUS_EFFECT);

// Value names ("DAMAGE", "WEAPON", ...) and parsing in any letter case.
const char* EnumName(Constant::STATS_TYPE value);
const char* EnumName(Constant::EQUEPMENT_TYPE value);
std::optional<Constant::STATS_TYPE> ParseStatsType(std::string_view text);
std::optional<Constant::EQUEPMENT_TYPE> ParseEquipmentType(std::string_view text);
