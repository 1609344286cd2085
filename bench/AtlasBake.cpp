// Bakes every atlas folder and every background the way a clean build does, one baker run
// per atlas and per background, into a scratch folder. Reports wall time: the bake runs in
// every CI build, so it has to stay at a few seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> bakeCommands(const fs::path& out) {
    const fs::path assets = fs::path(ARCANEPAWS_SOURCE_DIR) / "assets";
    const std::string baker = std::string("ASAN_OPTIONS=detect_leaks=0 ") + ATLASBAKE_EXE;
    std::vector<std::string> commands;
    for (const auto& entry : fs::directory_iterator(assets / "Atlas")) {
        if (!entry.is_directory()) continue;
        std::string name = entry.path().filename().string();
        commands.push_back(baker + " atlas --scale 1 --name " + name + " --out '" + (out / "Atlas").string() + "' '" +
                           entry.path().string() + "'");
    }
    if (fs::is_directory(assets / "Backgrounds")) {
        for (const auto& entry : fs::directory_iterator(assets / "Backgrounds")) {
            if (entry.path().extension() != ".svg") continue;
            commands.push_back(baker + " texture --scale 2 '" + entry.path().string() + "' '" +
                               (out / "Backgrounds" / entry.path().stem()).string() + ".png'");
        }
    }
    return commands;
}

// One after the other: the build runs them side by side, so this is the total work, an
// upper bound of the bake's share of a clean build.
void BM_BakeAllAtlasesSequential(benchmark::State& state) {
    const fs::path out = fs::temp_directory_path() / "arcanepaws-bench-bake";
    const auto commands = bakeCommands(out);
    for (auto _ : state) {
        fs::remove_all(out);
        for (const std::string& command : commands) {
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError(("bake failed: " + command).c_str());
                return;
            }
        }
    }
    state.counters["bakes"] = static_cast<double>(commands.size());
    fs::remove_all(out);
}
BENCHMARK(BM_BakeAllAtlasesSequential)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
