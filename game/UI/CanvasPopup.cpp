/*
 * Runs the shared message box, the popup for one piece of equipment, and the bomb's screen flash.
 * Init must come first: it binds the box's two buttons and measures where they stand. Each
 * OpenMessageBox call replaces the previous texts, reward rows and callbacks, and a button press
 * hides the box before running its callback. The item popup keeps the piece it was opened on and
 * sends changes to the inventory manager; a sale asks through the message box first, and Sell then
 * checks the piece again. Closing the item popup is what saves.
 */
#include "UI/CanvasPopup.h"

#include "Battle/ItemInfo.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Game/GameManager.h"
#include "Tables/Equipment.h"
#include "Tables/EquipmentOption.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Presentation/AtlasManager.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainTop.h"
#include "UI/EquipmentElement.h"
#include "UI/UIManager.h"
#include "engine/text/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char* kItemInfo = "ItemInfo"; // the pool's reward row

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->getComponent<engine::RectTransform>() : nullptr;
}

// The flash runs on unscaled time: a bomb picked up just before a pause still fades.
engine::Tween FadeTo(engine::Image* image, engine::Color end) {
    // The Ref lets the image vanish in mid-fade: the getter then answers clear and the setter does
    // nothing. The getter reads the current colour, which is why a fade can start from a
    // half-finished one.
    engine::Ref<engine::Image> ref(image);
    return engine::Tweens::to([ref] { return ref ? ref->color : engine::Color::clear(); },
                              [ref](engine::Color c) {
                                  if (ref) ref->color = c;
                              },
                              end, CanvasPopup::kBombFlashSeconds)
        .setUnscaled()
        .setTarget(image);
}

} // namespace

CanvasPopup::~CanvasPopup() = default;

CanvasPopup* CanvasPopup::Get() {
    return UIManager::instance ? UIManager::instance->_canvasPopup.get() : nullptr;
}

void CanvasPopup::Init() {
    engine::Ref<CanvasPopup> self(this);
    // A second start-up (a save loaded again) binds the buttons once all the same.
    if (engine::Button* button = btnNegative.get()) {
        button->onClick.removeListener(_negativeListener);
        _negativeListener = button->onClick.addListener([self] {
            if (self) self->OnClickNegative();
        });
    }
    if (engine::Button* button = btnPositive.get()) {
        button->onClick.removeListener(_positiveListener);
        _positiveListener = button->onClick.addListener([self] {
            if (self) self->OnClickPositive();
        });
    }
    ClearOptions();
    engine::RectTransform* negative = RectOf(btnNegative.get());
    engine::RectTransform* positive = RectOf(btnPositive.get());
    // Measured once, because PlaceButtons moves the positive button later. With the buttons at
    // -150 and 150 the single place is 0; measuring again after a one-button box would take 0 for
    // the two-button place and -75 for the single one.
    if (negative && positive && !_buttonPlacesKnown) {
        _twoButtonX = positive->anchoredPosition().x;
        _oneButtonX = (negative->anchoredPosition().x + _twoButtonX) / 2;
        _buttonPlacesKnown = true;
    }
}

void CanvasPopup::OpenMessageBox(const std::string& title, const std::string& content,
                                 const std::string& negative, const std::string& positive,
                                 Callback onClickNegative, Callback onClickPossitive,
                                 const std::vector<Constant::ITEM_INFO>* infoes, bool isOnBtn) {
    // The last box's rows go back first, or they would stay under the new content.
    ReturnInfos();
    SetActive(BtnNegative.get(), !isOnBtn);
    PlaceButtons(isOnBtn);
    gameObject()->setActive(true);
    // Only the newest box's callbacks are kept; a box opened over another drops the earlier ones
    // without running them.
    _clickNegative = std::move(onClickNegative);
    _clickPositive = std::move(onClickPossitive);
    SetText(tmpMessageBoxTitle.get(), title);
    if (infoes) ShowInfos(*infoes);
    // With a reward list the text label is hidden, though its content is still written below.
    if (engine::Text* label = tmpMessageContent.get()) label->gameObject()->setActive(!infoes);
    SetText(tmpMessageContent.get(), content);
    SetText(tmpNegative.get(), negative);
    SetText(tmpPositive.get(), positive);
    SetActive(messageBoxObj.get(), true);
}

// ---- The item popup ----------------------------------------------------------------------

namespace {

const engine::Sprite* IconSprite(const char* atlas, std::string_view name) {
    return AtlasManager::instance ? AtlasManager::instance->GetSprite(atlas, name) : nullptr;
}

CanvasInventory* InventoryTab() {
    return UIManager::instance ? UIManager::instance->_canvasInventory.get() : nullptr;
}

// An option's line: its name in the player's language, a format for the value cut to a whole
// number. An id the tables do not know shows nothing (and is logged once by the lookup).
std::string OptionLine(std::int32_t id, float value) {
    const Tables::EquipmentOption::Data* option = Tables::EquipmentOption::Get(id);
    if (!option) return {};
    return engine::formatText(Tables::Lang::Get(option->nameId), std::int32_t(value));
}

} // namespace

void CanvasPopup::OpenEquipmentInfo(const InventoryManager::EquipmentPtr& equipment, std::int32_t inventoryIndex) {
    if (!equipment) return;
    _equipment = equipment;
    _inventoryIndex = inventoryIndex;
    // A copy for the lock button to flip; each opening takes it afresh from the piece.
    _lock = equipment->isLock;
    SetActive(lockObj.get(), _lock);
    if (EquipmentElement* cell = _equipElement.get()) {
        cell->Init(equipment, inventoryIndex);
        cell->SetNew(false);
    }
    if (CanvasInventory* tab = InventoryTab()) tab->Seen(equipment);

    // The name in the language of today, not the one the piece was found in.
    const Tables::Equipment::Data* item = Tables::Equipment::Get(equipment->itemIndex);
    // A piece whose table row is gone falls back to the name stored with it, or to an empty one.
    SetText(tmpItemName.get(), item ? Tables::Lang::Get(item->nameId) : equipment->name.value_or(""));
    SetText(tmpItemDescription.get(), equipment->description.value_or(""));
    // One main stat is shown. Damage 12 gives the sword and 12; damage 0 with 40 hp gives the
    // heart and 40.
    bool hp = equipment->damage < 1;
    if (engine::Image* icon = imgIcon.get())
        icon->setSprite(IconSprite(Constant::ATLAS_EQUIPMENT, hp ? "Heart" : "Sword"));
    SetText(tmpValue.get(), engine::formatText("{0}", hp ? equipment->hp : equipment->damage));

    SetText(tmpEquipBtn.get(), Tables::Lang::Get(equipment->isEquip ? LangId::UNEQUIP : LangId::EQUIP));
    if (engine::Image* lock = imgLock.get())
        lock->setSprite(IconSprite(Constant::ATLAS_ICON, _lock ? "pictoicon_lock" : "pictoicon_unlock"));
    // Same rule as in OnClickDeleteItem and Sell: worn or locked pieces are not for sale. Keep the
    // three in step.
    bool sellable = !equipment->isEquip && !_lock;
    SetActive(deleteBtnObj.get(), sellable);
    if (sellable && InventoryManager::instance)
        SetText(tmpSellPrice.get(), engine::formatText("{0}", InventoryManager::instance->GetSalePrice(*equipment)));

    // Cleared before filling, or a piece with two options would keep the third line of the one
    // shown before.
    ClearOptions();
    _index = 0;
    for (const auto& [id, value] : equipment->options) {
        // Options beyond the available labels are not shown.
        if (std::size_t(_index) >= tmpOptions.size()) break;
        std::string line = OptionLine(id, value);
        if (line.empty()) continue;
        SetText(tmpOptions[std::size_t(_index)].get(), line);
        // Labels and boxes are separate lists that may differ in length, so each has its own
        // bound.
        if (std::size_t(_index) < OptionsObj.size()) SetActive(OptionsObj[std::size_t(_index)].get(), true);
        ++_index;
    }
    gameObject()->setActive(true);
    SetActive(_equipmentInfoObj.get(), true);
}

bool CanvasPopup::IsEquipmentInfoOpen() const {
    engine::GameObject* info = _equipmentInfoObj.get();
    // Tested in the hierarchy, so a popup under an inactive canvas counts as closed.
    return info && info->activeInHierarchy();
}

void CanvasPopup::OnClickEquipUnEquipBtn() {
    InventoryManager* inventory = InventoryManager::instance;
    if (!_equipment || !inventory) return;
    // Taking a piece off puts it into the bag; a full bag would hold one more than a save
    // may, so the player is asked to make room first.
    if (_equipment->isEquip && inventory->IsBagFull()) {
        // One button and no callbacks: OK merely hides the box, and the item popup stays open
        // beneath it.
        OpenMessageBox(Tables::Lang::Get(LangId::NOTICE), Tables::Lang::Get(LangId::BAG_FULL_UNEQUIP), "",
                       Tables::Lang::Get(LangId::OK), nullptr, nullptr, nullptr, true);
        return;
    }
    inventory->EquipUnequipItem(_equipment);
    OnClickCloseEquipInfo();
}

void CanvasPopup::OnClickLockUnlockBtn() {
    if (!_equipment) return;
    // The flipped value is only a request. Opening the popup again reads the lock back from the
    // piece, so without an inventory manager the display returns to the real state.
    _lock = !_lock;
    if (InventoryManager* inventory = InventoryManager::instance) inventory->LockItem(_equipment, _lock);
    // Opened again, so the sell button follows the lock.
    OpenEquipmentInfo(_equipment, _inventoryIndex);
}

void CanvasPopup::OnClickCloseEquipInfo() {
    // Saves on every close, whether or not something changed. Sell relies on this as well.
    if (GameManager* gm = GameManager::instance) gm->SaveData();
    SetActive(_equipmentInfoObj.get(), false);
    ClearOptions();
}

void CanvasPopup::OnClickDeleteItem() {
    InventoryManager* inventory = InventoryManager::instance;
    if (!_equipment || !inventory) return;
    // Worn and locked pieces have no sell button; a call from elsewhere is refused the same.
    if (_equipment->isEquip || _equipment->isLock) return;
    // Piece and price are fixed when the question is asked, so the answer sells that piece for the
    // price shown, even if _equipment points elsewhere by then.
    InventoryManager::EquipmentPtr piece = _equipment;
    std::int32_t price = inventory->GetSalePrice(*piece);
    engine::Ref<CanvasPopup> self(this);
    // Yes is the positive button: the back button answers a box with its negative one, and
    // backing out must never sell.
    OpenMessageBox(Tables::Lang::Get(LangId::SELL_TITLE),
                   engine::formatText(Tables::Lang::Get(LangId::SELL_TEXT), price), Tables::Lang::Get(LangId::NO),
                   Tables::Lang::Get(LangId::YES), nullptr, [self, piece, price] {
                       if (self) self->Sell(piece, price);
                   });
}

// Paid once: a piece no longer in the bag (sold already, or worn meanwhile) pays nothing.
void CanvasPopup::Sell(const InventoryManager::EquipmentPtr& equipment, std::int32_t price) {
    InventoryManager* inventory = InventoryManager::instance;
    GameManager* gm = GameManager::instance;
    // Checked again because the piece may have been worn or locked while the question was open.
    if (!inventory || !gm || !equipment || equipment->isEquip || equipment->isLock) return;
    auto& bag = inventory->GetInventory();
    // The search is for this very piece, not for one with equal stats.
    if (std::find(bag.begin(), bag.end(), equipment) == bag.end()) return;
    inventory->RemoveEquipment(equipment);
    gm->_saveData.coin += price;
    // Closing writes the save, so it must follow both the removal and the payment; that one save
    // then holds both. The redraws come last and show the new bag and coins.
    OnClickCloseEquipInfo();
    if (CanvasInventory* tab = InventoryTab()) tab->RefreshUI();
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
}

void CanvasPopup::ClearOptions() {
    for (const auto& line : tmpOptions) SetText(line.get(), "");
    for (const auto& box : OptionsObj) SetActive(box.get(), false);
}

bool CanvasPopup::IsMessageBoxOpen() const {
    engine::GameObject* box = messageBoxObj.get();
    return box && box->activeInHierarchy();
}

void CanvasPopup::OnClickPositive() {
    Close(_clickPositive);
}

void CanvasPopup::OnClickNegative() {
    Close(_clickNegative);
}

bool CanvasPopup::OnBack() {
    if (!IsMessageBoxOpen()) {
        if (!IsEquipmentInfoOpen()) return false;
        OnClickCloseEquipInfo();
        return true;
    }
    engine::GameObject* negative = BtnNegative.get();
    // OpenMessageBox sets this flag for each box, so it tells a two-button box from a one-button
    // one. A box without a negative button object is answered with the positive one.
    if (negative && negative->activeSelf())
        OnClickNegative();
    else
        OnClickPositive();
    return true;
}

// The action is taken by value on purpose: if it opens another box, the stored callback is
// overwritten while this copy is still running. A reference would have the function destroyed
// under itself.
void CanvasPopup::Close(Callback action) {
    // Hidden before the action runs, so that an action opening the next box keeps it open.
    SetActive(messageBoxObj.get(), false);
    if (action) action();
}

void CanvasPopup::ReturnInfos() {
    PoolManager* pool = PoolManager::instance;
    for (const engine::Ref<Poolable>& row : infoObjs)
        if (Poolable* p = row.get()) {
            if (pool)
                pool->ReturnPoolableObject(p);
            else
                p->gameObject()->setActive(false);
        }
    // Emptied so that the next call does not return the same rows twice, when the pool may have
    // handed them to someone else.
    infoObjs.clear();
}

void CanvasPopup::ShowInfos(const std::vector<Constant::ITEM_INFO>& infoes) {
    PoolManager* pool = PoolManager::instance;
    if (!pool) return;
    const int count = static_cast<int>(infoes.size());
    // Rounded up: 6 rewards at 4 to a line make (6 + 3) / 4 = 2 lines.
    const int lines = (count + kInfosPerLine - 1) / kInfosPerLine;
    for (int i = 0; i < count; ++i) {
        Poolable* row = pool->GetPoolableObject(kItemInfo, ItemParent.get());
        // When the pool gives no row the list ends here; the rows already placed keep positions
        // worked out for the full count.
        if (!row) return;
        if (ItemInfo* info = row->getComponent<ItemInfo>()) info->SetInfo(infoes[std::size_t(i)]);
        // Centred line by line, the last line holding what is left.
        int line = i / kInfosPerLine;
        int onLine = line < lines - 1 ? kInfosPerLine : count - line * kInfosPerLine;
        // For 6 rewards the first line holds 4, at x -300, -100, 100 and 300, and the second holds
        // 2, at -100 and 100. The lines stand at y 120 and -120.
        float x = (float(i % kInfosPerLine) - float(onLine - 1) / 2) * kInfoSpacingX;
        float y = (float(lines - 1) / 2 - float(line)) * kInfoSpacingY;
        if (engine::RectTransform* rect = RectOf(row)) rect->setAnchoredPosition({x, y});
        row->gameObject()->setActive(true);
        // Remembered so that ReturnInfos can give the row back when the next box opens.
        infoObjs.push_back(row);
    }
}

void CanvasPopup::PlaceButtons(bool isOnBtn) {
    engine::RectTransform* positive = RectOf(btnPositive.get());
    // Until Init has measured the places both are 0, so the button is left where the scene put it.
    if (!positive || !_buttonPlacesKnown) return;
    engine::Vec2 at = positive->anchoredPosition();
    at.x = isOnBtn ? _oneButtonX : _twoButtonX;
    positive->setAnchoredPosition(at);
}

void CanvasPopup::BombEffect() {
    engine::Image* image = bombImage.get();
    if (!image) return;
    // A second bomb during a flash starts the flash again from where it is.
    _colorTween.kill();
    engine::Ref<CanvasPopup> self(this);
    _colorTween = FadeTo(image, Constant::COLOR_WHITE).onComplete([self] {
        // The fade back is stored in the same member, so a cancel or a new bomb during the second
        // half stops that half too.
        if (engine::Image* flash = self ? self->bombImage.get() : nullptr)
            self->_colorTween = FadeTo(flash, Constant::COLOR_ALPHA_ZERO);
    });
}

void CanvasPopup::BombCancle() {
    // Stopped before the colour is set, or the running fade would write over the clear colour.
    _colorTween.kill();
    if (engine::Image* image = bombImage.get()) image->color = Constant::COLOR_ALPHA_ZERO;
}
