#pragma once
// What a stat roulette spin may buy and what it costs, on a save record: the one place the
// stat tab and the autoplay kit read the levels, draw the tile and write the level.
//
// Tile t (0 to 8) is the StatUpgrade row with id t + 1. The price of a spin is the
// StatUpgradeCost row of the total level bought + 1, so every level bought, of any stat, raises
// the next price the same. A stat at its maxLevel is never drawn; a level in the save whose id
// the tables do not know counts for nothing but stays in the record.
#include <cstdint>
#include <vector>

#include "Game/GameManager.h"

namespace Tables {
struct StatUpgradeRow;
} // namespace Tables

class StatRoulette {
  public:
    using DATA = GameManager::DATA;
    static constexpr std::int32_t kTiles = 9;

    // The row tile `tile` shows; null outside 0 to 8 or without the row.
    static const Tables::StatUpgradeRow* Row(std::int32_t tile);
    // The level bought of the tile's stat (0 when the record has no entry).
    static std::int32_t Level(const DATA& save, std::int32_t tile);
    // A tile without a row counts as maxed: nothing can be bought on it.
    static bool IsMaxed(const DATA& save, std::int32_t tile);
    static bool AllMaxed(const DATA& save);
    // Levels bought over every stat the tables know.
    static std::int32_t TotalLevel(const DATA& save);
    // The price of the next spin; 0 when none can be bought (all maxed, or no cost row).
    static std::int32_t Price(const DATA& save);
    // A spin can be paid now: something is left to win and the gold covers the price.
    static bool CanBuy(const DATA& save);
    // Ids in the record that no StatUpgrade row has.
    static std::vector<std::int32_t> UnknownIds(const DATA& save);

    // A uniform draw over the nine tiles, drawn again while it lands on a maxed stat (the
    // game's seeded generator); -1 when every stat is maxed.
    static std::int32_t Draw(const DATA& save);
    // One level more on the tile; false (nothing written) when it is maxed.
    static bool LevelUp(DATA& save, std::int32_t tile);
    // Pays the spin's price and writes the won level in one step, so that no save can hold the
    // gold taken without the level; false (nothing changed) when the spin cannot be bought or
    // the tile is maxed.
    static bool Buy(DATA& save, std::int32_t tile);
};
