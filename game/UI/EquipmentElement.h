#pragma once
// One piece of equipment as a cell: its rarity frame, its icon, the slot badge, the lock mark
// and the "new" mark. Used by the equipment tab's worn slots and grid and by the item popup.
#include <cstdint>

#include "Progression/InventoryManager.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

class EquipmentElement : public engine::ComponentT<EquipmentElement> {
  public:
    engine::Ref<engine::Image> rarityFrame;
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::Image> typeIconRarityFrame;
    engine::Ref<engine::Image> typeIcon;
    engine::Ref<engine::GameObject> lockObj;
    // Shown on a piece dropped since the player last looked at the tab.
    engine::Ref<engine::GameObject> newObj;

    InventoryManager::EquipmentPtr _equipment;
    std::int32_t _inventoryIndex = 0;

    void Init(const InventoryManager::EquipmentPtr& equipment, std::int32_t inventoryIndex);
    void SetNew(bool isNew);
    std::int32_t GetInventoryInex() const { return _inventoryIndex; }
    // Opens the item popup on the piece.
    void OnClickIcon();

    // The small slot-type icon of a slot ("Book_Frame_Small"); empty outside the six slots.
    static const char* TypeIconName(Constant::EQUEPMENT_TYPE slot);
};
