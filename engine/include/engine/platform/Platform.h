#pragma once
// The platform: window, GL context and input. The null platform (the default) has no window,
// no pixels and no input; the SDL platform is the real one. Code reads input and the layout
// through Platform::current() and never asks which one it got.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

// The UI's reference layout: 1080x1920 layout units, origin bottom-left, y up.
inline constexpr float kLayoutWidth = 1080;
inline constexpr float kLayoutHeight = 1920;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// The reference layout scaled to fit a window and centred (letterboxed), in window pixels
// with y down (as windows and pointers report them).
struct Letterbox {
    float scale = 1; // window pixels per layout unit
    Vec2 offset;     // window pixels from the top-left to the layout's top-left
    Vec2 windowSize; // pixels

    static Letterbox fit(float windowWidth, float windowHeight);
    // Window pixel (y down) to layout units (y up), and back.
    Vec2 toLayout(Vec2 windowPixel) const;
    Vec2 toWindow(Vec2 layoutPoint) const;
    // The layout's rectangle in window pixels (y down): the GL viewport, flipped.
    Rect viewport() const { return {offset.x, offset.y, kLayoutWidth * scale, kLayoutHeight * scale}; }
};

enum class Key : std::uint8_t { Left, Right, Up, Down, W, A, S, D, Space, Enter, Escape, Back, Count };
enum class PadButton : std::uint8_t { A, B, X, Y, Start, Back, DpadLeft, DpadRight, DpadUp, DpadDown, Count };

// One pointer: the mouse's left button or the first finger on a touch screen.
struct Pointer {
    bool down = false;     // held now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
    Vec2 position;         // layout units, y up
};

struct InputState {
    Pointer pointer;
    bool keys[static_cast<int>(Key::Count)] = {};
    bool keysPressed[static_cast<int>(Key::Count)] = {};
    bool padConnected = false;
    Vec2 padStick; // left stick, -1..1, y up, with a small dead zone
    bool padButtons[static_cast<int>(PadButton::Count)] = {};
    bool quit = false; // the window was closed or the app asked to end

    bool key(Key k) const { return keys[static_cast<int>(k)]; }
    bool keyPressed(Key k) const { return keysPressed[static_cast<int>(k)]; }
    bool pad(PadButton b) const { return padButtons[static_cast<int>(b)]; }
};

class Platform {
  public:
    virtual ~Platform() = default;
    // Reads the window's events into input(); false once the window should close.
    virtual bool pollEvents() = 0;
    virtual const InputState& input() const = 0;
    virtual void swap() = 0;
    // True when a GL context is current and the renderer may draw.
    virtual bool hasGraphics() const = 0;
    // Pixels of the drawable (the default framebuffer); 1080x1920 for the null platform.
    virtual Vec2 drawableSize() const = 0;
    Letterbox letterbox() const { return Letterbox::fit(drawableSize().x, drawableSize().y); }
    // The part of the layout not covered by notches and rounded corners, in layout units.
    // Desktop windows have none, so it is the whole layout.
    virtual Rect safeArea() const { return {0, 0, kLayoutWidth, kLayoutHeight}; }

    // The platform in use; the null platform until another is installed.
    static Platform& current();
    // Installs a platform (null puts the null platform back); returns the previous one.
    static std::unique_ptr<Platform> install(std::unique_ptr<Platform> platform);

    // Called on the main thread when the system is about to send the app to the background
    // (where a phone may end it without another word): the last chance to put work on disk.
    static inline std::function<void()> onWillEnterBackground;
};

// No window, no pixels, no input: what tests, headless runs and benchmarks use. Tests may
// feed it input.
class NullPlatform : public Platform {
  public:
    bool pollEvents() override;
    const InputState& input() const override { return _input; }
    void swap() override {}
    bool hasGraphics() const override { return false; }
    Vec2 drawableSize() const override { return {kLayoutWidth, kLayoutHeight}; }
    InputState& feed() { return _input; }

  private:
    InputState _input;
};

} // namespace engine
