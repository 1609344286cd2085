/*
 * Maps points between the window and the fixed layout, and holds the one Platform the program runs
 * on. That slot starts with a NullPlatform, so current() works before any install().
 */
#include "engine/platform/Platform.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<Platform>& installed() {
    static std::unique_ptr<Platform> platform = std::make_unique<NullPlatform>();
    return platform;
}

} // namespace

Letterbox Letterbox::fit(float windowWidth, float windowHeight) {
    Letterbox box;
    box.windowSize = {windowWidth, windowHeight};
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    // The smaller ratio lets the whole layout fit. A window twice the layout's width and three
    // times its height gets scale 2, with bars of half a layout height above and below.
    box.scale = std::min(windowWidth / kLayoutWidth, windowHeight / kLayoutHeight);
    box.offset = {(windowWidth - kLayoutWidth * box.scale) * 0.5f,
                  (windowHeight - kLayoutHeight * box.scale) * 0.5f};
    return box;
}

Vec2 Letterbox::toLayout(Vec2 windowPixel) const {
    Vec2 fromTopLeft = (windowPixel - offset) / scale;
    return {fromTopLeft.x, kLayoutHeight - fromTopLeft.y};
}

Vec2 Letterbox::toWindow(Vec2 layoutPoint) const {
    return Vec2{layoutPoint.x, kLayoutHeight - layoutPoint.y} * scale + offset;
}

Platform& Platform::current() {
    return *installed();
}

std::unique_ptr<Platform> Platform::install(std::unique_ptr<Platform> platform) {
    std::unique_ptr<Platform> previous = std::move(installed());
    // A null argument installs a NullPlatform, so current() still has an object to return. The
    // caller now owns the previous one.
    installed() = platform ? std::move(platform) : std::make_unique<NullPlatform>();
    return previous;
}

bool NullPlatform::pollEvents() {
    // Edges last one frame, as on a real platform.
    _input.pointer.pressed = false;
    _input.pointer.released = false;
    std::fill(std::begin(_input.keysPressed), std::end(_input.keysPressed), false);
    return !_input.quit;
}

} // namespace engine
