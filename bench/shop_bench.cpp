// The shop tab's cost in the booted scene (tables already loaded): building the tab from its
// document and the Shop table (the sections copied and filled), and a refresh of every section
// with a cool-down counting. Measured against a budget of 2 ms for building the tab.
#include <benchmark/benchmark.h>

#include "BootedMenus.h"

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


void BuildShopTab(benchmark::State& state) {
    BootedMenus session("arcanepaws-shop-bench");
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
    BootedMenus session("arcanepaws-shop-bench");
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
