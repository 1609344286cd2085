// Start-up cost of the game flow: the save-data load routine up to GameManager.Init with a
// local document of a well-played account (the menus' start-up after it included), and the
// whole scene boot from building "Survival" to the title waiting for a tap (tables already
// loaded). The routine's own 0.1-second wait is one frame here.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"

namespace {
namespace fs = std::filesystem;

// The presence of Lang.json alone decides which folder is used, so a shipped folder without it
// counts as unbuilt and the test fixtures stand in. The fallback path is returned without a check.
fs::path tablesDir() {
    fs::path shipped = fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables";
    if (fs::exists(shipped / "Lang.json")) return shipped;
    return fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good";
}

// A full inventory, every map filled: about the largest record a player builds up.
std::string playedDocument() {
    GameManager::DATA data;
    // Each call makes a separate shared object, so no two slots of the record share a piece. Only
    // the index and type vary; the two options give every piece an option map to write and read
    // back.
    auto piece = [](std::int32_t index, Constant::EQUEPMENT_TYPE type) {
        auto item = std::make_shared<InventoryManager::EQUIPMENT>();
        item->inventoryIndex = index;
        item->itemIndex = 1203;
        item->name = "Oak Wand";
        item->equipmentType = type;
        item->resourceName = "Weapon_1";
        item->rarity = Constant::RARITY::D;
        item->damage = 152;
        item->options.insert_or_assign(17, 0.15f);
        item->options.insert_or_assign(22, 0.3f);
        return item;
    };
    for (std::int32_t slot = 0; slot < 6; ++slot)
        data._equipList.insert_or_assign(Constant::EQUEPMENT_TYPE(slot),
                                         piece(slot, Constant::EQUEPMENT_TYPE(slot)));
    // The worn pieces hold inventory indexes 0 to 5, so the bag starts at 6 to keep every index
    // unique. Types cycle through the same six: i = 7 gives index 13 and type 1.
    for (std::int32_t i = 0; i < Constant::MAX_INVENTORY; ++i)
        data._inventory.push_back(piece(6 + i, Constant::EQUEPMENT_TYPE(i % 6)));
    data.energy = 17;
    data.coin = 123456;
    for (std::int32_t stage = 0; stage < 30; ++stage)
        data.stageSurvivalTime.insert_or_assign(stage, 75.0f);
    for (std::int32_t quest = 0; quest < 40; ++quest)
        data.questData.insert_or_assign(1000 + quest, GameManager::QUEST_DATA{3, false});
    return SaveDocument::Write(data);
}

// Holds the state one benchmark needs: a folder with a saved record, captured logs and a fresh
// engine. Construct it before the timed loop, then call boot(). Since quiet is a member, it
// captures logs from before the constructor body until after the destructor body.
struct Session {
    fs::path dir = fs::temp_directory_path() / "arcanepaws-boot-bench";
    engine::LogCapture quiet;

    Session() {
        fs::remove_all(dir);
        {
            // The inner scope destroys this store before boot() has the game open the same folder.
            SaveStore earlier;
            earlier.Open(dir);
            earlier.Save(playedDocument(), engine::DateTime::utcNow());
        }
        Tables::TableMan::In().SetSourceDir(tablesDir());
        engine::AudioDevice::disable();
        engine::Engine::reset();
        SurvivalScene::registerScene();
    }
    ~Session() {
        engine::Engine::reset();
        fs::remove_all(dir);
        Tables::TableMan::In().Reset();
    }
    static bool titleReady() {
        GameManager* gm = GameManager::instance;
        return gm && gm->_canvasTitle && gm->_canvasTitle.get()->IsReady();
    }
    // The scene is loaded first because GameManager::instance is needed to open the storage. The
    // title then has at most 120 frames, two seconds of game time, to become ready. A title
    // reached with a boot error still counts as failure.
    bool boot() {
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        if (!GameManager::instance || !GameManager::instance->OpenStorage(dir)) return false;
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
    // The hook holds a reference to the local count, so it must be cleared before this function
    // returns.
    GameManager::bootTrace = [&inits](std::string_view step) { inits += step == "GameManager.Init"; };
    for (auto _ : state) {
        engine::Routines::start(gm->LoadData(false));
        // A step of 1/60 would be shorter than the routine's wait, and the count check below would
        // fail.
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
        // Tearing down the booted scene stays untimed. The scene is registered again after the
        // reset, in the constructor's order, so the next boot() can load it by name.
        engine::Engine::reset();
        SurvivalScene::registerScene();
        state.ResumeTiming();
    }
}
BENCHMARK(SceneBootToTitle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
