/*
 * Reads a shop table row and the save record to settle how an entry behaves: its text fields pick
 * the currency, the renewal and whether it is a chest, and its title picks the grant. Paying and
 * granting are separate steps, so a caller must see Pay succeed before it grants or opens a chest.
 * An advertisement takes no price; its record is marked used instead.
 */
#include "Progression/ShopOffer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/LangId.h"

namespace {

// Parsing stops at the first character that is no digit, so the end check is what rejects "12s";
// "-5" parses but fails the sign check, and a number beyond 64 bits comes back as an error.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Stored stamps are UTC; one read without a kind is taken as UTC too.
engine::DateTime AsUtc(const engine::DateTime& dt) {
    return dt.kind() == engine::DateTimeKind::Local ? dt.toUniversalTime() : dt.withKind(engine::DateTimeKind::Utc);
}

} // namespace

bool ShopOffer::IsChest(const Row& row) {
    return row.resource == "Box_Basic" || row.resource == "Box_Unique";
}

bool ShopOffer::IsAdvertisement(const Row& row) {
    return row.costType == "AD";
}

bool ShopOffer::PaysWithCoin(const Row& row) {
    return row.costType == "Coin";
}

// The two words are tried before the number. `seconds` is written only for Timed: "3600" stores
// 3600, while "abc" gives Invalid and leaves it alone.
ShopOffer::Renewal ShopOffer::RenewalOf(const Row& row, std::int64_t* seconds) {
    if (row.renewalInterval == "Infinite") return Renewal::Infinite;
    if (row.renewalInterval == "Once") return Renewal::Once;
    std::optional<std::int64_t> value = WholeNumber(row.renewalInterval);
    if (!value) return Renewal::Invalid;
    if (seconds) *seconds = *value;
    return Renewal::Timed;
}

std::optional<std::int64_t> ShopOffer::Cost(const Row& row) {
    return WholeNumber(row.cost);
}

// Rounds up, so a partly used second still counts: an interval of 60 with 12.3 seconds elapsed
// leaves 48, and 0 comes only once the whole interval has passed.
std::int64_t ShopOffer::RemainingSeconds(const CONSUME_DATA& offer, std::int64_t interval,
                                         const engine::DateTime& now) {
    double elapsed = (AsUtc(now) - AsUtc(offer.current)).totalSeconds();
    if (!(elapsed > 0)) elapsed = 0;
    double left = std::ceil(double(interval) - elapsed);
    if (!(left > 0)) return 0;
    return std::min(static_cast<std::int64_t>(left), interval);
}

bool ShopOffer::CoolingDown(DATA& data, const Row& row, std::int64_t interval, const engine::DateTime& now) {
    CONSUME_DATA* offer = data.shopAd.find(row.id);
    if (!offer) {
        data.shopAd[row.id] = CONSUME_DATA{now, false};
        return false;
    }
    if (offer->isConsume && RemainingSeconds(*offer, interval, now) > 0) return true;
    // Clearing the flag keeps a renewed entry available even if the clock is later set back.
    offer->isConsume = false;
    return false;
}

std::int64_t ShopOffer::Balance(const DATA& data, const Row& row) {
    return PaysWithCoin(row) ? data.coin : data.diamond;
}

bool ShopOffer::CanAfford(const DATA& data, const Row& row) {
    std::optional<std::int64_t> cost = Cost(row);
    return cost && Balance(data, row) >= *cost;
}

bool ShopOffer::Pay(DATA& data, const Row& row) {
    if (!CanAfford(data, row)) return false;
    std::int32_t cost = static_cast<std::int32_t>(*Cost(row));
    if (PaysWithCoin(row))
        data.coin -= cost;
    else
        data.diamond -= cost;
    return true;
}

bool ShopOffer::Grant(DATA& data, const Row& row) {
    if (row.titleNameId == LangId::ENERGY) data.energy += row.amount;
    if (row.titleNameId == LangId::DIAMONDS) data.diamond += row.amount;
    if (row.titleNameId != LangId::GOLD) return false;
    data.coin += row.amount;
    return true;
}

bool ShopOffer::GrantAdvertisement(DATA& data, const Row& row) {
    CONSUME_DATA& offer = data.shopAd[row.id];
    offer.isConsume = true;
    offer.current = GameManager::StampAfter(offer.current);
    return Grant(data, row);
}

bool ShopOffer::BagTooFull(std::size_t pieces) {
    return std::int64_t(pieces) + 10 >= Constant::MAX_INVENTORY;
}

ShopOffer::ChestContents ShopOffer::OpenChest(const Row& row, float pieceChance, const std::function<float()>& draw,
                                               const std::function<InventoryManager::EquipmentPtr(bool)>& create) {
    ChestContents contents;
    bool coin = PaysWithCoin(row);
    // Table amounts outside 0 to 10 are cut: 12 opens 10, -1 opens none.
    std::int32_t count = std::clamp(row.amount, 0, kMaxChestItems);
    for (std::int32_t i = 0; i < count; ++i) {
        // The currency is tested first, so a diamond chest uses up no draw. With a chance of 30, a
        // draw of 30 gives a piece and 30.5 a scroll.
        if (coin && draw() > pieceChance) {
            ++contents.scrolls;
            continue;
        }
        if (InventoryManager::EquipmentPtr piece = create(!coin)) contents.pieces.push_back(std::move(piece));
    }
    return contents;
}

// Each bound belongs to the lower band: 20 is EARTH, 20.5 is AIR.
ATTACK_TYPE ShopOffer::ScrollElement(float draw) {
    if (draw <= 20) return ATTACK_TYPE::EARTH;
    if (draw <= 40) return ATTACK_TYPE::AIR;
    if (draw <= 60) return ATTACK_TYPE::FIRE;
    if (draw <= 80) return ATTACK_TYPE::WATER;
    return ATTACK_TYPE::LIGHTNING;
}
