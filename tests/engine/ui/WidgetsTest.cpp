#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A 100x50 sprite and a 40x40 nine-slice panel with 10-unit borders.
Sprite makeSprite(Vec2 size, float border) {
    Sprite s;
    s.name = "Test";
    s.layoutSize = size;
    s.border = {border, border, border, border};
    return s;
}

class Widgets : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = Canvas::create("Canvas");
    }
    const Sprite wide = makeSprite({100, 50}, 0);
    const Sprite panelSprite = makeSprite({40, 40}, 10);
    // Bounds of every vertex the image emits.
    static UIRect meshBounds(const Image* img) {
        UIMesh mesh;
        img->populate(mesh);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& b : mesh.batches())
            for (const auto& v : b.vertices) {
                x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
            }
        return x1 < x0 ? UIRect{} : UIRect{x0, y0, x1 - x0, y1 - y0};
    }
    static size_t vertexCount(const Image* img) {
        UIMesh mesh;
        img->populate(mesh);
        size_t n = 0;
        for (const auto& b : mesh.batches())
            n += b.vertices.size();
        return n;
    }
    Canvas* canvas = nullptr;
};

TEST_F(Widgets, ImageFillsPreservesAspectAndSlices) {
    Image* bar = block(canvasRoot(canvas), "Bar", {500, 500}, {400, 100});
    bar->setSprite(&wide);
    bar->type = Image::Type::Filled;
    bar->setFillAmount(0.25f);
    EXPECT_EQ(meshBounds(bar), (UIRect{300, 450, 100, 100}));
    bar->fillOrigin = Image::FillOrigin::Right;
    EXPECT_EQ(meshBounds(bar), (UIRect{600, 450, 100, 100}));
    bar->setFillAmount(-1);
    EXPECT_EQ(vertexCount(bar), 0u);
    bar->setFillAmount(2);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);

    bar->type = Image::Type::Simple;
    bar->preserveAspect = true; // a 2:1 sprite in a 4:1 box: 200x100, centred
    EXPECT_EQ(meshBounds(bar), (UIRect{400, 450, 200, 100}));

    Image* panel = block(canvasRoot(canvas), "Panel", {200, 200}, {300, 100});
    panel->setSprite(&panelSprite);
    panel->type = Image::Type::Sliced;
    EXPECT_EQ(vertexCount(panel), 9u * 4u);
    EXPECT_EQ(meshBounds(panel), (UIRect{50, 150, 300, 100}));

    // Nine-slice bar art filled to a fifth: only the left column and part of the middle show.
    panel->type = Image::Type::Filled;
    panel->setFillAmount(0.2f);
    EXPECT_EQ(meshBounds(panel), (UIRect{50, 150, 60, 100}));
    EXPECT_EQ(vertexCount(panel), 6u * 4u);
}

TEST_F(Widgets, RadialFillCoversTheRightShare) {
    Image* dial = block(canvasRoot(canvas), "Dial", {500, 500}, {100, 100});
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = Image::FillOrigin::Top;
    auto area = [&] {
        UIMesh mesh;
        dial->populate(mesh);
        float a = 0;
        const auto& v = mesh.batches().at(0).vertices;
        auto tri = [](Vec2 p, Vec2 q, Vec2 r) {
            return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        };
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            a += tri(v[i].position, v[i + 1].position, v[i + 2].position) +
                 tri(v[i].position, v[i + 2].position, v[i + 3].position);
        return a;
    };
    for (float f : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        dial->setFillAmount(f);
        // Equal angles do not cover equal areas of a square, except at the eighth marks.
        if (f == 0.25f || f == 0.5f || f == 1.0f)
            EXPECT_NEAR(area(), 10000 * f, 1) << f;
        else
            EXPECT_GT(area(), 0) << f;
    }
}

TEST_F(Widgets, SliderShowsAndTakesItsValue) {
    Image* track = block(canvasRoot(canvas), "Slider", {540, 500}, {400, 40});
    GameObject* fill = createUIObject("Fill", &track->gameObject()->transform());
    fill->addComponent<Image>();
    fill->getComponent<RectTransform>()->stretch();
    auto* slider = track->gameObject()->addComponent<Slider>();
    slider->fillRect = fill->getComponent<RectTransform>();
    float notified = -1;
    slider->onValueChanged.addListener([&](float v) { notified = v; });

    slider->setValue(0.5f);
    EXPECT_EQ(slider->fillRect->canvasRect(), (UIRect{340, 480, 200, 40}));
    EXPECT_FLOAT_EQ(notified, 0.5f);
    slider->setValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1);

    down({440, 500}); // a quarter along the track
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    move({640, 500});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    up({640, 500});

    slider->setInteractable(false); // a health bar
    down({340, 500});
    up({340, 500});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

class JoystickFixture : public Widgets {
  protected:
    void SetUp() override {
        Widgets::SetUp();
        // The lower 60% of the screen takes the thumb.
        GameObject* area = createUIObject("Joystick", canvasRoot(canvas));
        auto* rt = area->getComponent<RectTransform>();
        rt->setAnchors({0, 0}, {1, 0.6f});
        rt->setSizeDelta({0, 0});
        area->addComponent<Image>()->color = Color::clear();
        GameObject* bg = createUIObject("Background", &area->transform());
        bg->getComponent<RectTransform>()->setSizeDelta({200, 200});
        GameObject* knob = createUIObject("Handle", &bg->transform());
        knob->getComponent<RectTransform>()->setSizeDelta({80, 80});
        stick = area->addComponent<Joystick>();
        stick->background = bg->getComponent<RectTransform>();
        stick->handle = knob->getComponent<RectTransform>();
        stick->deadZone = 0.2f;
        frames(1); // Start hides the base
    }
    void TearDown() override {
        Joystick::setDeviceAxis({});
        Widgets::TearDown();
    }
    Joystick* stick = nullptr;
};

TEST_F(JoystickFixture, TheBaseAppearsUnderTheThumbAndTheKnobFollowsUpToItsLimit) {
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
    down({300, 400});
    EXPECT_TRUE(stick->background->gameObject()->activeSelf());
    EXPECT_EQ(stick->background->gameObject()->transform().position().xy(), (Vec2{300, 400}));
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));

    move({350, 400}); // half the radius to the right
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
    move({300, 410}); // inside the dead zone
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
    move({300, 100}); // far below: clamped to the rim
    EXPECT_NEAR(stick->Vertical(), -1, 1e-5f);
    EXPECT_EQ(stick->handle->anchoredPosition(), (Vec2{0, -100}));

    up({300, 100});
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
}

TEST_F(JoystickFixture, ThumbsAboveTheAreaAndSecondThumbsAreIgnored) {
    down({300, 1500}, 1); // the upper screen is not the stick's
    move({400, 1500}, 1);
    EXPECT_FALSE(stick->isHeld());
    up({400, 1500}, 1);
    down({300, 400}, 1);
    down({800, 400}, 2);
    move({900, 400}, 2);
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
    up({900, 400}, 2);
    EXPECT_TRUE(stick->isHeld());
}

TEST_F(JoystickFixture, KeysAndControllerDriveTheSameValuesWhenNoThumbIsDown) {
    Joystick::setDeviceAxis({1, 1}); // two arrow keys: the diagonal has length 1
    EXPECT_NEAR(stick->Direction().magnitude(), 1, 1e-5f);
    down({300, 400});
    move({300, 500});
    EXPECT_EQ(stick->Direction(), (Vec2{0, 1})); // the thumb wins while it is down
    up({300, 500});
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
}

// Past the rim the base is dragged along, so turning back answers at once.
TEST_F(JoystickFixture, ABaseOutrunByTheThumbFollowsItAndTurningBackAnswersAtOnce) {
    down({300, 400});
    move({450, 400}); // 50 beyond the 100 reach
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    EXPECT_EQ(stick->background->gameObject()->transform().position().xy(), (Vec2{350, 400}));
    EXPECT_EQ(stick->handle->anchoredPosition(), (Vec2{100, 0}));
    move({250, 400}); // back past the press point: full left (a pinned base would say half)
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1);
    move({350, 480}); // inside the reach the base stays
    EXPECT_EQ(stick->background->gameObject()->transform().position().xy(), (Vec2{350, 400}));
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
    up({350, 480});

    stick->followThumb = false; // a base told to stay pins the knob at its rim instead
    down({300, 400});
    move({600, 400});
    move({200, 400});
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1);
    EXPECT_EQ(stick->background->gameObject()->transform().position().xy(), (Vec2{300, 400}));
}

// What lies over the area on a higher canvas takes the press: a button, or a popup's dim.
TEST_F(JoystickFixture, ButtonsAndPopupsAboveTheAreaTakeThePress) {
    Canvas* hud = Canvas::create("Hud", 5);
    Image* img = block(canvasRoot(hud), "Button", {900, 200}, {160, 160});
    int clicks = 0;
    img->gameObject()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    down({900, 200});
    move({700, 200});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
    up({700, 200});
    down({900, 200});
    up({900, 200});
    EXPECT_EQ(clicks, 1);

    Canvas* popup = Canvas::create("Popup", 40);
    GameObject* dim = createUIObject("Dim", canvasRoot(popup));
    dim->getComponent<RectTransform>()->stretch();
    dim->addComponent<Image>();
    down({300, 400});
    move({400, 400});
    EXPECT_FALSE(stick->isHeld());
    up({400, 400});
    popup->gameObject()->setActive(false); // closed: the stick works again
    down({300, 400});
    EXPECT_TRUE(stick->isHeld());
    EXPECT_TRUE(stick->background->gameObject()->activeSelf());
}

class ScrollFixture : public Widgets {
  protected:
    void SetUp() override {
        Widgets::SetUp();
        // A 400x400 viewport over a 400x1000 list anchored at its top.
        Image* viewport = block(canvasRoot(canvas), "Scroll", {540, 960}, {400, 400});
        GameObject* list = createUIObject("Content", &viewport->gameObject()->transform());
        auto* rt = list->getComponent<RectTransform>();
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({0, 1000});
        scroll = viewport->gameObject()->addComponent<ScrollRect>();
        scroll->content = rt;
        scroll->horizontal = false;
        row = block(&list->transform(), "Row", {200, 950}, {400, 100});
        button = row->gameObject()->addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
    }
    float contentY() const { return scroll->content->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    Image* row = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollFixture, DraggingARowScrollsInsteadOfClicking) {
    down({540, 1100});
    move({540, 1150});
    move({540, 1300});
    EXPECT_FLOAT_EQ(contentY(), 200);
    EXPECT_FALSE(button->isPressed());
    up({540, 1300});
    EXPECT_EQ(clicks, 0);
    down({540, 1310}); // where the row is now
    up({540, 1310});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, ReleasedContentGlidesOnAndSlowsDown) {
    down({540, 1000});
    for (int i = 1; i <= 10; ++i) {
        move({540, 1000 + i * 20.0f});
        frames(1);
    }
    up({540, 1200});
    float atRelease = contentY();
    frames(5);
    float glided = contentY() - atRelease;
    EXPECT_GT(glided, 10);
    frames(5);
    EXPECT_LT(contentY() - atRelease - glided, glided); // slowing down
    Time::setTimeScale(0);                              // menus scroll in a frozen game
    float frozen = contentY();
    frames(5);
    EXPECT_NE(contentY(), frozen);
}

TEST_F(ScrollFixture, ContentPulledPastItsEndSpringsBackOrStaysClamped) {
    down({540, 1000});
    move({540, 800}); // pull the top of the list down into the view
    move({540, 700});
    EXPECT_LT(contentY(), 0);
    EXPECT_GT(contentY(), -300); // rubber: less than the finger moved
    up({540, 700});
    frames(60);
    EXPECT_NEAR(contentY(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    down({540, 1000});
    move({540, 2000});
    move({540, 2100});
    EXPECT_FLOAT_EQ(contentY(), 600); // the bottom of the list at the bottom of the view
    up({540, 2100});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(contentY(), 0, 1e-3f);
}

} // namespace

namespace {

TEST_F(Widgets, AHorizontalScrollViewMovesAlongItsAxisOnly) {
    // A 400x200 viewport over a strip 1200 wide anchored at its left.
    Image* viewport = block(canvasRoot(canvas), "Strip", {540, 960}, {400, 200});
    GameObject* strip = createUIObject("Content", &viewport->gameObject()->transform());
    auto* rt = strip->getComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0, 1});
    rt->setPivot({0, 0.5f});
    rt->setSizeDelta({1200, 0});
    auto* scroll = viewport->gameObject()->addComponent<ScrollRect>();
    scroll->content = rt;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    down({600, 960});
    move({500, 1000});
    move({400, 1100});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-200, 0}));
    move({-900, 1100});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-800, 0})); // the strip's right end at the view's
    up({-900, 1100});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
}

} // namespace
