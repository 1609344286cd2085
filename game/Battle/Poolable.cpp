#include "Battle/Poolable.h"

#include "Battle/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

Cohorts<Poolable, Poolable::Clock> Poolable::s_cohorts;
engine::SystemsOnce Poolable::s_systems;

namespace {
// Before anything of the frame: a copy switched on during the frame takes its first step in
// the walk (awake), so only those asleep since an earlier walk are counted here.
constexpr int kTickOrder = -1000;
} // namespace

void Poolable::Init(engine::GameObject* root) {
    _root = root ? &root->transform() : nullptr;
}

std::size_t Poolable::SleepingCount() {
    return s_cohorts.sleeping();
}

void Poolable::Install() {
    if (!s_systems.due()) return;
    // An engine reset destroyed every copy (each left its cohort) and dropped the pass.
    s_cohorts.clear();
    engine::Engine::addSystem(engine::Phase::FrameStart, [] { Tick(); }, kTickOrder);
}

void Poolable::OnEnable() {
    _currentTime = 0;
    Install();
}

void Poolable::OnDisable() {
    leaveCohort();
    _currentTime = 0;
}

void Poolable::leaveCohort() {
    if (_cohort >= 0) s_cohorts.leave(this);
}

// Each member would step by the frame's time while it is short of its lifetime; a cohort that
// is not short any more wakes, each member carrying the cohort's clock for its last step.
void Poolable::Tick() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < s_cohorts.size(); ++i) {
        auto& cohort = s_cohorts[i];
        if (cohort.members.empty()) continue;
        if (cohort.time < cohort.lifeTime) {
            cohort.time += dt;
            continue;
        }
        s_cohorts.wakeAll(i, [&](Poolable* p) { p->_currentTime = cohort.time; });
        s_cohorts.release(i);
    }
}

void Poolable::Update() {
    if (_currentTime < lifeTime) {
        _currentTime += engine::Time::deltaTime();
        // The clocks of copies that step first together stay together: sleep in the cohort.
        if (_cohort >= 0) return;
        const std::int64_t frame = engine::Time::frameCount();
        int found = -1;
        // A frame makes one cohort per lifetime in use: the search is short.
        for (int i : s_cohorts.today(frame)) {
            const auto& c = s_cohorts[std::size_t(i)];
            if (!c.members.empty() && c.frame == frame && c.lifeTime == lifeTime && c.time == _currentTime) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            found = s_cohorts.make(frame);
            auto& c = s_cohorts[std::size_t(found)];
            c.time = _currentTime;
            c.lifeTime = lifeTime;
        }
        s_cohorts.join(found, this);
        return;
    }
    _currentTime = 0;
    if (PoolManager::instance) PoolManager::instance->ReturnPoolableObject(this);
}
