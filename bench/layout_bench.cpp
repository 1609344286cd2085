// Cost of the screens as data, on the shipped documents in the booted game: loading a layout
// document (reading and parsing it, then building its objects; and the build alone, from the
// cached document), and opening each popup of a stage (the popup's own opening and the frame
// that first shows it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Battle/PopBossExp.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_pause.h"
#include "Cli/GameSession.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/Constant.h"
#include "Tables/TableMan.h"
#include "UI/CanvasPopup.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"

namespace {

// The "Survival" scene up to the title waiting for a tap: every screen built and set up.
void boot() {
    engine::Engine::reset();
    engine::installStandardSystems();
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
    engine::Random::seed(1);
    SurvivalScene::registerScene();
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    for (int frame = 0; frame < 600 && !Cli::titleReady(); ++frame)
        engine::Engine::stepFrame(1.0f / 60.0f);
}

void shutdown() {
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
}

// Reading, parsing and building a document; each copy built is taken down untimed.
void loadLayout(benchmark::State& state, const std::string& name, bool cached) {
    engine::LogCapture quiet;
    boot();
    for (auto _ : state) {
        if (!cached) engine::Layouts::clearCache();
        engine::GameObject* root = name == "ItemInfo" ? engine::Layouts::buildTemplate(name, "Bench/" + name)
                                                      : engine::Layouts::build(name);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        if (root) engine::GameObject::destroyImmediate(root);
        state.ResumeTiming();
    }
    shutdown();
}

struct Popup {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
};

std::vector<Popup> popups() {
    static std::vector<Constant::ITEM_INFO> rewards = {
        {"Frame_ETC", "Coin", 500}, {"Frame_ETC", "Diamond", 20}, {"Frame_ETC", "Icon_Energy", 3},
        {"Frame_1", "Weapon_1", 1}, {"Frame_2", "Armor_1", 1}};
    auto hide = [](engine::Component* c) {
        if (c) c->gameObject()->setActive(false);
        engine::Time::setTimeScale(1);
    };
    return {
        {"Pop_pause", [] { Pop_pause::instance->OpenPusePop(); }, [] { Pop_pause::instance->OnClickClose(); }},
        {"Pop_LevelUp", [] { Pop_LevelUp::instance->ActivePopup(); }, [hide] { hide(Pop_LevelUp::instance); }},
        {"Pop_Unlock", [] { Pop_Unlock::instance->OpenPopup(true); }, [hide] { hide(Pop_Unlock::instance); }},
        {"PopBossExp", [] { PopBossExp::instance->OpenBossExp(); }, [hide] { hide(PopBossExp::instance); }},
        {"Pop_Statistic", [] { Pop_Statistic::instance->OpenPopStatistic(); },
         [] { Pop_Statistic::instance->ClosePop(); }},
        {"CanvasPopup.MessageBox",
         [] { CanvasPopup::Get()->OpenMessageBox("Rewards", "", "", "OK", nullptr, nullptr, &rewards, true); },
         [] { CanvasPopup::Get()->OnClickPositive(); }},
    };
}

// The popup's opening and the frame that first shows it; the close is untimed.
void openPopup(benchmark::State& state, const Popup& popup) {
    engine::LogCapture quiet;
    boot();
    for (auto _ : state) {
        popup.open();
        engine::Engine::stepFrame(1.0f / 60.0f);
        state.PauseTiming();
        popup.close();
        engine::Engine::stepFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
    shutdown();
}

} // namespace

int main(int argc, char** argv) {
    engine::AudioDevice::disable();
    engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
    for (const std::string& name : engine::Layouts::documents()) {
        benchmark::RegisterBenchmark(("loadLayout/" + name).c_str(),
                                     [name](benchmark::State& s) { loadLayout(s, name, false); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("buildLayout/" + name).c_str(),
                                     [name](benchmark::State& s) { loadLayout(s, name, true); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Popup& popup : popups())
        benchmark::RegisterBenchmark((std::string("openPopup/") + popup.name).c_str(),
                                     [popup](benchmark::State& s) { openPopup(s, popup); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
