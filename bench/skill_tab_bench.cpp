// The skill tab's cost in the booted scene on the game's tables: a refresh with a skill
// selected (every tile, the scroll counts, the abilities and prices), the badge check the
// bottom bar makes after every top-bar refresh, and the skill book opened with its twelve
// cards. Measured against a budget of 2 ms for a tab's refresh.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasTitle.h"
#include "UI/Pop_SkillBook.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"

namespace {
namespace fs = std::filesystem;

struct Session {
    engine::LogCapture quiet;

    Session() {
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        Tables::TableMan::In().SetSourceDir(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
        engine::AudioDevice::disable();
        engine::Engine::reset();
        engine::installStandardSystems();
        SurvivalScene::registerScene();
    }
    ~Session() {
        engine::Engine::reset();
        Tables::TableMan::In().Reset();
    }
    // The menus up, on the skill tab, with gold and scrolls for a few levels.
    CanvasSkillUpgrade* boot() {
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        GameManager* gm = GameManager::instance;
        if (!gm) return nullptr;
        for (int i = 0; i < 120 && !(gm->_canvasTitle && gm->_canvasTitle->IsReady()); ++i)
            engine::Engine::stepFrame(1.0f / 60.0f);
        UIManager* ui = UIManager::instance;
        if (!ui) return nullptr;
        gm->_saveData.coin = 20000;
        gm->_saveData.skillScroll[ATTACK_TYPE::FIRE] = 10;
        ui->OnClickSkillUpgrade();
        CanvasSkillUpgrade* tab = ui->_canvasSkillUpgrade.get();
        if (tab) tab->OnClickSkill(ATTACK_TYPE::DARKPULSE);
        return tab;
    }
};

void SkillTabRefresh(benchmark::State& state) {
    Session session;
    CanvasSkillUpgrade* tab = session.boot();
    if (!tab) {
        state.SkipWithError("the boot did not reach the skill tab");
        return;
    }
    for (auto _ : state) tab->RefreshUI();
}
BENCHMARK(SkillTabRefresh)->Unit(benchmark::kMicrosecond);

void SkillBadgeCheck(benchmark::State& state) {
    Session session;
    CanvasSkillUpgrade* tab = session.boot();
    if (!tab) {
        state.SkipWithError("the boot did not reach the skill tab");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(tab->IsUpgradeEnable());
}
BENCHMARK(SkillBadgeCheck)->Unit(benchmark::kMicrosecond);

void SkillBookOpen(benchmark::State& state) {
    Session session;
    if (!session.boot() || !UIManager::instance->_popSkillBook) {
        state.SkipWithError("no skill book");
        return;
    }
    Pop_SkillBook* book = UIManager::instance->_popSkillBook.get();
    for (auto _ : state) {
        book->OpenPopup();
        engine::Engine::stepFrame(1.0f / 60.0f);
        book->OnClickClose();
    }
}
BENCHMARK(SkillBookOpen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
