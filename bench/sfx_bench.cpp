// The main-thread cost of the sound effects in a heavy fight: five hundred hits a second
// (about eight a frame at 60 frames a second), with deaths and gems among them, all asked of
// the effect player by name. One iteration is one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/core/GameObject.h"

namespace {

std::filesystem::path effectFile(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Sound" / "Sfx";
    for (const char* ext : {".ogg", ".wav"})
        if (std::filesystem::exists(dir / (name + ext))) return dir / (name + ext);
    return {};
}

void frameAt500HitsASecond(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AudioDevice::reset();
    auto* player = engine::GameObject::create("Effects")->addComponent<engine::EffectPlayer>();
    const char* names[] = {"Hit", "HitCritical", "EnemyDie", "Gem"};
    for (const char* name : names)
        player->add(name, engine::SoundEffect::load(effectFile(name), nullptr), {3, 0.06, 0.35f});
    double now = 0;
    const double frame = 1.0 / 60;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) // ~500 hits a second
            benchmark::DoNotOptimize(player->play(i == 7 ? "HitCritical" : "Hit", now + i * frame / 8));
        benchmark::DoNotOptimize(player->play("EnemyDie", now));
        benchmark::DoNotOptimize(player->play("Gem", now));
        now += frame;
    }
    state.counters["started"] = double(player->started());
    state.counters["heldBack"] = double(player->heldBack());
    engine::GameObject::destroy(player->gameObject());
    engine::AudioDevice::reset();
}
BENCHMARK(frameAt500HitsASecond)->Unit(benchmark::kMicrosecond);

// What one admitted play costs: the mixer's channel start (it takes the audio lock).
void startOneVoice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AudioDevice::reset();
    auto* player = engine::GameObject::create("Effects")->addComponent<engine::EffectPlayer>();
    player->add("Hit", engine::SoundEffect::load(effectFile("Hit"), nullptr), {8, 0, 0.35f});
    double now = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(player->play("Hit", now));
        now += 1;
        state.PauseTiming();
        player->stopAll();
        state.ResumeTiming();
    }
    state.counters["started"] = double(player->started());
    engine::GameObject::destroy(player->gameObject());
    engine::AudioDevice::reset();
}
BENCHMARK(startOneVoice)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
