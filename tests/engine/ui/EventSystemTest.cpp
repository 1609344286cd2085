/*
 * Checks how EventSystem picks a target for the pointer and which events that target then
 * receives. Tests place images on canvases with block(), feed down, move and up, and compare the
 * text that Recorder components append to the fixture's log. Later tests put a Button in place of
 * the Recorder and read its clicks, state and tint. The object pressed keeps its pointer until
 * release, so a press and its matching up belong together for each pointer id.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Writes every event it receives into a shared log.
class Recorder : public ComponentT<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // Not owned, and dereferenced without a check in note(), so it must be set before the first
    // event arrives.
    std::string* log = nullptr;
    // Each entry ends with a space, which is why the expected strings do too.
    void note(const char* what) { *log += name() + ":" + what + " "; }
    void OnPointerDown(PointerEventData&) override { note("down"); }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    void OnPointerClick(PointerEventData&) override { note("click"); }
    void OnBeginDrag(PointerEventData&) override { note("begin"); }
    void OnDrag(PointerEventData&) override { note("drag"); }
    void OnEndDrag(PointerEventData&) override { note("end"); }
};

class EventRouting : public UIFixture {
  protected:
    std::string log;
    Recorder* recorder(Image* img) {
        auto* r = img->gameObject()->addComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

TEST_F(EventRouting, PressAndReleaseOnTheSameObjectClicks) {
    Canvas* canvas = Canvas::create("Canvas");
    recorder(block(canvasRoot(canvas), "A", {200, 200}, {100, 100}));
    down({210, 190});
    move({215, 195}); // below the drag threshold
    up({215, 195});
    // The pointer moved 5 units on each axis, too little to begin a drag, so the release still
    // counts as a click.
    EXPECT_EQ(log, "A:down A:up A:click ");
}

TEST_F(EventRouting, DraggingOutAndReleasingElsewhereDoesNotClick) {
    Canvas* canvas = Canvas::create("Canvas");
    recorder(block(canvasRoot(canvas), "A", {200, 200}, {100, 100}));
    recorder(block(canvasRoot(canvas), "B", {600, 200}, {100, 100}));
    down({200, 200});
    move({600, 200});
    up({600, 200});
    // One long move yields both begin and drag. A receives up and end although the release is over
    // B, and B hears nothing.
    EXPECT_EQ(log, "A:down A:begin A:drag A:up A:end ");
}

TEST_F(EventRouting, ThePointerGoesToTheTopmostTargetAcrossCanvases) {
    Canvas* back = Canvas::create("Back", 0);
    Canvas* front = Canvas::create("Front", 5);
    Canvas* later = Canvas::create("Later", 0); // same order as Back, enabled later: above it
    recorder(block(canvasRoot(back), "Back", {500, 500}, {400, 400}));
    Image* cover = block(canvasRoot(front), "Cover", {500, 500}, {100, 100});
    recorder(cover);
    recorder(block(canvasRoot(later), "Later", {700, 500}, {100, 100}));

    down({500, 500});
    up({500, 500});
    // x = 690 lies inside both Back (300 to 700) and Later (650 to 750), so only the stacking of
    // equal-order canvases decides.
    down({690, 500});
    up({690, 500});
    EXPECT_EQ(log, "Cover:down Cover:up Cover:click Later:down Later:up Later:click ");

    log.clear();
    // With the graphic no longer a target, the same press falls through to the canvas behind.
    cover->raycastTarget = false;
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(log, "Back:down Back:up Back:click ");

    log.clear();
    cover->raycastTarget = true;
    // The graphic is a target again, so this time the group's flag alone lets the press through.
    cover->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;
    front->raycastEnabled = true;
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(log, "Back:down Back:up Back:click ");
}

TEST_F(EventRouting, AnEventBubblesFromAChildGraphicToTheNearestHandler) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* button = block(canvasRoot(canvas), "Button", {300, 300}, {200, 100});
    recorder(button);
    // The label covers the middle of the button and handles nothing itself.
    block(&button->gameObject()->transform(), "Label", {100, 50}, {120, 40});
    // This point hits the label first; having no handler, it passes the events up to its parent.
    down({300, 300});
    up({300, 300});
    EXPECT_EQ(log, "Button:down Button:up Button:click ");
}

TEST_F(EventRouting, LaterSiblingsAndHiddenObjectsDecideTheHit) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* first = block(canvasRoot(canvas), "First", {300, 300}, {200, 200});
    // Both cover the same rectangle, so sibling order alone decides the hit.
    Image* second = block(canvasRoot(canvas), "Second", {300, 300}, {200, 200});
    EXPECT_EQ(EventSystem::raycast({300, 300}), second);
    second->gameObject()->setActive(false);
    EXPECT_EQ(EventSystem::raycast({300, 300}), first);
    first->gameObject()->transform().setLocalScale({0, 0, 1}); // popped away
    // First is still active, but at zero scale it has no area left to hit.
    EXPECT_EQ(EventSystem::raycast({300, 300}), nullptr);
}

TEST_F(EventRouting, ButtonClicksOnlyWhenInteractableAndTintsEachState) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* img = block(canvasRoot(canvas), "Button", {300, 300}, {200, 100});
    auto* button = img->gameObject()->addComponent<Button>();
    button->colors.fadeDuration = 0; // read the tint without waiting
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });

    down({300, 300});
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(img->tint(), button->colors.pressed);
    move({900, 900}); // drag out: no longer pressed-looking
    EXPECT_EQ(img->tint(), button->colors.normal);
    up({900, 900});
    // The release came outside the button, so the press ends without a click.
    EXPECT_EQ(clicks, 0);

    down({300, 300});
    up({300, 300});
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    EXPECT_EQ(img->tint(), button->colors.disabled);
    down({300, 300});
    up({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::raycast({300, 300}), img); // still stops the pointer

    // Turned back on so that the group's flag is the only thing holding the button back. press()
    // skips the pointer, which shows that the check sits in the button and not only in the event
    // routing.
    button->setInteractable(true);
    img->gameObject()->addComponent<CanvasGroup>()->interactable = false;
    button->press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, TintFadesOnUnscaledTimeWhileTheGameIsFrozen) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* img = block(canvasRoot(canvas), "Button", {300, 300}, {200, 100});
    auto* button = img->gameObject()->addComponent<Button>();
    // On game time the fade would never leave its starting tint, so reaching the pressed colour
    // proves that it runs on the unscaled clock.
    Time::setTimeScale(0);
    down({300, 300});
    frames(12); // 0.2 s of real time against a 0.1 s fade
    EXPECT_EQ(img->tint(), button->colors.pressed);
    up({300, 300});
}

TEST_F(EventRouting, ACopiedButtonCallsOnlyItsOwnListeners) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* img = block(canvasRoot(canvas), "Row", {300, 300}, {200, 100});
    auto* button = img->gameObject()->addComponent<Button>();
    int templateClicks = 0;
    button->onClick.addListener([&] { ++templateClicks; });
    // A plain copy of the listener would still point at templateClicks, so pressing the copy would
    // act for the original.
    GameObject* copy = GameObject::instantiate(*img->gameObject(), canvasRoot(canvas));
    auto* copied = copy->getComponent<Button>();
    EXPECT_EQ(copied->onClick.listenerCount(), 0);
    // The reference is redirected into the copy; otherwise the copied button would tint the
    // original's image.
    EXPECT_EQ(copied->targetGraphic.get(), copy->getComponent<Image>());
    copied->press();
    EXPECT_EQ(templateClicks, 0);
}

TEST_F(EventRouting, TwoFingersPressTwoWidgetsAtOnce) {
    Canvas* canvas = Canvas::create("Canvas");
    recorder(block(canvasRoot(canvas), "A", {200, 200}, {100, 100}));
    recorder(block(canvasRoot(canvas), "B", {600, 200}, {100, 100}));
    // The second argument is the pointer id. Each id keeps its own press, so the fingers may lift
    // in any order.
    down({200, 200}, 1);
    down({600, 200}, 2);
    up({600, 200}, 2);
    up({200, 200}, 1);
    // B is released and clicked while A is still held, and A's click follows its own release.
    EXPECT_EQ(log, "A:down B:down B:up B:click A:up A:click ");
    EXPECT_FALSE(EventSystem::isPointerOverUI(1)); // a lifted finger is over nothing
}

TEST_F(EventRouting, AnObjectDestroyedWhilePressedIsForgotten) {
    Canvas* canvas = Canvas::create("Canvas");
    Image* img = block(canvasRoot(canvas), "A", {200, 200}, {100, 100});
    recorder(img);
    down({200, 200});
    // Destroyed at once, between press and release, so the up has no receiver. The log belongs to
    // the fixture and can still be read.
    GameObject::destroyImmediate(img->gameObject());
    up({200, 200});
    EXPECT_EQ(log, "A:down ");
}

} // namespace
