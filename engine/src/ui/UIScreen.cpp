/*
 * Holds the screen size and safe area, and converts between screen points, with y down from the
 * top, and canvas units, with y up. The reference layout is scaled uniformly to fit and centred.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080, height = 1920;
    UIRect safe{0, 0, 1080, 1920};
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
} // namespace

UIRect UIRect::intersect(const UIRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that don't meet give zero size, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int UIScreen::width() {
    return state().width;
}
int UIScreen::height() {
    return state().height;
}

void UIScreen::setSize(int width, int height) {
    ScreenState& s = state();
    // At least one pixel, so the scale that screenToCanvas() divides by stays above zero.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    // Resets the safe area to the full screen, so call setSafeArea() after this.
    s.safe = {0, 0, float(s.width), float(s.height)};
}

UIRect UIScreen::safeArea() {
    return state().safe;
}
void UIScreen::setSafeArea(UIRect pixels) {
    state().safe = pixels;
}

float UIScreen::scale() {
    const ScreenState& s = state();
    // The smaller ratio keeps the whole layout visible; offset() halves what is left over on the
    // other axis.
    return std::min(float(s.width) / ReferenceWidth, float(s.height) / ReferenceHeight);
}

Vec2 UIScreen::offset() {
    const ScreenState& s = state();
    float k = scale();
    return {(float(s.width) - ReferenceWidth * k) * 0.5f, (float(s.height) - ReferenceHeight * k) * 0.5f};
}

Vec2 UIScreen::screenToCanvas(Vec2 p) {
    Vec2 off = offset();
    float k = scale();
    return {(p.x - off.x) / k, (float(state().height) - p.y - off.y) / k};
}

Vec2 UIScreen::canvasToScreen(Vec2 c) {
    Vec2 off = offset();
    float k = scale();
    return {c.x * k + off.x, float(state().height) - (c.y * k + off.y)};
}

void UIScreen::reset() {
    state() = ScreenState{};
}

} // namespace engine
