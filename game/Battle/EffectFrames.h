#pragma once
// Plays a short run of sprite frames on the object's sprite renderer, from the first frame
// each time the object is enabled: the hit bursts and muzzle flashes that come out of the
// pool again and again, and the looping looks of spirits and pickups.
//
// Under a full sky thousands play at once, switched on together by the same volleys, and most
// frames change none of their pictures: after a step a player sleeps in the Update walk, in a
// cohort of those whose clocks and runs read the very same. One pass at the start of each
// frame moves every cohort's clock on, as each member's own step would, and wakes a cohort
// whose next step shows another picture: each member then takes that step at its own place in
// the walk, and sleeps again. A run that does not loop sleeps on its last picture until it is
// switched off.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Presentation/Cohorts.h"
#include "engine/core/Component.h"
#include "engine/time/Engine.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
} // namespace engine

class EffectFrames : public engine::ComponentT<EffectFrames> {
  public:
    // Set on the template: a copy's run does not change while it plays.
    std::vector<const engine::Sprite*> frames;
    float frameRate = 16;
    bool loop = false;

    EffectFrames() = default;
    // A copy takes the run and where it is, never a place in a cohort.
    EffectFrames(const EffectFrames& other)
        : ComponentT(other), frames(other.frames), frameRate(other.frameRate), loop(other.loop), _time(other._time),
          _shown(other._shown) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The frame shown this long after enabling.
    int FrameAt(float seconds) const;

    // Copies asleep in a cohort now; for tests and benchmarks.
    static std::size_t SleepingCount();

  private:
    template <class, class> friend class Cohorts;
    struct Clock {
        float time = 0; // every member's clock
        float frameRate = 0;
        std::size_t frameCount = 0;
        bool loop = false;
        int shown = -1;
    };
    static int FrameAt(float seconds, std::size_t count, float rate, bool loops);
    void Show(int frame);
    void join();
    void leaveCohort();
    static void Install();
    static void Tick();

    float _time = 0;
    int _shown = -1;
    // Cohort and place in it while asleep, -1 when awake.
    int _cohort = -1;
    int _member = -1;
    // The cohort that woke it, to sleep in again after the step.
    int _rejoin = -1;

    static Cohorts<EffectFrames, Clock> s_cohorts;
    static engine::SystemsOnce s_systems;
};
