// Start-up cost of the data: reading and filling all nineteen table documents, as the game
// does once while the game manager is created. Uses the shipped tables beside the
// executable, or the test fixture when they are not built yet.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Tables/TableMan.h"
#include "engine/resources/Resources.h"

namespace {
namespace fs = std::filesystem;

fs::path tablesDir() {
    fs::path shipped = fs::path(ARCANEPAWS_TEST_ASSETS) / "Tables";
    if (fs::exists(shipped / "Lang.json")) return shipped;
    return fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good";
}

void LoadAllTables(benchmark::State& state) {
    auto& man = Tables::TableMan::In();
    man.SetSourceDir(tablesDir());
    for (auto _ : state) {
        auto result = man.Load(Tables::RefKind::Client, true);
        if (!result.ok()) {
            state.SkipWithError(result.Text().c_str());
            break;
        }
    }
    man.Reset();
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
