#pragma once
// The walk of every live monster, one pass a frame over a flat list, where it used to be one
// routine per monster. The pass runs where the routines did (after them, before the tweens)
// and keeps their rules: a monster takes its first step as it is switched on, then one a
// frame from the next frame on, in the order the monsters were switched on, until it dies.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/time/Engine.h"

class Enemy;
namespace engine {
class Transform;
}

class EnemyMovement {
  public:
    static void Add(Enemy* enemy);
    static void Remove(Enemy* enemy);
    // Monsters walking now; for tests and benchmarks.
    static std::size_t Count();

  private:
    struct Walker {
        Enemy* enemy;                       // null once removed: the hole is squeezed out after the pass
        const engine::Transform* transform; // the monster's, for fetching it ahead
        std::int64_t since;                 // the frame it was switched on in: no second step in it
    };
    static void Step();
    // Inlined into the pass: a call to it, which only reads, could be dropped as having no
    // effect, and its fetches with it.
    [[gnu::always_inline]] static inline void Prefetch(std::size_t i);
    static void Squeeze();
    static void Install();

    static std::vector<Walker> s_walkers;
    static std::size_t s_live;
    static engine::SystemsOnce s_systems;
};
