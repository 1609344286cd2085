#include "Battle/Poolable.h"

#include "Battle/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

std::vector<Poolable::Cohort> Poolable::s_cohorts;
std::vector<int> Poolable::s_freeCohorts;
std::size_t Poolable::s_sleeping = 0;
std::vector<int> Poolable::s_today;
std::int64_t Poolable::s_todayFrame = -1;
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
    return s_sleeping;
}

void Poolable::Install() {
    if (!s_systems.due()) return;
    // An engine reset destroyed every copy (each left its cohort) and dropped the pass.
    s_cohorts.clear();
    s_freeCohorts.clear();
    s_sleeping = 0;
    s_today.clear();
    s_todayFrame = -1;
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
    if (_cohort < 0) return;
    std::vector<Poolable*>& members = s_cohorts[std::size_t(_cohort)].members;
    if (std::size_t(_member) + 1 < members.size()) {
        members[std::size_t(_member)] = members.back();
        members[std::size_t(_member)]->_member = _member;
    }
    members.pop_back();
    if (members.empty()) s_freeCohorts.push_back(_cohort);
    _cohort = _member = -1;
    --s_sleeping;
    wakeUpdate();
}

// Each member would step by the frame's time while it is short of its lifetime; a cohort that
// is not short any more wakes, each member carrying the cohort's clock for its last step.
void Poolable::Tick() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < s_cohorts.size(); ++i) {
        Cohort& cohort = s_cohorts[i];
        if (cohort.members.empty()) continue;
        if (cohort.time < cohort.lifeTime) {
            cohort.time += dt;
            continue;
        }
        for (Poolable* p : cohort.members) {
            p->_currentTime = cohort.time;
            p->_cohort = p->_member = -1;
            p->wakeUpdate();
        }
        s_sleeping -= cohort.members.size();
        cohort.members.clear();
        s_freeCohorts.push_back(int(i));
    }
}

void Poolable::Update() {
    if (_currentTime < lifeTime) {
        _currentTime += engine::Time::deltaTime();
        // The clocks of copies that step first together stay together: sleep in the cohort.
        if (_cohort >= 0) return;
        const std::int64_t frame = engine::Time::frameCount();
        if (frame != s_todayFrame) {
            s_today.clear();
            s_todayFrame = frame;
        }
        int found = -1;
        // A frame makes one cohort per lifetime in use: the search is short.
        for (int i : s_today) {
            const Cohort& c = s_cohorts[std::size_t(i)];
            if (!c.members.empty() && c.frame == frame && c.lifeTime == lifeTime && c.time == _currentTime) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            if (!s_freeCohorts.empty()) {
                found = s_freeCohorts.back();
                s_freeCohorts.pop_back();
            } else {
                found = int(s_cohorts.size());
                s_cohorts.emplace_back();
            }
            Cohort& c = s_cohorts[std::size_t(found)];
            c.frame = frame;
            c.time = _currentTime;
            c.lifeTime = lifeTime;
            s_today.push_back(found);
        }
        Cohort& c = s_cohorts[std::size_t(found)];
        _cohort = found;
        _member = int(c.members.size());
        c.members.push_back(this);
        ++s_sleeping;
        sleepUpdate();
        return;
    }
    _currentTime = 0;
    if (PoolManager::instance) PoolManager::instance->ReturnPoolableObject(this);
}
