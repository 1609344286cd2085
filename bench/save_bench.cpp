// Cost of keeping progress: SaveData() of a full record (50 pieces of equipment, every quest
// and shop record) as the main thread pays it (the store's writer thread does the transaction
// and its fsync), the same with the wait for the disk after every save, and the load of the
// stored document into a record, on a durable store in a temporary data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Cli/FullSaveRecord.h"
#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "Progression/StatRoulette.h"
#include "Tables/TableMan.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Engine.h"

namespace {

std::filesystem::path benchDir() {
    return std::filesystem::temp_directory_path() / ("arcanepaws-save-bench-" + std::to_string(::getpid()));
}

// `waitForDisk`: each save also waits until its transaction is on disk, fsync included.
void runSaves(benchmark::State& state, bool waitForDisk) {
    engine::Log::setPrintThreshold(engine::LogSeverity::Error);
    std::filesystem::remove_all(benchDir());
    engine::Engine::reset();
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    if (!manager->OpenStorage(benchDir())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    manager->_saveData = Cli::FullSaveRecord();
    std::size_t bytes = SaveDocument::Write(manager->_saveData).size();
    for (auto _ : state) {
        ++manager->_saveData.coin; // every save is a change, so the previous copy is kept too
        manager->SaveData();
        if (waitForDisk) manager->Store().Sync(10);
    }
    state.counters["document_bytes"] = double(bytes);
    manager->Store().Sync(10);
    engine::Engine::reset();
    std::filesystem::remove_all(benchDir());
}

void saveData(benchmark::State& state) {
    runSaves(state, false);
}
void saveDataOnDisk(benchmark::State& state) {
    runSaves(state, true);
}
BENCHMARK(saveDataOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveData)->Unit(benchmark::kMicrosecond);

// One stat roulette spin as it ends: the level bought (gold and level in one step) and the
// record saved, on the shipped stat tables.
void statSpinSave(benchmark::State& state) {
    engine::Log::setPrintThreshold(engine::LogSeverity::Error);
    std::filesystem::remove_all(benchDir());
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
    if (!Tables::TableMan::In().Load(Tables::RefKind::Client, false).ok()) {
        state.SkipWithError("cannot load the tables");
        return;
    }
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    if (!manager->OpenStorage(benchDir())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    manager->_saveData = Cli::FullSaveRecord();
    for (auto _ : state) {
        state.PauseTiming();
        manager->_saveData.statLevel.insert_or_assign(1, 0); // never maxed
        manager->_saveData.coin = 1000000;
        state.ResumeTiming();
        StatRoulette::Buy(manager->_saveData, 1);
        manager->SaveData();
    }
    manager->Store().Sync(10);
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
    std::filesystem::remove_all(benchDir());
}
BENCHMARK(statSpinSave)->Unit(benchmark::kMicrosecond);

void writeDocument(benchmark::State& state) {
    GameManager::DATA d = Cli::FullSaveRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveDocument::Write(d));
}
BENCHMARK(writeDocument)->Unit(benchmark::kMicrosecond);

void loadLocal(benchmark::State& state) {
    engine::Log::setPrintThreshold(engine::LogSeverity::Error);
    std::filesystem::remove_all(benchDir());
    SaveStore store;
    if (!store.Open(benchDir())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    store.Save(SaveDocument::Write(Cli::FullSaveRecord()), engine::DateTime::utcNow());
    for (auto _ : state) {
        SaveStore::Loaded loaded = store.Load();
        if (loaded.source != SaveStore::Source::Current) {
            state.SkipWithError(loaded.problems.empty() ? "nothing stored" : loaded.problems[0].c_str());
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    store.Close();
    std::filesystem::remove_all(benchDir());
}
BENCHMARK(loadLocal)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
