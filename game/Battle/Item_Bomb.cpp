#include "Battle/Item_Bomb.h"

#include "Battle/Enemy.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"

std::function<void()> Item_Bomb::bombEffect;

void Item_Bomb::Action() {
    if (_isInit) bombItem();
    EndAction();
}

void Item_Bomb::bombItem() {
    if (bombEffect) bombEffect();
    _enemyPoolable.clear();
    PoolManager* pool = PoolManager::instance;
    if (std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects("Enemy") : nullptr)
        _enemyPoolable = *live;
    for (Poolable* monster : _enemyPoolable)
        if (Enemy* enemy = monster->getComponent<Enemy>()) enemy->TakeBombDamage();
}
