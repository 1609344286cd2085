#include "UI/CanvasInventory.h"

#include "Progression/InventoryManager.h"

void CanvasInventory::Init() {}

void CanvasInventory::RefreshUI() {
    // Reloads the containers from the record and reapplies the hero's stats.
    if (InventoryManager::instance) InventoryManager::instance->RefreshInventory();
}
