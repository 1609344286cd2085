// The skill tab's cost in the booted scene on the game's tables: a refresh with a skill
// selected (every tile, the scroll counts, the abilities and prices), the badge check the
// bottom bar makes after every top-bar refresh, and the skill book opened with its twelve
// cards. Measured against a budget of 2 ms for a tab's refresh.
#include <benchmark/benchmark.h>

#include "BootedMenus.h"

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

// The menus up, on the skill tab, with gold and scrolls for a few levels.
CanvasSkillUpgrade* openSkillTab(BootedMenus& session) {
    if (!session.boot()) return nullptr;
    GameManager* gm = GameManager::instance;
    UIManager* ui = UIManager::instance;
    gm->_saveData.coin = 20000;
    gm->_saveData.skillScroll[ATTACK_TYPE::FIRE] = 10;
    ui->OnClickSkillUpgrade();
    CanvasSkillUpgrade* tab = ui->_canvasSkillUpgrade.get();
    if (tab) tab->OnClickSkill(ATTACK_TYPE::DARKPULSE);
    return tab;
}

void SkillTabRefresh(benchmark::State& state) {
    BootedMenus session;
    CanvasSkillUpgrade* tab = openSkillTab(session);
    if (!tab) {
        state.SkipWithError("the boot did not reach the skill tab");
        return;
    }
    for (auto _ : state) tab->RefreshUI();
}
BENCHMARK(SkillTabRefresh)->Unit(benchmark::kMicrosecond);

void SkillBadgeCheck(benchmark::State& state) {
    BootedMenus session;
    CanvasSkillUpgrade* tab = openSkillTab(session);
    if (!tab) {
        state.SkipWithError("the boot did not reach the skill tab");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(tab->IsUpgradeEnable());
}
BENCHMARK(SkillBadgeCheck)->Unit(benchmark::kMicrosecond);

void SkillBookOpen(benchmark::State& state) {
    BootedMenus session;
    if (!openSkillTab(session) || !UIManager::instance->_popSkillBook) {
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
