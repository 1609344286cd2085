#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "Cli/Cli.h"
#include "Cli/GameSession.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Game/GameServicesSettings.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureDecoder.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"

namespace Cli {
namespace {

// Ten seconds of frames: the boot reaches the title in well under one.
constexpr int kMaxBootFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

int fail(Context& ctx, const std::string& message) {
    *ctx.err << "arcanepaws: " << message << "\n";
    return kExitFailure;
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Whatever way the game ends, the engine, the services and the tables are let go in order.
struct Session {
    bool windowed = false;
    ~Session() {
        if (GameManager::instance) GameManager::instance->OnApplicationQuit();
        if (UIManager::instance) UIManager::instance->OnApplicationQuit();
        releaseGame(windowed);
    }
};

// Loads the scene; the boot's first half (tables, spawner, hero) runs while it is built, and
// the save data's storage opens before the load that follows.
bool loadScene(Context& ctx) {
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    GameManager* gm = GameManager::instance;
    std::string problem = !gm                       ? "the scene \"Survival\" has no game manager"
                          : gm->BootError().empty() ? ""
                                                    : "cannot boot: " + gm->BootError();
    std::string error;
    if (problem.empty() && !gm->OpenStorage(ctx.dataDir, &error))
        problem = "cannot open the save data: " + error;
    if (problem.empty()) return true;
    fail(ctx, problem);
    return false;
}

std::string energyText() {
    const GameManager::DATA& data = GameManager::instance->_saveData;
    const Tables::BaseRuleRow* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY);
    return std::to_string(data.energy) + "/" + std::to_string(rule ? int(rule->value1) : 0);
}

int bootHeadless(Context& ctx) {
    // No one listens on a machine without a display.
    engine::AudioDevice::disable();
    if (!loadScene(ctx)) return kExitFailure;
    for (int frame = 0; frame < kMaxBootFrames && !titleReady(); ++frame)
        engine::Engine::stepFrame(kFrame);
    if (!titleReady()) return fail(ctx, "the boot did not reach the title");
    *ctx.out << "arcanepaws: booted to the title headless (no display), energy " << energyText()
             << ", data in " << ctx.dataDir.string() << "\n";
    return kExitOk;
}

int runWindowed(Context& ctx, Session& session, std::unique_ptr<engine::SdlPlatform> window) {
    session.windowed = true;
    engine::Platform::install(std::move(window));
    std::string error;
    if (!loadWindowedArt(true, &error)) return fail(ctx, error);
    engine::Renderer::install();
    if (!loadScene(ctx)) return kExitFailure;
    // The title's pages have been decoding since the boot began; the first frame waits a
    // little for the rest of that rather than showing the title without its art (on a busy
    // machine it gives up and the art comes a few frames later).
    engine::TextureDecoder::waitIdleFor(0.1);
    // The UI reads the keys and a controller stick into the joystick while no thumb is on it.
    engine::Engine::runWindowed([] {
        engine::Platform& platform = engine::Platform::current();
        return platform.pollEvents() && !platform.input().quit;
    });
    return kExitOk;
}

} // namespace

int runGame(Context& ctx, const Args& args) {
    if (!args.empty())
        return usageError(ctx, "unknown argument " + args.front(), "usage: arcanepaws [--data-dir DIR]");
    if (!locateAssets(ctx)) return kExitFailure;
    Session session;
    std::string error;
    GameServicesManager::Configure(ctx.dataDir, GameServicesSettings::Load(ctx.dataDir));
    engine::Engine::reset();
    engine::installStandardSystems();
    SurvivalScene::registerScene();
    if (hasDisplay()) {
        if (auto window = engine::SdlPlatform::create(engine::WindowOptions{}, &error))
            return runWindowed(ctx, session, std::move(window));
        *ctx.err << "arcanepaws: no window (" << error << "); booting headless\n";
    }
    return bootHeadless(ctx);
}

} // namespace Cli
