/*
 * Gives each sound effect a constant to call it by and gathers them all in one array for code that
 * goes through the whole set. The constants hold plain text, so a misspelt identifier fails to
 * compile, while a misspelt string would not.
 */
#pragma once
// The names of the game's sound effects: each is Sound/Sfx/<name>.score, rendered at build time.
// Game code plays them with SoundManager::PlaySfx(Sfx::Hit).
namespace Sfx {

// Each text equals its identifier and is also the score's file name, so renaming a sound means
// changing all of these together.
inline constexpr const char* Shot = "Shot";
inline constexpr const char* Hit = "Hit";
inline constexpr const char* HitCritical = "HitCritical";
inline constexpr const char* EnemyDie = "EnemyDie";
inline constexpr const char* Lightning = "Lightning";
inline constexpr const char* Chain = "Chain";
inline constexpr const char* Pulse = "Pulse";
inline constexpr const char* Meteor = "Meteor";
inline constexpr const char* Laser = "Laser";
inline constexpr const char* Ice = "Ice";
inline constexpr const char* Spear = "Spear";
inline constexpr const char* Tornado = "Tornado";
inline constexpr const char* Gem = "Gem";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* Meat = "Meat";
inline constexpr const char* Magnet = "Magnet";
inline constexpr const char* Box = "Box";
inline constexpr const char* LevelUp = "LevelUp";
inline constexpr const char* LevelUpOpen = "LevelUpOpen";
inline constexpr const char* LevelUpPick = "LevelUpPick";
inline constexpr const char* BossWarning = "BossWarning";
inline constexpr const char* BossDie = "BossDie";
inline constexpr const char* Victory = "Victory";
inline constexpr const char* Defeat = "Defeat";
inline constexpr const char* Tap = "Tap";
inline constexpr const char* Close = "Close";

// Nothing ties this list to the constants above: a new sound must be added here by hand, or code
// that walks the list will miss it.
inline constexpr const char* All[] = {
    Shot,        Hit,         HitCritical, EnemyDie, Lightning, Chain,  Pulse,  Meteor, Laser,
    Ice,         Spear,       Tornado,     Gem,      Gold,      Meat,   Magnet, Box,    LevelUp,
    LevelUpOpen, LevelUpPick, BossWarning, BossDie,  Victory,   Defeat, Tap,    Close};

} // namespace Sfx
