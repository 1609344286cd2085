// The shop tab's cost in the booted scene (tables already loaded): building the tab from its
// document and the Shop table (the sections copied and filled), and a refresh of every section
// with a cool-down counting. Measured against a budget of 2 ms for building the tab.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasTitle.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/ui/Layout.h"

namespace {
namespace fs = std::filesystem;

struct Session {
    fs::path dir = fs::temp_directory_path() / "arcanepaws-shop-bench";
    engine::LogCapture quiet;

    Session() {
        fs::remove_all(dir);
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        Tables::TableMan::In().SetSourceDir(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
        engine::AudioDevice::disable();
        engine::Engine::reset();
        engine::installStandardSystems();
        SurvivalScene::registerScene();
    }
    ~Session() {
        engine::Engine::reset();
        fs::remove_all(dir);
        Tables::TableMan::In().Reset();
    }
    bool boot() {
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        GameManager* gm = GameManager::instance;
        if (!gm || !gm->OpenStorage(dir)) return false;
        for (int i = 0; i < 120 && !(gm->_canvasTitle && gm->_canvasTitle->IsReady()); ++i)
            engine::Engine::stepFrame(1.0f / 60.0f);
        return UIManager::instance != nullptr;
    }
};

void BuildShopTab(benchmark::State& state) {
    Session session;
    if (!session.boot()) {
        state.SkipWithError("the boot did not reach the menus");
        return;
    }
    for (auto _ : state) {
        CanvasShop* shop = engine::Layouts::buildController<CanvasShop>("CanvasShop");
        if (!shop) {
            state.SkipWithError("no shop document");
            return;
        }
        shop->Init();
        state.PauseTiming();
        engine::GameObject::destroyImmediate(shop->gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BuildShopTab)->Unit(benchmark::kMicrosecond);

void RefreshShopTab(benchmark::State& state) {
    Session session;
    if (!session.boot()) {
        state.SkipWithError("the boot did not reach the menus");
        return;
    }
    UIManager* ui = UIManager::instance;
    ui->OnClickShop();
    GameManager::instance->_saveData.shopAd[6] = {GameManager::UtcNow(), true};
    for (auto _ : state) ui->_canvasShop->Refresh(false);
}
BENCHMARK(RefreshShopTab)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
