/*
 * Builds the record from fixed formulas over loop counters; only the shop offers take a value from
 * outside, the current UTC time.
 */
#include "Cli/FullSaveRecord.h"

#include <memory>
#include <string>

namespace Cli {

GameManager::DATA FullSaveRecord() {
    GameManager::DATA d;
    for (int i = 0; i < 50; ++i) {
        auto e = std::make_shared<InventoryManager::EQUIPMENT>();
        e->inventoryIndex = i + 1;
        e->itemIndex = 1000 + i;
        e->name = "Moonlit Staff of the Seventh Tide";
        e->equipmentType = Constant::EQUEPMENT_TYPE(i % 6);
        e->resourceName = "Weapon_" + std::to_string(i);
        e->rarity = Constant::RARITY(1 + i % 5);
        e->damage = 10 + i;
        e->description = "Raises attack damage. Forged in the embers of the old observatory.";
        // One to five options, in step with the rarity. Keys stay distinct within a piece because
        // r moves them by ten and i % 7 stays below ten: i = 9 gives 12, 22, 32, 42 and 52.
        for (int r = 1; r <= 1 + i % 5; ++r)
            e->options.insert_or_assign(r * 10 + i % 7, 0.05f * float(r) + 0.013f);
        // For i from 0 to 5, i % 6 gives six different types, so no worn piece replaces another in
        // the map.
        if (i < 6) {
            e->isEquip = true;
            d._equipList.insert_or_assign(e->equipmentType, e);
        } else {
            d._inventory.push_back(e);
        }
    }
    for (int id = 1; id <= 40; ++id)
        d.questData.insert_or_assign(id, {id * 3, id % 2 == 0});
    for (int id = 1; id <= 20; ++id)
        d.shopAd.insert_or_assign(id, {engine::DateTime::utcNow(), id % 3 == 0});
    for (int stage = 1; stage <= 30; ++stage)
        d.stageSurvivalTime.insert_or_assign(stage, 75.25f + float(stage));
    for (int t = 5; t <= 16; ++t)
        d.unlockLists.push_back(ATTACK_TYPE(t));
    return d;
}

} // namespace Cli
