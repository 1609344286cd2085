#pragma once
// The platform in a browser page: SDL2's canvas window with a WebGL 2 context (OpenGL ES 3.0),
// mouse, touch and keys as on the desktop, sized to the page (full screen, the device's pixel
// ratio) and with the page's safe area. The page's script (web.js, linked with it) keeps the
// data folder in IndexedDB: it loads it before the program starts and writes it back after
// every change on disk, when the tab is hidden and when it closes. The browser owns the loop:
// run() hands it the frame and returns only in the sense that the page goes on.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/SdlPlatform.h"

namespace engine {

class WebPlatform : public Platform {
  public:
    // The page's persistent folder (IndexedDB behind it) and the packed fonts.
    static constexpr const char* kDataFolder = "/data";
    static constexpr const char* kFontFolder = "/fonts";
    static constexpr const char* kAssetFolder = "/assets";

    static std::unique_ptr<WebPlatform> create(std::string* error);

    bool pollEvents() override;
    const InputState& input() const override { return _sdl->input(); }
    void swap() override { _sdl->swap(); }
    bool hasGraphics() const override { return true; }
    Vec2 drawableSize() const override { return _sdl->drawableSize(); }
    // The page's safe area (CSS env(safe-area-inset-*)) in layout units.
    Rect safeArea() const override;
    const std::string& glDescription() const { return _sdl->glDescription(); }

    // Starts the browser's frame loop (one call of `frame` per animation frame) and never
    // comes back: the page lives on after main() has gone.
    [[noreturn]] static void run(std::function<void()> frame);
    // Asks the page to write the data folder to IndexedDB now (it also does so on its own
    // shortly after files change).
    static void persistNow();

  private:
    WebPlatform() = default;
    void fitToPage();

    static constexpr unsigned kMetricsFrames = 15;

    std::unique_ptr<SdlPlatform> _sdl;
    // The page's safe-area insets (top, right, bottom, left) and CSS size, as last read.
    mutable float _metrics[6] = {};
    mutable unsigned _metricsAge = 0;
};

} // namespace engine
