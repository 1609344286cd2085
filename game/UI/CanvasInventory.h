#pragma once
// The equipment tab: the six worn pieces in their slots, the hero's damage and hit points,
// and the bag as a scrolling grid of up to MAX_INVENTORY cells, best rarity first. A tap on
// a piece opens the item popup (CanvasPopup). Pieces dropped since the player last looked
// carry a "new" mark until the tab is left.
#include <array>
#include <cstdint>
#include <vector>

#include "Progression/InventoryManager.h"
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
} // namespace engine
class EquipmentElement;

class CanvasInventory : public engine::ComponentT<CanvasInventory> {
  public:
    static constexpr int kSlotCount = 6;
    // The grid: so many cells to a row, this far apart (canvas units).
    static constexpr int kColumns = 5;
    static constexpr float kCellStep = 186;

    engine::Ref<engine::GameObject> _parent;
    engine::Ref<engine::Canvas> _canvas;
    std::array<engine::Ref<EquipmentElement>, kSlotCount> _equipmentSlots;
    engine::Ref<engine::Text> txtDamage;
    engine::Ref<engine::Text> txtHp;
    // "12/50": how full the bag is.
    engine::Ref<engine::Text> txtCount;
    std::vector<engine::Ref<EquipmentElement>> _equipmentElements;
    engine::Ref<engine::GameObject> emptyBtnObj;
    std::int32_t _index = 0;
    std::int32_t _damage = 0;
    std::int32_t _hp = 0;
    // The pieces shown as new: the reward list as it was when the tab was last drawn, kept
    // while the tab is open (opening it from the bottom bar empties the list itself).
    InventoryManager::EquipList _newEquipments;

    CanvasInventory() = default;
    CanvasInventory(const CanvasInventory& other) : ComponentT<CanvasInventory>(other) {}

    // Builds the inventory grid once (when the UI manager is created).
    void Init();
    void RefreshUI();
    // The empty bag's button: off to the shop.
    void OnClickShop();
    void OnDisable() override;

    bool IsNew(const InventoryManager::EquipmentPtr& equipment) const;
    // The piece was looked at in the item popup: no longer new.
    void Seen(const InventoryManager::EquipmentPtr& equipment);

  private:
    void TakeNewPieces();
    void PlaceCell(EquipmentElement& cell, int position) const;
    void FitContent(int shown) const;
};
