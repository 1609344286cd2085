// The main menu's own cost in the booted scene (tables already loaded): a tab switch (the
// handler, the tab bar's tweens started, one frame drawn after it) and the settings popup
// opened and closed. Measured against a budget of 2 ms for opening any tab or popup.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/Pop_Setting.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/ui/Layout.h"

namespace {
namespace fs = std::filesystem;

struct Session {
    fs::path dir = fs::temp_directory_path() / "arcanepaws-menu-bench";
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

void TabSwitch(benchmark::State& state) {
    Session session;
    if (!session.boot()) {
        state.SkipWithError("the boot did not reach the menus");
        return;
    }
    UIManager* ui = UIManager::instance;
    bool shop = true;
    for (auto _ : state) {
        if (shop)
            ui->OnClickShop();
        else
            ui->OnClickEquipment();
        shop = !shop;
        engine::Engine::stepFrame(1.0f / 60.0f);
    }
}
BENCHMARK(TabSwitch)->Unit(benchmark::kMicrosecond);

void SettingsPopup(benchmark::State& state) {
    Session session;
    if (!session.boot()) {
        state.SkipWithError("the boot did not reach the menus");
        return;
    }
    auto* pop = static_cast<Pop_Setting*>(engine::Layouts::instanceOf("Pop_Setting"));
    if (!pop) {
        state.SkipWithError("no settings popup");
        return;
    }
    for (auto _ : state) {
        pop->OnClickOpenSettingPop();
        engine::Engine::stepFrame(1.0f / 60.0f);
        pop->OnClickCloseSettingPop();
    }
}
BENCHMARK(SettingsPopup)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
