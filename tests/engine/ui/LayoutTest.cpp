/*
 * Checks how Layouts turns JSON documents into live UI trees. The fixture registers two controller
 * classes, giving each bindable field and click handler a name; buildText creates the nodes, fills
 * the controllers' fields from "bind", wakes them and connects the buttons. checkText looks for
 * faults in the same documents and returns them as messages. buildTemplateText keeps a sleeping
 * tree in Templates, to be copied with GameObject::instantiate. Definitions and cache are shared
 * by all tests, so every test starts and ends by clearing them.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "engine/ui/UIParticles.h"

using namespace engine;

namespace {

// Controller of one row. Its counters live in the row itself, so a test can tell whether a click
// reached the right copy.
class LayoutRow : public ComponentT<LayoutRow> {
  public:
    Ref<Text> label;
    Ref<Image> face;
    int clicks = 0;
    bool awoken = false;
    void Awake() override { awoken = true; }
    void OnClickRow() { ++clicks; }
};

class LayoutScreen : public ComponentT<LayoutScreen> {
  public:
    Ref<Text> title;
    Ref<GameObject> panel;
    // A list field takes one entry per node bound to it, so the repeated row fills it with three.
    std::vector<Ref<LayoutRow>> rows;
    // A fixed array is filled slot by slot, here by the two uses of the "Icon" part.
    std::array<Ref<Image>, 2> icons;
    // Neither this nor place is bound in kScreen, and the check still finds no fault there: a
    // registered field may stay empty.
    Ref<Slider> bar;
    Ref<Transform> place;
    int closes = 0;
    int awakes = 0;
    bool fieldsSetAtAwake = false;
    void Awake() override {
        ++awakes;
        // Noted inside Awake, because looking at the fields after the build could not tell whether
        // they were set in time.
        fieldsSetAtAwake = title && panel;
    }
    void OnClickClose() { ++closes; }
};

// The "Icon" part is written once and used twice, the second time with its own "at". "Row" repeats
// three times at y 500, 350 and 200. On the row node the plain name "rows" goes to the screen
// around it, while "LayoutRow.face" names the row's own controller; "label", on a child, goes to
// the row.
constexpr const char* kScreen = R"({
  "name": "Screen", "order": 5, "controller": "LayoutScreen",
  "parts": { "Icon": { "name": "Icon", "at": [0, 0, 50, 50], "image": { "color": "#ff0000" }, "bind": "icons" } },
  "children": [
    { "name": "Dim", "image": { "color": [0, 0, 0, 0.5], "raycast": true } },
    { "name": "Panel", "bind": "panel", "rect": { "anchor": [0.5, 0.5], "size": [800, 1000] },
      "children": [
        { "name": "Title", "at": [400, 900, 600, 100], "text": { "value": "Hello", "size": 60 }, "bind": "title" },
        { "name": "Close", "at": [750, 950, 100, 100], "image": {}, "button": { "onClick": "LayoutScreen.OnClickClose" } },
        { "use": "Icon" },
        { "use": "Icon", "at": [100, 0, 50, 50] },
        { "name": "Row", "controller": "LayoutRow", "bind": ["rows", "LayoutRow.face"], "at": [400, 500, 700, 120],
          "repeat": { "count": 3, "step": [0, -150] }, "image": {}, "button": { "onClick": "LayoutRow.OnClickRow" },
          "children": [ { "name": "Label", "text": { "value": "row" }, "bind": "label" } ] }
      ] }
  ] })";

class LayoutBuild : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Layouts::clearDefinitions();
        Layouts::clearCache();
        // Documents reach fields and handlers only by the names given here, so a name left out
        // makes every "bind" or "onClick" that uses it a fault.
        Layouts::define<LayoutScreen>("LayoutScreen")
            .field("title", &LayoutScreen::title)
            .field("panel", &LayoutScreen::panel)
            .field("rows", &LayoutScreen::rows)
            .field("icons", &LayoutScreen::icons)
            .field("bar", &LayoutScreen::bar)
            .field("place", &LayoutScreen::place)
            .handler("OnClickClose", &LayoutScreen::OnClickClose);
        Layouts::define<LayoutRow>("LayoutRow")
            .field("label", &LayoutRow::label)
            .field("face", &LayoutRow::face).handler("OnClickRow", &LayoutRow::OnClickRow);
    }
    void TearDown() override {
        // The definitions hold member pointers of this test's classes and must not stay behind for
        // other tests.
        Layouts::clearDefinitions();
        Layouts::clearCache();
        UIFixture::TearDown();
    }
    // Press and release at one point, with no move between them, make a click.
    static void tap(Vec2 p) {
        down(p);
        up(p);
    }
};

TEST_F(LayoutBuild, BuildsTheTreeBindsFieldsBeforeAwakeAndRoutesClicksToHandlers) {
    GameObject* root = Layouts::buildText(kScreen, "Screen");
    ASSERT_NE(root, nullptr);
    auto* screen = root->getComponent<LayoutScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->fieldsSetAtAwake);
    EXPECT_EQ(screen->title->text, "Hello");
    ASSERT_EQ(screen->rows.size(), 3u);
    // Both slots are set, so the second use of the part took the next free slot and did not
    // overwrite the first.
    EXPECT_TRUE(screen->icons[0] && screen->icons[1]);
    for (auto& row : screen->rows) {
        EXPECT_EQ(row->label->text, "row");
        // A field named with the row's own class takes the row's own image.
        EXPECT_EQ(row->face.get(), row->gameObject()->getComponent<Image>());
    }
    Engine::stepFrame(1.0f / 60);

    // The close button sits at the panel's top right: panel centre (540, 960), 800x1000.
    tap({140 + 750, 460 + 950});
    // The panel's lower left corner is (540 - 400, 960 - 500) = (140, 460), to which the button's
    // own "at" position is added.
    EXPECT_EQ(screen->closes, 1);
    // The second row, 150 units below the first; each row's click goes to its own controller.
    tap({540, 460 + 350});
    // The row's centre is x = 140 + 400 = 540 and y = 460 + 500 - 150 = 810, which the tap above
    // hits.
    EXPECT_EQ(screen->rows[0]->clicks, 0);
    EXPECT_EQ(screen->rows[1]->clicks, 1);
    // The controller is found by its registered name, without a reference to the root.
    EXPECT_EQ(Layouts::instanceOf("LayoutScreen"), screen);
}

TEST_F(LayoutBuild, ACopiedRowKeepsItsHandlerAndItsNames) {
    GameObject* root = Layouts::buildText(kScreen, "Screen");
    auto* screen = root->getComponent<LayoutScreen>();
    GameObject* copy = GameObject::instantiate(*screen->rows[0]->gameObject(), &screen->panel->transform());
    auto* row = copy->getComponent<LayoutRow>();
    Engine::stepFrame(1.0f / 60);
    ASSERT_TRUE(copy->getComponent<Button>());
    copy->getComponent<Button>()->press();
    // Listeners added in code are not copied with a button, but a handler named in a layout is
    // connected again, and to the copy's own controller.
    EXPECT_EQ(row->clicks, 1);
    EXPECT_EQ(screen->rows[0]->clicks, 0);
    EXPECT_EQ(copy->getComponent<LayoutNode>()->handler, "LayoutRow.OnClickRow");
}

TEST_F(LayoutBuild, CheckNamesTheDocumentAndNodeOfEveryFault) {
    struct Case {
        // The JSON of a single child node, and below it a piece of the message it must cause.
        const char* node;
        const char* fault;
    } cases[] = {
        {R"({"name": "A", "button": {"onClick": "LayoutScreen.Nope"}})", "Screen/A: handler \"LayoutScreen.Nope\" is not bound"},
        {R"({"name": "A", "button": {"onClick": "Nobody.OnClick"}})", "no class \"Nobody\""},
        {R"({"name": "A", "bind": "nothing"})", "Screen/A: field \"nothing\" is not bound"},
        {R"({"name": "A", "image": {"sprite": "Icon/Missing"}})", "no sprite \"Missing\" in the atlas \"Icon\""},
        {R"({"name": "A", "imgae": {}})", "unknown member \"imgae\""},
        {R"({"name": "A", "controller": "Ghost"})", "no class \"Ghost\""},
        {R"({"name": "A", "at": [1, 2, 3]})", "\"at\" is [x, y, width, height]"},
        {R"({"name": "A", "text": {"align": "Sideways"}})", "unknown text alignment"},
        {R"({"use": "Nothing"})", "no part \"Nothing\""},
        {R"({"at": [0, 0, 1, 1]})", "a node needs a name"},
        {R"({"name": "A", "particles": {"speeed": 1}})", "unknown particles member \"speeed\""},
        {R"({"name": "A", "particles": {"sprite": "Icon/Gone"}})", "no sprite \"Gone\" in the atlas \"Icon\""},
        {R"({"name": "A", "awake": "yes"})", "\"awake\" is true or false"},
    };
    // Stands in for the atlas lookup: only "Star" in "Icon" exists, so any other sprite name is a
    // fault.
    auto sprites = [](std::string_view atlas, std::string_view name) { return atlas == "Icon" && name == "Star"; };
    for (const Case& c : cases) {
        // The node becomes the only child of an otherwise correct screen, so the one fault
        // reported must be its own.
        std::string doc = std::string(R"({"name": "Screen", "order": 1, "controller": "LayoutScreen", "children": [)") +
                          c.node + "]}";
        std::vector<std::string> faults = Layouts::checkText(doc, "Test", sprites);
        // Has to stop the test on a wrong count, because faults[0] is read next and an empty list
        // has no first entry.
        ASSERT_EQ(faults.size(), 1u) << c.node;
        EXPECT_NE(faults[0].find("Layouts/Test: "), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
    // kScreen names no sprites, so it can be checked without a lookup.
    EXPECT_TRUE(Layouts::checkText(kScreen, "Screen", nullptr).empty());
    // Text that does not parse is reported as one fault like the others.
    EXPECT_EQ(Layouts::checkText("{not json", "Broken", nullptr).size(), 1u);
}

TEST_F(LayoutBuild, ABrokenNodeIsLeftOutAndLoggedOnceWhileTheRestIsBuilt) {
    const char* doc = R"({"name": "Screen", "order": 1, "controller": "LayoutScreen", "children": [
        {"name": "Panel", "bind": "panel", "children": [
          {"name": "Bad", "button": {"onClick": "LayoutScreen.Missing"}, "children": [{"name": "Inside"}]},
          {"name": "Title", "text": {"value": "kept"}, "bind": "title"} ]} ]})";
    // Must exist before the first build, or the error logged there would be missed.
    LogCapture capture;
    GameObject* root = Layouts::buildText(doc, "Broken");
    ASSERT_NE(root, nullptr);
    auto* screen = root->getComponent<LayoutScreen>();
    EXPECT_EQ(screen->title->text, "kept");
    // The faulty node goes together with its child "Inside", while its later sibling "Title" is
    // still built and bound.
    EXPECT_EQ(screen->panel->transform().find("Bad"), nullptr);
    // Building the same faulty document again must not log the error a second time.
    Layouts::buildText(doc, "Broken");
    int errors = 0;
    // Counts only records with this node's path, so other messages do not disturb the result.
    for (const auto& r : capture.records())
        if (r.text.find("Layouts/Broken: Screen/Panel/Bad") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    // This text is valid JSON but has no object at its root, so nothing is built.
    EXPECT_EQ(Layouts::buildText("[1, 2]", "NotAnObject"), nullptr);
}

TEST_F(LayoutBuild, AHiddenAwakeScreenWakesOnceWidgetsBindAndParticlesTakeTheirSettings) {
    // Hidden popups whose controllers make themselves known when they wake, and a burst.
    const char* doc = R"({"name": "Screen", "order": 3, "controller": "LayoutScreen", "active": false, "awake": true,
        "children": [
          {"name": "Panel", "bind": "panel", "children": [{"name": "Title", "text": {}, "bind": "title"}]},
          {"name": "Row", "controller": "LayoutRow", "active": false, "awake": true},
          {"name": "Asleep", "controller": "LayoutRow", "active": false},
          {"name": "Bar", "image": {}, "slider": {"fill": "Fill", "value": 0.5}, "bind": ["bar", "place"], "children": [{"name": "Fill"}]},
          {"name": "Gems", "at": [540, 960, 0, 0],
           "particles": {"unscaled": true, "duration": 1.5, "lifetime": 2, "speed": 600, "size": 70, "endSize": 0.5,
                         "endAlpha": 0.25, "gravity": 900, "radius": 30, "seed": 7, "burst": 12, "color": "#ff0000"}} ] })";
    GameObject* root = Layouts::buildText(doc, "Sleepy");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf());
    auto* screen = root->getComponent<LayoutScreen>();
    // "awake" wakes the controller during the build although the root is hidden, and leaves the
    // root hidden.
    EXPECT_EQ(screen->awakes, 1);
    EXPECT_TRUE(screen->fieldsSetAtAwake);
    // Shown again later, it does not wake a second time.
    root->setActive(true);
    EXPECT_EQ(screen->awakes, 1);
    GameObject* row = root->transform().find("Row")->gameObject();
    GameObject* asleep = root->transform().find("Asleep")->gameObject();
    // Row and Asleep differ only in "awake": both stay hidden, but just the first has had its
    // Awake.
    EXPECT_FALSE(row->activeSelf());
    EXPECT_FALSE(asleep->activeSelf());
    EXPECT_TRUE(row->getComponent<LayoutRow>()->awoken);
    EXPECT_FALSE(asleep->getComponent<LayoutRow>()->awoken);

    // A slider is bound as its node is built, and linked to its fill once the children are.
    ASSERT_TRUE(screen->bar);
    EXPECT_EQ(screen->bar->fillRect.get(), root->transform().find("Bar/Fill")->gameObject()->getComponent<RectTransform>());
    EXPECT_FLOAT_EQ(screen->bar->value(), 0.5f);
    // One node fills two fields, and the type of each field decides what it gets: the slider for
    // bar, the transform for place.
    EXPECT_EQ(screen->place.get(), &screen->bar->gameObject()->transform());
    // A bar that only shows a value is not greyed as a disabled control.
    Engine::stepFrame(1.0f / 60);
    // A red tint of 1 means that the image is drawn in its full colour.
    EXPECT_FLOAT_EQ(screen->bar->gameObject()->getComponent<Image>()->tint().r, 1);

    auto* gems = root->transform().find("Gems")->gameObject()->getComponent<UIParticles>();
    ASSERT_NE(gems, nullptr);
    // Each value in the document differs from its neighbours, so a setting written to the wrong
    // member would show.
    EXPECT_TRUE(gems->unscaledTime);
    EXPECT_FLOAT_EQ(gems->duration, 1.5f);
    EXPECT_FLOAT_EQ(gems->startLifetime, 2);
    EXPECT_FLOAT_EQ(gems->startSpeed, 600);
    EXPECT_FLOAT_EQ(gems->startSize, 70);
    EXPECT_FLOAT_EQ(gems->endSizeFactor, 0.5f);
    EXPECT_FLOAT_EQ(gems->endAlpha, 0.25f);
    EXPECT_FLOAT_EQ(gems->gravity, 900);
    EXPECT_FLOAT_EQ(gems->shapeRadius, 30);
    EXPECT_EQ(gems->seed, 7u);
    // The single number "burst": 12 becomes one entry in the list; the size is asserted before
    // that entry is read.
    ASSERT_EQ(gems->bursts.size(), 1u);
    EXPECT_EQ(gems->bursts[0].count, 12);
    EXPECT_FLOAT_EQ(gems->startColor.g, 0);
    // The document does not ask for pointer hits, so the particles let them pass.
    EXPECT_FALSE(gems->raycastTarget);
}

TEST_F(LayoutBuild, ATemplateRowSleepsAndItsCopiesAreBoundToThemselves) {
    const char* row = R"({"name": "Row", "controller": "LayoutRow", "rect": {"anchor": [0.5, 0.5], "size": [180, 220]},
        "image": {}, "button": {"onClick": "LayoutRow.OnClickRow"}, "bind": "LayoutRow.face",
        "children": [{"name": "Label", "text": {"value": "x 1"}, "bind": "label"},
                     {"name": "Hint", "active": false, "awake": true}]})";
    GameObject* t = Layouts::buildTemplateText(row, "Row", "Prefab/Row");
    ASSERT_NE(t, nullptr);
    // The third argument of the build is the key under which the template is found again.
    EXPECT_EQ(Templates::get("Prefab/Row"), t);
    auto* original = t->getComponent<LayoutRow>();
    // The fields are already bound while the template sleeps, so binding does not depend on Awake
    // having run.
    EXPECT_FALSE(original->awoken);
    EXPECT_EQ(original->label->text, "x 1");

    GameObject* root = Layouts::buildText(kScreen, "Screen");
    // Copying the template under the live screen is what wakes the new row.
    GameObject* copy = GameObject::instantiate(*t, &root->transform());
    auto* row2 = copy->getComponent<LayoutRow>();
    EXPECT_TRUE(row2->awoken);
    EXPECT_EQ(row2->face.get(), copy->getComponent<Image>());
    // The copy's label is its own child; were it still the template's, changing one row's text
    // would change the template.
    EXPECT_EQ(&row2->label->gameObject()->transform(), copy->transform().find("Label"));
    // Being woken does not show a hidden child, in a copy no more than in a built screen.
    EXPECT_FALSE(copy->transform().find("Hint")->gameObject()->activeSelf());
    copy->getComponent<Button>()->press();
    EXPECT_EQ(row2->clicks, 1);
    EXPECT_EQ(original->clicks, 0);
    // A canvas cannot be a template.
    EXPECT_EQ(Layouts::buildTemplateText(R"({"name": "C", "order": 1})", "C", "Prefab/C"), nullptr);
    // The templates are registered globally, so they are removed here and not left for the next
    // test.
    Templates::destroyAll();
}

} // namespace
