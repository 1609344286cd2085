#include "Battle/Item_Magnet.h"

#include "Game/GameManager.h"

void Item_Magnet::Action() {
    if (_isInit && GameManager::instance) GameManager::instance->CollectExp();
    EndAction();
}
