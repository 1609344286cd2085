#include "Progression/InventoryManager.h"

InventoryManager* InventoryManager::instance = nullptr;

// A copy starts with its own empty containers; pointing at another object's would outlive it.
InventoryManager::InventoryManager(const InventoryManager& other)
    : engine::ComponentT<InventoryManager>(other) {}

void InventoryManager::Awake() {
    instance = this;
}

void InventoryManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
