#include "Presentation/SpriteAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

Cohorts<SpriteAnimation, SpriteAnimation::Clock> SpriteAnimation::s_cohorts;
engine::SystemsOnce SpriteAnimation::s_systems;

namespace {

// Before anything of the frame, as the pooled lifetimes do.
constexpr int kTickOrder = -1000;

// One step of a clock: the time after it and the frame it shows.
struct Step {
    float time;
    std::size_t frame;
};

Step stepClock(float time, float dt, std::size_t frameCount, float framesPerSecond) {
    const float loop = static_cast<float>(frameCount) / framesPerSecond;
    // fmod and the remainder leave a value already inside the loop as it is; most frames
    // need neither.
    float next = time + dt;
    if (!(next >= 0 && next < loop)) next = std::fmod(next, loop);
    auto frame = static_cast<std::size_t>(next * framesPerSecond);
    if (frame >= frameCount) frame %= frameCount;
    return {next, frame};
}

} // namespace

std::size_t SpriteAnimation::SleepingCount() {
    return s_cohorts.sleeping();
}

void SpriteAnimation::Install() {
    if (!s_systems.due()) return;
    // An engine reset destroyed every copy (each left its cohort) and dropped the pass.
    s_cohorts.clear();
    engine::Engine::addSystem(engine::Phase::FrameStart, [] { Tick(); }, kTickOrder);
}

float SpriteAnimation::time() const {
    if (_cohort < 0) return _time;
    const auto& c = s_cohorts[std::size_t(_cohort)];
    return updatePassed() ? c.time : c.before;
}

void SpriteAnimation::OnDisable() {
    leaveCohort();
}

void SpriteAnimation::leaveCohort() {
    if (_cohort < 0) return;
    // Its clock is the cohort's, with this frame's step in it once the walk went past it.
    _time = time();
    s_cohorts.leave(this);
}

void SpriteAnimation::Tick() {
    const float dt = engine::Time::deltaTime();
    const std::int64_t frame = engine::Time::frameCount();
    for (std::size_t i = 0; i < s_cohorts.size(); ++i) {
        auto& cohort = s_cohorts[i];
        if (cohort.members.empty()) {
            // None of those woken last frame came back.
            if (cohort.reserved) {
                cohort.reserved = false;
                s_cohorts.release(i);
            }
            continue;
        }
        const Step step = stepClock(cohort.time, dt, cohort.frameCount, cohort.framesPerSecond);
        if (static_cast<int>(step.frame) == cohort.shown) {
            cohort.before = cohort.time;
            cohort.time = step.time;
            continue;
        }
        // Another picture: every member takes this step itself, from the cohort's clock, and
        // they meet again here afterwards.
        s_cohorts.wakeAll(i, [&](SpriteAnimation* a) {
            a->_time = cohort.time;
            a->_rejoin = int(i);
        });
        cohort.frame = frame;
        cohort.time = cohort.before = step.time;
        cohort.shown = static_cast<int>(step.frame);
        cohort.reserved = true;
    }
}

void SpriteAnimation::Update() {
    if (frames.empty()) return;
    const Step step = stepClock(_time, engine::Time::deltaTime(), frames.size(), framesPerSecond);
    if (static_cast<int>(step.frame) != _shown) {
        if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
        engine::SpriteRenderer* renderer = _renderer.get();
        // Without a renderer it stays awake and tries again next frame.
        if (!renderer) return;
        renderer->sprite = frames[step.frame];
        _shown = static_cast<int>(step.frame);
    }
    _time = step.time;
    join();
}

// Sleeps with those whose next steps are the same as its own.
void SpriteAnimation::join() {
    Install();
    const std::int64_t frame = engine::Time::frameCount();
    auto same = [&](const auto& c) {
        return (c.reserved || !c.members.empty()) && c.frame == frame && c.time == _time && c.shown == _shown &&
               c.frameCount == frames.size() && c.framesPerSecond == framesPerSecond;
    };
    int found = s_cohorts.find(frame, _rejoin, same);
    _rejoin = -1;
    if (found < 0) {
        found = s_cohorts.make(frame);
        auto& c = s_cohorts[std::size_t(found)];
        c.time = c.before = _time;
        c.framesPerSecond = framesPerSecond;
        c.frameCount = frames.size();
        c.shown = _shown;
    }
    s_cohorts.join(found, this);
}
