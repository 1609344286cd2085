// The main menu's own cost in the booted scene (tables already loaded): a tab switch (the
// handler, the tab bar's tweens started, one frame drawn after it) and the settings popup
// opened and closed, and the equipment tab's redraw with a full bag. Measured against a budget
// of 2 ms for opening any tab or popup.
#include <benchmark/benchmark.h>

#include "BootedMenus.h"

#include <filesystem>

#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "UI/CanvasInventory.h"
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


void TabSwitch(benchmark::State& state) {
    BootedMenus session("arcanepaws-menu-bench");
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
    BootedMenus session("arcanepaws-menu-bench");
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

// The equipment tab drawn again with MAX_INVENTORY pieces in the bag and six worn: the hero's
// stats rebuilt, the bag sorted, fifty cells filled.
void EquipmentTabFullBag(benchmark::State& state) {
    BootedMenus session("arcanepaws-menu-bench");
    if (!session.boot()) {
        state.SkipWithError("the boot did not reach the menus");
        return;
    }
    GameManager* gm = GameManager::instance;
    CanvasInventory* tab = UIManager::instance->_canvasInventory.get();
    const std::int32_t items[] = {1001, 1011, 1021, 1031, 1041, 1051};
    auto make = [&](int i) {
        auto p = std::make_shared<InventoryManager::EQUIPMENT>();
        p->itemIndex = items[i % 6];
        p->equipmentType = Constant::EQUEPMENT_TYPE(i % 6);
        p->rarity = Constant::RARITY(1 + i % 5);
        p->damage = i % 6 < 3 ? 10 + i : 0;
        p->hp = i % 6 < 3 ? 0 : 50 + i;
        p->resourceName = "Weapon_1_1";
        p->options.insert_or_assign(101, 3.5f);
        p->options.insert_or_assign(201, 4.0f);
        return p;
    };
    for (int i = 0; i < Constant::MAX_INVENTORY; ++i) gm->_saveData._inventory.push_back(make(i));
    for (int s = 0; s < 6; ++s) {
        auto worn = make(s);
        worn->isEquip = true;
        gm->_saveData._equipList.insert_or_assign(worn->equipmentType, worn);
    }
    UIManager::instance->OnClickEquipment();
    for (auto _ : state) tab->RefreshUI();
}
BENCHMARK(EquipmentTabFullBag)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
