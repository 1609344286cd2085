#pragma once
// A platform that a script can press: it wraps the real one (the window, or the null platform
// headless) and lays scripted pointer presses and keys over its input, so they reach the game
// the way the window's own events do (through the UI's input pass into the event system).
// While the script holds the pointer, its position wins over the real mouse.
#include <memory>

#include "engine/platform/Platform.h"

namespace Cli {

class DrivenPlatform : public engine::Platform {
  public:
    // Null: no window (the null platform underneath).
    explicit DrivenPlatform(std::unique_ptr<engine::Platform> inner = nullptr);

    // Reads the real events, then lays the scripted input over them. Edges the script made
    // (a press, a release, a key going down) last for the one frame after they were made.
    bool pollEvents() override;
    const engine::InputState& input() const override { return _merged; }
    void swap() override { _inner->swap(); }
    bool hasGraphics() const override { return _inner->hasGraphics(); }
    engine::Vec2 drawableSize() const override { return _inner->drawableSize(); }
    engine::Rect safeArea() const override { return _inner->safeArea(); }
    engine::Platform& inner() { return *_inner; }

    // The scripted pointer, in layout units (y up from the bottom-left of 1080x1920).
    void pointerDown(engine::Vec2 position);
    void pointerMove(engine::Vec2 position);
    void pointerUp(engine::Vec2 position);
    bool holdsPointer() const { return _pointer.down; }
    void keyDown(engine::Key key);
    void keyUp(engine::Key key);

  private:
    void merge();

    std::unique_ptr<engine::Platform> _inner;
    engine::InputState _merged;
    engine::Pointer _pointer;
    bool _keys[static_cast<int>(engine::Key::Count)] = {};
    bool _keysPressed[static_cast<int>(engine::Key::Count)] = {};
    // An edge made after poll N is seen in the frame after poll N+1 and cleared by poll N+2:
    // each remembers the poll count when it was made.
    long _polls = 0;
    long _pressedAt = 0, _releasedAt = 0;
    long _keyPressedAt[static_cast<int>(engine::Key::Count)] = {};
};

} // namespace Cli
