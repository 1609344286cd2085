// Cost of one frame of the tween manager with many tweens running, and of starting tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Tween.h"

namespace {

// Times the tween manager in three situations: many looping tweens advancing, many punches
// advancing, and short tweens started and finished in bulk. The manager is static and shared, so
// each benchmark begins with killAll to drop tweens left by another. The tweens write to local
// variables through captured pointers or references, so they must be gone before the function
// returns.
void updateRunningTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<float> values(std::size_t(count), 0.0f);
    engine::Tweens::killAll();
    for (int i = 0; i < count; ++i) {
        // The vector is never resized after this, so the pointer stays valid.
        float* v = &values[std::size_t(i)];
        engine::Tweens::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setEase(i % 2 ? engine::Ease::OutBack : engine::Ease::InOutQuad);
    }
    for (auto _ : state) {
        engine::Tweens::update(1 / 60.0f, 1 / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    engine::Tweens::killAll();
    engine::Tweens::update(0, 0);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * count);
}
BENCHMARK(updateRunningTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void updatePunches(benchmark::State& state) {
    std::vector<engine::Vec3> scales(1000, engine::Vec3{1, 1, 1});
    engine::Tweens::killAll();
    for (auto& s : scales) {
        engine::Vec3* p = &s;
        // At 1/60 s a step, a duration of 1e6 s takes about 60 million updates, so the punches
        // keep running throughout the timing.
        engine::Tweens::punch([p] { return *p; }, [p](engine::Vec3 v) { *p = v; }, {0.3f, 0.3f, 0}, 1e6f, 10,
                              0.4f);
    }
    for (auto _ : state)
        engine::Tweens::update(1 / 60.0f, 1 / 60.0f);
    engine::Tweens::killAll();
    engine::Tweens::update(0, 0);
}
BENCHMARK(updatePunches)->Unit(benchmark::kMicrosecond);

// Start, run to the end and recycle: the damage-number pattern.
void startAndFinish(benchmark::State& state) {
    float value = 0;
    engine::Tweens::killAll();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            engine::Tweens::to([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 0.01f);
        // One step of 1 s exceeds the 0.01 s duration, so all 100 tweens reach their end in this
        // update.
        engine::Tweens::update(1, 1);
    }
    engine::Tweens::update(1, 1);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 100);
}
BENCHMARK(startAndFinish)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
