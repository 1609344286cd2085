// The stage tab in the booted game scene (headless, shipped tables): building its layout
// document into a canvas, opening the tab (a redraw from the tables and the save data), and
// one page turn with the arrows.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Game/GameManager.h"
#include "Progression/CanvasStageSelecter.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "engine/ui/Layout.h"

namespace {
namespace fs = std::filesystem;

// Each benchmark owns a Session, which boots the scene in its constructor and tears it down in its
// destructor, outside the timed loop. A boot that falls short leaves tab null, and the benchmark
// then skips itself. The log capture is a member, so it exists before the boot starts and outlasts
// the teardown.
struct Session {
    engine::LogCapture quiet;
    CanvasStageSelecter* tab = nullptr;

    Session() {
        Tables::TableMan::In().SetSourceDir(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
        engine::AudioDevice::disable();
        engine::Engine::reset();
        SurvivalScene::registerScene();
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        // Stops as soon as the title is ready, and gives up after 120 frames, two seconds of game
        // time.
        for (int i = 0; i < 120 && !titleReady(); ++i)
            engine::Engine::stepFrame(1.0f / 60.0f);
        if (titleReady() && UIManager::instance) tab = UIManager::instance->_canvasStageSelecter.get();
        if (GameManager::instance) GameManager::instance->_saveData.clearStageIndex = 5;
    }
    ~Session() {
        // The engine is reset while the tables are still loaded, and only then are they dropped.
        engine::Engine::reset();
        Tables::TableMan::In().Reset();
    }
    static bool titleReady() {
        GameManager* gm = GameManager::instance;
        return gm && gm->_canvasTitle && gm->_canvasTitle.get()->IsReady();
    }
};

void BuildStageTabDocument(benchmark::State& state) {
    Session session;
    if (!session.tab) {
        state.SkipWithError("the boot did not reach the stage tab");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* root = engine::Layouts::build("CanvasStageSelecter");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        // The zero-length frame lets the engine finish the removal without advancing game time, so
        // roots do not pile up between builds. Both steps stay off the clock.
        engine::GameObject::destroy(root);
        engine::Engine::stepFrame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildStageTabDocument)->Unit(benchmark::kMicrosecond);

void OpenStageTab(benchmark::State& state) {
    Session session;
    if (!session.tab) {
        state.SkipWithError("the boot did not reach the stage tab");
        return;
    }
    for (auto _ : state) {
        session.tab->RefreshUI();
        benchmark::DoNotOptimize(session.tab->_currentStageIndex);
    }
}
BENCHMARK(OpenStageTab)->Unit(benchmark::kMicrosecond);

void TurnPage(benchmark::State& state) {
    Session session;
    if (!session.tab) {
        state.SkipWithError("the boot did not reach the stage tab");
        return;
    }
    session.tab->Init();
    for (auto _ : state) {
        // Turning right and then left keeps the page from drifting towards one end as iterations
        // add up.
        session.tab->OnClickRight();
        session.tab->OnClickLeft();
    }
    // An iteration makes two turns, so the items rate counts single turns while the reported time
    // covers the pair.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 2);
}
BENCHMARK(TurnPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
