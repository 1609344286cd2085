#pragma once
// Written by tools/tablegen/tablegen.py with assets/Tables/Lang.json: do not edit.
// The texts the code and the layout documents ask for by name.
#include <cstdint>
#include <string_view>

namespace LangId {

inline constexpr std::int32_t OK = 21000;
inline constexpr std::int32_t CLOSE = 21010;
inline constexpr std::int32_t YES = 21020;
inline constexpr std::int32_t NO = 21030;
inline constexpr std::int32_t SETTINGS = 21040;
inline constexpr std::int32_t START = 21050;
inline constexpr std::int32_t STAGE = 21060;
inline constexpr std::int32_t EQUIPMENT = 21070;
inline constexpr std::int32_t STATS = 21080;
inline constexpr std::int32_t SKILLS = 21090;
inline constexpr std::int32_t SHOP = 21100;
inline constexpr std::int32_t QUESTS = 21110;
inline constexpr std::int32_t PAUSED = 21120;
inline constexpr std::int32_t EQUIP = 21130;
inline constexpr std::int32_t UNEQUIP = 21140;
inline constexpr std::int32_t BUY = 21141;
inline constexpr std::int32_t SELL = 21150;
inline constexpr std::int32_t NEW_MARK = 21157;
inline constexpr std::int32_t BAG = 21158;
inline constexpr std::int32_t CHESTS = 21160;
inline constexpr std::int32_t ENERGY = 21170;
inline constexpr std::int32_t DIAMONDS = 21171;
inline constexpr std::int32_t GOLD = 21190;
inline constexpr std::int32_t VICTORY = 21200;
inline constexpr std::int32_t DEFEAT = 21210;
inline constexpr std::int32_t LEVEL_UP = 21220;
inline constexpr std::int32_t MEAT = 21230;
inline constexpr std::int32_t REROLL = 21240;
inline constexpr std::int32_t LONGEST_SURVIVAL = 21250;
inline constexpr std::int32_t SURVIVED = 21255;
inline constexpr std::int32_t KILLS = 21260;
inline constexpr std::int32_t REWARDS = 21270;
inline constexpr std::int32_t BATTLE_STATS = 21280;
inline constexpr std::int32_t BASIC_ATTACK = 21282;
inline constexpr std::int32_t NO_DAMAGE_YET = 21284;
inline constexpr std::int32_t SKILL_BOOK = 21290;
inline constexpr std::int32_t NEW_SKILL = 21300;
inline constexpr std::int32_t TAP_TO_CLOSE = 21310;
inline constexpr std::int32_t ACCOUNT_LEVEL_UP = 21320;
inline constexpr std::int32_t PATROL = 21330;
inline constexpr std::int32_t COLLECT = 21340;
inline constexpr std::int32_t UPGRADE = 21350;
inline constexpr std::int32_t SPIN = 21360;
inline constexpr std::int32_t LEAVE_BATTLE_TITLE = 21370;
inline constexpr std::int32_t LEAVE_BATTLE_TEXT = 21380;
inline constexpr std::int32_t TAP_TO_START = 21390;
inline constexpr std::int32_t SOUND = 21400;
inline constexpr std::int32_t RESUME = 21410;
inline constexpr std::int32_t LEAVE = 21420;
inline constexpr std::int32_t BOSS_INCOMING = 21430;
inline constexpr std::int32_t EXP_BOX = 21440;
inline constexpr std::int32_t LOCKED = 21450;
inline constexpr std::int32_t EQUIPPED = 21460;
inline constexpr std::int32_t BAG_EMPTY = 21470;
inline constexpr std::int32_t COST = 21480;
inline constexpr std::int32_t SKILL_SCROLLS = 21490;
inline constexpr std::int32_t SELL_TITLE = 21580;
inline constexpr std::int32_t SELL_TEXT = 21590;
inline constexpr std::int32_t NOT_ENOUGH = 21600;
inline constexpr std::int32_t PURCHASE_COMPLETE = 21610;
inline constexpr std::int32_t NOT_ENOUGH_CURRENCY = 21620;
inline constexpr std::int32_t NOT_ENOUGH_ENERGY = 21630;
inline constexpr std::int32_t BAG_ALMOST_FULL = 21640;
inline constexpr std::int32_t NOTICE = 21650;
inline constexpr std::int32_t BAG_FULL_DROP_LOST = 21655;
inline constexpr std::int32_t BAG_FULL_UNEQUIP = 21656;
inline constexpr std::int32_t COMING_SOON_TITLE = 21660;
inline constexpr std::int32_t COMING_SOON_TEXT = 21670;
inline constexpr std::int32_t AD_LOADING = 21680;
inline constexpr std::int32_t AD_RETRYING = 21681;
inline constexpr std::int32_t AD_REWARD_IN = 21682;
inline constexpr std::int32_t AD_REWARD_EARNED = 21683;
inline constexpr std::int32_t AD_TAGLINE = 21684;
inline constexpr std::int32_t AD_PLAY_NOW = 21685;
inline constexpr std::int32_t AD_BADGE = 21686;
inline constexpr std::int32_t SIGN_IN = 21710;
inline constexpr std::int32_t SIGNED_IN = 21720;
inline constexpr std::int32_t CHAPTER = 21840;
inline constexpr std::int32_t DIFFICULTY_EASY = 21860;
inline constexpr std::int32_t DIFFICULTY_NORMAL = 21870;
inline constexpr std::int32_t DIFFICULTY_HARD = 21880;
inline constexpr std::int32_t SAVE_FAILED = 21900;
inline constexpr std::int32_t LV = 21910;
inline constexpr std::int32_t NOT_ENOUGH_GOLD = 21920;
inline constexpr std::int32_t ALL_MAXED = 21930;
inline constexpr std::int32_t DOWNLOADING_UPDATE = 21940;
inline constexpr std::int32_t QUIT_TITLE = 21950;
inline constexpr std::int32_t LOADING = 21951;
inline constexpr std::int32_t TITLE_SUBTITLE = 21953;
inline constexpr std::int32_t QUIT_TEXT = 21960;
inline constexpr std::int32_t CLAIM = 22130;
inline constexpr std::int32_t CLAIMED = 22140;
inline constexpr std::int32_t IN_PROGRESS = 22150;
inline constexpr std::int32_t HOUR = 22190;
inline constexpr std::int32_t PATROL_ELAPSED = 22200;
inline constexpr std::int32_t PATROL_MAX_TIME = 22210;
inline constexpr std::int32_t QUEST_RESET_HINT = 22220;
inline constexpr std::int32_t SHOP_TAB_TEXT = 23120;
inline constexpr std::int32_t EQUIPMENT_TAB_TEXT = 23130;
inline constexpr std::int32_t STATS_TAB_TEXT = 23140;
inline constexpr std::int32_t SKILLS_TAB_TEXT = 23150;
inline constexpr std::int32_t SKILL_PICK_HINT = 23400;
inline constexpr std::int32_t NOT_ENOUGH_GOLD_TEXT = 23410;
inline constexpr std::int32_t NOT_ENOUGH_SCROLLS_TEXT = 23420;
inline constexpr std::int32_t MAX_LEVEL = 23430;
inline constexpr std::int32_t UNDISCOVERED = 23440;
inline constexpr std::int32_t SKILL_BOOK_HINT = 23450;
inline constexpr std::int32_t SKILLS_DISCOVERED = 23460;
inline constexpr std::int32_t OFFER_DEFENSE = 50010;
inline constexpr std::int32_t OFFER_MOVE_SPEED = 50020;
inline constexpr std::int32_t OFFER_MAX_HP = 50030;
inline constexpr std::int32_t OFFER_SPIRIT_DAMAGE = 50040;
inline constexpr std::int32_t OFFER_PICKUP_RANGE = 50050;
inline constexpr std::int32_t OFFER_DARKPULSE = 50060;
inline constexpr std::int32_t OFFER_DARKPULSE_MAX = 50070;
inline constexpr std::int32_t OFFER_METEOR_MAX = 50080;
inline constexpr std::int32_t OFFER_METEOR = 50090;
inline constexpr std::int32_t OFFER_LASER = 50100;
inline constexpr std::int32_t OFFER_LASER_MAX = 50110;
inline constexpr std::int32_t OFFER_TORNADO = 50120;
inline constexpr std::int32_t OFFER_TORNADO_MAX = 50130;
inline constexpr std::int32_t OFFER_LIGHTNINGBALL = 50140;
inline constexpr std::int32_t OFFER_LIGHTNINGBALL_MAX = 50150;
inline constexpr std::int32_t OFFER_HEALING = 50160;
inline constexpr std::int32_t OFFER_HEALING_MAX = 50170;
inline constexpr std::int32_t OFFER_ELEMENTALATTACK = 50180;
inline constexpr std::int32_t OFFER_ELEMENTALATTACK_MAX = 50190;
inline constexpr std::int32_t OFFER_SHIELD = 50200;
inline constexpr std::int32_t OFFER_SHIELD_MAX = 50210;
inline constexpr std::int32_t OFFER_ICEFRAME = 50220;
inline constexpr std::int32_t OFFER_ICEFRAME_MAX = 50230;
inline constexpr std::int32_t OFFER_CHAINLIGHTNING = 50240;
inline constexpr std::int32_t OFFER_CHAINLIGHTNING_MAX = 50250;
inline constexpr std::int32_t MEAT_HEAL_TEXT = 50260;
inline constexpr std::int32_t OFFER_SHARPSPEAR = 50270;
inline constexpr std::int32_t OFFER_SHARPSPEAR_MAX = 50280;
inline constexpr std::int32_t OFFER_ARROW = 50290;
inline constexpr std::int32_t OFFER_ARROW_MAX = 50300;
inline constexpr std::int32_t MILESTONE_MAX_HP = 90020;
inline constexpr std::int32_t MILESTONE_SHIELD_TIME = 90050;
inline constexpr std::int32_t MILESTONE_AIMED = 90130;
inline constexpr std::int32_t MILESTONE_ARROWS = 90140;
inline constexpr std::int32_t MILESTONE_HITS = 90150;
inline constexpr std::int32_t MILESTONE_STUN = 90160;
inline constexpr std::int32_t MILESTONE_PUSH = 90170;
inline constexpr std::int32_t MILESTONE_SHIELD_PUSH = 90230;

struct Named {
    std::string_view name;
    std::int32_t id;
};

inline constexpr Named kAll[] = {
    {"OK", 21000},
    {"CLOSE", 21010},
    {"YES", 21020},
    {"NO", 21030},
    {"SETTINGS", 21040},
    {"START", 21050},
    {"STAGE", 21060},
    {"EQUIPMENT", 21070},
    {"STATS", 21080},
    {"SKILLS", 21090},
    {"SHOP", 21100},
    {"QUESTS", 21110},
    {"PAUSED", 21120},
    {"EQUIP", 21130},
    {"UNEQUIP", 21140},
    {"BUY", 21141},
    {"SELL", 21150},
    {"NEW_MARK", 21157},
    {"BAG", 21158},
    {"CHESTS", 21160},
    {"ENERGY", 21170},
    {"DIAMONDS", 21171},
    {"GOLD", 21190},
    {"VICTORY", 21200},
    {"DEFEAT", 21210},
    {"LEVEL_UP", 21220},
    {"MEAT", 21230},
    {"REROLL", 21240},
    {"LONGEST_SURVIVAL", 21250},
    {"SURVIVED", 21255},
    {"KILLS", 21260},
    {"REWARDS", 21270},
    {"BATTLE_STATS", 21280},
    {"BASIC_ATTACK", 21282},
    {"NO_DAMAGE_YET", 21284},
    {"SKILL_BOOK", 21290},
    {"NEW_SKILL", 21300},
    {"TAP_TO_CLOSE", 21310},
    {"ACCOUNT_LEVEL_UP", 21320},
    {"PATROL", 21330},
    {"COLLECT", 21340},
    {"UPGRADE", 21350},
    {"SPIN", 21360},
    {"LEAVE_BATTLE_TITLE", 21370},
    {"LEAVE_BATTLE_TEXT", 21380},
    {"TAP_TO_START", 21390},
    {"SOUND", 21400},
    {"RESUME", 21410},
    {"LEAVE", 21420},
    {"BOSS_INCOMING", 21430},
    {"EXP_BOX", 21440},
    {"LOCKED", 21450},
    {"EQUIPPED", 21460},
    {"BAG_EMPTY", 21470},
    {"COST", 21480},
    {"SKILL_SCROLLS", 21490},
    {"SELL_TITLE", 21580},
    {"SELL_TEXT", 21590},
    {"NOT_ENOUGH", 21600},
    {"PURCHASE_COMPLETE", 21610},
    {"NOT_ENOUGH_CURRENCY", 21620},
    {"NOT_ENOUGH_ENERGY", 21630},
    {"BAG_ALMOST_FULL", 21640},
    {"NOTICE", 21650},
    {"BAG_FULL_DROP_LOST", 21655},
    {"BAG_FULL_UNEQUIP", 21656},
    {"COMING_SOON_TITLE", 21660},
    {"COMING_SOON_TEXT", 21670},
    {"AD_LOADING", 21680},
    {"AD_RETRYING", 21681},
    {"AD_REWARD_IN", 21682},
    {"AD_REWARD_EARNED", 21683},
    {"AD_TAGLINE", 21684},
    {"AD_PLAY_NOW", 21685},
    {"AD_BADGE", 21686},
    {"SIGN_IN", 21710},
    {"SIGNED_IN", 21720},
    {"CHAPTER", 21840},
    {"DIFFICULTY_EASY", 21860},
    {"DIFFICULTY_NORMAL", 21870},
    {"DIFFICULTY_HARD", 21880},
    {"SAVE_FAILED", 21900},
    {"LV", 21910},
    {"NOT_ENOUGH_GOLD", 21920},
    {"ALL_MAXED", 21930},
    {"DOWNLOADING_UPDATE", 21940},
    {"QUIT_TITLE", 21950},
    {"LOADING", 21951},
    {"TITLE_SUBTITLE", 21953},
    {"QUIT_TEXT", 21960},
    {"CLAIM", 22130},
    {"CLAIMED", 22140},
    {"IN_PROGRESS", 22150},
    {"HOUR", 22190},
    {"PATROL_ELAPSED", 22200},
    {"PATROL_MAX_TIME", 22210},
    {"QUEST_RESET_HINT", 22220},
    {"SHOP_TAB_TEXT", 23120},
    {"EQUIPMENT_TAB_TEXT", 23130},
    {"STATS_TAB_TEXT", 23140},
    {"SKILLS_TAB_TEXT", 23150},
    {"SKILL_PICK_HINT", 23400},
    {"NOT_ENOUGH_GOLD_TEXT", 23410},
    {"NOT_ENOUGH_SCROLLS_TEXT", 23420},
    {"MAX_LEVEL", 23430},
    {"UNDISCOVERED", 23440},
    {"SKILL_BOOK_HINT", 23450},
    {"SKILLS_DISCOVERED", 23460},
    {"OFFER_DEFENSE", 50010},
    {"OFFER_MOVE_SPEED", 50020},
    {"OFFER_MAX_HP", 50030},
    {"OFFER_SPIRIT_DAMAGE", 50040},
    {"OFFER_PICKUP_RANGE", 50050},
    {"OFFER_DARKPULSE", 50060},
    {"OFFER_DARKPULSE_MAX", 50070},
    {"OFFER_METEOR_MAX", 50080},
    {"OFFER_METEOR", 50090},
    {"OFFER_LASER", 50100},
    {"OFFER_LASER_MAX", 50110},
    {"OFFER_TORNADO", 50120},
    {"OFFER_TORNADO_MAX", 50130},
    {"OFFER_LIGHTNINGBALL", 50140},
    {"OFFER_LIGHTNINGBALL_MAX", 50150},
    {"OFFER_HEALING", 50160},
    {"OFFER_HEALING_MAX", 50170},
    {"OFFER_ELEMENTALATTACK", 50180},
    {"OFFER_ELEMENTALATTACK_MAX", 50190},
    {"OFFER_SHIELD", 50200},
    {"OFFER_SHIELD_MAX", 50210},
    {"OFFER_ICEFRAME", 50220},
    {"OFFER_ICEFRAME_MAX", 50230},
    {"OFFER_CHAINLIGHTNING", 50240},
    {"OFFER_CHAINLIGHTNING_MAX", 50250},
    {"MEAT_HEAL_TEXT", 50260},
    {"OFFER_SHARPSPEAR", 50270},
    {"OFFER_SHARPSPEAR_MAX", 50280},
    {"OFFER_ARROW", 50290},
    {"OFFER_ARROW_MAX", 50300},
    {"MILESTONE_MAX_HP", 90020},
    {"MILESTONE_SHIELD_TIME", 90050},
    {"MILESTONE_AIMED", 90130},
    {"MILESTONE_ARROWS", 90140},
    {"MILESTONE_HITS", 90150},
    {"MILESTONE_STUN", 90160},
    {"MILESTONE_PUSH", 90170},
    {"MILESTONE_SHIELD_PUSH", 90230},
};

// The id of a name, or 0.
inline std::int32_t Find(std::string_view name) {
    for (const Named& n : kAll)
        if (n.name == name) return n.id;
    return 0;
}

} // namespace LangId
