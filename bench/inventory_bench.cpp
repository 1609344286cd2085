// The inventory's work between stages: generating a chest's pieces and sorting a full
// inventory before the grid is laid out. Uses the shipped tables beside the executable.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Progression/InventoryManager.h"
#include "Tables/TableMan.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"

namespace {
namespace fs = std::filesystem;
using STATE = InventoryManager::EQUIP_STATE;

InventoryManager* Inventory(benchmark::State& state) {
    auto& man = Tables::TableMan::In();
    man.SetSourceDir(fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables");
    if (!man.Load(Tables::RefKind::Client, true).ok()) {
        state.SkipWithError("the shipped tables are not built");
        return nullptr;
    }
    return engine::GameObject::create("Inventory")->addComponent<InventoryManager>();
}

void CreateEquipment(benchmark::State& state) {
    InventoryManager* inventory = Inventory(state);
    if (!inventory) return;
    engine::Random::seed(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(inventory->CreateEquipment(STATE::BOX_SPECIAL));
        if (inventory->_RewardEquipList.size() > 1000) inventory->_RewardEquipList.clear();
    }
}
BENCHMARK(CreateEquipment)->Unit(benchmark::kMicrosecond);

// A full inventory in generation order, sorted afresh each time as the screen does.
void SortFullInventory(benchmark::State& state) {
    InventoryManager* inventory = Inventory(state);
    if (!inventory) return;
    engine::Random::seed(2);
    InventoryManager::EquipList pieces;
    for (int i = 0; i < Constant::MAX_INVENTORY; ++i)
        pieces.push_back(inventory->CreateEquipment(STATE::BOX_NORMAL));
    for (auto _ : state) {
        *inventory->_inventory = pieces;
        inventory->SortInventory();
        benchmark::DoNotOptimize(inventory->_inventory->front());
    }
}
BENCHMARK(SortFullInventory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
