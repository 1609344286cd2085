#include "Cli/PlayKit.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Progression/InventoryManager.h"
#include "Progression/SkillUpgradeRules.h"
#include "Progression/StatRoulette.h"
#include "Tables/SkillUpgrade.h"

namespace Cli {
namespace {

using Piece = InventoryManager::EquipmentPtr;

std::string loadRecord(const std::string& file, GameManager& gm) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the save " + file;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<GameManager::DATA> record = SaveDocument::Parse(text.str(), &error);
    if (!record) return "the save " + file + " does not read: " + error;
    gm._saveData = std::move(*record);
    return {};
}

// Boss drops of the stages before `stage`, latest first, two per stage.
void dropGear(InventoryManager& inventory, int count, std::int32_t stage) {
    for (int n = 0; n < count; ++n) {
        const std::int32_t from = std::max(1, stage - 1 - n / 2);
        inventory.selectedStage = [from] { return from; };
        inventory.CreateBossDrop();
    }
}

// The strongest piece of every slot is worn: main stat first, then rarity.
void wearBest(InventoryManager& inventory) {
    auto better = [](const Piece& a, const Piece& b) {
        const float sa = float(a->damage) * 10 + float(a->hp);
        const float sb = float(b->damage) * 10 + float(b->hp);
        if (sa != sb) return sa > sb;
        return std::int32_t(a->rarity) > std::int32_t(b->rarity);
    };
    std::vector<Piece> candidates(inventory.GetInventory().begin(), inventory.GetInventory().end());
    for (const auto& [slot, worn] : inventory.GetEquipmentList())
        if (worn) candidates.push_back(worn);
    std::sort(candidates.begin(), candidates.end(), better);
    std::vector<Constant::EQUEPMENT_TYPE> filled;
    for (const Piece& piece : candidates) {
        if (std::find(filled.begin(), filled.end(), piece->equipmentType) != filled.end()) continue;
        filled.push_back(piece->equipmentType);
        if (!piece->isEquip) inventory.EquipUnequipItem(piece);
    }
}

// Levels as the roulette wins them (the same draw), without the gold: the kit stands for
// what a player bought with the gold of earlier runs.
void buyStatLevels(GameManager::DATA& save, int count) {
    for (int n = 0; n < count; ++n) {
        const std::int32_t tile = StatRoulette::Draw(save);
        if (tile < 0) return;
        StatRoulette::LevelUp(save, tile);
    }
}

void raiseSkills(GameManager::DATA& save, int level) {
    for (const auto& [kind, row] : Tables::SkillUpgrade::Get()) SkillUpgradeRules::RaiseTo(save, kind, level);
}

} // namespace

std::string applyPlayKit(const PlayKit& kit, std::int32_t stage) {
    GameManager* gm = GameManager::instance;
    InventoryManager* inventory = InventoryManager::instance;
    if (!gm || !inventory) return "the scene has no game manager or inventory";
    if (!kit.saveFile.empty())
        if (std::string problem = loadRecord(kit.saveFile, *gm); !problem.empty()) return problem;
    // The stage tab is where a boss drop learns its stage; a run has no tab.
    inventory->RefreshInventory();
    dropGear(*inventory, kit.gear, stage);
    inventory->selectedStage = [stage] { return stage; };
    if (kit.gear > 0) wearBest(*inventory);
    buyStatLevels(gm->_saveData, kit.statLevels);
    raiseSkills(gm->_saveData, kit.skillLevel);
    inventory->RefreshInventory();
    return {};
}

} // namespace Cli
