#pragma once
// The real platform on SDL2: a portrait, resizable window with an OpenGL 3.3 core context
// (or OpenGL ES 3.0), mouse and touch as the pointer, keyboard, and game controllers.
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Arcane Paws";
    int width = 540, height = 960; // window size in screen points (ARCANEPAWS_WINDOW_SIZE=WxH
                                   // overrides it for a visible window)
    bool visible = true;           // false for offscreen rendering (screenshots, render tests)
    bool gles = false;             // ask for OpenGL ES 3.0 instead of desktop 3.3 core
    bool vsync = true;
};

class SdlPlatform : public Platform {
  public:
    // Opens the window and its context; nothing and a one-line reason when it cannot.
    static std::unique_ptr<SdlPlatform> create(const WindowOptions& options, std::string* error);
    // With neither DISPLAY nor WAYLAND_DISPLAY set, SDL is told to use its offscreen
    // (EGL) driver, so rendering works on a machine without a screen.
    static void preferOffscreenWhenHeadless();
    ~SdlPlatform() override;

    bool pollEvents() override;
    const InputState& input() const override { return _input; }
    void swap() override;
    bool hasGraphics() const override { return true; }
    Vec2 drawableSize() const override;
    // "4.5 (Core Profile) Mesa ... | llvmpipe": the context's version and renderer.
    const std::string& glDescription() const { return _glDescription; }
    bool isGles() const { return _gles; }

  private:
    SdlPlatform() = default;
    void handleEvent(const void* event);
    void openControllers();
    void readController();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    void* _controller = nullptr;
    bool _gles = false;
    bool _fingerDown = false;
    std::string _glDescription;
    InputState _input;
};

} // namespace engine
