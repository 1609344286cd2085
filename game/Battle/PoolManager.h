#pragma once
// The one object pool of the battle scene. Every transient object (monsters, projectiles,
// effects, gems, pickups, damage numbers...) is copied from its template once and reused:
// a queue of waiting copies per template name, refilled before it runs dry.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Poolable;

class PoolManager : public engine::ComponentT<PoolManager> {
  public:
    static PoolManager* instance;

    // Copies made per template at start-up, and added whenever a queue falls to two.
    static constexpr int kInitialCopies = 5;
    static constexpr int kRefillCopies = 20;
    static constexpr int kRefillThreshold = 2;

    PoolManager() = default;
    PoolManager(const PoolManager& other);
    ~PoolManager() override;

    void Awake() override;
    void OnDestroy() override;

    Poolable* GetPoolableObject(std::string_view name, engine::Transform* parent = nullptr);
    void ReturnPoolableObject(Poolable* poolable);
    // The live monsters and walls for "Enemy"; none for any other name. The list stands as it
    // was asked for: after monsters went back to the pool, ask again.
    std::vector<Poolable*>* GetPoolableObjects(std::string_view name);
    void CreatePool(engine::GameObject* original, int count);
    void AddPool(std::string_view name, int count);

    // The live monsters, walls left out: kept as they come and go, for reports that read it
    // every frame.
    int LiveMonsterCount() const { return static_cast<int>(_enemyPool.size() - _enemyHoles) - _liveWalls; }
    // Copies waiting in the queue of a name (-1 when there is no such pool).
    int waitingCount(std::string_view name) const;

  private:
    Poolable* makeCopy(engine::GameObject* original, engine::Transform* parent, const std::string& name);
    void forgetEnemy(Poolable* poolable);
    void squeezeEnemies();
    static bool isTrackedEnemy(const engine::GameObject& object);
    static bool isWall(const Poolable* poolable);

    std::map<std::string, std::deque<Poolable*>, std::less<>> _pool;
    // The same queues by a hash of their names (keys into _pool): every take and return looks
    // one up.
    std::unordered_map<std::string_view, std::deque<Poolable*>*> _queues;
    std::deque<Poolable*>* queueOf(std::string_view name) const;
    std::map<std::string, engine::GameObject*, std::less<>> _poolPair;
    // In the order they came out; a monster going back leaves a hole (found through its slot,
    // so a crowd dying costs no search), squeezed out before anyone reads the list.
    std::vector<Poolable*> _enemyPool;
    std::size_t _enemyHoles = 0;
    int _liveWalls = 0;
};
