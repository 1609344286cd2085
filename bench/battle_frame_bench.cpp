// One whole frame of the endless horde at N live monsters: physics and its contacts, monster
// movement, the hero's shots, skills and spirits at the top level, the monsters' shots,
// kills, gems and respawns, pickups, routines, tweens and the HUD; everything but drawing
// (headless). The crowd is the one the horde's own waves bring (each monster 13 units from the
// hero in a random direction, walking in), not a packed ring.
// Counters: live monsters and projectiles (hero's and monsters'), averaged over the timed
// frames; the median and the worst frame in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "Cli/BattleFrameScenario.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
    Cli::BattleFrameScenario scenario;
    std::string error = scenario.setUp((std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables").string(),
                                       int(state.range(0)));
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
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
        state.counters["medianMs"] = frames[frames.size() / 2];
        state.counters["worstMs"] = frames.back();
    }
    scenario.tearDown();
}
// A fixed count of frames per size: the set-up (the horde brought in) runs once per repetition.
BENCHMARK(BM_BattleFrame)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(10000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(20000)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
