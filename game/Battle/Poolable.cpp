#include "Battle/Poolable.h"

#include "Battle/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void Poolable::Init(engine::GameObject* root) {
    _root = root ? &root->transform() : nullptr;
}

void Poolable::Update() {
    if (_currentTime < lifeTime) {
        _currentTime += engine::Time::deltaTime();
        return;
    }
    _currentTime = 0;
    if (PoolManager::instance) PoolManager::instance->ReturnPoolableObject(this);
}
