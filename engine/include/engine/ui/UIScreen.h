#pragma once
// The screen the UI is shown on, and how the 1080x1920 reference layout maps onto it: scaled
// to fit and centred, with bars on the sides that are too long (letterbox).
//
// Pointer positions come in pixels with y downwards from the top (as the platform reports
// them); canvas units have y upwards from the bottom-left of the reference layout.
#include "engine/core/Math.h"

namespace engine {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr UIRect() = default;
    constexpr UIRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The overlap of two rectangles; zero-sized when they do not meet.
    UIRect intersect(const UIRect& o) const;
    constexpr bool operator==(const UIRect&) const = default;
};

class UIScreen {
  public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    static Vec2 referenceSize() { return {ReferenceWidth, ReferenceHeight}; }

    static int width();
    static int height();
    // Also resets the safe area to the whole screen.
    static void setSize(int width, int height);
    // The part of the screen clear of notches and rounded corners, in pixels with y upwards
    // from the bottom-left (the way phones report it).
    static UIRect safeArea();
    static void setSafeArea(UIRect pixels);

    // Pixels per canvas unit, and the letterbox bars (left, bottom) in pixels.
    static float scale();
    static Vec2 offset();
    static Vec2 screenToCanvas(Vec2 pixelsYDown);
    static Vec2 canvasToScreen(Vec2 canvas);

    // Back to a 1080x1920 screen with no notch (headless default).
    static void reset();
};

} // namespace engine
