/*
 * Works out the spin price from the levels in the save, draws a tile that can still rise, and
 * writes the purchase. Nothing is cached: each call reads the record and tables again, so Price
 * changes as soon as a level is written. Without the stat table every tile counts as maxed, which
 * stops drawing and buying alike.
 */
#include "Progression/StatRoulette.h"

#include "Tables/StatUpgrade.h"
#include "Tables/StatUpgradeCost.h"
#include "engine/random/Random.h"

const Tables::StatUpgradeRow* StatRoulette::Row(std::int32_t tile) {
    if (tile < 0 || tile >= kTiles || !Tables::StatUpgrade::isLoaded()) return nullptr;
    return Tables::StatUpgrade::Get(tile + 1);
}

std::int32_t StatRoulette::Level(const DATA& save, std::int32_t tile) {
    const std::int32_t* level = save.statLevel.find(tile + 1);
    return level ? *level : 0;
}

bool StatRoulette::IsMaxed(const DATA& save, std::int32_t tile) {
    const Tables::StatUpgradeRow* row = Row(tile);
    return !row || Level(save, tile) >= row->maxLevel;
}

bool StatRoulette::AllMaxed(const DATA& save) {
    for (std::int32_t tile = 0; tile < kTiles; ++tile)
        if (!IsMaxed(save, tile)) return false;
    return true;
}

std::int32_t StatRoulette::TotalLevel(const DATA& save) {
    std::int32_t total = 0;
    if (!Tables::StatUpgrade::isLoaded()) return 0;
    for (const auto& [id, level] : save.statLevel)
        if (Tables::StatUpgrade::Get(id)) total += level;
    return total;
}

std::int32_t StatRoulette::Price(const DATA& save) {
    if (AllMaxed(save) || !Tables::StatUpgradeCost::isLoaded()) return 0;
    const Tables::StatUpgradeCostRow* row = Tables::StatUpgradeCost::Get(TotalLevel(save) + 1);
    return row && row->cost > 0 ? row->cost : 0;
}

bool StatRoulette::CanBuy(const DATA& save) {
    const std::int32_t price = Price(save);
    // The price is tested first because 0 means no spin is for sale and would otherwise be a
    // divisor.
    return price > 0 && save.coin / price >= 1;
}

std::vector<std::int32_t> StatRoulette::UnknownIds(const DATA& save) {
    std::vector<std::int32_t> unknown;
    if (!Tables::StatUpgrade::isLoaded()) return unknown;
    for (const auto& [id, level] : save.statLevel)
        if (!Tables::StatUpgrade::Get(id)) unknown.push_back(id);
    return unknown;
}

std::int32_t StatRoulette::Draw(const DATA& save) {
    if (AllMaxed(save)) return -1;
    // Ends because the test above found at least one tile not maxed; the open tiles stay equally
    // likely.
    for (;;) {
        const std::int32_t tile = engine::Random::range(0, kTiles);
        if (!IsMaxed(save, tile)) return tile;
    }
}

bool StatRoulette::LevelUp(DATA& save, std::int32_t tile) {
    if (IsMaxed(save, tile)) return false;
    save.statLevel[tile + 1] += 1;
    return true;
}

bool StatRoulette::Buy(DATA& save, std::int32_t tile) {
    if (!CanBuy(save) || IsMaxed(save, tile)) return false;
    // Must come before LevelUp, which raises the total and so the price: with 4 levels bought,
    // this spin costs row 5, not row 6. The maxed test above also turns away the -1 that Draw can
    // return.
    save.coin -= Price(save);
    return LevelUp(save, tile);
}
