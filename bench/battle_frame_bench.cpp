// One whole frame of a stage with 1,000 live monsters crowding the hero: physics and its
// contacts, monster movement, the hero's shots and spirits, pickups, routines, tweens and the
// HUD; everything but drawing (headless).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>
#include <filesystem>

#include "Battle/Element.h"
#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Skills/ElementalAttack.h"
#include "Battle/Spawner.h"
#include "Cli/BattleFrameScenario.h"
#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/Constant.h"
#include "Tables/TableMan.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"

namespace {

void boot() {
    engine::Engine::reset();
    engine::installStandardSystems();
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
    engine::Random::seed(1);
    SurvivalScene::registerScene();
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
}

// Monsters on rings from 3 to 13 units, tough enough to live through the run and harmless
// enough that the hero does too.
void fill(int count) {
    Spawner* spawner = GameManager::instance->spawner.get();
    Player* hero = GameManager::instance->GetPlayer();
    hero->_hp = hero->_maxHp = 1e9f;
    for (int i = 0; i < count; ++i) {
        float a = float(i) * 2.39996f;
        float r = 3 + 10 * float(i) / float(count);
        Enemy* e = spawner->SpawnMonster(i % 7 ? "Mon_Slime" : "Mon_Bat", 1e9f, 0, 1.5f, 0.8f, false, false,
                                         0, 0, "EXP_1", 0);
        if (e) e->transform()->setPosition({r * std::cos(a), r * std::sin(a), 0});
    }
}

void BM_StageFrame(benchmark::State& state) {
    boot();
    fill(int(state.range(0)));
    // Let the crowd close in before timing: the pressed-together field is the costly one.
    engine::Engine::runHeadless(300);
    for (auto _ : state)
        engine::Engine::stepFrame(1.0f / 60.0f);
    std::vector<Poolable*>* live = PoolManager::instance->GetPoolableObjects("Enemy");
    state.counters["monsters"] = double(live ? live->size() : 0);
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
}
BENCHMARK(BM_StageFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LateStageFrameAllSkills(benchmark::State& state) {
    boot();
    fill(int(state.range(0)));
    Cli::BattleFrameScenario::HoldEverything(*GameManager::instance->GetPlayer());
    engine::Engine::runHeadless(300);
    for (auto _ : state)
        engine::Engine::stepFrame(1.0f / 60.0f);
    std::vector<Poolable*>* live = PoolManager::instance->GetPoolableObjects("Enemy");
    state.counters["monsters"] = double(live ? live->size() : 0);
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
}
BENCHMARK(BM_LateStageFrameAllSkills)->Arg(1000)->Unit(benchmark::kMillisecond);

// The honest one: a started stage (the timeline runs, shots leave the pool), the hero's
// skills and spirits at the top level, the crowd spread at a horde's density with a fifth of
// it shooting. Counters: live monsters and projectiles at the end, the median and the worst
// frame in milliseconds. Monster and shot counts are averages over the timed frames.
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
BENCHMARK(BM_BattleFrame)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
