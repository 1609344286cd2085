// Frame cost of the routine runner and the component loop. Reported, never asserted.
//   routines_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

// GCC pairs the replaced new with free across inlining and warns; the pair is ours and matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Counts heap allocations, to show that a steady frame allocates nothing.
std::atomic<long> g_allocations{0};

} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

Routine waitGameTime(float seconds, long& resumes) {
    const WaitForSeconds wait(seconds);
    for (;;) {
        co_await wait;
        ++resumes;
    }
}

Routine waitFrames(long& resumes) {
    for (;;) {
        co_await WaitForFrame();
        ++resumes;
    }
}

void reportFrames(benchmark::State& state, long allocationsBefore, long resumes) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations - allocationsBefore),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kAvgIterations);
}

// The target case: many routines sleeping on game time (blinks, timers, timelines), of which
// a few wake each frame.
void BM_GameTimeWaits(benchmark::State& state) {
    Engine::reset();
    long resumes = 0;
    for (int i = 0; i < state.range(0); ++i) Routines::start(waitGameTime(0.25f + (i % 64) * 0.03f, resumes));
    Engine::runHeadless(120, kFrame); // warm the heaps
    resumes = 0;
    long before = g_allocations;
    for (auto _ : state) Engine::stepFrame(kFrame);
    reportFrames(state, before, resumes);
    Engine::reset();
}
BENCHMARK(BM_GameTimeWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Worst case: every routine resumes every frame.
void BM_FrameWaits(benchmark::State& state) {
    Engine::reset();
    long resumes = 0;
    for (int i = 0; i < state.range(0); ++i) Routines::start(waitFrames(resumes));
    Engine::runHeadless(2, kFrame);
    resumes = 0;
    long before = g_allocations;
    for (auto _ : state) Engine::stepFrame(kFrame);
    reportFrames(state, before, resumes);
    Engine::reset();
}
BENCHMARK(BM_FrameWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Game time frozen (level-up popup): waiting routines must cost nothing.
void BM_FrozenGameTime(benchmark::State& state) {
    Engine::reset();
    long resumes = 0;
    for (int i = 0; i < state.range(0); ++i) Routines::start(waitGameTime(0.25f + (i % 64) * 0.03f, resumes));
    Time::setTimeScale(0);
    Engine::runHeadless(2, kFrame);
    long before = g_allocations;
    for (auto _ : state) Engine::stepFrame(kFrame);
    reportFrames(state, before, resumes);
    Engine::reset();
}
BENCHMARK(BM_FrozenGameTime)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A field of monsters: each moves in FixedUpdate under a parent and reads its world position
// in Update.
class Mover : public ComponentT<Mover> {
  public:
    float sum = 0;
    void FixedUpdate() override { transform()->translate({0.01f, 0, 0}); }
    void Update() override { sum += transform()->position().x; }
};

class Idle : public ComponentT<Idle> {};

void BM_ComponentFrame(benchmark::State& state) {
    Engine::reset();
    GameObject* field = GameObject::create("Field");
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::create("Monster", &field->transform());
        go->addComponent<Mover>();
        go->addComponent<Idle>(); // no hooks: must not be called per frame
    }
    Engine::runHeadless(3, kFrame);
    long before = g_allocations;
    for (auto _ : state) Engine::stepFrame(kFrame);
    reportFrames(state, before, 0);
    Engine::reset();
}
BENCHMARK(BM_ComponentFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
