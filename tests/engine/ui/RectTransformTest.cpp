/*
 * Checks how anchors, pivot, position and size turn into a rectangle in canvas units, and how
 * canvas units relate to screen pixels. The two table-driven suites run one body over many rows,
 * while the other tests each build a small tree and change it. Those changes go through the
 * parent, the Transform or a copy, and the test then reads canvasRect or the local position to see
 * who followed. Screen size and safe area are shared static state, so a test sets them before it
 * reads anything that depends on them.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

// The anchors and pivot are fractions, of the parent and of the rectangle itself; position and
// size are canvas units. The size is the anchor span times the parent's size, plus sizeDelta. The
// pivot point lies at its own fraction of the way between the anchors, plus anchoredPosition, and
// the rectangle's corner is that point minus pivot times size.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UIRect expected; // canvas units
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; without it a failing row is printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class RectLayout : public UIFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleInsideItsParent) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = Canvas::create("Canvas");
    // A 400x200 parent whose bottom-left corner is at (100, 300).
    GameObject* parent = createUIObject("Parent", canvasRoot(canvas));
    parent->getComponent<RectTransform>()->pin({0, 0}, {400, 200}, {100, 300});
    GameObject* child = createUIObject("Child", &parent->transform());
    auto* rt = child->getComponent<RectTransform>();
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    UIRect r = rt->canvasRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.what;
}

// Taking "full stretch with margins": the anchors span the whole 400x200 parent, so the size is
// 400 - 20 by 200 - 40, or 380x160. The pivot point is the parent's centre (300, 400), which puts
// the corner at 300 - 190 = 110 and 400 - 80 = 320. In "right half" a zero sizeDelta leaves the
// size to the anchors alone: half of 400 by all of 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(LayoutCase{"centred point anchor",
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {0, 0},
                                 {100, 50},
                                 {250, 375, 100, 50}},
                      LayoutCase{"offset from the centre",
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {0.5f, 0.5f},
                                 {10, -20},
                                 {100, 50},
                                 {260, 355, 100, 50}},
                      LayoutCase{"top-left pivot at the top-left corner",
                                 {0, 1},
                                 {0, 1},
                                 {0, 1},
                                 {0, 0},
                                 {80, 40},
                                 {100, 460, 80, 40}},
                      LayoutCase{"full stretch with margins",
                                 {0, 0},
                                 {1, 1},
                                 {0.5f, 0.5f},
                                 {0, 0},
                                 {-20, -40},
                                 {110, 320, 380, 160}},
                      LayoutCase{"stretched across, pinned to the bottom",
                                 {0, 0},
                                 {1, 0},
                                 {0.5f, 0},
                                 {0, 5},
                                 {0, 30},
                                 {100, 305, 400, 30}},
                      LayoutCase{
                          "right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 300, 200, 200}}));

TEST_F(UIFixture, RootCanvasIsTheReferenceLayoutAndChildrenFollowAParentResize) {
    Canvas* canvas = Canvas::create("Canvas");
    EXPECT_EQ(canvas->rectTransform()->canvasRect(), (UIRect{0, 0, 1080, 1920}));
    GameObject* panel = createUIObject("Panel", canvasRoot(canvas));
    auto* prt = panel->getComponent<RectTransform>();
    prt->pin({0, 0}, {200, 200}, {0, 0});
    GameObject* bar = createUIObject("Bar", &panel->transform());
    auto* brt = bar->getComponent<RectTransform>();
    brt->setAnchors({0, 1}, {1, 1});
    brt->setPivot({0.5f, 1});
    brt->setSizeDelta({0, 20});
    // The parent is resized only after the bar is set up, and the bar is not touched again. Its
    // new top edge is at 100, so a bar 20 high hanging from it starts at y = 80 and takes the new
    // width of 300.
    prt->setSizeDelta({300, 100});
    EXPECT_EQ(brt->canvasRect(), (UIRect{0, 80, 300, 20}));
}

TEST_F(UIFixture, AMoveOfTheTransformIsTakenIntoAnchoredPositionAndScaleShowsInCorners) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* img = block(canvasRoot(canvas), "Icon", {500, 500}, {100, 100});
    auto* rt = img->rectTransform();
    Transform& t = img->gameObject()->transform();
    t.setLocalPosition(t.localPosition() + Vec3{0, 30, 0}); // a tween of the icon's height
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{500, 530}));
    // A layout pass places objects from their anchored positions. Had the move not been taken into
    // anchoredPosition, this pass would put the icon back at y = 500.
    canvas->rectTransform()->layout();
    EXPECT_EQ(t.position().xy(), (Vec2{500, 530}));
    t.setLocalScale({2, 2, 1});
    // Scale works about the pivot: 100 units doubled reach 100 to each side of (500, 530). The
    // point tested next lies outside the unscaled rectangle, which starts at (450, 480), so it is
    // hit only if scale counts.
    EXPECT_EQ(rt->canvasRect(), (UIRect{400, 430, 200, 200}));
    EXPECT_TRUE(rt->containsCanvasPoint({405, 435}));
}

// Children that place themselves are left alone by a layout of their holder (a resize
// included) until they move; a move given the holder's rect lands where a plain one does.
TEST_F(UIFixture, ALayoutPassesByChildrenThatPlaceThemselves) {
    Canvas* canvas = Canvas::create("Canvas");
    GameObject* holder = createUIObject("Holder", canvasRoot(canvas));
    auto* hrt = holder->getComponent<RectTransform>();
    hrt->pin({0, 0}, {400, 200}, {100, 300});
    hrt->childrenPlaceThemselves = true;
    GameObject* number = createUIObject("Number", &holder->transform());
    auto* nrt = number->getComponent<RectTransform>();
    nrt->pin({0.5f, 0.5f}, {50, 20}, {10, 10});
    const Vec3 placed = number->transform().localPosition();
    // The number is anchored to the holder's centre, which this resize shifts by (100, 100). An
    // ordinary child would be moved along; here the local position must stay exactly as it was.
    hrt->setSizeDelta({600, 400});
    canvas->rectTransform()->layout();
    EXPECT_EQ(number->transform().localPosition(), placed);
    nrt->moveTo({30, 40}, hrt->rect());
    const Vec3 given = number->transform().localPosition();
    nrt->moveTo({30, 40});
    EXPECT_EQ(number->transform().localPosition(), given);
    // The move picks up the new size of the holder: its corner, plus half of 600x400, plus the
    // offset, minus half of the number's own 50x20, which gives (405, 530).
    EXPECT_EQ(nrt->canvasRect(), (UIRect{100 + 300 + 30 - 25, 300 + 200 + 40 - 10, 50, 20}));
}

TEST_F(UIFixture, ACopiedRowKeepsItsLayout) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* row = block(canvasRoot(canvas), "Row", {540, 1000}, {800, 120});
    GameObject* copy = GameObject::instantiate(*row->gameObject(), canvasRoot(canvas));
    auto* rt = copy->getComponent<RectTransform>();
    // Only the position is set on the copy, so its size, anchors and pivot must have come across
    // with instantiate. Moving it must leave the source row where it was.
    rt->setAnchoredPosition({540, 860});
    EXPECT_EQ(rt->canvasRect(), (UIRect{140, 800, 800, 120}));
    EXPECT_EQ(row->rectTransform()->canvasRect(), (UIRect{140, 940, 800, 120}));
}

struct SafeCase {
    int w, h;
    UIRect safe;
    Vec2 anchorMin, anchorMax;
};

void PrintTo(const SafeCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}

class SafeAreaLayout : public UIFixture, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeAreaLayout, AnchorsAreTheSafeAreaShareOfTheCanvas) {
    const SafeCase& c = GetParam();
    // Screen size and safe area go in before the component is added, because the anchors are read
    // straight afterwards with no frame or layout between.
    UIScreen::setSize(c.w, c.h);
    UIScreen::setSafeArea(c.safe);
    Canvas* canvas = Canvas::create("Canvas");
    GameObject* go = createUIObject("Safe", canvasRoot(canvas));
    go->addComponent<SafeArea>();
    auto* rt = go->getComponent<RectTransform>();
    EXPECT_NEAR(rt->anchorMin().x, c.anchorMin.x, 1e-4f);
    EXPECT_NEAR(rt->anchorMin().y, c.anchorMin.y, 1e-4f);
    EXPECT_NEAR(rt->anchorMax().x, c.anchorMax.x, 1e-4f);
    EXPECT_NEAR(rt->anchorMax().y, c.anchorMax.y, 1e-4f);
}

// The safe rectangle is in screen pixels and the anchors are shares of the canvas. In the second
// row 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95. In the third the canvas fills 1920 of 2400
// pixels, leaving bars of 240, so the 100 pixels cut off never reach it and the anchors stay at 0
// and 1. The last row has the shares of the second at half the scale.
INSTANTIATE_TEST_SUITE_P(Cases, SafeAreaLayout,
                         ::testing::Values(SafeCase{1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
                                           SafeCase{1080, 1920, {0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},
                                           // a taller phone: the canvas sits between bars
                                           // and the notch lies inside the top bar
                                           SafeCase{1080, 2400, {0, 0, 1080, 2300}, {0, 0}, {1, 1}},
                                           SafeCase{540, 960, {0, 48, 540, 864}, {0, 0.05f}, {1, 0.95f}}));

TEST_F(UIFixture, ScreenPixelsMapToCanvasUnitsThroughTheLetterbox) {
    UIScreen::setSize(1080 * 2, 1920); // a wide window: bars left and right
    EXPECT_FLOAT_EQ(UIScreen::scale(), 1);
    EXPECT_EQ(UIScreen::offset(), (Vec2{540, 0}));
    // Screen y runs down and canvas y runs up, so the canvas origin is at the bottom of the
    // window, just right of the 540 pixel bar.
    EXPECT_EQ(UIScreen::screenToCanvas({540, 1920}), (Vec2{0, 0}));
    EXPECT_EQ(UIScreen::canvasToScreen({1080, 1920}), (Vec2{1620, 0}));
    UIScreen::setSize(540, 960);
    EXPECT_FLOAT_EQ(UIScreen::scale(), 0.5f);
    // At half scale there are no bars: 270 / 0.5 = 540, and the top pixel row is canvas y 1920.
    EXPECT_EQ(UIScreen::screenToCanvas({270, 0}), (Vec2{540, 1920}));
}

} // namespace
