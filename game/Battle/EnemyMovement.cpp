#include "Battle/EnemyMovement.h"

#include "Battle/Enemy.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

std::vector<EnemyMovement::Walker> EnemyMovement::s_walkers;
std::size_t EnemyMovement::s_live = 0;
engine::SystemsOnce EnemyMovement::s_systems;

namespace {
// Before the tweens (order 0), which push and pull monsters after their step.
constexpr int kBeforeTweens = -100;
} // namespace

void EnemyMovement::Install() {
    if (!s_systems.due()) return;
    // An engine reset destroyed every monster (each left the list) and dropped the system.
    for (Walker& w : s_walkers)
        if (w.enemy) w.enemy->_moveSlot = -1;
    s_walkers.clear();
    s_live = 0;
    engine::Engine::addSystem(engine::Phase::Update, [] { Step(); }, kBeforeTweens);
}

void EnemyMovement::Add(Enemy* enemy) {
    Install();
    if (enemy->_moveSlot >= 0) Remove(enemy);
    enemy->_moveSlot = int(s_walkers.size());
    s_walkers.push_back({enemy, enemy->transform(), engine::Time::frameCount()});
    ++s_live;
}

void EnemyMovement::Remove(Enemy* enemy) {
    int slot = enemy->_moveSlot;
    if (slot < 0 || std::size_t(slot) >= s_walkers.size() || s_walkers[std::size_t(slot)].enemy != enemy) return;
    s_walkers[std::size_t(slot)].enemy = nullptr;
    enemy->_moveSlot = -1;
    --s_live;
}

std::size_t EnemyMovement::Count() {
    return s_live;
}

// A crowd's monsters lie all over the heap: asking for the ones a few steps ahead while this
// one walks keeps the pass from waiting on memory one monster at a time.
inline void EnemyMovement::Prefetch(std::size_t i) {
    if (i >= s_walkers.size()) return;
    const Walker& w = s_walkers[i];
    if (!w.enemy) return;
    // The component's own head (its object, for the transform) and the walk's fields.
    __builtin_prefetch(w.enemy);
    __builtin_prefetch(&w.enemy->_isLive);
    __builtin_prefetch(&w.enemy->_moveSpeed);
    __builtin_prefetch(&w.enemy->_corScaling);
    w.transform->prefetchLocal();
}

void EnemyMovement::Step() {
    const std::int64_t frame = engine::Time::frameCount();
    const float dt = engine::Time::deltaTime();
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < kAhead; ++i)
        Prefetch(i);
    // By index: a step may switch monsters on (appended, not stepped this frame) or off.
    for (std::size_t i = 0; i < s_walkers.size(); ++i) {
        Prefetch(i + kAhead);
        Walker w = s_walkers[i];
        if (!w.enemy || w.since >= frame) continue;
        // A monster that died ends its walk, as its routine ended.
        if (!w.enemy->_isLive) {
            Remove(w.enemy);
            continue;
        }
        w.enemy->StepMove(dt);
    }
    Squeeze();
}

void EnemyMovement::Squeeze() {
    if (s_live == s_walkers.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s_walkers.size(); ++i) {
        if (!s_walkers[i].enemy) continue;
        s_walkers[kept] = s_walkers[i];
        s_walkers[kept].enemy->_moveSlot = int(kept);
        ++kept;
    }
    s_walkers.resize(kept);
}
