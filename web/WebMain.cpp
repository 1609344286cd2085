// The game in a browser page: the same boot as the desktop window, on the web platform, with
// the browser driving the frames. The functions marked EMSCRIPTEN_KEEPALIVE are the page's
// test hooks (scripts/test-web reads them through `Module`).
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Spawner.h"
#include "Cli/GameSession.h"
#include "Cli/UiTargets.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Game/GameServicesSettings.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/Monster.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"
#include "engine/ui/UIScreen.h"

namespace {

// Frames a second, and the milliseconds one frame's work takes on the page's thread (the
// game and the GL calls; a software GL draws in another process), over the last second.
struct FrameRate {
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    int frames = 0;
    double busy = 0;
    double perSecond = 0;
    double workMs = 0;
    long total = 0;

    void tick(double frameSeconds) {
        ++frames;
        ++total;
        busy += frameSeconds;
        auto now = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(now - since).count();
        if (seconds < 1) return;
        perSecond = frames / seconds;
        workMs = busy * 1000 / frames;
        frames = 0;
        busy = 0;
        since = now;
    }
};

FrameRate g_rate;
constexpr double kEarlyFrameSeconds = 0.004;
std::string g_answer;

int fail(const std::string& message) {
    std::fprintf(stderr, "arcanepaws: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module['arcanepawsFailed']) Module['arcanepawsFailed'](UTF8ToString($0));
        },
        message.c_str());
    return 1;
}

// The cloud stand-in keeps its copy in a folder; a page has no second device to share one
// with, so it is off unless the data folder names one (its services.json).
void configureServices(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dataDir / GameServicesSettings::OVERRIDE_FILE, ec))
        GameServicesManager::Configure(dataDir, GameServicesSettings::Load(dataDir));
    else
        engine::Log::info("Web: the cloud stand-in is off (no services.json in the data folder)");
}

// The screens place their safe-area frames as they are built, before the UI pass has read
// the page's size and notch on its first frame: they are given here first.
void knowTheScreen() {
    engine::Platform& platform = engine::Platform::current();
    engine::Vec2 size = platform.drawableSize();
    engine::UIScreen::setSize(int(size.x), int(size.y));
    engine::Rect safe = platform.safeArea();
    float k = engine::UIScreen::scale();
    engine::Vec2 off = engine::UIScreen::offset();
    engine::UIScreen::setSafeArea({off.x + safe.x * k, off.y + safe.y * k, safe.width * k, safe.height * k});
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

} // namespace

int main() {
    const std::filesystem::path dataDir = engine::WebPlatform::kDataFolder;
    engine::Resources::setRoot(engine::WebPlatform::kAssetFolder);
    configureServices(dataDir);
    engine::Engine::reset();
    engine::installStandardSystems();
    SurvivalScene::registerScene();
    std::string error;
    auto platform = engine::WebPlatform::create(&error);
    if (!platform) return fail("no canvas: " + error);
    engine::Platform::install(std::move(platform));
    if (!engine::Atlases::loadAll(&error)) return fail(error);
    if (!engine::Fonts::loadDefaults(&error)) return fail(error);
    engine::Renderer::install();
    knowTheScreen();
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    GameManager* gm = GameManager::instance;
    if (!gm) return fail("the scene \"Survival\" has no game manager");
    if (!gm->BootError().empty()) return fail("cannot boot: " + gm->BootError());
    if (!gm->OpenStorage(dataDir, &error)) return fail("cannot open the save data: " + error);
    engine::WebPlatform::run([] {
        // A 120 Hz display calls twice as often as the game's 60 frames a second want.
        if (engine::Engine::secondsUntilNextFrame() > kEarlyFrameSeconds) return;
        auto start = std::chrono::steady_clock::now();
        if (!engine::Platform::current().pollEvents()) return;
        engine::Engine::tickWindowed();
        g_rate.tick(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    });
}

// What the page's test reads: the boot, the hero, the crowd and the frame rate, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arcanepaws_web_state() {
    GameManager* gm = GameManager::instance;
    Player* hero = gm ? gm->GetPlayer() : nullptr;
    bool heroOut = hero && hero->gameObject()->activeInHierarchy();
    g_answer = "{\"title\":" + std::string(Cli::titleReady() ? "true" : "false");
    g_answer += ",\"stage\":" + std::to_string(heroOut ? BattleLinks::StageIndex() : 0);
    if (heroOut) {
        engine::Vec3 p = hero->transform()->position();
        g_answer += ",\"hero\":[" + number(p.x) + "," + number(p.y) + "]";
    }
    int monsters = PoolManager::instance ? PoolManager::instance->LiveMonsterCount() : 0;
    g_answer += ",\"monsters\":" + std::to_string(monsters);
    g_answer += ",\"fps\":" + number(g_rate.perSecond) + ",\"frameMs\":" + number(g_rate.workMs) +
                ",\"frames\":" + std::to_string(g_rate.total);
    g_answer += ",\"coin\":" + std::to_string(gm ? gm->_saveData.coin : 0);
    g_answer += ",\"energy\":" + std::to_string(gm ? gm->_saveData.energy : 0);
    g_answer += ",\"exp\":" + std::to_string(gm ? gm->_saveData.currentExp : 0);
    g_answer += ",\"level\":" + std::to_string(gm ? gm->_saveData.playerLevel : 0);
    engine::Rect safe = engine::Platform::current().safeArea();
    g_answer += ",\"safeArea\":[" + number(safe.x) + "," + number(safe.y) + "," + number(safe.width) + "," +
                number(safe.height) + "]";
    g_answer += ",\"audio\":" + std::string(engine::AudioDevice::isOpen() ? "true" : "false") + "}";
    return g_answer.c_str();
}

// Where a target of the UI scripts (a button by its handler, a screen by its controller) is
// on the page, in CSS pixels from the canvas' top-left: {"shown":true,"x":..,"y":..}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arcanepaws_web_find(const char* target) {
    engine::GameObject* object = Cli::UiTargets::findOnScreen(target);
    engine::Vec2 centre;
    if (!object || !Cli::UiTargets::centre(*object, centre)) return "{\"shown\":false}";
    engine::Platform& platform = engine::Platform::current();
    engine::Vec2 pixel = platform.letterbox().toWindow(centre);
    double ratio = emscripten_get_device_pixel_ratio();
    g_answer = "{\"shown\":true,\"x\":" + number(pixel.x / ratio) + ",\"y\":" + number(pixel.y / ratio) + "}";
    return g_answer.c_str();
}

// A horde for measuring the frame rate: `count` monsters of the first stages spread around
// the hero of the stage in play, which no longer dies. Returns how many came.
extern "C" EMSCRIPTEN_KEEPALIVE int arcanepaws_web_crowd(int count) {
    GameManager* gm = GameManager::instance;
    Player* hero = gm ? gm->GetPlayer() : nullptr;
    Spawner* spawner = gm ? gm->spawner.get() : nullptr;
    if (!hero || !spawner || !hero->gameObject()->activeInHierarchy()) return 0;
    hero->_hp = hero->_maxHp = 1e9f;
    static const int kinds[] = {101, 102, 101, 102, 301};
    engine::Vec3 centre = hero->transform()->position();
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const Tables::Monster::Data* m = Tables::Monster::Get(kinds[i % 5]);
        if (!m) continue;
        float a = float(i) * 2.39996f;
        float r = std::sqrt(9.0f + float(i) * 0.5f / 3.14159265f);
        Enemy* e = spawner->SpawnMonster(m->resource, 1e9f, m->damage, m->speed, m->scale, false, false,
                                         m->delay, m->range, "EXP_1", m->nameId);
        if (!e) continue;
        e->transform()->setPosition({centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0});
        ++made;
    }
    return made;
}
