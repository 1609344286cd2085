/*
 * Checks how the fixed reference layout is fitted into a window of another shape, and how the
 * platform without graphics treats input. A fit yields a scale and an offset, and both point
 * mappings are derived from that pair, so the cases compare the pair first and then send points
 * through it. The last test works on the process-wide current platform and needs it to be the
 * default one.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"

namespace {

using namespace engine;

TEST(Letterbox, FitsTheReferenceLayoutAndMapsPointsBothWays) {
    struct Case {
        float w, h;
        float scale;
        Vec2 offset;
    } cases[] = {
        {1080, 1920, 1, {0, 0}},             // exact
        {540, 960, 0.5f, {0, 0}},            // same shape, smaller
        {1920, 1080, 0.5625f, {656.25f, 0}}, // landscape: bars left and right
        {1080, 2400, 1, {0, 240}},           // tall phone: bars above and below
    };
    for (const Case& c : cases) {
        // The smaller of the two ratios wins: 1920x1080 gives min(1920/1080, 1080/1920) = 0.5625,
        // the layout is then 607.5 wide, and half of the remaining 1312.5 is the 656.25 offset.
        Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(box.offset.y, c.offset.y);
        // The window's top-left of the layout is the layout's (0, 1920); its centre maps to the centre.
        Vec2 topLeft = box.toLayout(box.offset);
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, kLayoutHeight, 1e-3);
        Vec2 centre = box.toLayout({c.w / 2, c.h / 2});
        EXPECT_NEAR(centre.x, kLayoutWidth / 2, 1e-3);
        EXPECT_NEAR(centre.y, kLayoutHeight / 2, 1e-3);
        Vec2 back = box.toWindow({100, 200});
        Vec2 again = box.toLayout(back);
        EXPECT_NEAR(again.x, 100, 1e-3);
        EXPECT_NEAR(again.y, 200, 1e-3);
    }
}

TEST(Letterbox, ZeroSizedWindowDoesNotDivideByZero) {
    Letterbox box = Letterbox::fit(0, 0);
    EXPECT_EQ(box.scale, 1);
}

TEST(NullPlatform, IsTheDefaultHasNoGraphicsAndEdgesLastOneFrame) {
    auto* null = dynamic_cast<NullPlatform*>(&Platform::current());
    ASSERT_NE(null, nullptr);
    EXPECT_FALSE(null->hasGraphics());
    EXPECT_EQ(null->safeArea(), (Rect{0, 0, kLayoutWidth, kLayoutHeight}));
    null->feed().pointer.pressed = true;
    null->feed().keysPressed[int(Key::Space)] = true;
    // The poll ends the edges set through feed(), so neither press may still show afterwards.
    EXPECT_TRUE(null->pollEvents());
    EXPECT_FALSE(null->input().pointer.pressed);
    EXPECT_FALSE(null->input().keyPressed(Key::Space));
}

} // namespace
