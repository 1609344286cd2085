/*
 * Treats the hooks object that woke last as the current one and lets go of it when that object is
 * destroyed.
 */
#include "Battle/BattleHooks.h"

#include "engine/core/GameObject.h"

BattleHooks* BattleHooks::_current = nullptr;

void BattleHooks::Awake() {
    _current = this;
}

void BattleHooks::OnDestroy() {
    // If another instance has woken since, _current is already that one and stays.
    if (_current == this) _current = nullptr;
}

void BattleHooks::Clear() {
    openLevelUp = nullptr;
    openDefeat = nullptr;
    openVictory = nullptr;
    openBossExp = nullptr;
    openMessageBox = nullptr;
    bombEffect = nullptr;
    createBossEquipment = nullptr;
    rewardEquipment = nullptr;
}

BattleHooks* BattleHooks::Create() {
    return engine::GameObject::create("BattleHooks")->addComponent<BattleHooks>();
}
