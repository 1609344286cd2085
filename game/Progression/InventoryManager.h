#pragma once
// The equipment inventory. Only the part the save record needs is here so far: the piece
// record EQUIPMENT, the reasons a piece is generated, and the two containers that point at
// the save record's own.
//
// Still to come with the inventory work: RefreshInventory, GetEquipmentList, GetInventory,
// EquipUnequipItem, UnEquipItem, RemoveEquipment, LockItem, SortInventory, SortComparer,
// CalcHpDamage, CreateEquipment, and the fields _RewardEquipList, _inventoryIndex, _hp,
// _damage, value, percentage and _rarity. Keep EQUIPMENT's fields as they are: their order is
// the order a piece is written in the save document.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/OrderedDictionary.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"

class InventoryManager : public engine::ComponentT<InventoryManager> {
  public:
    // One piece of equipment. Pieces are shared by pointer: screens hold a piece while it
    // moves between the equipped map and the list, and two pieces with the same contents are
    // still different pieces.
    class EQUIPMENT {
      public:
        std::int32_t inventoryIndex = 0;
        std::int32_t itemIndex = 0;
        // Texts the piece was generated with; empty when no text was ever set (written as null).
        std::optional<std::string> name;
        Constant::EQUEPMENT_TYPE equipmentType = Constant::EQUEPMENT_TYPE::WEAPON;
        std::optional<std::string> resourceName;
        // 0 until generation sets it: a default piece has no rarity yet.
        Constant::RARITY rarity = Constant::RARITY(0);
        std::int32_t damage = 0;
        std::int32_t hp = 0;
        bool isEquip = false;
        bool isLock = false;
        std::optional<std::string> description;
        // EquipmentOption id -> rolled value, in the order they were rolled. Empty until
        // generation sets it.
        OrderedDictionary<std::int32_t, float> options;

        void SetLock(bool lock) { isLock = lock; }
        void SetEquip(bool equip) { isEquip = equip; }

        bool operator==(const EQUIPMENT&) const = default;
    };
    using EquipmentPtr = std::shared_ptr<EQUIPMENT>;
    using EquipMap = OrderedDictionary<Constant::EQUEPMENT_TYPE, EquipmentPtr>;
    using EquipList = std::vector<EquipmentPtr>;

    // Why a piece is generated; picks the odds column.
    enum class EQUIP_STATE : std::int32_t { BOX_BossDrop = 0, BOX_NORMAL = 1, BOX_SPECIAL = 2 };

    static InventoryManager* instance;

    InventoryManager() = default;
    InventoryManager(const InventoryManager& other);

    void Awake() override;
    void OnDestroy() override;

    // The worn pieces and the others. Own empty containers until the save record is loaded;
    // from then on the save record's containers themselves, so every change here is a change
    // of the save data.
    EquipMap* _equipList = &_ownEquipList;
    EquipList* _inventory = &_ownInventory;

    void UseSaveContainers(EquipMap& equipList, EquipList& inventory) {
        _equipList = &equipList;
        _inventory = &inventory;
    }

  private:
    EquipMap _ownEquipList;
    EquipList _ownInventory;
};
