/*
 * Feeds pointer, key and pad states to the null platform, runs a frame, then reads what the UI
 * made of them: clicks, stick values, shown or hidden objects. Other tests build the UI mesh and
 * submit it to a sprite batch to read the clipped vertices, or swap the platform to check the
 * screen size and safe area. The platform and the joystick's device axis are shared between tests,
 * so whatever a test changes there has to be put back.
 */
#include "engine/ui/UIPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

class UIPassFixture : public UIFixture {
  protected:
    // Input and axis are cleared while the platform is still current; a key left down would
    // otherwise steer the next test's joystick.
    void TearDown() override {
        input() = InputState{};
        Joystick::setDeviceAxis({});
        UIFixture::TearDown();
    }
    // The static cast is unchecked: the current platform must be a NullPlatform or derive from it,
    // as NotchedPlatform does.
    static InputState& input() { return static_cast<NullPlatform&>(Platform::current()).feed(); }
};

TEST_F(UIPassFixture, ThePlatformPointerClicksAndKeysSteerTheJoystick) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* img = block(canvasRoot(canvas), "Button", {300, 300}, {200, 100});
    int clicks = 0;
    img->gameObject()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });

    // The flags read as held, went down, went up. A press and its release are normally two frames,
    // each with its own edge flag.
    input().pointer = {true, true, false, {300, 300}};
    frames(1);
    input().pointer = {false, false, true, {300, 300}};
    frames(1);
    EXPECT_EQ(clicks, 1);
    input().pointer = {true, true, true, {300, 300}}; // a tap inside one frame
    frames(1);
    EXPECT_EQ(clicks, 2);

    input().pointer = {};
    input().keys[int(Key::D)] = true;
    input().keys[int(Key::Up)] = true;
    frames(1);
    // Right and up together give (1, 1), scaled to length 1: 1/√2 = 0.7071 on each axis.
    EXPECT_NEAR(Joystick::deviceAxis().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(Joystick::deviceAxis().y, 0.7071f, 1e-3f);
    // The keys are let go first, so that the pad alone sets the axis; its half tilt passes through
    // unscaled.
    input().keys[int(Key::D)] = input().keys[int(Key::Up)] = false;
    input().padConnected = true;
    input().padStick = {-0.5f, 0};
    frames(1);
    EXPECT_EQ(Joystick::deviceAxis(), (Vec2{-0.5f, 0}));
}

// A mouse drag in a window is the platform's pointer 0: it works the stick as a thumb does.
TEST_F(UIPassFixture, AMouseDragWorksTheStickAndTheKeysTakeOverOnRelease) {
    Canvas* canvas = Canvas::create("Canvas");
    GameObject* area = createUIObject("Joystick", canvasRoot(canvas));
    area->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 2.0f / 3});
    area->getComponent<RectTransform>()->setSizeDelta({0, 0});
    area->addComponent<Image>()->color = Color::clear();
    GameObject* bg = createUIObject("Background", &area->transform());
    bg->getComponent<RectTransform>()->setSizeDelta({200, 200});
    GameObject* knob = createUIObject("Handle", &bg->transform());
    auto* stick = area->addComponent<Joystick>();
    stick->background = bg->getComponent<RectTransform>();
    stick->handle = knob->getComponent<RectTransform>();
    frames(1);
    EXPECT_FALSE(bg->activeSelf()); // nothing drawn while no thumb is down

    input().pointer = {true, true, false, {300, 400}};
    frames(1);
    // Still held but without the down edge, so this frame is a drag, not a second press.
    input().pointer = {true, false, false, {380, 400}};
    frames(1);
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(bg->transform().position().xy(), (Vec2{300, 400}));
    // The drag is 80 units and the reach is half the 200-wide background: 80 / 100 = 0.8.
    EXPECT_NEAR(stick->Horizontal(), 0.8f, 1e-5f);
    input().pointer = {false, false, true, {380, 400}};
    frames(1);
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

    input().pointer = {};
    input().keys[int(Key::A)] = true;
    frames(1);
    EXPECT_EQ(stick->Direction(), (Vec2{-1, 0}));
}

TEST_F(UIPassFixture, MasksClipQuadsAndTheirTextureCoordinates) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* view = block(canvasRoot(canvas), "View", {500, 500}, {200, 200}); // 400..600
    view->gameObject()->addComponent<RectMask>();
    Image* row = block(&view->gameObject()->transform(), "Row", {200, 200}, {100, 100}); // 550..650 in canvas
    (void)row;
    UIMesh mesh;
    UIPass::buildMesh(mesh);
    SpriteBatch batch;
    UIPass::submit(mesh, batch);
    batch.build();
    // One quad for the view and one for the row: clipping trims a quad and adds none.
    ASSERT_EQ(batch.quadCount(), 2u);
    float maxX = 0, maxU = 0;
    const auto& v = batch.vertices();
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        // The left edge tells the quads apart: the view starts at 400, the row at 550.
        float minX = std::min({v[q].x, v[q + 1].x, v[q + 2].x, v[q + 3].x});
        for (std::size_t i = q; i < q + 4; ++i) {
            maxX = std::max(maxX, v[i].x);
            if (minX > 549) maxU = std::max(maxU, v[i].u); // the row's quad
        }
    }
    EXPECT_FLOAT_EQ(maxX, 600);
    EXPECT_FLOAT_EQ(maxU, 0.5f); // half of the row is left, and half of its texture
}

// A phone with a notch: 540x960 pixels, the top 96 layout units covered.
class NotchedPlatform : public NullPlatform {
  public:
    Vec2 drawableSize() const override { return {540, 960}; }
    // Given in layout units, while UIScreen answers in pixels: at half scale the 96 covered units
    // become 48 pixels, leaving 960 - 48 = 912.
    Rect safeArea() const override { return {0, 0, kLayoutWidth, kLayoutHeight - 96}; }
};

TEST_F(UIPassFixture, TheScreenAndItsSafeAreaFollowThePlatform) {
    auto previous = Platform::install(std::make_unique<NotchedPlatform>());
    Canvas* canvas = Canvas::create("Canvas");
    frames(1);
    EXPECT_EQ(UIScreen::width(), 540);
    EXPECT_EQ(UIScreen::safeArea(), (UIRect{0, 0, 540, 912}));
    GameObject* safe = createUIObject("Safe", canvasRoot(canvas));
    safe->addComponent<SafeArea>();
    // 912 / 960 = 0.95, read without another frame: adding the component already sets the anchors.
    EXPECT_NEAR(safe->getComponent<RectTransform>()->anchorMax().y, 0.95f, 1e-5f);
    // Only EXPECT checks stand above: a failing ASSERT would return early and skip putting the old
    // platform back.
    Platform::install(std::move(previous));
}

} // namespace
