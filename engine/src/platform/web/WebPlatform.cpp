#include "engine/platform/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/log/Log.h"

// library.js: brings in what SDL's inline JavaScript calls.
extern "C" void arcanepaws_web_runtime_deps();

namespace engine {
namespace {

// The page's safe-area insets in CSS pixels (top, right, bottom, left) and its CSS size.
// clang-format off
EM_JS(void, arcanepaws_page_metrics, (float* out), {
    var probe = document.getElementById('arcanepaws-safe-area');
    var insets = [0, 0, 0, 0];
    if (probe) {
        var style = getComputedStyle(probe);
        insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
    }
    var canvas = Module['canvas'];
    var rect = canvas ? canvas.getBoundingClientRect() : { width: innerWidth, height: innerHeight };
    var values = insets.concat([rect.width, rect.height]);
    for (var i = 0; i < 6; ++i) HEAPF32[(out >> 2) + i] = values[i] || 0;
});

EM_JS(void, arcanepaws_persist_now, (), {
    if (Module['arcanepawsPersist']) Module['arcanepawsPersist'](true);
});
// clang-format on

struct Loop {
    std::function<void()> frame;
};

void runFrame(void* loop) {
    static_cast<Loop*>(loop)->frame();
}

} // namespace

std::unique_ptr<WebPlatform> WebPlatform::create(std::string* error) {
    // The desktop backend picks SDL's offscreen driver where no display is named; a page
    // always has its canvas.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    arcanepaws_web_runtime_deps();
    WindowOptions options;
    options.gles = true; // WebGL 2 is OpenGL ES 3.0
    // The browser paces the frames by the display (requestAnimationFrame), vsync as asked.
    options.vsync = true;
    auto sdl = SdlPlatform::create(options, error);
    if (!sdl) return nullptr;
    std::unique_ptr<WebPlatform> platform(new WebPlatform());
    platform->_sdl = std::move(sdl);
    Log::info("Web platform: " + platform->_sdl->glDescription() + ", drawable " +
              std::to_string(int(platform->drawableSize().x)) + "x" +
              std::to_string(int(platform->drawableSize().y)));
    return platform;
}

bool WebPlatform::pollEvents() {
    return _sdl->pollEvents();
}

Rect WebPlatform::safeArea() const {
    // Asked every frame; the page's style is read a few times a second (it changes when the
    // phone turns or the browser's bars come and go).
    if (_metricsAge++ % kMetricsFrames == 0) arcanepaws_page_metrics(_metrics);
    const float* m = _metrics;
    Rect whole{0, 0, kLayoutWidth, kLayoutHeight};
    if (m[4] <= 0 || m[5] <= 0) return whole;
    // CSS pixels to drawable pixels, then into the letterboxed layout (y up).
    Vec2 size = drawableSize();
    float sx = size.x / m[4], sy = size.y / m[5];
    Letterbox box = letterbox();
    Vec2 topLeft = box.toLayout({m[3] * sx, m[0] * sy});
    Vec2 bottomRight = box.toLayout({size.x - m[1] * sx, size.y - m[2] * sy});
    float left = std::max(0.0f, topLeft.x), right = std::min(kLayoutWidth, bottomRight.x);
    float bottom = std::max(0.0f, bottomRight.y), top = std::min(kLayoutHeight, topLeft.y);
    if (right <= left || top <= bottom) return whole;
    return {left, bottom, right - left, top - bottom};
}

void WebPlatform::run(std::function<void()> frame) {
    // Kept for the page's life: the loop outlives every frame of the stack that started it.
    auto* loop = new Loop{std::move(frame)};
    emscripten_set_main_loop_arg(runFrame, loop, 0, 1);
    std::abort(); // not reached: the call above unwinds to the browser
}

void WebPlatform::persistNow() {
    arcanepaws_persist_now();
}

} // namespace engine

// The page's script calls this when the tab is hidden or closed: the game puts its work on
// disk, and the script then writes the data folder to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void arcanepaws_web_background() {
    if (engine::Platform::onWillEnterBackground) engine::Platform::onWillEnterBackground();
}
