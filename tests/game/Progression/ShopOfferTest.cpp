// The rules of a shop entry: prices, renewals, cool-downs against a moving clock, grants and
// what a chest holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/GameManager.h"
#include "Progression/ShopOffer.h"
#include "Tables/LangId.h"

namespace {

using Row = ShopOffer::Row;
using Renewal = ShopOffer::Renewal;

Row Entry(std::string costType, std::string cost, std::int32_t title = LangId::GOLD, std::string renewal = "Infinite",
          std::int32_t amount = 100, std::string resource = "Gold_1") {
    Row row;
    row.id = 7;
    row.titleNameId = title;
    row.resource = std::move(resource);
    row.renewalInterval = std::move(renewal);
    row.amount = amount;
    row.costType = std::move(costType);
    row.cost = std::move(cost);
    return row;
}

const engine::DateTime kBought(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc);

TEST(ShopOffer, ReadsRenewalsAndPricesAndRefusesTheRest) {
    struct Case {
        const char* renewal;
        Renewal kind;
        std::int64_t seconds;
    } renewals[] = {{"Infinite", Renewal::Infinite, 0}, {"Once", Renewal::Once, 0}, {"1800", Renewal::Timed, 1800},
                    {"0", Renewal::Timed, 0},           {"-5", Renewal::Invalid, 0}, {"10m", Renewal::Invalid, 0},
                    {"", Renewal::Invalid, 0},          {"once", Renewal::Invalid, 0}};
    for (const Case& c : renewals) {
        std::int64_t seconds = -1;
        Renewal kind = ShopOffer::RenewalOf(Entry("AD", "0", LangId::GOLD, c.renewal), &seconds);
        EXPECT_EQ(kind, c.kind) << c.renewal;
        if (kind == Renewal::Timed) {
            EXPECT_EQ(seconds, c.seconds) << c.renewal;
        }
    }
    EXPECT_EQ(ShopOffer::Cost(Entry("Coin", "1500")), 1500);
    for (const char* bad : {"", "1.5", "-10", "12 ", "abc"}) EXPECT_FALSE(ShopOffer::Cost(Entry("Coin", bad))) << bad;
}

// Each cost type pays with its own currency; short by one pays nothing; an unreadable price
// is never bought.
TEST(ShopOffer, PaysWithTheEntrysCurrencyOnlyWhenItHoldsThePrice) {
    struct Case {
        const char* costType;
        std::int32_t coin, diamond;
        bool paid;
        std::int32_t coinAfter, diamondAfter;
    } cases[] = {{"Coin", 500, 0, true, 0, 0},
                 {"Coin", 499, 1000, false, 499, 1000},
                 {"Diamond", 1000, 500, true, 1000, 0},
                 {"Diamond", 1000, 499, false, 1000, 499}};
    for (const Case& c : cases) {
        SaveRecord::DATA data;
        data.coin = c.coin;
        data.diamond = c.diamond;
        EXPECT_EQ(ShopOffer::Pay(data, Entry(c.costType, "500")), c.paid) << c.costType << c.coin << c.diamond;
        EXPECT_EQ(data.coin, c.coinAfter);
        EXPECT_EQ(data.diamond, c.diamondAfter);
    }
    SaveRecord::DATA data;
    data.coin = 1'000'000;
    EXPECT_FALSE(ShopOffer::Pay(data, Entry("Coin", "lots")));
    EXPECT_EQ(data.coin, 1'000'000);
}

// The section title decides the grant, whatever pays for it: gold bought with diamonds.
TEST(ShopOffer, GrantsBySectionTitle) {
    SaveRecord::DATA data;
    data.coin = data.diamond = data.energy = 0;
    data.diamond = 100;
    Row gold = Entry("Diamond", "100", LangId::GOLD, "Infinite", 3000);
    ASSERT_TRUE(ShopOffer::Pay(data, gold));
    EXPECT_TRUE(ShopOffer::Grant(data, gold));
    EXPECT_EQ(data.diamond, 0);
    EXPECT_EQ(data.coin, 3000);
    EXPECT_FALSE(ShopOffer::Grant(data, Entry("Coin", "1", LangId::ENERGY, "Infinite", 10)));
    EXPECT_FALSE(ShopOffer::Grant(data, Entry("Coin", "1", LangId::DIAMONDS, "Infinite", 20)));
    EXPECT_FALSE(ShopOffer::Grant(data, Entry("Coin", "1", LangId::CHESTS, "Infinite", 99)));
    EXPECT_EQ(data.energy, 10);
    EXPECT_EQ(data.diamond, 20);
    EXPECT_EQ(data.coin, 3000);
}

// A used entry cools down for its interval measured from the purchase: across a restart the
// clock tells what is left; a clock set back (or a stamp from the future) never frees it and
// never makes the wait longer than the interval.
TEST(ShopOffer, CoolDownFollowsTheClockButNeverPastTheInterval) {
    SaveRecord::CONSUME_DATA offer{kBought, true};
    struct Case {
        double secondsAfter;
        std::int64_t left;
    } cases[] = {{0, 1800},     {0.4, 1800}, {1, 1799},     {1799.5, 1},      {1800, 0},
                 {90000, 0},    {-60, 1800}, {-86400 * 400.0, 1800}};
    for (const Case& c : cases)
        EXPECT_EQ(ShopOffer::RemainingSeconds(offer, 1800, kBought.addSeconds(c.secondsAfter)), c.left)
            << c.secondsAfter;
}

TEST(ShopOffer, RefreshMakesTheRecordAndFreesItOnceTheIntervalHasPassed) {
    SaveRecord::DATA data;
    Row ad = Entry("AD", "0", LangId::GOLD, "1200");
    EXPECT_FALSE(ShopOffer::CoolingDown(data, ad, 1200, kBought));
    ASSERT_NE(data.shopAd.find(ad.id), nullptr);
    EXPECT_FALSE(data.shopAd.find(ad.id)->isConsume);
    EXPECT_EQ(data.shopAd.find(ad.id)->current, kBought);

    *data.shopAd.find(ad.id) = {kBought, true};
    EXPECT_TRUE(ShopOffer::CoolingDown(data, ad, 1200, kBought.addSeconds(1199)));
    EXPECT_TRUE(ShopOffer::CoolingDown(data, ad, 1200, kBought.addSeconds(-3600)));
    EXPECT_TRUE(data.shopAd.find(ad.id)->isConsume);
    EXPECT_FALSE(ShopOffer::CoolingDown(data, ad, 1200, kBought.addSeconds(1201)));
    EXPECT_FALSE(data.shopAd.find(ad.id)->isConsume);
}

// The advertisement's stamp never moves back with the clock, so a clock set back after a
// purchase cannot make an earlier stamp that frees the entry sooner.
TEST(ShopOffer, AnAdvertisementStampsTheEntryNoEarlierThanBefore) {
    SaveRecord::DATA data;
    Row ad = Entry("AD", "0", LangId::DIAMONDS, "3600", 20);
    data.shopAd[ad.id] = {kBought, false};
    GameManager::SetClock([] { return kBought.addSeconds(-7200); });
    std::int32_t before = data.diamond;
    EXPECT_FALSE(ShopOffer::GrantAdvertisement(data, ad));
    GameManager::SetClock(nullptr);
    EXPECT_EQ(data.diamond, before + 20);
    EXPECT_TRUE(data.shopAd.find(ad.id)->isConsume);
    EXPECT_EQ(data.shopAd.find(ad.id)->current, kBought);
}

TEST(ShopOffer, ChestsAreRefusedFromFortyPiecesOn) {
    EXPECT_FALSE(ShopOffer::BagTooFull(0));
    EXPECT_FALSE(ShopOffer::BagTooFull(39));
    EXPECT_TRUE(ShopOffer::BagTooFull(40));
    EXPECT_TRUE(ShopOffer::BagTooFull(55));
}

// A gold chest: a piece for each draw at or under the chance, a scroll otherwise; a diamond
// chest: only pieces. A piece the tables cannot make is left out, and never more than ten.
TEST(ShopOffer, ChestContentsFollowTheDraws) {
    auto piece = [](bool) { return std::make_shared<InventoryManager::EQUIPMENT>(); };
    std::vector<float> draws = {10, 30, 30.01f, 99, 0};
    std::size_t next = 0;
    auto draw = [&] { return draws[next++ % draws.size()]; };
    ShopOffer::ChestContents gold = ShopOffer::OpenChest(Entry("Coin", "1000", LangId::CHESTS, "Infinite", 5, "Box_Basic"),
                                                         30, draw, piece);
    EXPECT_EQ(gold.pieces.size(), 3u);
    EXPECT_EQ(gold.scrolls, 2);

    bool askedSpecial = false;
    next = 0;
    ShopOffer::ChestContents special = ShopOffer::OpenChest(
        Entry("Diamond", "300", LangId::CHESTS, "Infinite", 25, "Box_Unique"), 30, draw, [&](bool s) {
            askedSpecial = s;
            return std::make_shared<InventoryManager::EQUIPMENT>();
        });
    EXPECT_TRUE(askedSpecial);
    EXPECT_EQ(special.pieces.size(), std::size_t(ShopOffer::kMaxChestItems));
    EXPECT_EQ(special.scrolls, 0);

    ShopOffer::ChestContents none = ShopOffer::OpenChest(
        Entry("Diamond", "300", LangId::CHESTS, "Infinite", 5, "Box_Unique"), 30, draw,
        [](bool) { return InventoryManager::EquipmentPtr(); });
    EXPECT_TRUE(none.pieces.empty());
}

TEST(ShopOffer, ScrollsLandOnFiveEqualBands) {
    struct Case {
        float draw;
        ATTACK_TYPE element;
    } cases[] = {{0, ATTACK_TYPE::EARTH},  {20, ATTACK_TYPE::EARTH}, {20.5f, ATTACK_TYPE::AIR},
                 {40, ATTACK_TYPE::AIR},   {60, ATTACK_TYPE::FIRE},  {80, ATTACK_TYPE::WATER},
                 {80.1f, ATTACK_TYPE::LIGHTNING}, {100, ATTACK_TYPE::LIGHTNING}};
    for (const Case& c : cases) EXPECT_EQ(ShopOffer::ScrollElement(c.draw), c.element) << c.draw;
}

} // namespace
