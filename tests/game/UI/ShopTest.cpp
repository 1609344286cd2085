// The shop tab in the booted game on the shipped tables: its sections, the purchases with gold
// and diamonds, the chests and their result, the advertisements and their cool-downs.
#include <thread>

#include "Game/GameManager.h"
#include "Progression/InventoryManager.h"
#include "Progression/PopOpenChest.h"
#include "Progression/ShopElement.h"
#include "Services/AdManager.h"
#include "Services/Pop_HouseAd.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Quest.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasShop.h"
#include "UI/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

// Shop ids of the shipped table.
constexpr std::int32_t kGoldChest = 1;
constexpr std::int32_t kDiamondChest = 2;
constexpr std::int32_t kEnergyForGold = 4;  // 10 energy for 1500 gold
constexpr std::int32_t kGoldForAd = 6;      // 500 gold, every 1200 s
constexpr std::int64_t kGoldAdInterval = 1200;

const engine::DateTime kNow(2026, 6, 1, 9, 0, 0, engine::DateTimeKind::Utc);

class ShopTest : public BattleFixture {
  protected:
    const char* TablesDir() const override { return "assets/Tables"; }
    bool StartsInStage() const override { return false; }
    void SetUp() override {
        BattleFixture::SetUp();
        GameManager::SetClock([this] { return now; });
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        shop = ui->_canvasShop.get();
        popup = ui->_canvasPopup.get();
        ads = AdManager::instance;
        ASSERT_TRUE(shop && popup && ads && Pop_HouseAd::instance && PopOpenChest::instance);
        data().coin = data().diamond = 0;
        ui->OnClickShop();
    }
    void TearDown() override {
        GameManager::SetClock(nullptr);
        if (ads) ads->failureRate = 0;
        BattleFixture::TearDown();
    }
    GameManager::DATA& data() { return gm->_saveData; }
    std::int32_t quest(const char* type) {
        return data().questData[Tables::Quest::GetQuestKeyWithQuestType(type)].currentValue;
    }
    void buy(std::int32_t id) {
        ShopElement* section = shop->SectionOf(id);
        ASSERT_NE(section, nullptr) << id;
        section->OnClickBuyBtn(id);
    }
    std::string boxTitle() const { return popup->IsMessageBoxOpen() ? popup->tmpMessageBoxTitle->text : ""; }
    std::string price(std::int32_t id) {
        ShopElement* section = shop->SectionOf(id);
        return section->_prices[std::size_t(section->SlotOf(id))]->text;
    }
    bool counting(std::int32_t id) {
        ShopElement* section = shop->SectionOf(id);
        return section->IsCounting(std::size_t(section->SlotOf(id)));
    }
    void fill(std::size_t pieces) {
        auto& bag = InventoryManager::instance->GetInventory();
        while (bag.size() < pieces) bag.push_back(std::make_shared<InventoryManager::EQUIPMENT>());
    }
    Pop_HouseAd& ad() { return *Pop_HouseAd::instance; }

    engine::DateTime now = kNow;
    UIManager* ui = nullptr;
    CanvasShop* shop = nullptr;
    CanvasPopup* popup = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(ShopTest, TheTabHasOneSectionPerTitleInTableOrder) {
    ASSERT_EQ(shop->_shopElements.size(), 4u);
    const std::int32_t titles[] = {LangId::CHESTS, LangId::ENERGY, LangId::GOLD, LangId::DIAMONDS};
    const std::size_t shown[] = {2, 3, 3, 3};
    for (std::size_t s = 0; s < 4; ++s) {
        ShopElement& section = *shop->_shopElements[s];
        EXPECT_EQ(section.tmpTitle->text, Tables::Lang::Get(titles[s]));
        std::size_t active = 0;
        for (const auto& slot : section._chillds) active += slot->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, shown[s]);
    }
    EXPECT_EQ(shop->SectionOf(kEnergyForGold)->SlotOf(kEnergyForGold), 1);
    EXPECT_EQ(price(kEnergyForGold), "1500");
    // The advertisement's record is made when it is first shown, available.
    ASSERT_NE(data().shopAd.find(kGoldForAd), nullptr);
    EXPECT_FALSE(data().shopAd.find(kGoldForAd)->isConsume);
}

TEST_F(ShopTest, ABundleForGoldIsConfirmedPaidAndGranted) {
    data().coin = 1499;
    std::int32_t energy = data().energy;
    buy(kEnergyForGold);
    EXPECT_EQ(boxTitle(), Tables::Lang::Get(LangId::NOT_ENOUGH));
    popup->OnClickPositive();
    EXPECT_EQ(data().coin, 1499);

    data().coin = 2000;
    buy(kEnergyForGold);
    EXPECT_EQ(boxTitle(), Tables::Lang::Get(LangId::ENERGY));
    EXPECT_EQ(data().coin, 2000) << "nothing is paid before the confirmation";
    popup->OnClickPositive();
    EXPECT_EQ(data().coin, 500);
    EXPECT_EQ(data().energy, energy + 10);
    EXPECT_EQ(ui->_canvasMainTop->tmpCoin->text, "500");
    seconds(0.3f);
    EXPECT_EQ(boxTitle(), Tables::Lang::Get(LangId::PURCHASE_COMPLETE));
}

// Without the gold the chest is not bought, but the press still counts for the chest quest.
TEST_F(ShopTest, AChestWithTooLittleGoldSaysSoAndStillCounts) {
    std::int32_t before = quest("openChest");
    std::size_t pieces = InventoryManager::instance->GetInventory().size();
    data().coin = 999;
    buy(kGoldChest);
    EXPECT_EQ(boxTitle(), Tables::Lang::Get(LangId::NOT_ENOUGH));
    EXPECT_EQ(data().coin, 999);
    EXPECT_EQ(InventoryManager::instance->GetInventory().size(), pieces);
    EXPECT_EQ(quest("openChest"), before + 5);
    EXPECT_FALSE(PopOpenChest::instance->IsOpen());
}

// With 39 pieces a chest still opens (and takes the bag past 40); with 40 it is refused.
TEST_F(ShopTest, ChestsOpenIntoANearlyFullBagButNotIntoAFullOne) {
    auto& bag = InventoryManager::instance->GetInventory();
    fill(39);
    data().coin = 1000;
    std::int32_t scrollsBefore = 0;
    for (const auto& [kind, n] : data().skillScroll) scrollsBefore += n;
    buy(kGoldChest);
    EXPECT_EQ(data().coin, 0);
    PopOpenChest& result = *PopOpenChest::instance;
    ASSERT_TRUE(result.IsOpen());
    std::size_t pieces = bag.size() - 39;
    std::int32_t scrolls = 0;
    for (const auto& [kind, n] : data().skillScroll) scrolls += n;
    scrolls -= scrollsBefore;
    EXPECT_EQ(pieces + std::size_t(scrolls), 5u);
    EXPECT_EQ(result.ShownSlots(), 5u);
    // Pieces first, each in its rarity's frame.
    for (std::size_t i = 0; i < pieces; ++i) {
        auto* frame = result._parent->getChild(int(i))->gameObject()->getComponent<engine::Image>();
        ASSERT_NE(frame->sprite(), nullptr);
    }
    seconds(1.5f);
    result.OnClickClosePop();
    EXPECT_FALSE(result.IsOpen());

    fill(40);
    std::size_t full = bag.size();
    data().diamond = 300;
    buy(kDiamondChest);
    EXPECT_EQ(boxTitle(), Tables::Lang::Get(LangId::NOTICE));
    EXPECT_EQ(data().diamond, 300);
    EXPECT_EQ(bag.size(), full);
}

TEST_F(ShopTest, ADiamondChestGivesOnlyPieces) {
    data().diamond = 300;
    std::size_t before = InventoryManager::instance->GetInventory().size();
    buy(kDiamondChest);
    EXPECT_EQ(data().diamond, 0);
    EXPECT_EQ(InventoryManager::instance->GetInventory().size(), before + 5);
    EXPECT_EQ(PopOpenChest::instance->ShownSlots(), 5u);
}

// The advertisement plays its countdown; the reward is paid once, the entry cools down with
// its countdown on the button, and the top bar shows the new gold.
TEST_F(ShopTest, AWatchedAdvertisementPaysOnceAndTheEntryCoolsDown) {
    std::int32_t watched = quest("showAD");
    buy(kGoldForAd);
    EXPECT_EQ(ad().state(), Pop_HouseAd::STATE::LOADING);
    seconds(ads->loadSeconds + 0.2f);
    EXPECT_EQ(ad().state(), Pop_HouseAd::STATE::PLAYING);
    EXPECT_EQ(data().coin, 0);
    seconds(ads->watchSeconds + 0.2f);
    EXPECT_TRUE(ad().IsEarned());
    EXPECT_EQ(data().coin, 500);
    EXPECT_EQ(quest("showAD"), watched + 1);
    EXPECT_EQ(ui->_canvasMainTop->tmpCoin->text, "500");
    EXPECT_TRUE(data().shopAd.find(kGoldForAd)->isConsume);
    EXPECT_TRUE(counting(kGoldForAd));
    EXPECT_EQ(price(kGoldForAd), "20:00");
    ad().OnClickClose();
    seconds(5);
    EXPECT_EQ(data().coin, 500);
    // While it cools down a press shows nothing.
    buy(kGoldForAd);
    EXPECT_FALSE(ad().IsOpen());
}

TEST_F(ShopTest, AnAdvertisementClosedEarlyPaysNothing) {
    std::int32_t watched = quest("showAD");
    for (float closeAfter : {0.5f, ads->loadSeconds + 1.0f}) {
        buy(kGoldForAd);
        seconds(closeAfter);
        ASSERT_TRUE(ad().IsOpen());
        ad().OnClickClose();
        seconds(ads->loadSeconds + ads->watchSeconds + 1);
        EXPECT_EQ(data().coin, 0) << closeAfter;
        EXPECT_EQ(quest("showAD"), watched);
        EXPECT_FALSE(data().shopAd.find(kGoldForAd)->isConsume);
        EXPECT_FALSE(counting(kGoldForAd));
    }
}

// Failed loads are tried again while the advertisement waits, and it says so; once one
// loads it plays and pays.
TEST_F(ShopTest, AFailedLoadIsTriedAgainUntilOneLoads) {
    ads->failureRate = 1;
    buy(kGoldForAd);
    seconds(3 * ads->loadSeconds + 0.5f);
    EXPECT_GE(ads->failedLoads(), 2);
    EXPECT_EQ(ad().state(), Pop_HouseAd::STATE::LOADING);
    EXPECT_NE(ad().tmpLoading->text.find("Trying again"), std::string::npos) << ad().tmpLoading->text;
    EXPECT_EQ(data().coin, 0);
    ads->failureRate = 0;
    seconds(ads->loadSeconds + ads->watchSeconds + 0.5f);
    EXPECT_TRUE(ad().IsEarned());
    EXPECT_EQ(data().coin, 500);
}

TEST_F(ShopTest, AnAdFreePlayerIsPaidAtOnceWithoutAnAdvertisement) {
    data().isNoAds = true;
    std::int32_t watched = quest("showAD");
    buy(kGoldForAd);
    EXPECT_FALSE(ad().IsOpen());
    EXPECT_EQ(data().coin, 500);
    EXPECT_EQ(quest("showAD"), watched + 1);
    EXPECT_TRUE(counting(kGoldForAd));
}

// The countdown runs on while the tab is open and frees the entry when it runs out.
TEST_F(ShopTest, TheCountdownRunsOutWhileTheTabIsOpen) {
    data().shopAd[kGoldForAd] = {kNow.addSeconds(-double(kGoldAdInterval - 3)), true};
    shop->Refresh(false);
    EXPECT_TRUE(counting(kGoldForAd));
    EXPECT_EQ(price(kGoldForAd), "00:03");
    seconds(1.05f);
    EXPECT_EQ(price(kGoldForAd), "00:02");
    seconds(3);
    EXPECT_FALSE(counting(kGoldForAd));
    EXPECT_FALSE(data().shopAd.find(kGoldForAd)->isConsume);
    EXPECT_EQ(price(kGoldForAd), "0");
}

// What a restart finds: the clock decides; a clock set back keeps the entry cooling, for no
// longer than its interval.
TEST_F(ShopTest, ACoolDownReadsRightAcrossARestartAndAClockSetBack) {
    data().shopAd[kGoldForAd] = {kNow, true};
    struct Case {
        double after;
        bool cooling;
        const char* text;
    } cases[] = {{600, true, "10:00"}, {kGoldAdInterval + 5.0, false, "0"}, {-3600, true, "20:00"}};
    for (const Case& c : cases) {
        data().shopAd[kGoldForAd] = {kNow, true};
        now = kNow.addSeconds(c.after);
        shop->Refresh(false);
        EXPECT_EQ(counting(kGoldForAd), c.cooling) << c.after;
        EXPECT_EQ(price(kGoldForAd), c.text) << c.after;
    }
}

// Answers from another thread wait in the queue until the main thread's frame takes them.
TEST_F(ShopTest, TheAdNetworksAnswersReachGameStateOnlyOnTheMainThread) {
    std::thread::id ranOn;
    std::thread network([&] { ads->Post([&] { ranOn = std::this_thread::get_id(); data().coin += 1; }); });
    network.join();
    EXPECT_EQ(data().coin, 0);
    frames(1);
    EXPECT_EQ(data().coin, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
