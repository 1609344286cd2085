/*
 * Keeps the script's pointer and keys apart from the wrapped platform's input and rebuilds the
 * merged state from both after each poll and each scripted change. Presses and releases carry the
 * poll count at which they were made, which decides when they expire.
 */
#include "Cli/DrivenPlatform.h"

namespace Cli {

DrivenPlatform::DrivenPlatform(std::unique_ptr<engine::Platform> inner)
    : _inner(inner ? std::move(inner) : std::make_unique<engine::NullPlatform>()) {
    // Makes input() valid before the first poll.
    merge();
}

bool DrivenPlatform::pollEvents() {
    bool open = _inner->pollEvents();
    ++_polls;
    // A press made at count 4 survives poll 5, since 4 < 4 is false, and is cleared by poll 6.
    auto seen = [this](long madeAt) { return madeAt < _polls - 1; };
    if (seen(_pressedAt)) _pointer.pressed = false;
    if (seen(_releasedAt)) _pointer.released = false;
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (seen(_keyPressedAt[k])) _keysPressed[k] = false;
    merge();
    return open;
}

void DrivenPlatform::merge() {
    _merged = _inner->input();
    // The script's pointer replaces the mouse from its press until its release was seen.
    if (_pointer.down || _pointer.pressed || _pointer.released) _merged.pointer = _pointer;
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        // Keys are combined, not replaced, so real keys still work during a script.
        _merged.keys[k] = _merged.keys[k] || _keys[k];
        _merged.keysPressed[k] = _merged.keysPressed[k] || _keysPressed[k];
    }
}

void DrivenPlatform::pointerDown(engine::Vec2 position) {
    _pointer.position = position;
    // A repeated down only moves the pointer; a second press needs a release first.
    if (!_pointer.down) {
        _pointer.pressed = true;
        _pressedAt = _polls;
    }
    _pointer.down = true;
    merge();
}

void DrivenPlatform::pointerMove(engine::Vec2 position) {
    _pointer.position = position;
    merge();
}

void DrivenPlatform::pointerUp(engine::Vec2 position) {
    _pointer.position = position;
    if (_pointer.down) {
        _pointer.released = true;
        _releasedAt = _polls;
    }
    _pointer.down = false;
    merge();
}

void DrivenPlatform::keyDown(engine::Key key) {
    int k = static_cast<int>(key);
    if (!_keys[k]) {
        _keysPressed[k] = true;
        _keyPressedAt[k] = _polls;
    }
    _keys[k] = true;
    merge();
}

void DrivenPlatform::keyUp(engine::Key key) {
    _keys[static_cast<int>(key)] = false;
    merge();
}

} // namespace Cli
