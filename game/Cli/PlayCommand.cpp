#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/Exp.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/ProjectileBase.h"
#include "Battle/Poolable.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_pause.h"
#include "Battle/Spawner.h"
#include "Cli/AutoPlayer.h"
#include "Cli/Cli.h"
#include "Cli/GameSession.h"
#include "Cli/OffscreenPicture.h"
#include "Cli/PersonPlayer.h"
#include "Cli/PlayKit.h"
#include "Cli/ThumbSteer.h"
#include "Game/GameManager.h"
#include "UI/UIManager.h"
#include "Game/GameServicesManager.h"
#include "Game/GameServicesSettings.h"
#include "Scenes/StagePopupsBuilder.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/Stage.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/random/Random.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"

namespace Cli {
namespace {

const char* const kUsage =
    "usage: arcanepaws play --stage N [--autoplay] [--thumb] [--person] [--stand-still] [--headless] [--seed S]\n"
    "       [--speed X] [--max-minutes M] [--report FILE]\n"
    "       [--save FILE] [--gear N] [--stat-levels N] [--skill-level L] [--shot FILE.png --shot-at S]\n"
    "  --stage N        the stage to play (1 and up)\n"
    "  --autoplay       a bot steers the hero and takes every level-up offer\n"
    "  --thumb          autoplay with the bot's thumb on the on-screen stick (presses and drags)\n"
    "  --person         autoplay that steers like a person: a thumb on the stick that sees only\n"
    "                   what is on screen and reacts a quarter of a second late\n"
    "  --stand-still    autoplay, but the hero stands still while a boss is out (level-ups still taken)\n"
    "  --headless       no window, frames as fast as the machine allows (the default without a display)\n"
    "  --seed S         seed of the game's random numbers (default 1)\n"
    "  --speed X        headless: game seconds per frame, as a multiple of 1/60 (default 1)\n"
    "  --max-minutes M  stop with \"timeout\" after M minutes on the stage clock\n"
    "  --report FILE    write the run's report as JSON (with firstLevelUpSeconds and aliveAt60s)\n"
    "  --save FILE      autoplay: start from this save document (kept in memory, never written)\n"
    "  --gear N         autoplay: N pieces dropped by the bosses of the earlier stages, the best worn\n"
    "  --stat-levels N  autoplay: N stat levels bought, each on a random tile\n"
    "  --skill-level L  autoplay: every skill bought up to level L\n"
    "  --shot FILE.png  headless: a 1080x1920 picture of the battle when the clock reaches --shot-at\n"
    "  --shot-at S      the stage clock in seconds for --shot (default 60); past the end: the result popup;\n"
    "                   levelup, unlock or bossexp: that popup the first time it opens;\n"
    "                   statistic: the battle statistics, opened from the result popup;\n"
    "                   pause: the pause menu, opened at one minute;\n"
    "                   boss: five seconds into the first boss fight\n";

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kMinSpeed = 0.05;
constexpr int kMaxBootFrames = 600;
// A stage's timeline runs under ten minutes; a run that lasts far longer has gone wrong.
constexpr float kSafetyMinutes = 120;

struct Options {
    int stage = 0;
    bool autoplay = false;
    bool thumb = false; // the bot steers with a thumb on the on-screen stick
    bool person = false; // ... seeing only the screen, a quarter second late
    bool standStill = false; // the bot lets go of the stick while a boss is out
    bool headless = false;
    std::uint64_t seed = 1;
    float speed = 1;
    float maxMinutes = 0;
    std::string report;
    PlayKit kit;
    std::string shot;
    float shotAt = 60;
    std::string shotPopup; // instead of a clock: the first time this popup opens
};

// One boss fight: the boss's object name, its length in game seconds, and whether the boss fell.
struct BossFight {
    std::string name;
    double seconds = 0;
    bool won = false;
};

struct Outcome {
    std::string result;
    std::vector<BossFight> bossFights;
    double clock = 0;
    std::int64_t frames = 0;
    int peakMonsters = 0;
    int peakProjectiles = 0;
    double wallSeconds = 0;
    std::int32_t startCoins = 0;
    float startDamage = 0;
    float startMaxHp = 0;
    double firstLevelUp = -1; // stage clock when the first level-up choice opened; -1: none
    bool aliveAt60 = false;   // the hero was still standing when the clock reached a minute
};

// Plain decimal only: strtod would also take "0x1", "inf" and leading blanks.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Before anything runs: the report's folder must be there, and the report a file.
std::string reportProblem(const std::string& report) {
    if (report.empty()) return {};
    std::error_code ec;
    std::filesystem::path file(report);
    if (std::filesystem::is_directory(file, ec)) return "the report " + report + " is a folder";
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "cannot write the report " + report + ": there is no folder " + folder.string();
    return {};
}

// Empty when the arguments are sound; otherwise what is wrong.
std::string parse(const Args& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        if (a == "--thumb") {
            o.autoplay = o.thumb = true;
            continue;
        }
        if (a == "--person") {
            o.autoplay = o.thumb = o.person = true;
            continue;
        }
        if (a == "--stand-still") {
            o.autoplay = o.standStill = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        bool valued = a == "--stage" || a == "--seed" || a == "--speed" || a == "--max-minutes" ||
                      a == "--report" || a == "--save" || a == "--gear" || a == "--stat-levels" ||
                      a == "--skill-level" || a == "--shot" || a == "--shot-at";
        if (!valued) return "unknown argument " + a;
        if (i + 1 >= args.size()) return a + " needs a value";
        const std::string& v = args[++i];
        double n = 0;
        if (a == "--report") {
            o.report = v;
        } else if (a == "--save") {
            o.kit.saveFile = v;
        } else if (a == "--shot") {
            o.shot = v;
        } else if (a == "--shot-at" && (v == "levelup" || v == "unlock" || v == "bossexp" ||
                                        v == "statistic" || v == "pause" || v == "boss")) {
            o.shotPopup = v;
        } else if (!parseNumber(v, n)) {
            return a + " needs a number, not \"" + v + "\"";
        } else if ((a == "--stage" || a == "--seed" || a == "--gear" || a == "--stat-levels" ||
                    a == "--skill-level") &&
                   !allDigits(v)) {
            return a + " needs a whole number written in digits, not \"" + v + "\"";
        } else if (a == "--gear" || a == "--stat-levels" || a == "--skill-level") {
            if (n < 0 || n > 1000 || n != double(int(n))) return a + " needs a whole number from 0 to 1000";
            int& field = a == "--gear" ? o.kit.gear : a == "--stat-levels" ? o.kit.statLevels : o.kit.skillLevel;
            field = int(n);
        } else if (a == "--shot-at") {
            if (!(n >= 0)) return "--shot-at needs a number of seconds from 0";
            o.shotAt = float(n);
        } else if (a == "--stage") {
            if (n < 1 || n > 1000000) return "--stage needs a whole number from 1";
            o.stage = int(n);
        } else if (a == "--seed") {
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return "--seed needs a whole number from 0";
        } else if (a == "--speed") {
            // Slower than this, a stage would not end in a day of frames.
            if (!(n >= kMinSpeed && n <= 20)) return "--speed needs a number from 0.05 to 20";
            o.speed = float(n);
        } else {
            if (!(n > 0) || !(float(n) > 0)) return "--max-minutes needs a number above 0";
            o.maxMinutes = float(n);
        }
    }
    if (o.stage == 0) return "--stage is required";
    if (!o.kit.empty() && !o.autoplay) return "--save, --gear, --stat-levels and --skill-level need --autoplay";
    return {};
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// However the run ends, the engine, the tables and the hooks are let go in order.
struct Session {
    bool windowed = false;
    ~Session() {
        // The run's own calls go before the run does; the rest go with the scene.
        if (BattleHooks* hooks = BattleHooks::Current()) hooks->Clear();
        engine::Joystick::setDeviceAxis({0, 0});
        releaseGame(windowed);
    }
};

// A picture of the battle for a headless run, due at a clock time or when a popup has opened.
// Let go after the game (it is declared before the session).
struct Shot {
    OffscreenPicture picture;
    std::string file;
    float at = 0;
    std::string popup;
    bool taken = false;

    std::string open(const Options& o) {
        if (std::string error = picture.open(1080, 1920); !error.empty()) return error;
        file = o.shot;
        at = o.shotPopup.empty() ? o.shotAt : std::numeric_limits<float>::infinity();
        popup = o.shotPopup;
        return {};
    }
    // Empty when nothing was due or the picture was written; else why it was not.
    std::string takeWhenDue(double clock) {
        if (!picture.isOpen() || taken || clock < at) return {};
        taken = true;
        return picture.write(file);
    }
};

std::string clockText(double seconds) {
    int s = int(seconds);
    std::ostringstream out;
    out << (s / 60 < 10 ? "0" : "") << s / 60 << ":" << (s % 60 < 10 ? "0" : "") << s % 60;
    return out.str();
}

// Both counts are kept by the battle as objects come and go: reading them costs nothing,
// so the run's figures carry none of its own overhead.
int liveMonsters() {
    return PoolManager::instance ? PoolManager::instance->LiveMonsterCount() : 0;
}

int liveProjectiles() {
    return ProjectileBase::Live();
}

bool popupOpen(const std::string& name) {
    if (name == "levelup") return Pop_LevelUp::instance && Pop_LevelUp::instance->IsOpen();
    if (name == "unlock") return Pop_Unlock::instance && Pop_Unlock::instance->IsOpen();
    if (name == "bossexp") return PopBossExp::instance && PopBossExp::instance->IsOpen();
    if (name == "pause") return Pop_pause::instance && Pop_pause::instance->gameObject()->activeSelf();
    return false;
}

// The battle's running state, read once per frame.
class Run {
  public:
    Run(Context& ctx, const Options& o) : _ctx(ctx), _o(o) {}

    void hook() {
        // The popups pay out and record the stage as they would for a player; the run ends
        // with them.
        StagePopupsBuilder::Connect();
        BattleHooks* hooks = BattleHooks::Current();
        if (!hooks) return;
        auto defeat = hooks->openDefeat;
        auto victory = hooks->openVictory;
        hooks->openDefeat = [this, defeat](const std::string& time, const std::string& kills,
                                           std::int32_t stage) {
            defeat(time, kills, stage);
            end("defeat");
        };
        hooks->openVictory = [this, victory](const std::string& kills, std::int32_t stage) {
            victory(kills, stage);
            end("victory");
        };
    }
    // One frame's bookkeeping after it ran; false once the run is over.
    bool afterFrame() {
        // The figures stand as they were when the run ended.
        if (!_out.result.empty()) return false;
        ++_out.frames;
        if (!BattleLinks::ClockStopped()) _out.clock += engine::Time::deltaTime();
        watchBoss();
        if (shot && shot->popup == "boss" && !_out.bossFights.empty() &&
            _out.bossFights.front().seconds >= kShotIntoBoss)
            takeShot(std::numeric_limits<double>::infinity());
        takeShot(_out.clock);
        notePace();
        _out.peakMonsters = std::max(_out.peakMonsters, liveMonsters());
        _out.peakProjectiles = std::max(_out.peakProjectiles, liveProjectiles());
        float limit = _o.maxMinutes > 0 ? _o.maxMinutes : kSafetyMinutes;
        if (_out.result.empty() && _out.clock >= limit * 60) end("timeout");
        progress(false);
        return _out.result.empty();
    }
    void steer() {
        Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
        if (!hero) return;
        // Headless, nobody could tap a popup: the bot answers them in every run.
        if (!_o.autoplay && windowed) return;
        if (shot && !shot->taken && shot->popup == "pause" && _out.clock >= 60 && Pop_pause::instance &&
            !Pop_pause::instance->gameObject()->activeSelf())
            Pop_pause::instance->OpenPusePop();
        // The popup the shot waits for stays open until it has played its opening.
        if (shot && !shot->taken && popupOpen(shot->popup)) {
            if (++_shotWait < kShotOpening) return;
            takeShot(std::numeric_limits<double>::infinity());
            if (shot->popup == "pause") Pop_pause::instance->OnClickClose();
        }
        // A popup holding the game is answered first; the hero steers once play goes on.
        if (AutoPlayer::AnswerPopups(*hero) || !_o.autoplay) return;
        engine::Vec2 direction = _o.standStill && bossOut() ? engine::Vec2{}
                                 : _o.person                 ? _person.Steer(*hero, engine::Time::deltaTime())
                                                             : _bot.Steer(*hero);
        engine::Joystick* stick = GameManager::instance->variableJoystick.get();
        if (_o.thumb && stick)
            _thumb.Steer(*stick, direction);
        else
            engine::Joystick::setDeviceAxis(direction);
    }
    void progress(bool force) {
        auto now = std::chrono::steady_clock::now();
        if (!force && now - _lastPrint < std::chrono::seconds(1)) return;
        _lastPrint = now;
        Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
        if (!hero) return;
        *_ctx.out << "stage " << _o.stage << "  " << clockText(_out.clock) << "  kills "
                  << BattleLinks::Kills() << "  level " << hero->_level + 1 << "  hp " << int(hero->_hp)
                  << "/" << int(hero->MaxHp()) << std::endl;
    }
    void takeShot(double clock) {
        if (!shot) return;
        if (std::string problem = shot->takeWhenDue(clock); !problem.empty())
            *_ctx.err << "arcanepaws: no shot: " << problem << "\n";
        else if (shot->taken && !shotReported) {
            shotReported = true;
            *_ctx.out << "shot " << shot->file << " at " << clockText(_out.clock) << "\n";
        }
    }
    Outcome& outcome() { return _out; }
    bool windowed = false;
    Shot* shot = nullptr;
    bool shotReported = false;
    int _shotWait = 0;
    static constexpr int kShotOpening = 45;
    static constexpr double kShotIntoBoss = 5;

  private:
    // The first minute's figures: when the first level came, and whether the hero lived on.
    void notePace() {
        const Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
        if (!hero) return;
        if (_out.firstLevelUp < 0 && (hero->_level > 0 || popupOpen("levelup"))) _out.firstLevelUp = _out.clock;
        if (!_pastMinute && _out.clock >= 60) {
            _pastMinute = true;
            _out.aliveAt60 = !hero->isDie;
        }
    }
    static Spawner* spawner() { return GameManager::instance ? GameManager::instance->spawner.get() : nullptr; }
    static bool bossOut() {
        Spawner* s = spawner();
        return s && s->_isBoss;
    }
    static std::string bossName() {
        std::vector<Poolable*>* live = PoolManager::instance ? PoolManager::instance->GetPoolableObjects("Enemy") : nullptr;
        if (live)
            for (Poolable* p : *live)
                if (const Enemy* e = p->getComponent<Enemy>(); e && e->IsBoss()) return p->gameObject()->name();
        return "boss";
    }
    // A fight lasts from the boss row until the boss falls, in game time; a hero who falls
    // first ends it lost.
    void watchBoss() {
        const Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
        const bool fighting = bossOut() && hero && !hero->isDie;
        if (fighting && !_inBoss) _out.bossFights.push_back({bossName(), 0, false});
        if (fighting) _out.bossFights.back().seconds += engine::Time::deltaTime();
        if (!fighting && _inBoss && !bossOut()) _out.bossFights.back().won = true;
        _inBoss = fighting;
    }
    void end(const char* result) {
        if (_out.result.empty()) _out.result = result;
    }
    Context& _ctx;
    const Options& _o;
    AutoPlayer _bot;
    PersonPlayer _person;
    ThumbSteer _thumb;
    bool _pastMinute = false;
    Outcome _out;
    bool _inBoss = false;
    std::chrono::steady_clock::time_point _lastPrint = std::chrono::steady_clock::now();
};

nlohmann::ordered_json report(const Options& o, const Outcome& out) {
    const Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    if (hero)
        for (const auto& [kind, total] : hero->_damageDictionary)
            if (total != 0) damage[AttackTypeName(kind)] = total;
    nlohmann::ordered_json r;
    r["result"] = out.result;
    r["stage"] = o.stage;
    r["seed"] = o.seed;
    r["clockSeconds"] = out.clock;
    r["kills"] = BattleLinks::Kills();
    // What the result popup paid; the gold picked up is part of it.
    r["gold"] = GameManager::instance ? GameManager::instance->_saveData.coin - out.startCoins : 0;
    r["heroLevel"] = hero ? hero->_level + 1 : 0;
    r["hpLeft"] = hero ? std::max(0.0f, hero->_hp) : 0;
    r["damage"] = damage;
    r["bot"] = o.person ? "person" : o.thumb ? "thumb" : o.autoplay ? "autoplay" : "none";
    if (out.firstLevelUp >= 0)
        r["firstLevelUpSeconds"] = out.firstLevelUp;
    else
        r["firstLevelUpSeconds"] = nullptr;
    r["aliveAt60s"] = out.aliveAt60;
    nlohmann::ordered_json fights = nlohmann::ordered_json::array();
    for (const BossFight& f : out.bossFights)
        fights.push_back({{"name", f.name}, {"seconds", f.seconds}, {"won", f.won}});
    r["bossFights"] = fights;
    // What the hero brought in: the kit and the stats it gave.
    if (!o.kit.empty()) {
        nlohmann::ordered_json kit;
        if (!o.kit.saveFile.empty()) kit["save"] = o.kit.saveFile;
        kit["gear"] = o.kit.gear;
        kit["statLevels"] = o.kit.statLevels;
        kit["skillLevel"] = o.kit.skillLevel;
        r["kit"] = kit;
    }
    r["startDamage"] = out.startDamage;
    r["startMaxHp"] = out.startMaxHp;
    r["frames"] = out.frames;
    r["wallSeconds"] = out.wallSeconds;
    r["peakMonsters"] = out.peakMonsters;
    r["peakProjectiles"] = out.peakProjectiles;
    return r;
}

std::string summary(const nlohmann::ordered_json& r) {
    std::ostringstream s;
    s << r["result"].get<std::string>() << " on stage " << r["stage"] << " (seed " << r["seed"]
      << "): " << clockText(r["clockSeconds"].get<double>()) << " on the clock, " << r["kills"]
      << " kills, level " << r["heroLevel"] << ", " << int(r["hpLeft"].get<double>()) << " HP left, "
      << r["gold"] << " gold; " << r["frames"] << " frames in " << r["wallSeconds"].get<double>()
      << " s, peak " << r["peakMonsters"] << " monsters and " << r["peakProjectiles"] << " projectiles";
    for (const auto& f : r["bossFights"])
        s << "; " << f["name"].get<std::string>() << " " << int(f["seconds"].get<double>()) << " s "
          << (f["won"].get<bool>() ? "won" : "lost");
    return s.str();
}

int fail(Context& ctx, const std::string& message) {
    *ctx.err << "arcanepaws: " << message << "\n";
    return kExitFailure;
}

// Loads the scene and lets the boot (save data, menus) settle before the stage starts. An
// unattended run keeps its save data in memory and leaves the player's own alone.
std::string boot(const Context& ctx, const Options& o) {
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    GameManager* gm = GameManager::instance;
    if (!gm) return "the scene \"Survival\" has no game manager";
    if (!gm->BootError().empty()) return "cannot boot: " + gm->BootError();
    std::string error;
    gm->keepSaveInMemory = o.autoplay;
    if (!o.autoplay && !gm->OpenStorage(ctx.dataDir, &error)) return "cannot open the save data: " + error;
    for (int frame = 0; frame < kMaxBootFrames && !titleReady(); ++frame)
        engine::Engine::stepFrame(kFrame);
    if (!titleReady()) return "the boot did not reach the title";
    // A stage run goes in without the tap: the title leaves at once.
    if (CanvasTitle* title = gm->_canvasTitle.get()) title->HideTitle();
    return {};
}

engine::Vec2 keyboardAxis(const engine::InputState& in) {
    using engine::Key;
    engine::Vec2 axis = in.padConnected ? in.padStick : engine::Vec2{};
    if (in.key(Key::Left) || in.key(Key::A)) axis.x = -1;
    if (in.key(Key::Right) || in.key(Key::D)) axis.x = 1;
    if (in.key(Key::Down) || in.key(Key::S)) axis.y = -1;
    if (in.key(Key::Up) || in.key(Key::W)) axis.y = 1;
    return axis;
}

void runHeadless(Run& run, const Options& o) {
    const float dt = kFrame * o.speed;
    do {
        run.steer();
        engine::Engine::stepFrame(dt);
    } while (run.afterFrame());
    // A shot due after the end shows the result popup, once it has opened.
    if (run.shot && !run.shot->taken) {
        if (run.shot->popup == "statistic" && Pop_Statistic::instance) Pop_Statistic::instance->OpenPopStatistic();
        for (int frame = 0; frame < 90; ++frame)
            engine::Engine::stepFrame(kFrame);
        run.takeShot(std::numeric_limits<double>::infinity());
    }
}

void runWindowed(Run& run, const Options& o) {
    // The window stays a few seconds past the end, so the last blow and the dissolve show.
    int linger = 180;
    engine::Engine::runWindowed([&run, &o, &linger] {
        engine::Platform& platform = engine::Platform::current();
        bool open = platform.pollEvents();
        if (o.autoplay)
            run.steer();
        else
            engine::Joystick::setDeviceAxis(keyboardAxis(platform.input()));
        if (!run.afterFrame()) --linger;
        return open && !platform.input().quit && linger > 0;
    });
}

} // namespace

int runPlay(Context& ctx, const Args& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        *ctx.out << kUsage;
        return kExitOk;
    }
    Options o;
    if (std::string problem = parse(args, o); !problem.empty()) return usageError(ctx, problem, kUsage);
    if (std::string problem = reportProblem(o.report); !problem.empty()) return fail(ctx, problem);
    if (!locateAssets(ctx)) return kExitFailure;

    Shot shot;
    Session session;
    std::string error;
    if (!o.shot.empty()) {
        // The picture is drawn offscreen; the run stays headless.
        o.headless = true;
        if (std::string problem = shot.open(o); !problem.empty()) return fail(ctx, problem);
    }
    if (!o.autoplay) GameServicesManager::Configure(ctx.dataDir, GameServicesSettings::Load(ctx.dataDir));
    engine::Engine::reset();
    engine::installStandardSystems();
    SurvivalScene::registerScene();
    engine::Random::seed(o.seed);

    std::unique_ptr<engine::SdlPlatform> window;
    if (!o.headless && hasDisplay()) {
        window = engine::SdlPlatform::create(engine::WindowOptions{}, &error);
        if (!window) *ctx.err << "arcanepaws: no window (" << error << "); playing headless\n";
    }
    if (!window) engine::AudioDevice::disable();
    if (window) {
        session.windowed = true;
        engine::Platform::install(std::move(window));
        if (!loadWindowedArt(false, &error)) return fail(ctx, error);
        engine::Renderer::install();
    }
    if (std::string problem = boot(ctx, o); !problem.empty()) return fail(ctx, problem);
    if (!Tables::Stage::Get(o.stage)) return fail(ctx, "there is no stage " + std::to_string(o.stage));
    if (std::string problem = applyPlayKit(o.kit, o.stage); !problem.empty()) return fail(ctx, problem);

    Run run(ctx, o);
    run.hook();
    if (!o.shot.empty()) run.shot = &shot;
    run.windowed = session.windowed;
    run.outcome().startCoins = GameManager::instance->_saveData.coin;
    if (const Player* hero = GameManager::instance->GetPlayer()) {
        run.outcome().startDamage = hero->_damage;
        run.outcome().startMaxHp = hero->MaxHp();
    }
    auto started = std::chrono::steady_clock::now();
    // Straight into the stage, as the stage tab's start does once the screen is covered.
    if (UIManager* ui = UIManager::instance) ui->StartStage();
    GameManager::instance->StartStage(o.stage);
    if (session.windowed)
        runWindowed(run, o);
    else
        runHeadless(run, o);
    run.outcome().wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (run.outcome().result.empty()) run.outcome().result = "quit";
    run.progress(true);

    nlohmann::ordered_json r = report(o, run.outcome());
    // The run's progress must be on disk: one more try, then the failure is the run's result.
    std::string saveError;
    if (GameManager* gm = GameManager::instance; gm && !gm->RetrySave()) saveError = gm->SaveFailure();
    if (!saveError.empty()) r["saveError"] = saveError;
    if (!o.report.empty()) {
        // A full disk shows only once the text leaves the buffer.
        std::ofstream file(o.report);
        file << r.dump(2) << "\n";
        file.close();
        if (file.fail()) return fail(ctx, "cannot write the report " + o.report);
    }
    *ctx.out << summary(r) << "\n";
    if (!saveError.empty()) return fail(ctx, "the progress of this run could not be saved: " + saveError);
    return kExitOk;
}

} // namespace Cli
