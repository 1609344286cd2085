/*
 * Renders one named scene without a window and writes it as a picture. runScreenshot parses the
 * arguments, registers the scenes and checks the scene name, the target folder and the assets, in
 * that order, so mistakes show up before any drawing context is opened. render then opens the
 * picture, loads the scene, runs its frames and writes the file.
 */
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "Cli/Cli.h"
#include "Cli/OffscreenPicture.h"
#include "Scenes/GalleryScene.h"
#include "Scenes/SurvivalScene.h"
#include "UI/WidgetSamples.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Engine.h"

namespace Cli {
namespace {

// The limit is also spelled out in the --size message of runScreenshot; change both together.
constexpr int kMaxSide = 8192;

struct Options {
    std::string out;
    std::string scene = GalleryScene::kName;
    int width = 1080, height = 1920;
};

// Leaves width and height untouched unless the whole text is valid. The fourth field exists to
// catch trailing characters: "800x600" fills three fields and passes, "800x600px" fills four and
// is refused, "800x" fills only two.
bool parseSize(const std::string& text, int* width, int* height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    *width = w;
    *height = h;
    return true;
}

int fail(Context& ctx, const std::string& message) {
    *ctx.err << "arcanepaws: " << message << "\n";
    return kExitFailure;
}

int render(Context& ctx, const Options& o) {
    OffscreenPicture picture;
    // The scene goes before the context it drew with.
    struct SceneGuard {
        // Declared after picture, so it is destroyed first on every return, also when open fails.
        ~SceneGuard() { engine::Engine::reset(); }
    } scene;
    if (std::string error = picture.open(o.width, o.height); !error.empty()) return fail(ctx, error);
    engine::SceneManager::loadSceneImmediate(o.scene);
    // The game's own scene boots over its first frames (the delayed load, the title); a
    // picture of frame one would show it half built.
    engine::Engine::runHeadless(o.scene == SurvivalScene::kName ? 90 : 1);
    if (std::string error = picture.write(o.out); !error.empty()) return fail(ctx, error);
    *ctx.out << o.out << ": " << o.width << "x" << o.height << ", scene " << o.scene << ", "
             << picture.glDescription() << "\n";
    return kExitOk;
}

} // namespace

int runScreenshot(Context& ctx, const Args& args) {
    const char* usage = "usage: arcanepaws screenshot --out FILE.png [--scene NAME] [--size WxH]\n";
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            *ctx.out << usage;
            return kExitOk;
        }
        bool takesValue = a == "--out" || a == "--scene" || a == "--size";
        if (!takesValue) return usageError(ctx, "unknown argument " + a, usage);
        if (i + 1 >= args.size() || args[i + 1].empty()) return usageError(ctx, a + " needs a value", usage);
        // Steps over the value so the loop does not read it as an option. A repeated option keeps
        // its last value.
        const std::string& value = args[++i];
        if (a == "--out") o.out = value;
        if (a == "--scene") o.scene = value;
        if (a == "--size" && !parseSize(value, &o.width, &o.height))
            return usageError(ctx, "--size wants WxH between 1 and 8192, got " + value, usage);
    }
    if (o.out.empty()) return usageError(ctx, "--out FILE.png is required", usage);

    // Registration has to come before hasScene, which would not find these names otherwise.
    GalleryScene::registerScene();
    SurvivalScene::registerScene();
    WidgetSamples::install();
    if (!engine::SceneManager::hasScene(o.scene)) return fail(ctx, "unknown scene \"" + o.scene + "\"");
    std::error_code ec;
    // Made absolute because a bare name such as "shot.png" has an empty parent path, which is no
    // directory; this way the current folder is checked.
    std::filesystem::path folder = std::filesystem::absolute(o.out, ec).parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        return fail(ctx, "cannot write " + o.out + ": no folder " + folder.string());
    if (!locateAssets(ctx)) return kExitFailure;
    return render(ctx, o);
}

} // namespace Cli
