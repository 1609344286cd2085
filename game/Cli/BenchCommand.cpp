// `arcanepaws bench`: the main measurements in well under a minute, as a table and, with
// --json, a document. The benchmarks in bench/ are the careful figures; this is the quick look
// on the machine at hand.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Cli/BattleFrameScenario.h"
#include "Cli/Cli.h"
#include "Cli/FullSaveRecord.h"
#include "Cli/GameSession.h"
#include "Game/GameManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/TableMan.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"

namespace Cli {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock is used because it never steps back, so an elapsed time cannot come out
// negative.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One measurement's figures. The table shows the name, the times and the note; the entries of
// `extra` reach the JSON document alone, where document() puts them beside the times.
struct Result {
    std::string name;
    double medianMs = 0, worstMs = 0;
    std::string note;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};

// Times `runs` calls of `once`, each on its own.
Result timeRuns(const std::string& name, int runs, const std::function<void()>& once) {
    // `runs` must be at least 1: with no samples, both the middle element and the last one below
    // would be read from an empty vector.
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        once();
        ms.push_back(msSince(start));
    }
    std::sort(ms.begin(), ms.end());
    Result r;
    r.name = name;
    // With an even count this is the upper of the two middle samples, not their mean: 300 runs
    // give index 150, 3 runs give index 1.
    r.medianMs = ms[ms.size() / 2];
    r.worstMs = ms.back();
    return r;
}

// Times single frames of the horde. If the scenario cannot be set up, `error` is filled and a
// blank Result comes back, so the caller has to test `error` before it uses the figures.
Result battleFrame(int monsters, int settle, int frames, std::string& error) {
    BattleFrameScenario scenario;
    error = scenario.setUp({}, monsters, settle);
    if (!error.empty()) return {};
    // The census walks the whole scene, so it is taken on both sides of the timed loop and not
    // inside it.
    BattleCensus before = BattleFrameScenario::census();
    Result r = timeRuns("battle frame " + std::to_string(monsters / 1000) + "k", frames, [&] { scenario.step(); });
    BattleCensus after = BattleFrameScenario::census();
    // The crowd changes while the frames run, so the reported size is the mean of the two counts,
    // rounded down: 1000 before and 981 after give 990.
    std::size_t live = (before.monsters + after.monsters) / 2;
    std::size_t shots = (before.projectiles() + after.projectiles()) / 2;
    r.note = std::to_string(live) + " monsters, " + std::to_string(shots) + " projectiles";
    r.extra["monsters"] = live;
    r.extra["projectiles"] = shots;
    scenario.tearDown();
    return r;
}

// Hears its object's contacts, as the battle's shots do; monsters carry none.
class Hearing : public engine::ComponentT<Hearing>, public engine::ContactReceiver {
  public:
    // Empty on purpose: the component is there so that a contact has a receiver and its delivery
    // is part of the measured step.
    void OnTriggerEnter2D(engine::CircleCollider2D*) override {}
};

// The physics step the game takes, glue and all: ten thousand monsters chasing the middle of a
// disc and five thousand shots flying out through them, as scene objects with bodies and
// colliders; the step takes in the moved transforms, steps, writes the bodies back and
// delivers the contacts to the components that listen.
Result crowdStep() {
    constexpr int kMonsters = 10000, kShots = 5000;
    constexpr float kDt = 0.02f, kRange = 40, kShotSpeed = 15;
    // A blank engine first, so that no object from an earlier measurement adds to the step.
    engine::Engine::reset();
    engine::installStandardSystems();
    // The `trigger` flag splits the two kinds: a shot gets a trigger collider and a Hearing, a
    // monster a solid collider and no listener.
    auto add = [](engine::Vec2 at, engine::RigidbodyType2D type, float radius, bool trigger) {
        engine::GameObject* go = engine::GameObject::create(trigger ? "Projectile" : "Monster");
        go->transform().setPosition({at.x, at.y, 0});
        auto* body = go->addComponent<engine::Rigidbody2D>();
        body->setBodyType(type);
        auto* collider = go->addComponent<engine::CircleCollider2D>();
        collider->setRadius(radius);
        collider->setTrigger(trigger);
        if (trigger) go->addComponent<Hearing>();
        return body;
    };
    std::vector<engine::Rigidbody2D*> monsters, shots;
    for (int i = 0; i < kMonsters; ++i) {
        // The radius grows with the square root of the index, so the monsters are spread about
        // evenly over the disc's area: the first stands 2 units out, the last near 42.
        float a = float(i) * 2.39996f, r = 2 + 0.4f * std::sqrt(float(i));
        monsters.push_back(add({r * std::cos(a), r * std::sin(a)}, engine::RigidbodyType2D::Dynamic, 0.3f, false));
    }
    for (int i = 0; i < kShots; ++i) {
        // The shots start spread along the whole way out, shot 2500 at 20 units, so the disc is
        // crossed by shots from the first step. Each flies on along the angle it was placed at.
        float a = float(i) * 0.7f, r = kRange * float(i) / kShots;
        shots.push_back(add({r * std::cos(a), r * std::sin(a)}, engine::RigidbodyType2D::Kinematic, 0.15f, true));
        shots.back()->setVelocity(engine::Vec2{std::cos(a), std::sin(a)} * kShotSpeed);
    }
    auto chase = [&] {
        for (engine::Rigidbody2D* m : monsters) {
            engine::Vec2 p = m->transform()->position().xy();
            float d = p.magnitude();
            // Dividing by the distance gives a direction, hence a speed of 1.5 wherever the
            // monster stands. One exactly at the middle has no direction and gets zero velocity
            // instead of a division by zero.
            m->setVelocity(d > 0 ? p * (-1.5f / d) : engine::Vec2{});
        }
        // A shot past the rim goes back to the middle with its velocity unchanged, which keeps all
        // 5,000 in play. At 15 units a second and 0.02 s a step it moves 0.3 units, so a crossing
        // takes about 134 steps.
        for (engine::Rigidbody2D* s : shots)
            if (s->transform()->position().xy().magnitude() > kRange) s->transform()->setPosition({0, 0, 0});
        engine::Physics2D::step(kDt);
    };
    // These 60 steps, 1.2 s of simulated time, go untimed so that the samples start with the crowd
    // already moving and pressing inwards.
    for (int i = 0; i < 60; ++i)
        chase();
    Result r = timeRuns("crowd step 10k", 120, chase);
    r.note = "10,000 chasers, 5,000 shots: the chase and the step with its glue";
    engine::Engine::reset();
    return r;
}

Result save(std::string& error) {
    // The process id in the name keeps two benches running at once out of each other's folder. The
    // removal below clears what an earlier process with the same id may have left.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("arcanepaws-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Engine::reset();
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    Result r;
    if (!manager->OpenStorage(dir, &error)) {
        // The prefix also makes `error` non-empty whatever the store reported, and a non-empty
        // `error` is how runBench recognises a failure.
        error = "cannot open a store for the save: " + error;
    } else {
        manager->_saveData = FullSaveRecord();
        r = timeRuns("save", 50, [&] {
            // The coin count changes before each save, so no run is handed the same record as the
            // run before.
            ++manager->_saveData.coin;
            manager->SaveData();
        });
        // Comes after the timed runs, so it is not in the figures, and before the engine is reset
        // and the folder deleted.
        manager->Store().Sync(10);
        r.note = "a full record (50 pieces); the main thread's share, the writer thread commits";
    }
    engine::Engine::reset();
    std::filesystem::remove_all(dir);
    return r;
}

// The start-up figure, kept in this one function so that a finer measure (process start to the
// first drawn frame) can take its place: here, headless, from a blank engine to the title
// ready (the tables, the scene, the boot's frames and the save's load).
Result startUp(std::string& error) {
    Result r = timeRuns("start-up", 3, [&] {
        engine::Engine::reset();
        engine::installStandardSystems();
        // The tables are reset apart from the engine, so that each of the three runs pays for
        // loading them again.
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
        SurvivalScene::registerScene();
        engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
        // The limit of 600 frames, ten seconds of game time, ends a boot that never gets to the
        // title. A good boot leaves the loop as soon as the title is ready.
        for (int frame = 0; frame < 600 && !titleReady(); ++frame)
            engine::Engine::stepFrame(1.0f / 60.0f);
        // A later good run does not clear this, so one failed boot out of three fails the whole
        // measurement.
        if (!titleReady()) error = "the boot did not reach the title";
    });
    r.note = "headless, no atlas upload; the worst is the cold first run";
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
    return r;
}

std::string ms(double v) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(v < 10 ? 2 : 1) << v << " ms";
    return o.str();
}

void printTable(std::ostream& out, const std::vector<Result>& results) {
    out << std::left << std::setw(18) << "measurement" << std::right << std::setw(11) << "median" << std::setw(11)
        << "worst" << "  " << "notes\n";
    for (const Result& r : results)
        out << std::left << std::setw(18) << r.name << std::right << std::setw(11) << ms(r.medianMs) << std::setw(11)
            << ms(r.worstMs) << "  " << r.note << "\n";
}

// The ordered JSON type keeps keys in the order they are inserted, so the entries read the same
// way in each report.
nlohmann::ordered_json document(const std::vector<Result>& results) {
    nlohmann::ordered_json doc;
    doc["version"] = ARCANEPAWS_VERSION;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Result& r : results) {
        nlohmann::ordered_json j;
        j["name"] = r.name;
        j["medianMs"] = r.medianMs;
        j["worstMs"] = r.worstMs;
        // The extras land on the same level as the fixed keys, so an extra called "name" or
        // "medianMs" would overwrite that figure.
        for (const auto& [key, value] : r.extra.items())
            j[key] = value;
        j["note"] = r.note;
        list.push_back(j);
    }
    doc["results"] = list;
    return doc;
}

} // namespace

int runBench(Context& ctx, const Args& args) {
    const char* usage = "usage: arcanepaws bench [--json FILE]\n"
                        "  measures the battle frame at 1,000 and 10,000 monsters, the crowd's physics step,\n"
                        "  a save and the start-up, and prints a table (under a minute)\n"
                        "  --json FILE  also write the figures as JSON\n";
    std::string jsonPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            *ctx.out << usage;
            return kExitOk;
        }
        // The word after --json is taken as the file name whatever it looks like. A --json at the
        // end of the line falls through to the usage error.
        if (args[i] == "--json" && i + 1 < args.size()) {
            jsonPath = args[++i];
            continue;
        }
        return usageError(ctx, args[i] == "--json" ? "--json needs a file" : "unknown argument " + args[i], usage);
    }
    if (!locateAssets(ctx)) return kExitFailure;
    engine::Log::setPrintThreshold(engine::LogSeverity::Error);
    // Measurements make no sound: a machine without a sound card stays quiet as well.
    engine::AudioDevice::disable();
    std::vector<Result> results;
    std::string error;
    // Has to match the number of progress() calls below, or the "[n/5]" counter is wrong.
    const int total = 5;
    // Progress goes to the error stream, which leaves the output stream with nothing but the
    // table.
    auto progress = [&](int n, const std::string& what) {
        *ctx.err << "bench [" << n << "/" << total << "] " << what << "...\n" << std::flush;
    };
    auto failed = [&]() {
        *ctx.err << "arcanepaws: bench: " << error << "\n";
        return kExitFailure;
    };
    // The start-up has to stay first: its note calls the worst run the cold one, and an earlier
    // measurement would already have loaded the scene and tables.
    progress(1, "start-up");
    results.push_back(startUp(error));
    // On failure a blank result is already in the list, but the return comes before anything is
    // printed.
    if (!error.empty()) return failed();
    progress(2, "battle frame, 1,000 monsters");
    results.push_back(battleFrame(1000, 300, 300, error));
    if (!error.empty()) return failed();
    progress(3, "battle frame, 10,000 monsters");
    // Fewer frames than at 1,000 monsters, 90 against 300, because each one costs more and the
    // whole bench is meant to stay under a minute.
    results.push_back(battleFrame(10000, 300, 90, error));
    if (!error.empty()) return failed();
    progress(4, "crowd step");
    results.push_back(crowdStep());
    progress(5, "save");
    results.push_back(save(error));
    if (!error.empty()) return failed();
    // Printed before the file is written, so an unusable path does not cost the user the figures.
    printTable(*ctx.out, results);
    if (!jsonPath.empty()) {
        std::ofstream file(jsonPath);
        file << document(results).dump(2) << "\n";
        // Also catches a file that could not be opened, since writing to a failed stream leaves it
        // failed.
        if (!file) {
            *ctx.err << "arcanepaws: cannot write " << jsonPath << "\n";
            return kExitFailure;
        }
    }
    return kExitOk;
}

} // namespace Cli
