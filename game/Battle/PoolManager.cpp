/*
 * Keeps a queue of inactive copies for each template name, hands them out from the front and takes
 * them back at the end. Awake builds a queue for every prefab, and a queue that runs low is
 * refilled from its template when a copy is asked for. A copy finds its way back by its object
 * name, so that name must not change while it is out. Tracked enemies are also listed while they
 * are out, each remembering its slot in that list.
 */
#include "Battle/PoolManager.h"

#include <algorithm>

#include "Battle/Poolable.h"
#include "Battle/Spawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"

PoolManager* PoolManager::instance = nullptr;

namespace {
const char* const kEnemyTag = "Enemy";
const char* const kItemBoxName = "Item_Box";
// "Gem" becomes "@Gem_Root"; AddPool searches for the same name when it has no root on record.
std::string rootName(std::string_view name) {
    return "@" + std::string(name) + "_Root";
}
// The object the copies of each name wait under: the first one made for the name that is still
// there, which is what a search of the scene by its name finds (refills would otherwise walk
// the whole scene for it).
std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> g_roots;
} // namespace

// The pool's contents belong to the scene it was built in; a copy starts empty.
PoolManager::PoolManager(const PoolManager& other) : ComponentT<PoolManager>(other) {}

PoolManager::~PoolManager() {
    // Cleared only if it still points here, so an old pool destroyed late does not wipe out its
    // successor.
    if (instance == this) instance = nullptr;
}

void PoolManager::Awake() {
    instance = this;
    for (engine::GameObject* original : engine::Templates::list("Prefab"))
        CreatePool(original, kInitialCopies);
}

void PoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Poolable* PoolManager::makeCopy(engine::GameObject* original, engine::Transform* parent,
                                const std::string& name) {
    engine::GameObject* copy = engine::GameObject::instantiate(*original, parent);
    // Queues are found by name, so the copy carries exactly the template's name.
    copy->setName(name);
    copy->setActive(false);
    Poolable* poolable = copy->getComponent<Poolable>();
    // Templates need not carry a Poolable; copies without one get it here.
    if (!poolable) poolable = copy->addComponent<Poolable>();
    return poolable;
}

void PoolManager::CreatePool(engine::GameObject* original, int count) {
    if (!original) return;
    const std::string& name = original->name();
    std::deque<Poolable*> queue;
    // Remembered so that AddPool can make more copies later.
    _poolPair[name] = original;
    engine::GameObject* root = engine::GameObject::create(rootName(name));
    root->transform().setPosition({0, 0, 0});
    engine::Ref<engine::GameObject>& known = g_roots[name];
    // The roots outlive any one pool, so an entry whose object is gone is replaced by the new
    // root.
    if (!known.get()) known = engine::Ref<engine::GameObject>(root);
    for (int i = 0; i < count; ++i) {
        Poolable* poolable = makeCopy(original, &root->transform(), name);
        poolable->Init(root);
        poolable->_queued = true;
        queue.push_back(poolable);
    }
    auto placed = _pool.insert_or_assign(name, std::move(queue)).first;
    // The key must view the string stored in _pool, not the caller's. Map nodes do not move when
    // other names are added, so both the view and the queue pointer stay valid.
    _queues[placed->first] = &placed->second;
}

std::deque<Poolable*>* PoolManager::queueOf(std::string_view name) const {
    auto found = _queues.find(name);
    return found == _queues.end() ? nullptr : found->second;
}

void PoolManager::AddPool(std::string_view name, int count) {
    auto pair = _poolPair.find(name);
    if (pair == _poolPair.end()) return;
    auto known = g_roots.find(name);
    engine::GameObject* root = known != g_roots.end() ? known->second.get() : nullptr;
    if (!root) root = engine::GameObject::findIncludingInactive(rootName(name));
    std::string exactName(name);
    for (int i = 0; i < count; ++i) {
        Poolable* poolable = makeCopy(pair->second, nullptr, exactName);
        poolable->Init(root);
        // The return path does the rest: it puts the copy under its root and queues it.
        ReturnPoolableObject(poolable);
    }
}

Poolable* PoolManager::GetPoolableObject(std::string_view name, engine::Transform* parent) {
    std::deque<Poolable*>* found = queueOf(name);
    if (!found) {
        engine::Log::info("없는 오브젝트 호출 + " + std::string(name));
        return nullptr;
    }
    // Two waiting copies become 22, and one of them leaves at once. The refill goes into the same
    // queue, so the pointer found above still holds.
    if (static_cast<int>(found->size()) <= kRefillThreshold) AddPool(name, kRefillCopies);
    std::deque<Poolable*>& queue = *found;
    if (queue.empty()) return nullptr;
    Poolable* poolable = queue.front();
    queue.pop_front();
    poolable->_queued = false;
    poolable->transform()->setParent(parent);
    if (isTrackedEnemy(*poolable->gameObject())) {
        // Taken before the push, so it equals the index the copy is about to get.
        poolable->_enemySlot = static_cast<int>(_enemyPool.size());
        _enemyPool.push_back(poolable);
        if (isWall(poolable)) ++_liveWalls;
    }
    return poolable;
}

void PoolManager::ReturnPoolableObject(Poolable* poolable) {
    if (!poolable) return;
    engine::GameObject* object = poolable->gameObject();
    std::deque<Poolable*>* found = queueOf(object->name());
    // A copy with no queue is still switched off and put under its root, but never handed out
    // again.
    if (!found) engine::Log::info("여기 들어오면 안되는데 poolable.name = " + object->name());
    poolable->transform()->setParent(poolable->root());
    object->setActive(false);
    if (isTrackedEnemy(*object)) forgetEnemy(poolable);
    // A second return stops here; queued twice, one copy could be given to two callers.
    if (!found || poolable->_queued) return;
    poolable->_queued = true;
    found->push_back(poolable);
}

std::vector<Poolable*>* PoolManager::GetPoolableObjects(std::string_view name) {
    if (name != kEnemyTag) return nullptr;
    // Callers get a pointer to the pool's own list, so the holes must go first or they would meet
    // null entries.
    squeezeEnemies();
    return &_enemyPool;
}

int PoolManager::waitingCount(std::string_view name) const {
    const std::deque<Poolable*>* found = queueOf(name);
    return found ? static_cast<int>(found->size()) : -1;
}

bool PoolManager::isTrackedEnemy(const engine::GameObject& object) {
    return object.compareTag(kEnemyTag) && object.name() != kItemBoxName;
}

void PoolManager::forgetEnemy(Poolable* poolable) {
    int slot = poolable->_enemySlot;
    // Covers a copy that is not listed or was already forgotten, so the counts drop once per
    // departure.
    if (slot < 0 || static_cast<std::size_t>(slot) >= _enemyPool.size() ||
        _enemyPool[static_cast<std::size_t>(slot)] != poolable)
        return;
    if (isWall(poolable)) --_liveWalls;
    // Blanked instead of erased, which would shift the later copies away from their recorded
    // slots.
    _enemyPool[static_cast<std::size_t>(slot)] = nullptr;
    poolable->_enemySlot = -1;
    ++_enemyHoles;
    // Holes never outnumber the living by much, so the list stays as long as the crowd.
    if (_enemyHoles > 64 && _enemyHoles * 2 > _enemyPool.size()) squeezeEnemies();
}

void PoolManager::squeezeEnemies() {
    if (_enemyHoles == 0) return;
    std::size_t kept = 0;
    for (Poolable* p : _enemyPool) {
        if (!p) continue;
        p->_enemySlot = static_cast<int>(kept);
        // Writing never overtakes reading, so the list is packed in place and in order: A, hole, B
        // becomes A, B, and B's slot goes from 2 to 1.
        _enemyPool[kept++] = p;
    }
    _enemyPool.resize(kept);
    _enemyHoles = 0;
}

bool PoolManager::isWall(const Poolable* poolable) {
    return poolable->gameObject()->name() == Spawner::kWallName;
}
