// Batching 10,000 sprites of two atlases into draw calls, on the CPU (no GL needed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"

namespace {

using namespace engine;

// Both benchmarks lay the same sprites out on the same grid with the same sorting orders, one as
// bare quads and one as components, so the gap between their times is the cost of gathering the
// components. The sprite list is loaded once and shared. Each rebuilds the batch from empty in
// every iteration and reports the runs of the last build as draw calls.
constexpr int kSprites = 10000;

// Built on the first call and kept, even when empty; the callers turn an empty list into a skipped
// benchmark.
const std::vector<const Sprite*>& sprites() {
    static std::vector<const Sprite*> list = [] {
        std::string error;
        if (!Atlases::loadFolder(std::string(ARCANEPAWS_TEST_ASSETS) + "/Atlas", &error))
            std::fprintf(stderr, "%s\n", error.c_str());
        std::vector<const Sprite*> out;
        const SpriteAtlas* a = Atlases::get("Enemy");
        const SpriteAtlas* b = Atlases::get("Battle");
        if (!a || !b) return out;
        for (int i = 0; i < kSprites; ++i) {
            // Odd entries come from Enemy and even ones from Battle. Since the sorting order is i
            // % 4, orders 1 and 3 hold only Enemy sprites, and 0 and 2 only Battle.
            const SpriteAtlas* atlas = i % 2 ? a : b;
            out.push_back(&atlas->sprites()[std::size_t(i * 7) % atlas->sprites().size()]);
        }
        return out;
    }();
    return list;
}

// Quads straight into the batcher: the sorting and merging alone.
void BM_BatchQuads(benchmark::State& state) {
    const auto& list = sprites();
    if (list.empty()) return state.SkipWithError("atlases missing");
    SpriteBatch batch;
    for (auto _ : state) {
        batch.clear();
        for (int i = 0; i < kSprites; ++i) {
            const Sprite& s = *list[std::size_t(i)];
            // The second division is between integers and gives the row: i = 250 lands at x 5.0, y
            // 0.2. Quads are 0.5 wide on a 0.1 pitch, so neighbours overlap.
            float x = float(i % 100) * 0.1f, y = float(i / 100) * 0.1f;
            batch.addRect({x, y}, {x + 0.5f, y + 0.5f}, {s.u0, s.v0, s.u1, s.v1}, Color::white(),
                          SortingLayer::Default, i % 4, nullptr, s.texture.get());
        }
        batch.build();
        benchmark::DoNotOptimize(batch.runs().data());
    }
    state.counters["drawCalls"] = double(batch.runs().size());
}
BENCHMARK(BM_BatchQuads)->Unit(benchmark::kMillisecond);

// The whole frame's CPU side: 10,000 sprite renderer components gathered, transformed,
// sorted and merged.
void BM_SpriteRenderers(benchmark::State& state) {
    const auto& list = sprites();
    if (list.empty()) return state.SkipWithError("atlases missing");
    Engine::reset();
    for (int i = 0; i < kSprites; ++i) {
        auto* r = GameObject::create("S")->addComponent<SpriteRenderer>();
        r->sprite = list[std::size_t(i)];
        r->sortingOrder = i % 4;
        r->transform()->setPosition({float(i % 100) * 0.1f, float(i / 100) * 0.1f, 0});
    }
    SpriteBatch batch;
    for (auto _ : state) {
        batch.clear();
        Renderer::collect(batch);
        batch.build();
        benchmark::DoNotOptimize(batch.runs().data());
    }
    state.counters["drawCalls"] = double(batch.runs().size());
    Engine::reset();
}
BENCHMARK(BM_SpriteRenderers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
