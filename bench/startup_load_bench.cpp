// Start-up loading: every atlas index with its pages checked, and the two faces with their
// ASCII glyphs rasterised. Pages are decoded on first draw; their decode is measured apart.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using namespace engine;

const std::string kAtlasFolder = std::string(ARCANEPAWS_TEST_ASSETS) + "/Atlas";

void BM_LoadAtlasesAndFonts(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (!Atlases::loadFolder(kAtlasFolder, &error) || !Fonts::loadDefaults(&error))
            return state.SkipWithError(error.c_str());
        state.PauseTiming();
        Atlases::clear();
        Fonts::clear();
        state.ResumeTiming();
    }
}
// The first run in the process is the start-up the player waits for: it also reads the font
// configuration, which later runs find cached.
BENCHMARK(BM_LoadAtlasesAndFonts)->Name("BM_ColdStart")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAtlasesAndFonts)->Unit(benchmark::kMillisecond);

void BM_LoadAtlases(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (!Atlases::loadFolder(kAtlasFolder, &error)) return state.SkipWithError(error.c_str());
        state.PauseTiming();
        Atlases::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAtlases)->Unit(benchmark::kMillisecond);

void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (!Fonts::loadDefaults(&error)) return state.SkipWithError(error.c_str());
        state.PauseTiming();
        Fonts::clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

// What the first frames pay: decoding every atlas page to RGBA.
void BM_DecodeEveryPage(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        state.PauseTiming();
        Atlases::clear();
        if (!Atlases::loadFolder(kAtlasFolder, &error)) return state.SkipWithError(error.c_str());
        state.ResumeTiming();
        for (const SpriteAtlas* atlas : Atlases::all())
            for (const auto& page : atlas->pages())
                if (!page->decode(&error)) return state.SkipWithError(error.c_str());
    }
    Atlases::clear();
}
BENCHMARK(BM_DecodeEveryPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
