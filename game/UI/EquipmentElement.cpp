/*
 * Fills an equipment cell from one piece of equipment. Init keeps the piece and its inventory
 * index, then sets the sprites by name through the atlas; OnClickIcon later hands the same pair to
 * the item popup. Image and object references are tested before use, so a cell may leave some of
 * them out.
 */
#include "UI/EquipmentElement.h"

#include <optional>
#include <string>

#include "Presentation/AtlasManager.h"
#include "UI/CanvasPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

const engine::Sprite* EquipmentSprite(std::string_view name) {
    return AtlasManager::instance ? AtlasManager::instance->GetSprite(Constant::ATLAS_EQUIPMENT, name) : nullptr;
}

void SetSprite(const engine::Ref<engine::Image>& image, std::string_view name) {
    if (engine::Image* i = image.get()) i->setSprite(EquipmentSprite(name));
}

} // namespace

const char* EquipmentElement::TypeIconName(Constant::EQUEPMENT_TYPE slot) {
    switch (slot) {
    case Constant::EQUEPMENT_TYPE::WEAPON:
        return "Book_Frame_Small";
    case Constant::EQUEPMENT_TYPE::NECK:
        return "Necklace_Frame_Small";
    case Constant::EQUEPMENT_TYPE::RING:
        return "Ring_Frame_Small";
    case Constant::EQUEPMENT_TYPE::ARMOR:
        return "Robe_Frame_Small";
    case Constant::EQUEPMENT_TYPE::BELT:
        return "Belt_Frame_Small";
    case Constant::EQUEPMENT_TYPE::BOOTS:
        return "Boots_Frame_Small";
    }
    // Reached only by a value outside the enumerators. Init tests for this empty string and then
    // leaves the slot icon as it was.
    return "";
}

void EquipmentElement::Init(const InventoryManager::EquipmentPtr& equipment, std::int32_t inventoryIndex) {
    _equipment = equipment;
    _inventoryIndex = inventoryIndex;
    // Set before the early return, so a cell given no equipment still loses its lock mark. Its
    // sprites keep their earlier state.
    if (engine::GameObject* mark = lockObj.get()) mark->setActive(equipment && equipment->isLock);
    if (!equipment) return;
    SetSprite(iconItem, equipment->resourceName.value_or(""));
    // A rarity outside 1 to 5 is drawn neutral, in no rarity's colour.
    std::optional<Constant::GRADE_LOOK> look = Constant::Grade(equipment->rarity);
    SetSprite(rarityFrame, look ? look->frame : std::string(Constant::FRAME_NO_GRADE));
    if (engine::Image* badge = typeIconRarityFrame.get()) {
        if (look) badge->setSprite(EquipmentSprite(look->iconFrame));
        // Without a grade the badge keeps its old sprite, so it is hidden by a transparent colour.
        // The white of the other case makes it visible again when the cell is reused.
        badge->color = look ? Constant::COLOR_WHITE : Constant::COLOR_ALPHA_ZERO;
    }
    if (const char* type = TypeIconName(equipment->equipmentType); *type) SetSprite(typeIcon, type);
}

void EquipmentElement::SetNew(bool isNew) {
    if (engine::GameObject* mark = newObj.get()) mark->setActive(isNew);
}

void EquipmentElement::OnClickIcon() {
    if (!_equipment) return;
    if (CanvasPopup* popup = CanvasPopup::Get()) popup->OpenEquipmentInfo(_equipment, _inventoryIndex);
}
