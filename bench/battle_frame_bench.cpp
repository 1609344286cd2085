// One whole frame of the endless horde at N live monsters: physics and its contacts, monster
// movement, the hero's shots, skills and spirits at the top level, the monsters' shots,
// kills, gems and respawns, pickups, routines, tweens and the HUD; everything but drawing
// (headless). The crowd is the one the horde's own waves bring (each monster 13 units from the
// hero in a random direction, walking in), not a packed ring.
// BM_BattleFrameWithShots: the same, with about N/2 shots held in flight besides.
// Counters: live monsters and projectiles (hero's and monsters'), averaged over the timed
// frames; the median, the 99th percentile and the worst frame in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Cli/BattleFrameScenario.h"
#include "engine/resources/Resources.h"

namespace {

// Frames run after the sky is asked for and before the timing starts: long enough for the
// held shots to be topped up to their count and for the first ones to land.
constexpr int kSkyFrames = 90;

double at(const std::vector<double>& sorted, double share) {
    return sorted[std::min(sorted.size() - 1, std::size_t(share * double(sorted.size())))];
}

// `heldShots`: the live shots the frame keeps in the air besides the horde's own, half the
// hero's and half the monsters'; 0 for the horde alone.
void RunFrames(benchmark::State& state, int heldShots) {
    // The game's own assets, so the sound effects are found (no device opens: they stay silent).
    engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
    Cli::BattleFrameScenario scenario;
    std::string error = scenario.setUp((std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables").string(),
                                       int(state.range(0)));
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (heldShots > 0) {
        scenario.holdShots(heldShots / 2, heldShots - heldShots / 2);
        for (int i = 0; i < kSkyFrames; ++i) scenario.step();
    }
    std::vector<double> frames;
    double heroShots = 0, monsterShots = 0, monsters = 0, samples = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scenario.step();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Shots live a fraction of a second: the counts are averaged over the run.
        if (frames.size() % 30 == 1) {
            state.PauseTiming();
            Cli::BattleCensus census = Cli::BattleFrameScenario::census();
            heroShots += double(census.heroShots);
            monsterShots += double(census.monsterShots);
            monsters += double(census.monsters);
            ++samples;
            state.ResumeTiming();
        }
    }
    if (samples > 0) {
        state.counters["monsters"] = monsters / samples;
        state.counters["projectiles"] = (heroShots + monsterShots) / samples;
        state.counters["heroShots"] = heroShots / samples;
        state.counters["monsterShots"] = monsterShots / samples;
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["medianMs"] = at(frames, 0.5);
        state.counters["p99Ms"] = at(frames, 0.99);
        state.counters["worstMs"] = frames.back();
    }
    scenario.tearDown();
}

void BM_BattleFrame(benchmark::State& state) { RunFrames(state, 0); }

// The same crowd under a full sky: about N/2 shots in flight, half the hero's (the basic
// shot and the spirits' shots, fired outward from points around the hero, striking the crowd
// and going back to the pool as in play) and half the monsters' (from monsters anywhere in
// the crowd, flying through it at the hero), topped up every frame.
void BM_BattleFrameWithShots(benchmark::State& state) { RunFrames(state, int(state.range(0)) / 2); }

// A fixed count of frames per size: the set-up (the horde brought in) runs once per repetition.
BENCHMARK(BM_BattleFrame)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(10000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(20000)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithShots)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithShots)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithShots)->Arg(10000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithShots)->Arg(20000)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
