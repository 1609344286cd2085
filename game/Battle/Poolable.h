#pragma once
// Carried by every pooled object: remembers the pool root it waits under and sends the object
// back by itself once it has been out for lifeTime seconds of game time.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class Poolable : public engine::ComponentT<Poolable> {
  public:
    float lifeTime = 5.0f;

    void Init(engine::GameObject* root);
    engine::Transform* root() const { return _root; }

    void OnEnable() override { _currentTime = 0; }
    void OnDisable() override { _currentTime = 0; }
    void Update() override;

  private:
    friend class PoolManager;
    engine::Transform* _root = nullptr;
    float _currentTime = 0;
    // Waiting in its queue; guards against one copy being queued twice.
    bool _queued = false;
    // Place in the pool's list of live monsters, -1 when not in it.
    int _enemySlot = -1;
};
