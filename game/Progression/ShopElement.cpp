/*
 * Runs one section of the shop: it draws entries into slots, counts down those that are cooling
 * and carries out a press on one. Init ties shop ids to slots by position, and the lists of
 * labels, images and seconds left share that index. Refresh shows each slot as available or
 * cooling and starts one countdown routine, which at zero renews the offer, saves and refreshes
 * the shop. OnClickBuyBtn sends a press down one of three paths: chest, advertisement or resource
 * bundle, the last paid only after a confirmation.
 */
#include "Progression/ShopElement.h"

#include <algorithm>

#include "Battle/BattleQuests.h"
#include "Game/GameManager.h"
#include "Presentation/AtlasManager.h"
#include "Progression/PopOpenChest.h"
#include "Progression/ShopOffer.h"
#include "Services/AdManager.h"
#include "Tables/BaseRule.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Shop.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasShop.h"
#include "UI/UIManager.h"
#include "Utils/TimeTools.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/random/Random.h"
#include "engine/routines/Routines.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFrameAvailable = "9Slice_Rect_Yellow_Shaded_Hilighted";
constexpr const char* kFrameCooling = "9Slice_Rect_Brown80";
constexpr float kDelayCallSeconds = 0.1f;

// The slot lists may differ in length. An index past the end gives null, which SetText and
// SetSprite ignore.
template <class T> T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

const engine::Sprite* Sprite(std::string_view atlas, std::string_view name) {
    AtlasManager* atlases = AtlasManager::instance;
    return atlases ? atlases->GetSprite(atlas, name) : nullptr;
}

void SetSprite(engine::Image* image, const engine::Sprite* sprite) {
    if (image) image->setSprite(sprite);
}

GameManager::DATA* Data() {
    return GameManager::instance ? &GameManager::instance->_saveData : nullptr;
}

// After every change of a balance: the top bar (which also redraws the tab badges).
void RefreshTopBar() {
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
}

void RefreshShop() {
    if (UIManager* ui = UIManager::instance)
        if (CanvasShop* shop = ui->_canvasShop.get()) shop->Refresh(false);
}

void Save() {
    if (GameManager::instance) GameManager::instance->SaveData();
}

// A text id of 0 leaves the body empty, as the purchase receipt does. Without a popup canvas the
// message is dropped.
void OneButtonBox(std::int32_t title, std::int32_t text, const std::vector<Constant::ITEM_INFO>* infos = nullptr) {
    CanvasPopup* popup = CanvasPopup::Get();
    if (!popup) return;
    popup->OpenMessageBox(Tables::Lang::Get(title), text ? Tables::Lang::Get(text) : std::string(), std::string(),
                          Tables::Lang::Get(LangId::OK), nullptr, nullptr, infos, true);
}

} // namespace

ShopElement::~ShopElement() = default;

void ShopElement::OnDisable() {
    // The countdowns run only while the tab is shown; its opening starts them again.
    StopCoroutine(_CorTimer);
    _CorTimer = {};
}

void ShopElement::Init(const std::vector<std::int32_t>& ids) {
    idIndexes = ids;
    // In _left, -1 means the slot is not counting, 0 that its time has run out, and a positive
    // number is the seconds left. IsCounting, Tick and CorTimer all depend on this.
    _left.assign(_chillds.size(), -1);
    // Everything is hidden first, so a slot without an id or a table row stays hidden.
    for (const auto& slot : _chillds)
        if (engine::GameObject* go = slot.get()) go->setActive(false);
    const Tables::Shop::Data* first = ids.empty() ? nullptr : Tables::Shop::Get(ids.front());
    if (first) SetText(tmpTitle.get(), Tables::Lang::Get(first->titleNameId));
    for (std::size_t i = 0; i < ids.size() && i < _chillds.size(); ++i) {
        const Tables::Shop::Data* row = Tables::Shop::Get(ids[i]);
        // An unknown id leaves its slot empty instead of moving the later ones up, since slot and
        // id must keep the same index.
        if (!row) continue;
        if (engine::GameObject* go = _chillds[i].get()) go->setActive(true);
        SetText(At(_titles, i), Tables::Lang::Get(row->itemNameId));
        // An amount of 0 or 1 is shown without a number.
        SetText(At(_amount, i), row->amount < 2 ? std::string() : std::to_string(row->amount));
        SetText(At(_prices, i), row->cost);
        SetSprite(At(_imgItem, i), Sprite("Icon", row->resource));
        SetSprite(At(_imgGoodsIcon, i), Sprite("Icon", row->costType));
    }
    CentreSlots(ids.size());
}

// A section with fewer entries than slots shows them in the middle.
void ShopElement::CentreSlots(std::size_t shown) {
    // There is nothing to centre when no slot or every slot is used, and measuring the step takes
    // two slots.
    if (shown == 0 || shown >= _chillds.size() || _chillds.size() < 2) return;
    auto* first = _chillds[0] ? _chillds[0]->getComponent<engine::RectTransform>() : nullptr;
    auto* second = _chillds[1] ? _chillds[1]->getComponent<engine::RectTransform>() : nullptr;
    if (!first || !second) return;
    float step = second->anchoredPosition().x - first->anchoredPosition().x;
    // Half the width of the unused slots. With four slots 200 apart and two shown, the shift is
    // 200 * 2 / 2 = 200: the slots at 0 and 200 move to 200 and 400, centred in 0 to 600. It is
    // added to where the slots stand, so they must be at their laid-out places.
    float shift = step * float(_chillds.size() - shown) / 2;
    for (std::size_t i = 0; i < shown; ++i)
        if (auto* rect = _chillds[i]->getComponent<engine::RectTransform>())
            rect->setAnchoredPosition({rect->anchoredPosition().x + shift, rect->anchoredPosition().y});
}

// Searches only ids that have a slot. The first match wins, and -1 means the id is not shown in
// this section.
int ShopElement::SlotOf(std::int32_t shopId) const {
    for (std::size_t i = 0; i < idIndexes.size() && i < _chillds.size(); ++i)
        if (idIndexes[i] == shopId) return int(i);
    return -1;
}

// Zero still counts as counting: the time has run out, but the offer has not been renewed yet.
bool ShopElement::IsCounting(std::size_t slot) const {
    return slot < _left.size() && _left[slot] >= 0;
}

// The full form undoes ShowCooling by bringing back the currency icon and the price. With
// frameOnly both stay as they are, which suits offers that are not timed and so never go through
// ShowCooling in Refresh. The full form needs a slot below idIndexes.size().
void ShopElement::ShowAvailable(std::size_t slot, bool frameOnly) {
    SetSprite(At(_imgBtnFrames, slot), Sprite("9Slice", kFrameAvailable));
    if (slot < _left.size()) _left[slot] = -1;
    if (frameOnly) return;
    if (engine::Image* icon = At(_imgGoodsIcon, slot)) icon->gameObject()->setActive(true);
    if (const Tables::Shop::Data* row = Tables::Shop::Get(idIndexes[slot])) SetText(At(_prices, slot), row->cost);
}

// The price label also serves as the countdown, so the currency icon beside it is hidden while the
// time is shown.
void ShopElement::ShowCooling(std::size_t slot, std::int64_t seconds) {
    SetSprite(At(_imgBtnFrames, slot), Sprite("9Slice", kFrameCooling));
    if (engine::Image* icon = At(_imgGoodsIcon, slot)) icon->gameObject()->setActive(false);
    if (slot < _left.size()) _left[slot] = seconds;
    SetText(At(_prices, slot), TimeTools::MakeTimeText(seconds, 0));
}

void ShopElement::Refresh() {
    GameManager::DATA* data = Data();
    if (!data) return;
    // Every slot starts as not counting, and only those found cooling below get their seconds.
    _left.assign(_chillds.size(), -1);
    const Tables::Shop::Data* first = idIndexes.empty() ? nullptr : Tables::Shop::Get(idIndexes.front());
    if (first) SetText(tmpTitle.get(), Tables::Lang::Get(first->titleNameId));
    const engine::DateTime now = GameManager::UtcNow();
    int counting = -1;
    for (std::size_t i = 0; i < idIndexes.size() && i < _chillds.size(); ++i) {
        const Tables::Shop::Data* row = Tables::Shop::Get(idIndexes[i]);
        if (!row) continue;
        SetText(At(_titles, i), Tables::Lang::Get(row->itemNameId));
        std::int64_t interval = 0;
        if (ShopOffer::RenewalOf(*row, &interval) != ShopOffer::Renewal::Timed) {
            ShowAvailable(i, true);
            continue;
        }
        if (!ShopOffer::CoolingDown(*data, *row, interval, now)) {
            ShowAvailable(i, false);
            continue;
        }
        const GameManager::CONSUME_DATA& offer = data->shopAd[row->id];
        // A stamp from the future (a clock set back, or a damaged save) waits the interval.
        if (offer.current > now.addSeconds(double(interval)))
            engine::Log::warning(engine::formatText("Shop {0}: its cool-down began after now; waiting its full {1} s",
                                                    row->id, interval));
        ShowCooling(i, ShopOffer::RemainingSeconds(offer, interval, now));
        // Only the first cooling slot is remembered. The routine counts all of them; this index
        // just chooses whose time _timespan mirrors.
        if (counting < 0) counting = int(i);
    }
    // The old routine goes before a new one starts, because two of them would each take a second
    // off the same slots.
    StopCoroutine(_CorTimer);
    _CorTimer = {};
    // A section that is not visible gets no routine, even when some of its slots are cooling.
    if (counting >= 0 && gameObject()->activeInHierarchy())
        _CorTimer = StartCoroutine(CorTimer(counting, engine::TimeSpan::fromSeconds(double(_left[std::size_t(counting)]))));
}

// One routine counts every cooling slot of the section: each second a slot's time left drops
// by one, and never stays above what the clock says (the game may have slept in between).
engine::Routine ShopElement::CorTimer(std::int32_t index, engine::TimeSpan timespan) {
    _timespan = timespan;
    if (std::size_t(index) < _left.size()) _left[std::size_t(index)] = std::int64_t(timespan.totalSeconds());
    for (;;) {
        // Waits in real time, so a changed game speed does not stretch the countdown.
        co_await engine::WaitForSecondsRealtime(1);
        Tick();
        _timespan = engine::TimeSpan::fromSeconds(double(std::max<std::int64_t>(_left[std::size_t(index)], 0)));
        // Idle slots hold -1 and do not match. With {-1, 5, 0} the loop ends because of the third
        // slot, while the second still has five seconds to go.
        bool done = std::any_of(_left.begin(), _left.end(), [](std::int64_t s) { return s == 0; });
        if (done) break;
    }
    GameManager::DATA* data = Data();
    if (!data) co_return;
    // Several slots can reach zero in the same tick, so all of them are renewed in one pass and
    // saved once.
    for (std::size_t i = 0; i < _left.size(); ++i) {
        if (_left[i] != 0) continue;
        GameManager::CONSUME_DATA& offer = data->shopAd[idIndexes[i]];
        offer.current = GameManager::StampAfter(offer.current);
        offer.isConsume = false;
    }
    // Emptied before RefreshShop, so that a Refresh reached from there does not stop the very
    // routine it is running in.
    _CorTimer = {};
    Save();
    RefreshShop();
}

void ShopElement::Tick() {
    GameManager::DATA* data = Data();
    const engine::DateTime now = GameManager::UtcNow();
    for (std::size_t i = 0; i < _left.size(); ++i) {
        if (_left[i] < 0) continue;
        // The smaller of two values wins: one less than last time, and what the clock leaves. From
        // 100, a clock that says 40 after a sleep gives 40, while one set back to say 500 still
        // gives 99. The floor of 0 keeps a counting slot from turning into the idle mark -1.
        std::int64_t left = std::max<std::int64_t>(_left[i] - 1, 0);
        const Tables::Shop::Data* row = i < idIndexes.size() ? Tables::Shop::Get(idIndexes[i]) : nullptr;
        std::int64_t interval = 0;
        if (data && row && ShopOffer::RenewalOf(*row, &interval) == ShopOffer::Renewal::Timed)
            if (const GameManager::CONSUME_DATA* offer = data->shopAd.find(row->id))
                left = std::min(left, ShopOffer::RemainingSeconds(*offer, interval, now));
        _left[i] = left;
        SetText(At(_prices, i), TimeTools::MakeTimeText(left, 0));
    }
}

void ShopElement::OnClickSlot(std::size_t slot) {
    if (slot < idIndexes.size()) OnClickBuyBtn(idIndexes[slot]);
}

void ShopElement::OnClickBuyBtn(std::int32_t ShopIndex) {
    GameManager* gm = GameManager::instance;
    const Tables::Shop::Data* row = Tables::Shop::Get(ShopIndex);
    if (!gm || !row) return;
    // The results of the previous purchase are emptied before any path runs, so a chest's pieces
    // and a bundle's reward row are never mixed with older ones.
    gm->_RewardScrollList.clear();
    if (InventoryManager* inventory = InventoryManager::instance) inventory->_RewardEquipList.clear();
    _chestEquipmentList.clear();
    _itemInfos.clear();
    _index = ShopIndex;
    // The chest test comes first, so a chest takes this path whatever it is paid with.
    if (ShopOffer::IsChest(*row))
        BuyChest(ShopIndex);
    else if (ShopOffer::IsAdvertisement(*row))
        BuyWithAdvertisement(ShopIndex);
    else
        BuyResource(ShopIndex, ShopOffer::PaysWithCoin(*row));
}

void ShopElement::BuyChest(std::int32_t shopId) {
    GameManager* gm = GameManager::instance;
    InventoryManager* inventory = InventoryManager::instance;
    const Tables::Shop::Data* row = Tables::Shop::Get(shopId);
    if (!gm || !inventory || !row) return;
    // Checked before paying, so a bag without room costs the player nothing. This return also
    // skips the quest count at the end.
    if (ShopOffer::BagTooFull(inventory->GetInventory().size())) {
        OneButtonBox(LangId::NOTICE, LangId::BAG_ALMOST_FULL);
        return;
    }
    GameManager::DATA& data = gm->_saveData;
    if (!ShopOffer::Pay(data, *row)) {
        OneButtonBox(LangId::NOT_ENOUGH, LangId::NOT_ENOUGH_CURRENCY);
    } else {
        const Tables::BaseRule::Data* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::CHEST_CHANCE);
        // Without the rule row the chance passed on is 0.
        float chance = rule ? rule->value1 : 0.0f;
        // The dice and the making of equipment are handed in as callbacks. The pieces come back in
        // got and enter the bag only in the loop below, which also lists them for the popup.
        ShopOffer::ChestContents got = ShopOffer::OpenChest(
            *row, chance, [] { return engine::Random::range(0.0f, 100.0f); },
            [inventory](bool special) {
                using S = InventoryManager::EQUIP_STATE;
                return inventory->CreateEquipment(special ? S::BOX_SPECIAL : S::BOX_NORMAL);
            });
        for (const auto& piece : got.pieces) {
            inventory->GetInventory().push_back(piece);
            _chestEquipmentList.push_back(piece);
        }
        RefreshTopBar();
        if (PopOpenChest* pop = PopOpenChest::instance) {
            // The popup rolls the scroll elements and credits them itself. Crediting them here as
            // well would pay twice, so that happens only in the other branch.
            pop->OpenChest(_chestEquipmentList, got.scrolls);
        } else {
            // No result popup: the scrolls are still the player's.
            for (std::int32_t i = 0; i < got.scrolls; ++i)
                data.skillScroll[ShopOffer::ScrollElement(engine::Random::range(0.0f, 100.0f))] += 1;
        }
    }
    // Counted at the press, bought or not: the chest quest counts attempts.
    BattleQuests::AddProgress("openChest", row->amount);
    // Needed after a failed payment too, since the quest count has changed, and after the popup's
    // own save, which came before that count.
    gm->SaveData();
}

void ShopElement::BuyWithAdvertisement(std::int32_t shopId) {
    GameManager* gm = GameManager::instance;
    const Tables::Shop::Data* row = Tables::Shop::Get(shopId);
    if (!gm || !row) return;
    std::int64_t interval = 0;
    // An advertisement offer without a timed renewal does nothing when pressed.
    if (ShopOffer::RenewalOf(*row, &interval) != ShopOffer::Renewal::Timed) return;
    GameManager::DATA& data = gm->_saveData;
    // Still cooling down (also when the clock says otherwise but the countdown has not run out).
    if (ShopOffer::CoolingDown(data, *row, interval, GameManager::UtcNow())) return;
    if (!data.isNoAds) {
        // No advertisement, no reward.
        if (AdManager* ads = AdManager::instance) ads->Show(shopId);
        // Returns with nothing credited here: this path only asks for the advertisement, passing
        // the shop id along.
        return;
    }
    // Ad-free: the reward at once, as the advertisement would pay it.
    AdManager::PayShopReward(shopId);
}

void ShopElement::BuyResource(std::int32_t shopIndex, bool isCoin) {
    GameManager* gm = GameManager::instance;
    const Tables::Shop::Data* row = Tables::Shop::Get(shopIndex);
    CanvasPopup* popup = CanvasPopup::Get();
    if (!gm || !row) return;
    // Asked before the confirmation, so the player is not offered something out of reach. Nothing
    // is taken yet; PayBundle does that once the player agrees.
    if (!ShopOffer::CanAfford(gm->_saveData, *row)) {
        OneButtonBox(LangId::NOT_ENOUGH, LangId::NOT_ENOUGH_CURRENCY);
        return;
    }
    // Kept in a member because it is used twice: the confirmation gets its address, and DelayCall
    // shows the same row as the receipt.
    _itemInfos.push_back({row->frameResource, row->resource, row->amount});
    if (!popup) return;
    // The answer may come after this section is gone. The reference then tests false and the
    // callback does nothing.
    engine::Ref<ShopElement> self(this);
    popup->OpenMessageBox(Tables::Lang::Get(row->titleNameId), std::string(), Tables::Lang::Get(LangId::CLOSE),
                          Tables::Lang::Get(LangId::BUY), nullptr,
                          [self, shopIndex, isCoin] {
                              if (self) self->PayBundle(shopIndex, isCoin);
                          },
                          &_itemInfos, false);
}

void ShopElement::PayBundle(std::int32_t shopId, bool isCoin) {
    GameManager* gm = GameManager::instance;
    const Tables::Shop::Data* row = Tables::Shop::Get(shopId);
    if (!gm || !row) return;
    // The balance may have changed while the confirmation was open.
    Tables::Shop::Data priced = *row;
    // Pays from a copy whose currency is the one decided at the press, coins or otherwise
    // diamonds, and leaves the table row untouched.
    priced.costType = isCoin ? "Coin" : "Diamond";
    if (!ShopOffer::Pay(gm->_saveData, priced)) {
        OneButtonBox(LangId::NOT_ENOUGH, LangId::NOT_ENOUGH_CURRENCY);
        return;
    }
    // Reached only when Pay succeeded, so a failed payment grants nothing, saves nothing and shows
    // no receipt.
    ShopOffer::Grant(gm->_saveData, *row);
    // The receipt uses the same popup as the confirmation whose callback led here, so it opens a
    // tenth of a second later instead of from inside that callback.
    Invoke("DelayCall", kDelayCallSeconds, &ShopElement::DelayCall);
    gm->SaveData();
    RefreshShop();
    RefreshTopBar();
}

void ShopElement::DelayCall() {
    // Has no body text; the row in _itemInfos tells what was bought.
    OneButtonBox(LangId::PURCHASE_COMPLETE, 0, &_itemInfos);
}
