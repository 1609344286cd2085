#include "UI/CanvasInventory.h"

#include "Battle/Player.h"
#include "Game/GameManager.h"

void CanvasInventory::RefreshUI() {
    if (!GameManager::instance) return;
    if (Player* hero = GameManager::instance->GetPlayer()) hero->EquipApply();
}
