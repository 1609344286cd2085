#pragma once
// The rules of one shop entry, apart from the screen that shows it: what it costs, whether it
// renews and when, what it grants, and what a chest holds. The shop section and the
// advertisement reward both pay through here, so the two always grant alike.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Game/SaveRecord.h"
#include "Progression/InventoryManager.h"
#include "Tables/Shop.h"
#include "engine/datetime/DateTime.h"

class ShopOffer {
  public:
    using Row = Tables::Shop::Data;
    using DATA = SaveRecord::DATA;
    using CONSUME_DATA = SaveRecord::CONSUME_DATA;

    enum class Renewal { Infinite, Once, Timed, Invalid };

    // A chest opens at most this many pieces and scrolls (the result popup's slots).
    static constexpr std::int32_t kMaxChestItems = 10;

    static bool IsChest(const Row& row);
    static bool IsAdvertisement(const Row& row);
    static bool PaysWithCoin(const Row& row);
    // "Infinite", "Once" or a whole number of seconds (0 and up); `seconds` gets the number.
    static Renewal RenewalOf(const Row& row, std::int64_t* seconds = nullptr);
    // The price as a whole number of 0 or more; none for anything else.
    static std::optional<std::int64_t> Cost(const Row& row);

    // Seconds of cool-down left of a used timed entry bought at `offer.current`: between 0 and
    // the interval. A clock set before the purchase counts as no time passed, so it neither
    // frees the entry early nor makes the wait longer than the interval.
    static std::int64_t RemainingSeconds(const CONSUME_DATA& offer, std::int64_t interval,
                                         const engine::DateTime& now);
    // The record of a timed entry as the shop's refresh finds it: made when missing, made
    // available again once its interval has passed. True while it is cooling down.
    static bool CoolingDown(DATA& data, const Row& row, std::int64_t interval, const engine::DateTime& now);

    // The currency the entry is paid with, and whether it holds the price.
    static std::int64_t Balance(const DATA& data, const Row& row);
    static bool CanAfford(const DATA& data, const Row& row);
    // Takes the price; false (nothing taken) when the balance is short or the price unreadable.
    static bool Pay(DATA& data, const Row& row);
    // What the entry's section grants: energy, gold or diamonds by its title; others nothing.
    // True when gold was granted (the upgrade badges may change).
    static bool Grant(DATA& data, const Row& row);
    // An advertisement's reward for the entry: used until it renews, then the grant.
    static bool GrantAdvertisement(DATA& data, const Row& row);

    // Chests are refused from this many pieces on, so that a chest's pieces still fit.
    static bool BagTooFull(std::size_t pieces);

    struct ChestContents {
        InventoryManager::EquipList pieces;
        std::int32_t scrolls = 0;
    };
    // Opens a paid chest: a gold chest gives a piece for each draw in [0, 100] at or under
    // `pieceChance` and a scroll otherwise; a diamond chest only pieces. `draw` gives the
    // draws, `create` makes the pieces (none when the tables cannot).
    static ChestContents OpenChest(const Row& row, float pieceChance, const std::function<float()>& draw,
                                   const std::function<InventoryManager::EquipmentPtr(bool special)>& create);
    // The element a scroll draw in [0, 100] lands on: five equal bands.
    static ATTACK_TYPE ScrollElement(float draw);
};
