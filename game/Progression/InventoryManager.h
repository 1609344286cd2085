#pragma once
// The equipment inventory: the piece record EQUIPMENT, the worn map and the item list (the
// save record's own containers), generating pieces, wearing, locking, removing and sorting
// them, and the sums of what is worn. Keep EQUIPMENT's fields as they are: their order is
// the order a piece is written in the save document.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/OrderedDictionary.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"

namespace Tables {
struct EquipmentBaseRow;
}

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
    // The boss's drop and the list of equipment won, into the scene's battle hooks.
    void ConnectBattle();

    // The worn pieces and the others. Own empty containers until the save record is loaded;
    // from then on the save record's containers themselves, so every change here is a change
    // of the save data.
    EquipMap* _equipList = &_ownEquipList;
    EquipList* _inventory = &_ownInventory;

    void UseSaveContainers(EquipMap& equipList, EquipList& inventory) {
        _equipList = &equipList;
        _inventory = &inventory;
    }

    // ---- Generating, wearing and sorting pieces ---------------------------------------
    // Pieces generated since the list was last emptied: the new-equipment badge and the
    // stage result list read it. Not saved.
    EquipList _RewardEquipList;
    // Hands out inventoryIndex values; only grows between sorts. Not saved.
    std::int32_t _inventoryIndex = 0;
    // Sums of the worn pieces' main stats, as of the last CalcHpDamage.
    float _hp = 0;
    float _damage = 0;
    // Scratch of the last rarity roll: the running odds, the draw, and the number of odds
    // rows visited (which is also the number of options the piece gets).
    float value = 0;
    float percentage = 0;
    std::int32_t _rarity = 0;

    // Calls out to the hero, the equipment tab, the bottom bar and the stage tab, which are
    // owned elsewhere. The first two reach the game manager's hero and the UI manager's tab
    // from Awake on; the other two stay empty until their screens fill them. Any may be
    // empty: the inventory works without it.
    std::function<void()> applyHeroStats;        // the hero's EquipApply
    std::function<void()> refreshInventoryUI;    // redraw of the equipment tab
    std::function<void()> refreshMenuBadges;     // the bottom bar's badges
    std::function<std::int32_t()> selectedStage; // the stage chosen in the stage tab

    // Inventory order: higher rarity first, then slot, then inventoryIndex.
    struct SortComparer {
        bool operator()(const EquipmentPtr& a, const EquipmentPtr& b) const;
    };

    // Points the containers at the save record's and re-applies the hero's stats.
    void RefreshInventory();
    EquipMap& GetEquipmentList() { return *_equipList; }
    EquipList& GetInventory() { return *_inventory; }
    // The piece at that list position; none outside the list.
    EquipmentPtr GetInventory(std::int32_t inventoryIndex) const;

    // Wears the piece, or takes it off when it is worn already.
    void EquipUnequipItem(const EquipmentPtr& equipment);
    // Takes the piece off and puts it at the end of the inventory. Leaves the hero alone.
    void UnEquipItem(const EquipmentPtr& equipment);
    void RemoveEquipment(const EquipmentPtr& equipment);
    void LockItem(const EquipmentPtr& equipment, bool isLock);
    void SortInventory();
    // (damage, hp) summed over the worn pieces.
    std::pair<float, float> CalcHpDamage();

    // A new random piece; the caller puts it into the inventory. None when the tables
    // give no valid draw, which is logged.
    EquipmentPtr CreateEquipment(EQUIP_STATE state);
    // The boss's piece, already in the inventory; none when it could not be generated.
    EquipmentPtr CreateBossDrop();
    // Stage starts and chest purchases are refused from this many pieces on, so that what a
    // stage or a chest brings still fits into MAX_INVENTORY.
    static constexpr std::int32_t FULL_INVENTORY = Constant::MAX_INVENTORY - 10;
    bool IsInventoryFull() const { return std::int32_t(_inventory->size()) >= FULL_INVENTORY; }
    // What selling the piece pays: its rarity's price plus the sell-value upgrade.
    std::int32_t GetSalePrice(const EQUIPMENT& equipment) const;

  private:
    EquipMap _ownEquipList;
    EquipList _ownInventory;

    std::int32_t DropStage(EQUIP_STATE state) const;
    // The rolled rarity row; none when the odds run out first.
    const Tables::EquipmentBaseRow* RollRarity(std::int32_t tier, EQUIP_STATE state);
    bool RollOptions(EQUIPMENT& equipment) const;
    void ReapplyHero() const;
    void RedrawScreen() const;
};
