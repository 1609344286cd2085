#include "Battle/EffectFrames.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

Cohorts<EffectFrames, EffectFrames::Clock> EffectFrames::s_cohorts;
engine::SystemsOnce EffectFrames::s_systems;

namespace {
// Before anything of the frame, as the pooled lifetimes do.
constexpr int kTickOrder = -1000;
} // namespace

std::size_t EffectFrames::SleepingCount() {
    return s_cohorts.sleeping();
}

void EffectFrames::Install() {
    if (!s_systems.due()) return;
    // An engine reset destroyed every copy (each left its cohort) and dropped the pass.
    s_cohorts.clear();
    engine::Engine::addSystem(engine::Phase::FrameStart, [] { Tick(); }, kTickOrder);
}

void EffectFrames::OnEnable() {
    _time = 0;
    _shown = -1;
    Show(0);
}

// The clock starts again at the next enabling: nothing of the cohort's is wanted.
void EffectFrames::OnDisable() {
    leaveCohort();
}

void EffectFrames::leaveCohort() {
    if (_cohort < 0) return;
    s_cohorts.leave(this);
}

int EffectFrames::FrameAt(float seconds, std::size_t frameCount, float rate, bool loops) {
    int count = static_cast<int>(frameCount);
    if (count == 0) return -1;
    int index = static_cast<int>(seconds * rate);
    if (index < 0) index = 0;
    return loops ? index % count : (index < count ? index : count - 1);
}

int EffectFrames::FrameAt(float seconds) const {
    return FrameAt(seconds, frames.size(), frameRate, loop);
}

void EffectFrames::Tick() {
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
        const float time = cohort.time + dt;
        const int next = FrameAt(time, cohort.frameCount, cohort.frameRate, cohort.loop);
        if (next < 0 || next >= static_cast<int>(cohort.frameCount) || next == cohort.shown) {
            cohort.time = time;
            continue;
        }
        // Another picture: every member takes this step itself, from the cohort's clock, and
        // they meet again here afterwards.
        s_cohorts.wakeAll(i, [&](EffectFrames* e) {
            e->_time = cohort.time;
            e->_rejoin = int(i);
        });
        cohort.frame = frame;
        cohort.time = time;
        cohort.shown = next;
        cohort.reserved = true;
    }
}

void EffectFrames::Update() {
    _time += engine::Time::deltaTime();
    Show(FrameAt(_time));
    // Without a picture it has nothing to show while asleep either; it sleeps only with one.
    if (_shown >= 0) join();
}

void EffectFrames::Show(int frame) {
    if (frame < 0 || frame >= static_cast<int>(frames.size()) || frame == _shown) return;
    _shown = frame;
    if (engine::SpriteRenderer* renderer = getComponent<engine::SpriteRenderer>())
        renderer->sprite = frames[static_cast<std::size_t>(frame)];
}

// Sleeps with those whose next steps are the same as its own.
void EffectFrames::join() {
    Install();
    const std::int64_t frame = engine::Time::frameCount();
    auto same = [&](const auto& c) {
        return (c.reserved || !c.members.empty()) && c.frame == frame && c.time == _time && c.shown == _shown &&
               c.frameCount == frames.size() && c.frameRate == frameRate && c.loop == loop;
    };
    int found = s_cohorts.find(frame, _rejoin, same);
    _rejoin = -1;
    if (found < 0) {
        found = s_cohorts.make(frame);
        auto& c = s_cohorts[std::size_t(found)];
        c.time = _time;
        c.frameRate = frameRate;
        c.frameCount = frames.size();
        c.loop = loop;
        c.shown = _shown;
    }
    s_cohorts.join(found, this);
}
