#pragma once
// Carried by every pooled object: remembers the pool root it waits under and sends the object
// back by itself once it has been out for lifeTime seconds of game time.
//
// A crowd has tens of thousands out at once, so a copy does not count its own time every
// frame: after its first step it sleeps in the Update walk, in a cohort of the copies that took
// their first step in the same frame with the same lifetime (their clocks are the very same
// sums of the same frame times). One pass at the start of each frame moves every cohort's clock
// on, as each member's own step would, and wakes a cohort whose time is up: each member then
// takes its last step at its own place in the walk and goes back.
#include <cstdint>
#include <vector>

#include "Presentation/Cohorts.h"
#include "engine/core/Component.h"
#include "engine/time/Engine.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class Poolable : public engine::ComponentT<Poolable> {
  public:
    float lifeTime = 5.0f;

    Poolable() = default;
    // A copy takes everything but a place in a cohort.
    Poolable(const Poolable& other)
        : ComponentT<Poolable>(other), lifeTime(other.lifeTime), _root(other._root), _currentTime(other._currentTime),
          _queued(other._queued), _enemySlot(other._enemySlot) {}

    void Init(engine::GameObject* root);
    engine::Transform* root() const { return _root; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Copies asleep in a cohort now; for tests and benchmarks.
    static std::size_t SleepingCount();

  private:
    friend class PoolManager;
    template <class, class> friend class Cohorts;
    struct Clock {
        float time = 0;
        float lifeTime = 0;
    };
    void leaveCohort();
    static void Install();
    static void Tick();

    engine::Transform* _root = nullptr;
    float _currentTime = 0;
    // Waiting in its queue; guards against one copy being queued twice.
    bool _queued = false;
    // Place in the pool's list of live monsters, -1 when not in it.
    int _enemySlot = -1;
    // Cohort and place in it while asleep, -1 when awake.
    int _cohort = -1;
    int _member = -1;

    static Cohorts<Poolable, Clock> s_cohorts;
    static engine::SystemsOnce s_systems;
};
