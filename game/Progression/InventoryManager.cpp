#include "Progression/InventoryManager.h"

#include <algorithm>

#include "Battle/BattleHooks.h"
#include "Battle/Player.h"
#include "Game/GameManager.h"
#include "Tables/Equipment.h"
#include "Tables/EquipmentBase.h"
#include "Tables/EquipmentOption.h"
#include "Tables/Lang.h"
#include "Tables/Stage.h"
#include "Tables/StatUpgrade.h"
#include "UI/CanvasInventory.h"
#include "UI/UIManager.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

InventoryManager* InventoryManager::instance = nullptr;

// A copy starts with its own empty containers; pointing at another object's would outlive it.
InventoryManager::InventoryManager(const InventoryManager& other)
    : engine::ComponentT<InventoryManager>(other) {}

// The hero and the equipment tab are reached through the managers that hold them; tests
// and tools put their own calls in instead. A boss that dies drops from this inventory,
// and the stage results list what it collected.
void InventoryManager::Awake() {
    instance = this;
    ConnectBattle();
    applyHeroStats = [] {
        if (Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr)
            hero->EquipApply();
    };
    refreshInventoryUI = [] {
        UIManager* ui = UIManager::instance;
        if (CanvasInventory* screen = ui ? ui->_canvasInventory.get() : nullptr) screen->RefreshUI();
    };
}

void InventoryManager::ConnectBattle() {
    BattleHooks* hooks = BattleHooks::Current();
    if (!hooks) return;
    hooks->rewardEquipment = []() -> const EquipList* {
        return instance ? &instance->_RewardEquipList : nullptr;
    };
    hooks->createBossEquipment = [](Constant::RARITY& rarity, std::string& resourceName) {
        EquipmentPtr piece = instance ? instance->CreateBossDrop() : nullptr;
        if (!piece) return false;
        rarity = piece->rarity;
        resourceName = piece->resourceName.value_or("");
        return true;
    };
}

void InventoryManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (BattleHooks* hooks = BattleHooks::Current()) {
        hooks->createBossEquipment = nullptr;
        hooks->rewardEquipment = nullptr;
    }
}

namespace {

using EQUIPMENT = InventoryManager::EQUIPMENT;
using EquipmentPtr = InventoryManager::EquipmentPtr;
using EquipList = InventoryManager::EquipList;
using SLOT = Constant::EQUEPMENT_TYPE;

constexpr SLOT kSlots[] = {SLOT::WEAPON, SLOT::NECK, SLOT::RING, SLOT::ARMOR, SLOT::BELT, SLOT::BOOTS};

// Failures of generation all log the same text: the tables broke a rule the checker states.
EquipmentPtr Fail() {
    engine::Log::error("CreateEquipment_Exception");
    return nullptr;
}

EquipList::iterator Find(EquipList& list, const EquipmentPtr& equipment) {
    return std::find(list.begin(), list.end(), equipment);
}

float Odds(const Tables::EquipmentBaseRow& row, InventoryManager::EQUIP_STATE state) {
    switch (state) {
    case InventoryManager::EQUIP_STATE::BOX_BossDrop:
        return row.dropPercentage;
    case InventoryManager::EQUIP_STATE::BOX_NORMAL:
        return row.normalBoxPercentage;
    case InventoryManager::EQUIP_STATE::BOX_SPECIAL:
        return row.specialBoxPercentage;
    }
    return 0;
}

// Weapon, neck and ring carry damage; armour, belt and boots carry hit points.
bool CarriesDamage(SLOT slot) {
    return std::int32_t(slot) < 3;
}

// Both ends included.
std::int32_t RollInt(std::int32_t min, std::int32_t max) {
    return engine::Random::range(min, max + 1);
}

} // namespace

// ---- Containers ------------------------------------------------------------------------

void InventoryManager::RefreshInventory() {
    if (GameManager::instance) {
        auto& save = GameManager::instance->_saveData;
        UseSaveContainers(save._equipList, save._inventory);
    }
    ReapplyHero();
}

InventoryManager::EquipmentPtr InventoryManager::GetInventory(std::int32_t inventoryIndex) const {
    if (inventoryIndex < 0 || std::size_t(inventoryIndex) >= _inventory->size()) return nullptr;
    return (*_inventory)[std::size_t(inventoryIndex)];
}

// ---- Wearing -----------------------------------------------------------------------------

void InventoryManager::EquipUnequipItem(const EquipmentPtr& equipment) {
    if (!equipment) return;
    if (equipment->isEquip) {
        UnEquipItem(equipment);
    } else {
        if (EquipmentPtr* worn = _equipList->find(equipment->equipmentType); worn && *worn)
            UnEquipItem(*worn);
        equipment->SetEquip(true);
        _equipList->insert_or_assign(equipment->equipmentType, equipment);
        if (auto it = Find(*_inventory, equipment); it != _inventory->end()) _inventory->erase(it);
    }
    ReapplyHero();
    RedrawScreen();
}

void InventoryManager::UnEquipItem(const EquipmentPtr& equipment) {
    if (!equipment) return;
    _inventoryIndex += 1;
    equipment->SetEquip(false);
    // A worn flag read from a damaged save can name a slot that holds another piece; that
    // piece stays worn instead of vanishing from both containers.
    if (EquipmentPtr* worn = _equipList->find(equipment->equipmentType); worn && *worn == equipment)
        _equipList->erase(equipment->equipmentType);
    equipment->inventoryIndex = _inventoryIndex;
    if (Find(*_inventory, equipment) == _inventory->end()) _inventory->push_back(equipment);
}

void InventoryManager::LockItem(const EquipmentPtr& equipment, bool isLock) {
    if (!equipment) return;
    if (equipment->isEquip) {
        for (auto& [slot, worn] : *_equipList)
            if (worn == equipment) worn->SetLock(isLock);
    } else {
        for (auto& piece : *_inventory)
            if (piece == equipment) piece->SetLock(isLock);
    }
    RedrawScreen();
}

void InventoryManager::RemoveEquipment(const EquipmentPtr& equipment) {
    if (auto it = Find(*_inventory, equipment); it != _inventory->end()) _inventory->erase(it);
}

// ---- Sorting and sums ----------------------------------------------------------------------

bool InventoryManager::SortComparer::operator()(const EquipmentPtr& a, const EquipmentPtr& b) const {
    if (a->rarity != b->rarity) return a->rarity > b->rarity;
    if (a->equipmentType != b->equipmentType) return a->equipmentType < b->equipmentType;
    return a->inventoryIndex < b->inventoryIndex;
}

void InventoryManager::SortInventory() {
    // Fresh indices first: after a restart old and new pieces may share one, and unique
    // indices make the order total, so equal pieces keep their order under any sort.
    _inventoryIndex = 0;
    for (auto& piece : *_inventory)
        piece->inventoryIndex = _inventoryIndex++;
    std::sort(_inventory->begin(), _inventory->end(), SortComparer{});
}

std::pair<float, float> InventoryManager::CalcHpDamage() {
    _hp = 0;
    _damage = 0;
    for (SLOT slot : kSlots) {
        const EquipmentPtr* worn = _equipList->find(slot);
        if (!worn || !*worn) continue;
        _hp += float((*worn)->hp);
        _damage += float((*worn)->damage);
    }
    return {_damage, _hp};
}

// ---- Generating ----------------------------------------------------------------------------

InventoryManager::EquipmentPtr InventoryManager::CreateEquipment(EQUIP_STATE state) {
    const Tables::StageRow* stage = Tables::Stage::Get(DropStage(state));
    if (!stage) return Fail();
    const std::int32_t tier = stage->chapter;

    value = 0;
    _rarity = 0;
    auto equipment = std::make_shared<EQUIPMENT>();
    _inventoryIndex += 1;
    equipment->inventoryIndex = _inventoryIndex;

    const Tables::EquipmentBaseRow* rarityRow = RollRarity(tier, state);
    if (!rarityRow) return Fail();

    const std::vector<std::int32_t> items = Tables::Equipment::GetTierIndexes(tier);
    if (items.empty()) return Fail();
    const Tables::EquipmentRow* item =
        Tables::Equipment::Get(items[std::size_t(engine::Random::range(0, int(items.size())))]);
    if (!item) return Fail();

    equipment->rarity = Constant::RARITY(rarityRow->rarity);
    equipment->name = Tables::Lang::Get(item->nameId);
    equipment->resourceName = item->resourceName;
    equipment->equipmentType = item->type;
    equipment->itemIndex = item->id;
    equipment->description = Tables::Lang::Get(item->descriptionId);

    if (CarriesDamage(item->type)) {
        equipment->damage = RollInt(rarityRow->minDamage, rarityRow->maxDamage);
        equipment->hp = 0;
    } else {
        equipment->damage = 0;
        equipment->hp = RollInt(rarityRow->minHp, rarityRow->maxHp);
    }

    if (!RollOptions(*equipment)) return Fail();

    _RewardEquipList.push_back(equipment);
    if (refreshMenuBadges) refreshMenuBadges();
    return equipment;
}

InventoryManager::EquipmentPtr InventoryManager::CreateBossDrop() {
    EquipmentPtr equipment = CreateEquipment(EQUIP_STATE::BOX_BossDrop);
    if (equipment) _inventory->push_back(equipment);
    return equipment;
}

// The boss drops from the stage being played; chests from the next stage to clear, or the
// last stage once every stage is cleared.
std::int32_t InventoryManager::DropStage(EQUIP_STATE state) const {
    const std::int32_t cleared = GameManager::instance ? GameManager::instance->_saveData.clearStageIndex : 0;
    const std::int32_t stageCount = std::int32_t(Tables::Stage::Db().data.size());
    const std::int32_t nextToClear = cleared + 1 > stageCount ? cleared : cleared + 1;
    if (state == EQUIP_STATE::BOX_BossDrop && selectedStage) return selectedStage();
    return nextToClear;
}

const Tables::EquipmentBaseRow* InventoryManager::RollRarity(std::int32_t tier, EQUIP_STATE state) {
    percentage = engine::Random::range(0.0f, 100.0f);
    for (const auto& [id, row] : Tables::EquipmentBase::GetInfoFromTier(tier)) {
        _rarity += 1;
        value += Odds(row, state);
        if (value >= percentage) return Tables::EquipmentBase::Get(id);
    }
    return nullptr;
}

// One option from each option rarity 1.._rarity: the pools are disjoint, so ids never repeat.
bool InventoryManager::RollOptions(EQUIPMENT& equipment) const {
    equipment.options.clear();
    for (std::int32_t r = 1; r <= _rarity; ++r) {
        const Tables::EquipmentOptionRow* option = Tables::EquipmentOption::GetRarityOptionRandom(r);
        if (!option) return false;
        float rolled = engine::Random::range(option->min, option->max);
        // A skill-up option raises by one level, whatever its range says.
        if (option->type == Constant::STATS_TYPE::SKILL_UP) rolled = 1;
        equipment.options.insert_or_assign(option->id, rolled);
    }
    return true;
}

// ---- Selling -------------------------------------------------------------------------------

// The price row is the one whose id is the rarity, whatever chapter the piece came from.
std::int32_t InventoryManager::GetSalePrice(const EQUIPMENT& equipment) const {
    const Tables::EquipmentBaseRow* base = Tables::EquipmentBase::Get(std::int32_t(equipment.rarity));
    std::int32_t price = base ? base->equipmnetPrice : 0;
    const Tables::StatUpgradeRow* upgrade =
        Tables::StatUpgrade::Get(Constant::STATS_TYPE::ITEM_SELL_VALUE_UP);
    if (!upgrade || !GameManager::instance) return price;
    const std::int32_t* level = GameManager::instance->_saveData.statLevel.find(upgrade->id);
    return price + std::int32_t(upgrade->value * float(level ? *level : 0));
}

// ---- The hero and the screens ------------------------------------------------------------------

void InventoryManager::ReapplyHero() const {
    if (applyHeroStats) applyHeroStats();
}

void InventoryManager::RedrawScreen() const {
    if (refreshInventoryUI) refreshInventoryUI();
}
