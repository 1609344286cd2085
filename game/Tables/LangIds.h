#pragma once
// Text ids that the game code itself asks Lang for by number (captions, message boxes,
// offer descriptions, milestone names compared by id). Ids that reach Lang only through a
// table row (a monster's nameId, a stage's NameId, ...) are not listed here; the table
// checker follows those from the rows. Every id below must exist in both languages.
#include <cstdint>

namespace Tables {

// One line per group reads better than one id per line.
// clang-format off
inline constexpr std::int32_t kCodeLangIds[] = {
    // Message-box buttons: confirm, close, the negative and positive choices, buy.
    21000, 21010, 21020, 21030, 21141,
    // Item popup: unequip / equip captions; the sell question (title, text with the price).
    21130, 21140, 21580, 21590,
    // Shop section titles that also decide what a bundle grants: energy, diamonds, gold.
    21170, 21171, 21190,
    // Healing pickup's name in the level-up offers.
    21230,
    // Leave-the-stage question of the pause popup: title and text.
    21370, 21380,
    // Battle statistics: the basic shot's row, the line while nothing has been dealt.
    21282, 21284,
    // Shop and stage-entry message boxes: not enough currency (title, text), purchase done,
    // not enough energy, inventory full (text, title).
    21600, 21610, 21620, 21630, 21640, 21650,
    // Stage select: under-construction title and text, chapter label, difficulty labels.
    21660, 21670, 21840, 21860, 21870,
    // Settings popup: sign-in caption when signed out and when signed in.
    21710, 21720,
    // Stat upgrade: level label, all-maxed cost caption.
    21910, 21930,
    // Title screen: the update download caption.
    21940,
    // Main menu: the quit question (title, text).
    // Quests: claim, claimed, not done; patrol rate unit (per hour).
    22130, 22140, 22150, 22190,
    // Level-up offer descriptions: the five spirits, then each skill's normal and max text
    // (50260 is the healing pickup's).
    50010, 50020, 50030, 50040, 50050, 50060, 50070, 50080, 50090, 50100,
    50110, 50120, 50130, 50140, 50150, 50160, 50170, 50180, 50190, 50200,
    50210, 50220, 50230, 50240, 50250, 50260, 50270, 50280, 50290, 50300,
    // Skill upgrade milestone names that show a plain number instead of a percentage.
    90020, 90050, 90130, 90140, 90150, 90160, 90170, 90230,
};
// clang-format on

} // namespace Tables
