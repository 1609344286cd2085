#include "Battle/Item_Meat.h"

#include "Battle/Player.h"
#include "Game/GameManager.h"

void Item_Meat::Action() {
    if (_isInit && GameManager::instance)
        if (Player* hero = GameManager::instance->GetPlayer()) hero->HealMeat();
    EndAction();
}
