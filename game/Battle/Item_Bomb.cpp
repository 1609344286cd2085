/*
 * Fires the screen effect, then damages the live monsters, and ends the action even when the item
 * was never initialised.
 */
#include "Battle/Item_Bomb.h"

#include "Battle/BattleHooks.h"
#include "Battle/Enemy.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"

void Item_Bomb::Action() {
    if (_isInit) bombItem();
    EndAction();
}

void Item_Bomb::bombItem() {
    if (BattleHooks* hooks = BattleHooks::Current(); hooks && hooks->bombEffect) hooks->bombEffect();
    // Emptied first, so without a pool or an "Enemy" list the loop runs over nothing.
    _enemyPoolable.clear();
    PoolManager* pool = PoolManager::instance;
    if (std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects("Enemy") : nullptr)
        _enemyPoolable = *live;
    for (Poolable* monster : _enemyPoolable)
        if (Enemy* enemy = monster->getComponent<Enemy>()) enemy->TakeBombDamage();
}
