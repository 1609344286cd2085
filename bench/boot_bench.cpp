// Start-up cost of the game flow: the save-data load routine up to GameManager.Init with a
// local document of a well-played account (the menus' start-up after it included), and the
// whole scene boot from building "Survival" to the title waiting for a tap (tables already
// loaded). The routine's own 0.1-second wait is one frame here.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"

namespace {
namespace fs = std::filesystem;

fs::path tablesDir() {
    fs::path shipped = fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables";
    if (fs::exists(shipped / "Lang.json")) return shipped;
    return fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good";
}

// A full inventory, every map filled: about the largest document a player builds up.
std::string playedDocument() {
    nlohmann::ordered_json item = {
        {"id", 1203},
        {"rarity", 4},
        {"type", 0},
        {"mainValue", 152.5},
        {"options", {{{"type", 17}, {"value", 0.15}}, {{"type", 22}, {"value", 0.3}}}},
        {"isLock", false},
        {"level", 3}};
    nlohmann::ordered_json doc;
    doc["_equipList"] = nlohmann::ordered_json::object();
    for (const char* slot : {"WEAPON", "NECK", "RING", "ARMOR", "BELT", "BOOTS"})
        doc["_equipList"][slot] = item;
    doc["_inventory"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 50; ++i)
        doc["_inventory"].push_back(item);
    doc["energy"] = 17;
    doc["coin"] = 123456;
    doc["diamond"] = 321;
    doc["lastAccessTime"] = "2024-05-01T03:04:05.1234567Z";
    doc["stageSurvivalTime"] = nlohmann::ordered_json::object();
    for (int i = 0; i < 30; ++i)
        doc["stageSurvivalTime"][std::to_string(i)] = 75.0;
    doc["playerLevel"] = 42;
    doc["currentExp"] = 77;
    doc["questData"] = nlohmann::ordered_json::object();
    for (int i = 0; i < 40; ++i)
        doc["questData"][std::to_string(1000 + i)] = {{"currentValue", 3}, {"isAccept", false}};
    return doc.dump();
}

struct Session {
    fs::path dir = fs::temp_directory_path() / "arcanepaws-boot-bench";
    engine::KeyValueStore store;
    engine::LogCapture quiet;

    Session() {
        fs::remove_all(dir);
        store.open(dir);
        store.setString("DATA", playedDocument());
        store.flush();
        GameManager::SetStore(&store);
        Tables::TableMan::In().SetSourceDir(tablesDir());
        engine::Engine::reset();
        SurvivalScene::registerScene();
    }
    ~Session() {
        engine::Engine::reset();
        GameManager::SetStore(nullptr);
        store.close();
        fs::remove_all(dir);
        Tables::TableMan::In().Reset();
    }
    static bool titleReady() {
        GameManager* gm = GameManager::instance;
        return gm && gm->_canvasTitle && gm->_canvasTitle.get()->IsReady();
    }
    bool boot() {
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        for (int i = 0; i < 120 && !titleReady(); ++i)
            engine::Engine::stepFrame(1.0f / 60.0f);
        return titleReady() && GameManager::instance->BootError().empty();
    }
};

void LoadRoutineToInit(benchmark::State& state) {
    Session session;
    if (!session.boot()) {
        state.SkipWithError("the boot did not reach the title");
        return;
    }
    GameManager* gm = GameManager::instance;
    std::int64_t inits = 0;
    GameManager::bootTrace = [&inits](std::string_view step) { inits += step == "GameManager.Init"; };
    for (auto _ : state) {
        engine::Routines::start(gm->LoadData(false));
        engine::Engine::stepFrame(0.1f);
        benchmark::DoNotOptimize(gm->_saveData.energy);
    }
    GameManager::bootTrace = nullptr;
    // Every load reached Init within its frame.
    if (inits != std::int64_t(state.iterations()))
        state.SkipWithError("a load did not reach Init in one frame");
}
BENCHMARK(LoadRoutineToInit)->Unit(benchmark::kMicrosecond);

void SceneBootToTitle(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        if (!session.boot()) {
            state.SkipWithError("the boot did not reach the title");
            break;
        }
        state.PauseTiming();
        engine::Engine::reset();
        SurvivalScene::registerScene();
        state.ResumeTiming();
    }
}
BENCHMARK(SceneBootToTitle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
