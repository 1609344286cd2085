// `arcanepaws ui --script FILE`: the game from its start, as a player would launch it, driven
// by a script of taps, drags, keys and checks (see UiScript). Windowed when a display exists,
// unless --headless; headless frames run back to back at a fixed delta.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "Battle/BattleLinks.h"
#include "Battle/Player.h"
#include "Cli/AutoPlayer.h"
#include "Cli/Cli.h"
#include "Cli/DrivenPlatform.h"
#include "Cli/GameSession.h"
#include "Cli/OffscreenPicture.h"
#include "Cli/UiScript.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Game/GameServicesSettings.h"
#include "Game/SaveStore.h"
#include "Scenes/SurvivalScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/random/Random.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/ui/Joystick.h"

namespace Cli {
namespace {

// The command list here, kCommands and the chain of ifs in parseLine are three separate copies, so
// a new command has to be added to each.
const char* const kUsage =
    "usage: arcanepaws ui --script FILE [--headless] [--data-dir DIR]\n"
    "  --script FILE  the script to follow, a command per line (# starts a comment):\n"
    "                   tap TARGET                 tap the target's centre\n"
    "                   drag X1 Y1 X2 Y2 SECONDS   press, move and release (pixels of 1080x1920, y down)\n"
    "                   key NAME                   Escape, Return, Space, Left, Right, Up, Down, AC_Back...\n"
    "                   wait SECONDS               let game time run\n"
    "                   until TARGET [SECONDS]     wait for the target to show (30 s by default)\n"
    "                   expect TARGET, expect-not TARGET\n"
    "                   expect-text TARGET TEXT    the target or a text inside it shows TEXT\n"
    "                   autoplay on|off            the battle bot steers and answers the battle popups\n"
    "                   shot FILE.png              a picture of the screen\n"
    "                   save-expect MEMBER VALUE   a member of the stored save document (coin 350)\n"
    "                   list                       print every target on screen\n"
    "                 TARGET: a button by its handler (CanvasTitle.OnClickTitle), a bound field\n"
    "                 (CanvasTitle._startBtn), or a screen or popup by its class (Pop_Victory)\n"
    "  --headless     no window, frames as fast as the machine allows (the default without a display)\n"
    "Runs the game from its start on the save data in --data-dir, with random seed 1.\n"
    "Exit 0 when every line holds; 1 with \"line N: what failed\"; 2 for a bad script.\n";

// The headless step of game time, whatever the machine's speed: `wait 2` comes to about 120
// frames.
constexpr float kFrame = 1.0f / 60.0f;

struct Options {
    // Empty means not given, which is how parse notices that the option is missing.
    std::string script;
    bool headless = false;
};

// Returns an empty string when the arguments hold, else the message for usageError. When an option
// is repeated, the last value stands.
std::string parse(const Args& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (i + 1 >= args.size()) return "--script needs a file";
            // Stepping `i` here consumes the value, so it is not looked at as an option: `--script
            // --headless` asks for a script called "--headless".
            o.script = args[++i];
        } else {
            return "unknown argument " + a;
        }
    }
    if (o.script.empty()) return "--script is required";
    return {};
}

// Only the two variables are looked at, and one that is set but empty counts as no display. A
// display that is named but cannot be opened shows up later, when runUi fails to create the window
// and goes on headless.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int fail(Context& ctx, const std::string& message) {
    *ctx.err << "arcanepaws: " << message << "\n";
    return kExitFailure;
}

// However the run ends, the bot lets go of the stick and the game is let go in order.
struct Session {
    // Turned on only once a window really exists, because the destructor tells releaseGame which
    // kind of run it is ending.
    bool windowed = false;
    ~Session() {
        // The axis is static state of Joystick, so a direction left by the bot would otherwise
        // outlast the run.
        engine::Joystick::setDeviceAxis({0, 0});
        // There is no manager when the run ended before the scene was loaded. The quit call comes
        // before releaseGame, while the manager is still there to take it.
        if (GameManager::instance) GameManager::instance->OnApplicationQuit();
        releaseGame(windowed);
        // Headless too: the scripted platform goes with the game.
        engine::Platform::install(nullptr);
    }
};

// The boot of the game without a command: the scene, then the save data's storage.
std::string loadScene(const Context& ctx) {
    // The manager is looked up on the very next line, so the scene has to be loaded by the time
    // this call returns. BootError is checked before the storage is opened, so a failed boot
    // leaves the save data unopened.
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    GameManager* gm = GameManager::instance;
    if (!gm) return "the scene \"Survival\" has no game manager";
    if (!gm->BootError().empty()) return "cannot boot: " + gm->BootError();
    std::string error;
    if (!gm->OpenStorage(ctx.dataDir, &error)) return "cannot open the save data: " + error;
    return {};
}

// What a running script sees of the game: each step polls input, lets the bot act and runs one
// frame. It borrows the context, the platform and the picture from runUi, which must keep them
// alive as long as the host.
class GameHost : public UiHost {
  public:
    GameHost(const Context& ctx, DrivenPlatform& platform, bool windowed, OffscreenPicture* picture,
             std::string pictureProblem)
        : _ctx(ctx), _platform(platform), _windowed(windowed), _picture(picture),
          _pictureProblem(std::move(pictureProblem)) {}

    DrivenPlatform& platform() override { return _platform; }

    bool step() override {
        // pollEvents stands first in the chain so that it runs on every step and the quit flag is
        // read after it. Returning false is how the script learns that the game was closed.
        bool open = _platform.pollEvents() && !_platform.input().quit && !engine::Engine::quitRequested();
        if (!open) return false;
        steer();
        if (!_windowed) {
            engine::Engine::stepFrame(kFrame);
            return true;
        }
        // In a window the engine keeps real time, and the sleep below stops the loop from spinning
        // between frames. When the next frame is already due, there is no sleep.
        engine::Engine::tickWindowed();
        double wait = engine::Engine::secondsUntilNextFrame();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        return true;
    }

    void setAutoplay(bool on) override {
        _autoplay = on;
        // Once autoplay is off, steer() no longer writes the axis, so the last direction would
        // stay held and the hero would keep walking.
        if (!on) engine::Joystick::setDeviceAxis({0, 0});
    }

    std::string shot(const std::string& file) override {
        if (_windowed) return windowShot(file);
        // runUi opens the picture only for a script with a shot line, and a failure to open it
        // does not end the run there. The stored reason comes out here, when a shot is really
        // asked for.
        if (!_picture || !_picture->isOpen())
            return "no pictures without a window here (" + _pictureProblem + ")";
        return _picture->write(file);
    }

    // Reads the save back from disk through a store of its own, so the check sees what was stored
    // and not what the running game holds in memory. `text` is set only on true, `problem` only on
    // false.
    bool storedSave(std::string& text, std::string& problem) override {
        // The game's store writes behind the frame: what it was handed reaches the disk first.
        if (GameManager* gm = GameManager::instance) gm->Store().Sync(5.0);
        // With an error code `exists` does not throw, and a folder that cannot be examined counts
        // as one with nothing stored.
        std::error_code ec;
        if (!std::filesystem::exists(_ctx.dataDir / engine::KeyValueStore::FileName, ec)) {
            problem = "nothing is stored in " + _ctx.dataDir.string();
            return false;
        }
        SaveStore store;
        if (!store.Open(_ctx.dataDir, &problem)) return false;
        std::optional<std::string> current = store.CurrentText();
        if (!current || current->empty()) {
            problem = "no save document is stored in " + _ctx.dataDir.string();
            return false;
        }
        text = *current;
        return true;
    }

    std::string status() override {
        // No hero on the field or no stage yet gives an empty status, which the progress line
        // leaves out.
        Player* hero = battleHero();
        if (!hero || BattleLinks::StageIndex() < 1) return {};
        // `_level` counts from 0, so a stored 0 is shown as level 1. Health is cut to whole
        // numbers: 99.7 reads as 99.
        return "stage " + std::to_string(BattleLinks::StageIndex()) + " " + BattleLinks::TimeText() + "  kills " +
               std::to_string(BattleLinks::Kills()) + "  level " + std::to_string(hero->_level + 1) + "  hp " +
               std::to_string(int(hero->_hp)) + "/" + std::to_string(int(hero->MaxHp()));
    }

  private:
    static Player* battleHero() {
        GameManager* gm = GameManager::instance;
        Player* hero = gm ? gm->GetPlayer() : nullptr;
        // A hero that exists but is inactive counts as none, so neither the bot nor the status
        // line works with it.
        return hero && hero->gameObject()->activeInHierarchy() ? hero : nullptr;
    }

    // The bot plays only while a hero is on the field; popups holding the game come first.
    void steer() {
        if (!_autoplay) return;
        Player* hero = battleHero();
        if (!hero) return;
        // On a frame where a popup was answered the axis is left as it was; the bot steers again
        // on the next frame without one.
        if (AutoPlayer::AnswerPopups(*hero)) return;
        engine::Joystick::setDeviceAxis(_bot.Steer(*hero));
    }

    // The window's frame as it stands, drawn again into a target of the window's size.
    std::string windowShot(const std::string& file) {
        // The picture takes the window's drawable size, so unlike a headless shot it need not be
        // 1080x1920.
        engine::Vec2 size = _platform.drawableSize();
        std::string error;
        auto target = engine::RenderTarget::create(int(size.x), int(size.y), &error);
        if (!target) return error;
        target->bind();
        engine::Renderer::renderFrame(size);
        std::vector<std::uint8_t> pixels = target->readPixels();
        // The default target must be back before the next frame, or the game would go on drawing
        // into this one, which is freed on return. The pixels are read first, while the target is
        // still bound.
        engine::RenderTarget::bindDefault();
        if (!engine::writePng(file, target->width(), target->height(), pixels, &error)) return error;
        return {};
    }

    const Context& _ctx;
    DrivenPlatform& _platform;
    bool _windowed;
    OffscreenPicture* _picture;
    std::string _pictureProblem;
    bool _autoplay = false;
    // Kept for the whole run, so switching autoplay off and on goes on with the same bot.
    AutoPlayer _bot;
};

} // namespace

// Arguments, script and assets are checked before anything of the game is set up, so those faults
// return early with nothing to release. From the Session on, each return also takes the game down.
int runUi(Context& ctx, const Args& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        *ctx.out << kUsage;
        return kExitOk;
    }
    Options o;
    if (std::string problem = parse(args, o); !problem.empty()) return usageError(ctx, problem, kUsage);
    std::string error;
    // The whole script is parsed before the game starts, so a mistake in its last line is reported
    // before a single frame has run.
    std::optional<UiScript> script = UiScript::load(o.script, &error);
    if (!script) {
        *ctx.err << error << "\n";
        return kExitUsage;
    }
    if (!locateAssets(ctx)) return kExitFailure;

    // The picture machinery outlives the game; it loads the art before the screens are built.
    bool windowed = !o.headless && hasDisplay();
    OffscreenPicture picture;
    std::string pictureProblem;
    if (!windowed && script->takesShots()) pictureProblem = picture.open(1080, 1920);

    // Locals die in reverse order: the host goes before the session, and the picture after it.
    // Moving this line would change what is still alive while the game is released.
    Session session;
    GameServicesManager::Configure(ctx.dataDir, GameServicesSettings::Load(ctx.dataDir));
    engine::Engine::reset();
    engine::installStandardSystems();
    SurvivalScene::registerScene();
    // The same seed on each run, together with the fixed headless step, lets a script meet the
    // same random sequence again.
    engine::Random::seed(1);

    std::unique_ptr<engine::SdlPlatform> window;
    if (windowed) {
        window = engine::SdlPlatform::create(engine::WindowOptions{}, &error);
        if (!window) *ctx.err << "arcanepaws: no window (" << error << "); running headless\n";
        // A window that cannot be created is only a warning. Correcting the flag here sends
        // everything below down the headless path.
        windowed = window != nullptr;
    }
    // Takes over the window, or null when headless. The reference is taken before ownership moves
    // to Platform::install and stays valid until the session installs null.
    auto driven = std::make_unique<DrivenPlatform>(std::move(window));
    DrivenPlatform& platform = *driven;
    engine::Platform::install(std::move(driven));
    if (windowed) {
        // Set before the loads below, so that a failure in one of them is still released as a
        // windowed run.
        session.windowed = true;
        if (!engine::Atlases::loadAll(&error)) return fail(ctx, error);
        if (!engine::Fonts::loadDefaults(&error)) return fail(ctx, error);
        engine::Renderer::install();
    } else {
        engine::AudioDevice::disable();
    }
    if (std::string problem = loadScene(ctx); !problem.empty()) return fail(ctx, problem);
    *ctx.out << "arcanepaws: following " << o.script << (windowed ? " in a window" : " headless") << ", data in "
             << ctx.dataDir.string() << std::endl;

    GameHost host(ctx, platform, windowed, &picture, pictureProblem);
    // The script's result is the exit code. It is worked out before the session's destructor runs,
    // so the checks see a live game.
    return script->run(host, *ctx.out, *ctx.err);
}

} // namespace Cli
