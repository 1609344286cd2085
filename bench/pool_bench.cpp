// Object pool round trips and the gem grid's gather around the hero.
#include <benchmark/benchmark.h>

#include "Battle/GridControllerManager.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "engine/time/Engine.h"

namespace {

// Both benchmarks build their own world between two Engine::reset() calls and time only the loop.
// This one hands each object back before asking for the next, so at most one is out at a time; the
// gem bench repeats one fixed query over a field that never changes.
void BM_PoolGetReturn(benchmark::State& state) {
    engine::Engine::reset();
    engine::Templates::destroyAll();
    engine::Templates::create("Prefab/Projectile")->addComponent<Poolable>();
    PoolManager* pool = engine::GameObject::create("Pool")->addComponent<PoolManager>();
    for (auto _ : state) {
        Poolable* p = pool->GetPoolableObject("Projectile");
        pool->ReturnPoolableObject(p);
        benchmark::DoNotOptimize(p);
    }
    engine::Templates::destroyAll();
    engine::Engine::reset();
}
BENCHMARK(BM_PoolGetReturn);

// 20,000 gems scattered over a 200 x 200 field; the hero's pickup range gathers around it.
void BM_GemGather(benchmark::State& state) {
    engine::Engine::reset();
    engine::GameObject* go = engine::GameObject::create("Grid");
    auto* grid = go->addComponent<engine::Grid>();
    grid->cellSize = {2, 2, 1};
    auto* gems = go->addComponent<GridControllerManager>();
    gems->_grid = grid;
    // A fixed seed scatters the gems alike on every run, so timings can be compared.
    engine::Random::seed(7);
    for (int i = 0; i < 20000; ++i) {
        engine::GameObject* g = engine::GameObject::create("Exp");
        g->transform().setPosition(
            {engine::Random::range(-100.f, 100.f), engine::Random::range(-100.f, 100.f), 0});
        gems->Add(g);
    }
    std::vector<engine::GameObject*> out;
    // clear() keeps this capacity, so the loop does not reallocate for up to 256 finds. At 0.5
    // gems per square unit, a circle of radius 4 holds about 25.
    out.reserve(256);
    float range = static_cast<float>(state.range(0));
    for (auto _ : state) {
        out.clear();
        gems->GatherObjects({3.3f, -1.7f, 0}, range, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["found"] = static_cast<double>(out.size());
    engine::Engine::reset();
}
BENCHMARK(BM_GemGather)->Arg(2)->Arg(4);

} // namespace

BENCHMARK_MAIN();
