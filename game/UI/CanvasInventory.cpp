/*
 * Draws the equipment tab from the inventory and the hero. Init copies a template cell into a
 * fixed pool once; RefreshUI then only refills, shows and hides those cells along with the worn
 * slots, and updates the numbers. The list of new pieces is topped up at each refresh, shrinks as
 * pieces are looked at, and is emptied when the tab is disabled.
 */
#include "UI/CanvasInventory.h"

#include <algorithm>

#include "Battle/Player.h"
#include "Game/GameManager.h"
#include "UI/EquipmentElement.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using SLOT = Constant::EQUEPMENT_TYPE;
// The order ties each type to the slot of the same index in _equipmentSlots, so both must have
// kSlotCount entries in the same order.
constexpr SLOT kSlots[] = {SLOT::WEAPON, SLOT::NECK, SLOT::RING, SLOT::ARMOR, SLOT::BELT, SLOT::BOOTS};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

} // namespace

void CanvasInventory::Init() {
    engine::GameObject* parent = _parent.get();
    if (!parent || parent->transform().childCount() == 0 || !_equipmentElements.empty()) return;
    // The first child is the template. It stays hidden in its place, because PlaceCell keeps
    // reading the grid's origin from it.
    engine::GameObject* cell = parent->transform().getChild(0)->gameObject();
    cell->setActive(false);
    for (int i = 0; i < Constant::MAX_INVENTORY; ++i) {
        engine::GameObject* copy = engine::GameObject::instantiate(*cell, &parent->transform());
        if (auto* element = copy->getComponent<EquipmentElement>()) {
            PlaceCell(*element, i);
            _equipmentElements.push_back(element);
        }
    }
}

void CanvasInventory::RefreshUI() {
    if (InventoryManager* inventory = InventoryManager::instance) inventory->RefreshInventory();
    InventoryManager* inventory = InventoryManager::instance;
    Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
    if (!inventory || !hero) return;
    // Must run before the slots and cells are drawn, since both ask IsNew for their mark.
    TakeNewPieces();
    // The fraction is dropped before the ratio is applied: 10.9 at a ratio of 1.5 shows 15, not
    // 16.
    _damage = std::int32_t(hero->_damage);
    _hp = std::int32_t(hero->_maxHp);

    for (std::size_t i = 0; i < _equipmentSlots.size(); ++i) {
        EquipmentElement* slot = _equipmentSlots[i].get();
        if (!slot) continue;
        // The lookup can give no entry or an entry holding an empty pointer; either way the slot
        // is hidden.
        const InventoryManager::EquipmentPtr* worn = inventory->GetEquipmentList().find(kSlots[i]);
        bool shown = worn && *worn;
        if (shown) {
            slot->Init(*worn, (*worn)->inventoryIndex);
            slot->SetNew(IsNew(*worn));
        }
        slot->gameObject()->setActive(shown);
    }
    SetText(txtDamage, engine::formatText("{0:0}", hero->_damageRatio * float(_damage)));
    SetText(txtHp, engine::formatText("{0:0}", hero->_hpRatio * float(_hp)));

    // Hiding all cells first clears those left over from a fuller bag. Sorting must come before
    // the loop, as cells are filled in list order.
    for (const auto& cell : _equipmentElements)
        if (EquipmentElement* c = cell.get()) c->gameObject()->setActive(false);
    inventory->SortInventory();
    _index = 0;
    for (const InventoryManager::EquipmentPtr& piece : inventory->GetInventory()) {
        // Pieces beyond the pool are not drawn, yet the count below still uses the real size of
        // the bag.
        if (std::size_t(_index) >= _equipmentElements.size()) break;
        EquipmentElement* cell = _equipmentElements[std::size_t(_index)].get();
        if (!cell) break;
        cell->Init(piece, _index);
        cell->SetNew(IsNew(piece));
        cell->gameObject()->setActive(true);
        ++_index;
    }
    FitContent(_index);
    SetText(txtCount, engine::formatText("{0}/{1}", inventory->GetInventory().size(), Constant::MAX_INVENTORY));
    if (engine::GameObject* empty = emptyBtnObj.get()) empty->setActive(_index == 0);
}

void CanvasInventory::OnClickShop() {
    if (UIManager* ui = UIManager::instance) ui->OnClickShop();
}

// Leaving the tab: what was new has been seen.
void CanvasInventory::OnDisable() {
    _newEquipments.clear();
}

// Compares pointers, so two pieces with equal stats are told apart. An empty pointer is not new.
bool CanvasInventory::IsNew(const InventoryManager::EquipmentPtr& equipment) const {
    return equipment && std::find(_newEquipments.begin(), _newEquipments.end(), equipment) != _newEquipments.end();
}

void CanvasInventory::Seen(const InventoryManager::EquipmentPtr& equipment) {
    auto it = std::find(_newEquipments.begin(), _newEquipments.end(), equipment);
    if (it == _newEquipments.end()) return;
    _newEquipments.erase(it);
    // Takes the mark off in place, so no full RefreshUI is needed.
    for (const auto& cell : _equipmentElements)
        if (EquipmentElement* c = cell.get(); c && c->_equipment == equipment) c->SetNew(false);
    for (const auto& slot : _equipmentSlots)
        if (EquipmentElement* s = slot.get(); s && s->_equipment == equipment) s->SetNew(false);
}

void CanvasInventory::TakeNewPieces() {
    InventoryManager* inventory = InventoryManager::instance;
    if (!inventory) return;
    // The IsNew test keeps a piece from entering twice over repeated refreshes, which is why Seen
    // can erase a single entry.
    for (const InventoryManager::EquipmentPtr& piece : inventory->_RewardEquipList)
        if (piece && !IsNew(piece)) _newEquipments.push_back(piece);
}

// Rows of kColumns from the top left of the content, the first cell's place being the
// template's.
void CanvasInventory::PlaceCell(EquipmentElement& cell, int position) const {
    auto* rect = cell.getComponent<engine::RectTransform>();
    engine::GameObject* parent = _parent.get();
    if (!rect || !parent || parent->transform().childCount() == 0) return;
    auto* first = parent->transform().getChild(0)->gameObject()->getComponent<engine::RectTransform>();
    engine::Vec2 origin = first ? first->anchoredPosition() : engine::Vec2{};
    // Position 7 with five columns is column 2, row 1: 372 right of the origin and 186 below it.
    // Rows go down by subtracting from y.
    rect->setAnchoredPosition({origin.x + float(position % kColumns) * kCellStep,
                               origin.y - float(position / kColumns) * kCellStep});
}

// The content is as tall as the rows shown, so the grid scrolls exactly over them.
void CanvasInventory::FitContent(int shown) const {
    engine::GameObject* parent = _parent.get();
    auto* content = parent ? parent->getComponent<engine::RectTransform>() : nullptr;
    if (!content) return;
    // Rounds up to whole rows: 11 pieces give (11 + 4) / 5 = 3 rows and a height of 3 * 186 + 20 =
    // 578. An empty bag keeps one row.
    int rows = std::max(1, (shown + kColumns - 1) / kColumns);
    content->setSizeDelta({content->sizeDelta().x, float(rows) * kCellStep + 20});
}
