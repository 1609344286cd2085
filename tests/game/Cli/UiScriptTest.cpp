/*
 * Checks a line-based UI script from both ends: the text is parsed into commands, and the commands
 * are then played against small screens built from layout text. For the second part, SetUp
 * registers the screen classes, builds both documents and steps one frame, after which run()
 * parses a script and hands it to the script runner together with TestHost. The runner drives the
 * game through the host: each step polls the driven platform and then advances the engine by one
 * frame, so taps, drags and keys reach the screens as platform input. What comes back is an exit
 * code and two texts, one for progress and one for errors, next to the counters kept by the screen
 * components.
 */
#include "Cli/UiScript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Cli/Cli.h"
#include "Cli/DrivenPlatform.h"
#include "Cli/UiTargets.h"
#include "engine/platform/Platform.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

// Named, so the using-directive stays inside when the suite is compiled in batches.
namespace ui_script_test {
using namespace engine;
using Cli::UiScript;

// ---- parsing ----

TEST(UiScriptParse, ReadsEveryCommandAndSkipsComments) {
    std::string error;
    // The text carries what editors leave behind: a byte-order mark, a blank line, an indent, a
    // carriage return before the newline, and spaces at the end of a line. None of these may end
    // up in a target or a text.
    auto script = UiScript::parse("\xEF\xBB\xBF# a comment after a byte-order mark\n"
                                  "\n"
                                  "  tap CanvasTitle.OnClickTitle\r\n"
                                  "drag 540 1500 700 1400.5 0.5\n"
                                  "key AC_Back\n"
                                  "wait 2\n"
                                  "until Pop_Victory 600\n"
                                  "until CanvasStageSelecter\n"
                                  "expect CanvasTitle._startBtn\n"
                                  "expect-not Pop_Defeat\n"
                                  "expect-text CanvasStageSelecter.txtEnergy  5 / 30  \n"
                                  "autoplay on\n"
                                  "shot out/menu screen.png\n"
                                  "save-expect coin 350\n"
                                  "list\n",
                                  &error);
    ASSERT_TRUE(script) << error;
    const auto& l = script->lines();
    ASSERT_EQ(l.size(), 13u);
    // Comments and blank lines produce no entry but still count, so that a message points to the
    // right line in an editor: fifteen lines give thirteen commands, and the first of them is
    // number 3.
    EXPECT_EQ(l[0].number, 3);
    EXPECT_EQ(l[0].command, UiScript::Command::Tap);
    EXPECT_EQ(l[0].target, "CanvasTitle.OnClickTitle");
    EXPECT_EQ(l[1].numbers, (std::vector<float>{540, 1500, 700, 1400.5f, 0.5f}));
    EXPECT_EQ(l[2].key, Key::Back);
    EXPECT_EQ(l[4].numbers, std::vector<float>{600});
    // A missing time limit is filled in while parsing, so an until line holds one number whether
    // or not it was written.
    EXPECT_EQ(l[5].numbers, std::vector<float>{UiScript::kDefaultUntilSeconds});
    // Only the spaces around the text are dropped; those inside "5 / 30" belong to what is
    // compared. The file name with a space two lines on is likewise kept whole.
    EXPECT_EQ(l[8].text, "5 / 30");
    EXPECT_TRUE(l[9].on);
    EXPECT_EQ(l[10].text, "out/menu screen.png");
    EXPECT_EQ(l[11].target, "coin");
    EXPECT_EQ(l[11].text, "350");
    EXPECT_TRUE(script->takesShots());
}

TEST(UiScriptParse, ABadLineIsNamedByItsNumber) {
    // The fault is a fragment of the message, not all of it. Rows for one command fail at
    // different stages: "drag 1 2 3 4" has too few values, "four" is no number, and the row ending
    // in -1 passes both of those checks and fails only on its range. The three # rows show that an
    // index must be a number from 1 up.
    struct Case {
        const char* line;
        const char* fault;
    } cases[] = {
        {"tapp Pop_pause", "unknown command \"tapp\""},
        {"tap", "tap needs one TARGET"},
        {"tap A B", "tap needs one TARGET"},
        {"tap 9lives", "is not a target"},
        {"expect A.b.c", "is not a target"},
        {"tap A.b#0", "is not a target"},
        {"tap A.b#x", "is not a target"},
        {"tap A.b#", "is not a target"},
        {"drag 1 2 3 4", "drag needs X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 four 1", "drag needs numbers"},
        {"drag 1 2 3 4 -1", "SECONDS from 0"},
        {"wait", "wait needs a number"},
        {"wait soon", "wait needs a number"},
        {"wait -1", "wait needs a number"},
        {"until Pop_Victory 0", "above 0"},
        {"until Pop_Victory later", "above 0"},
        {"key F13", "key needs a key"},
        {"autoplay yes", "autoplay needs on or off"},
        {"shot picture.jpg", "shot needs FILE.png"},
        {"save-expect coin", "save-expect needs MEMBER VALUE"},
        {"expect-text Pop_Victory", "expect-text needs TARGET TEXT"},
        {"list all", "list takes nothing"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A comment and a good command come first, so the bad line is number 3. The good line does
        // not rescue the script: one bad line means no script at all.
        auto script = UiScript::parse(std::string("# header\nwait 1\n") + c.line + "\n", &error);
        EXPECT_FALSE(script) << c.line;
        // A match at position 0 is a starts-with test, so the line number has to lead the message.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(UiScriptParse, KeysGoByTheirPlatformNames) {
    EXPECT_EQ(UiScript::keyNamed("Escape"), Key::Escape);
    EXPECT_EQ(UiScript::keyNamed("Return"), Key::Enter);
    EXPECT_EQ(UiScript::keyNamed("space"), Key::Space);
    EXPECT_EQ(UiScript::keyNamed("Left"), Key::Left);
    // The underscore and the space spelling both give the same key.
    EXPECT_EQ(UiScript::keyNamed("AC_Back"), Key::Back);
    EXPECT_EQ(UiScript::keyNamed("AC Back"), Key::Back);
    // An unknown name gives an empty result instead of some default key; the F13 row above shows
    // what the same situation looks like as a parse error.
    EXPECT_FALSE(UiScript::keyNamed("Tab"));
}

// ---- running against screens built from documents ----

class DriverScreen : public ComponentT<DriverScreen> {
  public:
    // Both references are filled from the "bind" entries of kScreen, through the field names
    // registered in SetUp.
    Ref<Text> title;
    Ref<GameObject> startBtn;
    int starts = 0;
    void OnClickStart() { ++starts; }
};

// Counts the Escape presses the platform reports, as a screen reading the back key would.
class EscapeCounter : public ComponentT<EscapeCounter> {
  public:
    int presses = 0;
    // The bool adds 1 in each frame that reports the press, so a press reported in two frames
    // would count twice.
    void Update() override { presses += Platform::current().input().keyPressed(Key::Escape); }
};

// Where a drag began and ended, in canvas units.
class DragPad : public ComponentT<DragPad>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    Vec2 begin, end;
    int moves = 0;
    // Takes the press position, not the current one: by the time a drag is recognised the pointer
    // may already have moved on from where it went down.
    void OnBeginDrag(PointerEventData& e) override { begin = e.pressPosition; }
    void OnDrag(PointerEventData&) override { ++moves; }
    void OnEndDrag(PointerEventData& e) override { end = e.position; }
};

// Title holds a color tag, and Hidden binds to the same field while inactive; the text and target
// checks depend on both. Start lies 400 units above the bottom, which scripts report from the top
// of a 1920 high screen as 1920 - 400 = 1520.
constexpr const char* kScreen = R"({
  "name": "Screen", "order": 5, "controller": "DriverScreen",
  "children": [
    { "name": "Title", "at": [540, 1700, 800, 100], "text": { "value": "Arcane <color=#ff0>Paws</color>" }, "bind": "title" },
    { "name": "Start", "at": [540, 400, 400, 150], "image": {}, "button": { "onClick": "DriverScreen.OnClickStart" },
      "bind": "startBtn", "children": [ { "name": "Label", "text": { "value": "Start" } } ] },
    { "name": "Hidden", "active": false, "at": [540, 960, 100, 100], "text": { "value": "hidden" }, "bind": "title" }
  ] })";

// Order 30 puts this above the screen's 5 and Dim takes raycasts, so once the cover is active it
// receives a tap aimed at Start. It begins inactive, and a test decides when it appears.
constexpr const char* kCover = R"({
  "name": "Cover", "order": 30, "active": false, "controller": "DriverCover",
  "children": [ { "name": "Dim", "image": { "color": [0, 0, 0, 0.5], "raycast": true } } ] })";

// Has no members; it gives the cover a class name by which a script can target it.
class DriverCover : public ComponentT<DriverCover> {};

// The game side of a run: frames of 1/60 s over whatever the test built.
class TestHost : public Cli::UiHost {
  public:
    TestHost() {
        auto platform = std::make_unique<Cli::DrivenPlatform>();
        // The raw pointer is taken before ownership moves into Platform::install. It stays usable
        // until the destructor installs null.
        _platform = platform.get();
        Platform::install(std::move(platform));
    }
    ~TestHost() override { Platform::install(nullptr); }
    Cli::DrivenPlatform& platform() override { return *_platform; }
    bool step() override {
        // Polling comes before the step so that the frame sees the input the script has just
        // queued.
        _platform->pollEvents();
        Engine::stepFrame(1.0f / 60.0f);
        ++frames;
        // False tells the runner that the game has closed. With closeAfter set to frames + 10, the
        // tenth step from then on is the one that returns it.
        return frames < closeAfter;
    }
    void setAutoplay(bool on) override { autoplay = on; }
    // The returned text is the reason there is no picture, and the runner appends it to its
    // message after the file name.
    std::string shot(const std::string&) override { return "no pictures in this test"; }
    bool storedSave(std::string& text, std::string& problem) override {
        // An empty save stands for a device with nothing stored: the result is false and the
        // reason goes into problem.
        if (save.empty()) problem = "nothing is stored";
        text = save;
        return !save.empty();
    }

    int frames = 0;
    // Over a billion frames, about 200 days of game time, so no script here meets the limit unless
    // a test lowers it.
    int closeAfter = 1 << 30;
    bool autoplay = false;
    std::string save;

  private:
    Cli::DrivenPlatform* _platform = nullptr;
};

// Code -1 marks a text that did not parse, in which case nothing was run and err holds the parse
// error.
struct Outcome {
    int code;
    std::string out, err;
};

class UiScriptRun : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Definitions are static and outlive a test, so they are cleared on both sides of it.
        Layouts::clearDefinitions();
        // The strings must match the "controller", "bind" and "onClick" entries of the documents,
        // and must be registered before buildText resolves them.
        Layouts::define<DriverScreen>("DriverScreen")
            .field("title", &DriverScreen::title)
            .field("startBtn", &DriverScreen::startBtn)
            .handler("OnClickStart", &DriverScreen::OnClickStart);
        Layouts::define<DriverCover>("DriverCover");
        GameObject* root = Layouts::buildText(kScreen, "Screen");
        ASSERT_NE(root, nullptr);
        screen = root->getComponent<DriverScreen>();
        cover = Layouts::buildText(kCover, "Cover");
        ASSERT_NE(cover, nullptr);
        // Steps the engine directly instead of through the host, so host.frames is still 0 when a
        // test begins to count.
        Engine::stepFrame(1.0f / 60);
    }
    void TearDown() override {
        Layouts::clearDefinitions();
        UIFixture::TearDown();
    }
    Outcome run(const std::string& text) {
        std::string error;
        auto script = UiScript::parse(text, &error);
        // EXPECT and an explicit return, because ASSERT only works in functions that return void.
        EXPECT_TRUE(script) << error;
        if (!script) return {-1, "", error};
        std::ostringstream out, err;
        int code = script->run(host, out, err);
        return {code, out.str(), err.str()};
    }

    // Built with the fixture object, so the driven platform is installed before SetUp runs and
    // removed only after TearDown.
    TestHost host;
    DriverScreen* screen = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(UiScriptRun, TargetsAreFoundByHandlerFieldAndClassWhileOnScreen) {
    GameObject* start = screen->startBtn.get();
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.OnClickStart"), start);
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.startBtn"), start);
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen"), screen->gameObject());
    // Bound twice, once hidden: only the one on screen is found on screen.
    ASSERT_TRUE(Cli::UiTargets::findOnScreen("DriverScreen.title"));
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.title")->name(), "Title");
    // find also returns hidden objects, so here it gives both bound titles where findOnScreen
    // gives one.
    EXPECT_EQ(Cli::UiTargets::find("DriverScreen.title").size(), 2u);
    // #N counts only what is on screen: the hidden title is no second one.
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.title#1"), Cli::UiTargets::findOnScreen("DriverScreen.title"));
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.title#2"), nullptr);
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.title#0"), nullptr);
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverCover"), nullptr);
    EXPECT_EQ(Cli::UiTargets::find("DriverCover").size(), 1u);
    EXPECT_EQ(Cli::UiTargets::find("Nobody.nothing").size(), 0u);
    EXPECT_EQ(Cli::UiTargets::describe(*start), "Screen/Start");

    // A disabled canvas takes its objects off the screen.
    screen->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(Cli::UiTargets::findOnScreen("DriverScreen.OnClickStart"), nullptr);
    // Switched on again because the list below must find the button on screen.
    screen->getComponent<Canvas>()->setEnabled(true);

    Outcome r = run("list\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("DriverScreen.OnClickStart  Screen/Start  at (540, 1520)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("DriverCover"), std::string::npos) << r.out;
}

TEST_F(UiScriptRun, ATapGoesThroughTheEventSystemOnce) {
    // The title is compared without its color tag. The start button has no text of its own, so its
    // text comes from the Label child.
    Outcome r = run("expect DriverScreen\n"
                    "expect-text DriverScreen.title Arcane Paws\n"
                    "expect-text DriverScreen.startBtn Start\n"
                    "tap DriverScreen.OnClickStart\n"
                    "tap DriverScreen.startBtn\n"
                    "expect-not DriverCover\n");
    EXPECT_EQ(r.code, Cli::kExitOk) << r.err;
    // Both taps name the same button, once by handler and once by field, and each must land
    // exactly once.
    EXPECT_EQ(screen->starts, 2);
    EXPECT_NE(r.out.find("line 4: tap DriverScreen.OnClickStart"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("script ok"), std::string::npos) << r.out;

    // A button that is not interactable takes the tap and does nothing; the line holds.
    screen->startBtn->getComponent<Button>()->setInteractable(false);
    r = run("tap DriverScreen.OnClickStart\n");
    EXPECT_EQ(r.code, Cli::kExitOk) << r.err;
    EXPECT_EQ(screen->starts, 2);
    EXPECT_NE(r.out.find("(DriverScreen.OnClickStart is not interactable)"), std::string::npos) << r.out;
}

TEST_F(UiScriptRun, ACoveredButtonFailsTheLineAndNamesWhatCoversIt) {
    cover->setActive(true);
    // The first line proves that the cover is on screen, so the failure of the second is due to
    // the covering and not to a missing target.
    Outcome r = run("expect DriverCover\ntap DriverScreen.OnClickStart\nexpect DriverScreen\n");
    EXPECT_EQ(r.code, Cli::kExitFailure);
    EXPECT_EQ(r.err, "line 2: tap DriverScreen.OnClickStart at (540, 1520): covered by Cover/Dim\n");
    EXPECT_EQ(screen->starts, 0);
    // The script stops at the failing line.
    EXPECT_EQ(r.out.find("line 3:"), std::string::npos) << r.out;
}

TEST_F(UiScriptRun, FailedChecksSayWhatWasFound) {
    // Dots in a save-expect path step into objects and arrays: stageSurvivalTime.1 reads the
    // member named "1", which is 0, while quests.1 reads the array element at index 1, counted
    // from 0, which is 4.
    host.save = R"({"coin": 350, "energy": 25, "name": "Mia", "stageSurvivalTime": {"1": 0}, "quests": [3, 4]})";
    // The stored 350 satisfies both 350 and 350.0, so numbers are compared by value. Shown text
    // has to match as a whole: "Arcane" fails against "Arcane Paws".
    struct Case {
        const char* script;
        const char* err; // empty: the line holds
    } cases[] = {
        {"expect-not DriverScreen", "line 1: DriverScreen is on screen (Screen)"},
        {"expect DriverCover", "line 1: DriverCover is not on screen (Cover is hidden)"},
        {"expect Ghost.OnClick", "line 1: Ghost.OnClick is not on screen (nothing in the game is named so)"},
        {"tap DriverScreen.title", "nothing there takes a tap"},
        {"expect-text DriverScreen.title Arcane", "line 1: DriverScreen.title shows \"Arcane Paws\", not \"Arcane\""},
        {"until DriverCover 0.5", "line 1: DriverCover did not appear within 0.5 s"},
        {"save-expect coin 350", ""},
        {"save-expect coin 350.0", ""},
        {"save-expect name Mia", ""},
        {"save-expect stageSurvivalTime.1 0", ""},
        {"save-expect quests.1 4", ""},
        {"save-expect coin 351", "line 1: coin is 350 in the stored save, not 351"},
        {"save-expect gems 1", "line 1: the stored save has no member \"gems\""},
        {"shot a.png", "line 1: no picture a.png: no pictures in this test"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.script);
        if (*c.err == '\0') {
            EXPECT_EQ(r.code, Cli::kExitOk) << c.script << ": " << r.err;
        } else {
            EXPECT_EQ(r.code, Cli::kExitFailure) << c.script;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.script << ": " << r.err;
        }
    }
    host.save.clear();
    EXPECT_NE(run("save-expect coin 350").err.find("line 1: no stored save: nothing is stored"), std::string::npos);
}

TEST_F(UiScriptRun, TimeIsGameTimeAndRunsOnWhilePaused) {
    Time::setTimeScale(0);
    Outcome r = run("wait 1\nautoplay on\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // One second at 1/60 s per frame is 60 frames even with the time scale at 0; the margin of 1
    // allows for float rounding.
    EXPECT_NEAR(host.frames, 60, 1);
    EXPECT_TRUE(host.autoplay);
    // The scale is a static setting, and the routine below would otherwise run under 0.
    Time::setTimeScale(1);

    // Until returns as soon as the target shows.
    auto show = [](GameObject* c) -> Routine {
        // The object is a parameter, which a coroutine copies into its own frame; a capture would
        // stay in the lambda object.
        co_await WaitForSeconds(0.5f);
        c->setActive(true);
    };
    screen->StartCoroutine(show(cover));
    // The frame count carries on from the run above, so only the difference is meaningful.
    int before = host.frames;
    r = run("until DriverCover 5\nexpect DriverCover\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // Half a second is 30 frames, far from the 300 that the limit of 5 s would take.
    EXPECT_NEAR(host.frames - before, 30, 2);
}

TEST_F(UiScriptRun, DragsAndKeysArriveAsThePlatformWouldSendThem) {
    GameObject* padObject = createUIObject("Pad", canvasRoot(screen->getComponent<Canvas>()));
    padObject->getComponent<RectTransform>()->pin({0, 0}, {1080, 600}); // the bottom strip
    // The image gives raycasts something to hit, without which the pad would get no drag events.
    padObject->addComponent<Image>();
    auto* pad = padObject->addComponent<DragPad>();
    auto* escape = screen->gameObject()->addComponent<EscapeCounter>();
    Engine::stepFrame(1.0f / 60);

    // Screen pixels from the top: y 1800 is 120 units up from the bottom.
    Outcome r = run("drag 100 1800 600 1700 0.5\nkey Escape\nkey Return\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(pad->begin.x, 100, 0.01);
    EXPECT_NEAR(pad->begin.y, 120, 0.01);
    EXPECT_NEAR(pad->end.x, 600, 0.01);
    // 1920 - 1700 = 220: the drag must finish on its end point, not one step short of it.
    EXPECT_NEAR(pad->end.y, 220, 0.01);
    // Half a second gives about 30 frames of movement; the lower bound leaves room for those spent
    // on the press and on recognising the drag.
    EXPECT_GE(pad->moves, 25);
    EXPECT_EQ(escape->presses, 1);
    // The script has to release the key as well, or the game would see it held after the run.
    EXPECT_FALSE(Platform::current().input().key(Key::Escape));
}

TEST_F(UiScriptRun, AClosedGameFailsTheLine) {
    host.closeAfter = host.frames + 10;
    // Five seconds would need 300 frames, so the host closes in the middle of the wait.
    Outcome r = run("wait 5\n");
    EXPECT_EQ(r.code, Cli::kExitFailure);
    EXPECT_EQ(r.err, "line 1: the game was closed\n");
}

} // namespace ui_script_test
