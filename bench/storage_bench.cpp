// Cost of saving the game: one 20 KB document set and flushed in one transaction, on a
// durable store (WAL, synchronous=FULL) in a temporary data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Times three uses of an on-disk store: setting and flushing a document, reading one back, and
// reopening its folder. All three benchmarks share this one path, so each deletes the folder
// before it starts and after its loop. The process id in the name keeps two benches running at
// once apart.
std::filesystem::path benchDir() {
    return std::filesystem::temp_directory_path() /
           ("arcanepaws-storage-bench-" + std::to_string(::getpid()));
}

std::string document(std::size_t bytes, int n) {
    std::string text = "{\"n\":" + std::to_string(n) + ",\"pad\":\"";
    // The 2 is the closing quote and brace. For 20480 bytes and n = 1 the prefix is 14 characters,
    // so 20464 are padded. The comparison stops the unsigned subtraction from wrapping when bytes
    // is too small.
    text.append(bytes > text.size() + 2 ? bytes - text.size() - 2 : 0, 'x');
    return text + "\"}";
}

void flushDocument(benchmark::State& state) {
    std::filesystem::remove_all(benchDir());
    engine::KeyValueStore store;
    if (!store.open(benchDir())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    const std::size_t size = std::size_t(state.range(0));
    int n = 0;
    for (auto _ : state) {
        // Raising n makes each pass save a text that differs from the previous one.
        store.setString("DATA", document(size, ++n));
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
    store.close();
    std::filesystem::remove_all(benchDir());
}
BENCHMARK(flushDocument)->Arg(5 * 1024)->Arg(20 * 1024)->Unit(benchmark::kMillisecond);

void readDocument(benchmark::State& state) {
    std::filesystem::remove_all(benchDir());
    engine::KeyValueStore store;
    if (!store.open(benchDir())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    store.setString("DATA", document(20 * 1024, 1));
    store.flush();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getString("DATA"));
    store.close();
    std::filesystem::remove_all(benchDir());
}
BENCHMARK(readDocument)->Unit(benchmark::kMicrosecond);

void openStore(benchmark::State& state) {
    std::filesystem::remove_all(benchDir());
    {
        engine::KeyValueStore store;
        store.open(benchDir());
        store.setString("DATA", document(20 * 1024, 1));
    }
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time covers teardown as well as opening.
        engine::KeyValueStore store;
        benchmark::DoNotOptimize(store.open(benchDir()));
    }
    std::filesystem::remove_all(benchDir());
}
BENCHMARK(openStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
