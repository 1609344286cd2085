#pragma once
// A looping flip-book on the sprite renderer of its object: a monster's walk cycle, lighter
// than an animator for the hundreds of monsters a stage holds.
//
// A crowd holds ten thousand of them and most frames change none of their pictures, so a
// playing one does not count its own time every frame: after a step it sleeps in the Update
// walk, in a cohort of those whose clocks and clips read the very same (their clocks are the
// very same sums of the same frame times from there on). One pass at the start of each frame
// moves every cohort's clock on, as each member's own step would, and wakes a cohort whose
// next step shows another picture: each member then takes that step at its own place in the
// walk, and sleeps again.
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

class SpriteAnimation : public engine::ComponentT<SpriteAnimation> {
  public:
    // Set on the template: a copy's clip does not change while it plays.
    std::vector<const engine::Sprite*> frames;
    float framesPerSecond = 8;

    SpriteAnimation() = default;
    // A copy plays its own clips from their start.
    SpriteAnimation(const SpriteAnimation& other)
        : ComponentT(other), frames(other.frames), framesPerSecond(other.framesPerSecond) {}

    void OnDisable() override;
    void Update() override;

    // Seconds into the loop, as its own steps would have counted them; for tests.
    float time() const;
    // Copies asleep in a cohort now; for tests and benchmarks.
    static std::size_t SleepingCount();

  private:
    template <class, class> friend class Cohorts;
    struct Clock {
        float time = 0;   // every member's clock
        float before = 0; // ... before this frame's step
        float framesPerSecond = 0;
        std::size_t frameCount = 0;
        int shown = -1;
    };
    void join();
    void leaveCohort();
    static void Install();
    static void Tick();

    engine::Ref<engine::SpriteRenderer> _renderer;
    float _time = 0;
    // The frame last put on the renderer: most frames of the game show the same picture as
    // the one before, and then neither the renderer nor the clip is touched.
    int _shown = -1;
    // Cohort and place in it while asleep, -1 when awake.
    int _cohort = -1;
    int _member = -1;
    // The cohort that woke it, to sleep in again after the step.
    int _rejoin = -1;

    static Cohorts<SpriteAnimation, Clock> s_cohorts;
    static engine::SystemsOnce s_systems;
};
