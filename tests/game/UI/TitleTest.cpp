// The title's update check against the update stand-in, its dots and version label, and the
// transition's three sequences on its animator, built from their layout documents.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Presentation/FadeAuto.h"
#include "Tables/AppSettings.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/TableMan.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/Screens.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/LocalAppUpdateManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "game/Battle/BattleFixture.h"
#include "game/Tables/TablesTestSupport.h"

namespace {

using engine::AppUpdateStatus;
using engine::UpdateAvailability;

// Fixture that loads the client tables, registers the screens and builds the title and the
// transition from the layout documents for each test. The tests drive the two canvases through
// frames() and read the results from widget state and from the captured log.
class TitleTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The resource root outlives a single test, so the earlier value is kept here and TearDown
        // puts it back.
        _oldRoot = engine::Resources::root();
        engine::Resources::setRoot(ARCANEPAWS_TEST_ASSETS);
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir(TablesTest::FixtureDir());
        ASSERT_TRUE(Tables::TableMan::In().Load(Tables::RefKind::Client, false).ok());
        Screens::Register();
        title = engine::Layouts::buildController<CanvasTitle>("CanvasTitle");
        cover = engine::Layouts::buildController<Canvas_Transition>("Canvas_Transition");
        // A fatal assertion in SetUp makes gtest skip the test body, so a layout that fails to
        // build is reported here instead of crashing a test on a null pointer.
        ASSERT_TRUE(title && cover);
        // The tests dereference these fields without checking them, so a field the layout left
        // unset has to stop the run at this point.
        ASSERT_TRUE(title->_startBtn && title->_fadeAuto && title->tmpLoading && title->tmpDot &&
                    title->tmpProgress && title->tmpVersion && title->loadingObj && title->fillImage);
        ASSERT_TRUE(cover->animator && cover->animObj);
    }
    void TearDown() override {
        CanvasTitle::updateClientFactory = nullptr;
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
        engine::Resources::setRoot(_oldRoot);
        UIFixture::TearDown();
    }
    // The check talks to a stand-in offering `offer`; a one-second download, a half-second install.
    void checkAgainst(UpdateAvailability offer, double delay = 0.1, double failureRate = 0) {
        // Captures by value, because the factory is stored and may run after the arguments of
        // checkAgainst have gone out of scope.
        CanvasTitle::updateClientFactory = [=] {
            engine::LocalAppUpdateConfig c;
            c.requests = {delay, failureRate, 3};
            c.offer = offer;
            c.downloadSeconds = 1;
            c.installSeconds = 0.5;
            return std::make_unique<engine::LocalAppUpdateManager>(c);
        };
        title->ActiveTitle();
        title->FadeAutoActive();
    }
    // The end state of every path through the check: ready, button enabled, fade object shown and
    // the status line hidden.
    bool usable() const {
        return title->IsReady() && title->_startBtn->interactable() && title->_fadeAuto->gameObject()->activeSelf() &&
               !title->tmpLoading->gameObject()->activeSelf();
    }
    // Stops at the first ready frame, or silently after maxFrames. It reports no failure itself,
    // so callers assert the state they expect afterwards.
    void runUntilReady(int maxFrames = 400) {
        for (int i = 0; i < maxFrames && !title->IsReady(); ++i) frames(1);
    }
    // The height of the animated sheet tells the phase: well below zero before it covers, 0 while
    // it covers the screen, above 1900 once it has left.
    engine::Vec3 sheetPosition() const { return cover->animator->transform()->localPosition(); }
    std::string state() const { return cover->animator->GetCurrentAnimatorStateInfo(0).name; }

    CanvasTitle* title = nullptr;
    Canvas_Transition* cover = nullptr;
    engine::LogCapture log;

  private:
    std::filesystem::path _oldRoot;
};

// ---- the update check ----------------------------------------------------------------------

TEST_F(TitleTest, WithoutAnUpdateOrWhenTheCheckFailsTheButtonBecomesUsable) {
    // The third case does offer an update, but its failure rate of 1 makes the request fail, so
    // the title has to open up as if there were nothing to install.
    struct Case {
        const char* name;
        UpdateAvailability offer;
        double failureRate;
    } cases[] = {{"no update", UpdateAvailability::UpdateNotAvailable, 0},
                 {"no availability state", UpdateAvailability::Unknown, 0},
                 {"request failed", UpdateAvailability::UpdateAvailable, 1}};
    for (const Case& c : cases) {
        SetUp();
        // With 60 frames to the second, the answer is due after 30 frames. The first look, at
        // frame 20, falls before it and the second, at frame 40, after it.
        checkAgainst(c.offer, 0.5, c.failureRate);
        // Nothing can be tapped until the service has answered.
        frames(20);
        EXPECT_FALSE(title->IsReady()) << c.name;
        EXPECT_FALSE(title->_startBtn->interactable()) << c.name;
        EXPECT_FALSE(title->_fadeAuto->gameObject()->activeSelf()) << c.name;
        frames(20);
        EXPECT_TRUE(usable()) << c.name;
        EXPECT_FALSE(title->loadingObj->activeSelf()) << c.name;
        // The capture lives as long as the test object and gathers the lines of all three cases,
        // so this also covers the cases that ran before.
        EXPECT_FALSE(log.contains("start updateAble")) << c.name;
        TearDown();
    }
    // The loop ended with a TearDown, and gtest calls TearDown once more after the body, so the
    // fixture has to be set up again for it.
    SetUp();
}

TEST_F(TitleTest, AFlexibleUpdateShowsItsProgressThenCompletes) {
    checkAgainst(UpdateAvailability::UpdateAvailable);
    // Half-way through the one-second download.
    frames(40);
    ASSERT_TRUE(title->loadingObj->activeSelf());
    EXPECT_TRUE(title->tmpProgress->gameObject()->activeInHierarchy());
    EXPECT_TRUE(log.contains("start updateAble"));
    EXPECT_TRUE(log.contains(" AppUpdateStatus.Downloading"));
    EXPECT_EQ(title->tmpLoading->text, Tables::Lang::Get(LangId::DOWNLOADING_UPDATE));
    // 40 frames are about 0.67 s. Less the 0.1 s request delay, roughly 0.57 s of the one-second
    // download has passed, and the wide bounds leave room for a few frames either way.
    float fill = title->fillImage->fillAmount();
    EXPECT_GT(fill, 0.3f);
    EXPECT_LT(fill, 0.7f);
    // The label cuts the fraction off instead of rounding: a fill of 0.567 reads "56%".
    EXPECT_EQ(title->tmpProgress->text, std::to_string(int(fill * 100)) + "%");
    // While the update runs, the version label names the version to come, not the installed one
    // that ActiveTitle shows.
    EXPECT_EQ(title->tmpVersion->text, CanvasTitle::NextVersionText(Tables::AppSettings::In()->version));
    EXPECT_FALSE(title->IsReady());
    EXPECT_FALSE(title->_startBtn->interactable());

    // Downloaded: the bar goes; installing shows its status, then the title is usable.
    for (int i = 0; i < 120 && !log.contains("AppUpdateStatus.Downloaded"); ++i) frames(1);
    // The wait above ends on the frame that logs the line; one more frame lets the title act on it
    // before the bar is checked.
    frames(1);
    EXPECT_FALSE(title->loadingObj->activeSelf());
    // The install takes half a second, about 30 frames, so a limit of 60 is enough to meet the
    // line and still ends the loop if it never comes.
    for (int i = 0; i < 60 && !log.contains("CompleteUpdate.Status 2: Installing"); ++i) frames(1);
    EXPECT_EQ(title->tmpLoading->text, "Installing.");
    EXPECT_FALSE(title->IsReady());
    runUntilReady();
    EXPECT_TRUE(usable());
    EXPECT_EQ(title->tmpLoading->text, "Installed");
    // Each line of the check is logged once, not on every frame.
    int downloading = 0;
    // Compares whole texts, leading space included, and adds 1 for each match. The download spans
    // about 60 frames, so logging on every frame would give a far higher count.
    for (const engine::LogRecord& r : log.records()) downloading += r.text == " AppUpdateStatus.Downloading";
    EXPECT_EQ(downloading, 1);
}

TEST_F(TitleTest, AnImmediateUpdateShowsTheDownloadInTheStatusLine) {
    // This availability state takes the immediate path: the percentage goes into the status line
    // and the progress bar object stays off.
    checkAgainst(UpdateAvailability::DeveloperTriggeredUpdateInProgress);
    frames(40);
    // A reference to the live text, not a copy. It is checked before any more frames run, and the
    // final text is read afresh further down.
    const std::string& line = title->tmpLoading->text;
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(line.rfind("Downloading ... ", 0), 0u) << line;
    EXPECT_EQ(line.back(), '%');
    EXPECT_FALSE(title->loadingObj->activeSelf());
    runUntilReady();
    EXPECT_TRUE(usable());
    EXPECT_EQ(title->tmpLoading->text, "Installed");
}

TEST_F(TitleTest, DotsVersionAndTheNextVersion) {
    title->ActiveTitle();
    EXPECT_EQ(title->tmpVersion->text, Tables::AppSettings::In()->MakeVersionStr());
    std::vector<std::string> seen;
    // Each pass reads the dots first and then lets one second go by, so the first entry is the
    // text right after ActiveTitle. The fourth shows that the cycle starts over after three steps.
    for (int second = 0; second < 4; ++second) {
        seen.push_back(title->tmpDot->text);
        frames(60);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{".", ". .", ". . .", "."}));

    // The result is the second part of the version plus one, not the last part: "0.1.0" gives "2".
    // A second part that is not a number, or none at all, gives an empty text.
    struct Case {
        const char* version;
        const char* next;
    } cases[] = {{"1.7", "8"}, {"1.19", "20"}, {"0.1.0", "2"}, {"1.x", ""}, {"7", ""}};
    for (const Case& c : cases) EXPECT_EQ(CanvasTitle::NextVersionText(c.version), c.next) << c.version;
}

// ---- the transition -----------------------------------------------------------------------

TEST_F(TitleTest, TheStartSequenceCoversTheScreenThenRunsItsCallbackOnce) {
    int calls = 0;
    // Starts at a value the sheet is not expected to have, so the 0 checked below can only have
    // been written by the callback.
    engine::Vec3 atCallback{9, 9, 9};
    std::string stateAtCallback;
    cover->PlayerAnimationStart([&] {
        ++calls;
        atCallback = sheetPosition();
        stateAtCallback = state();
    });
    EXPECT_TRUE(cover->animObj->activeSelf());
    frames(3);
    // The sheet rises from below the screen.
    EXPECT_EQ(state(), "Transition");
    // Three frames in, the sheet is still far below its covering position of 0.
    EXPECT_LT(sheetPosition().y, -1000);
    frames(150);
    // The position and state saved inside the callback show when it ran: after the rise, in the
    // loading state, with the screen already covered. Callers can therefore swap screens in it
    // unseen.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stateAtCallback, "Transition_Loading");
    EXPECT_FLOAT_EQ(atCallback.y, 0);
    // It stays covered until the end is played.
    EXPECT_TRUE(cover->animObj->activeSelf());
    EXPECT_FLOAT_EQ(sheetPosition().y, 0);
}

TEST_F(TitleTest, EndDuringAStartStopsItAndDropsItsCallback) {
    int started = 0, ended = 0;
    cover->PlayerAnimationStart([&] { ++started; });
    // Ten frames leave the start sequence unfinished, so the end call has something to interrupt.
    frames(10);
    cover->PlayAnimationEnd([&] { ++ended; });
    // The start test sees its callback within 153 frames, so 200 more would be enough for a start
    // that had not been stopped to raise the counter.
    frames(200);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(cover->animObj->activeSelf());
    EXPECT_EQ(state(), "Transition_End");
}

TEST_F(TitleTest, NullCallbacksAreSkippedAndTheTitleSequenceUncovers) {
    // The three sequences run back to back on one canvas: title and end finish by hiding the
    // object, while start leaves it shown. Each one begins from the state its predecessor left.
    cover->PlayAnimationTItle(nullptr);
    frames(200);
    EXPECT_FALSE(cover->animObj->activeSelf());
    cover->PlayerAnimationStart(nullptr);
    frames(200);
    EXPECT_TRUE(cover->animObj->activeSelf());
    cover->PlayAnimationEnd(nullptr);
    frames(200);
    EXPECT_FALSE(cover->animObj->activeSelf());
    EXPECT_GT(sheetPosition().y, 1900); // gone up and away
}

TEST_F(TitleTest, AnAnimatorWithoutTheStateKeepsTheSequenceWaiting) {
    // This controller has only the opening state. The start sequence reaches its callback in
    // "Transition_Loading", which does not exist here.
    auto partial = std::make_shared<engine::AnimatorController>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 0.5f;
    clip->loop = false;
    partial->addState("Transition", clip);
    cover->animator->controller = partial;
    int calls = 0;
    cover->PlayerAnimationStart([&] { ++calls; });
    // 300 frames are five seconds, ten times the length of the clip. The sequence has no time
    // limit of its own that would run the callback anyway.
    frames(300);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cover->animObj->activeSelf());
}

TEST_F(TitleTest, ATapDoesNothingUntilTheCheckEnds) {
    checkAgainst(UpdateAvailability::UpdateNotAvailable, 0.2);
    // The answer takes 0.2 s, about 12 frames, so the tap at frame 2 lands while the check is
    // still open.
    frames(2);
    down({540, 960});
    up({540, 960});
    // Without a game manager a tap that went through would hide the title at once.
    EXPECT_TRUE(title->isActive());
    // Shows that the tap did land on the start button, so it was ignored because of the button's
    // state and not because it missed.
    EXPECT_EQ(engine::EventSystem::raycast({540, 960}), title->_startBtn->getComponent<engine::Image>());
}

// In the booted game: the first boot shows the title, a tap plays the title transition, the
// title goes while the screen is covered, and the covered screen takes every tap.
// The boot as a player meets it: the title up, the menus behind it.
class TitleBootTest : public BattleFixture {
  protected:
    bool StartsInStage() const override { return false; }
};

TEST_F(TitleBootTest, TheTapCoversTheScreenAndTheTitleGoesUnderIt) {
    CanvasTitle* title = gm->_canvasTitle.get();
    Canvas_Transition* cover = gm->canvas_Transition.get();
    ASSERT_TRUE(title && cover && cover->animObj);
    ASSERT_TRUE(title->isActive());
    // A fresh hit test on each call, telling which graphic would take a tap at this point at that
    // moment.
    auto hit = [] { return engine::EventSystem::raycast({540, 960}); };
    EXPECT_EQ(hit(), title->_startBtn->getComponent<engine::Image>());
    engine::EventSystem::pointerDownCanvas(1, {540, 960});
    engine::EventSystem::pointerUpCanvas(1, {540, 960});
    // No frame has run since the tap: the transition object is switched on within the tap itself.
    ASSERT_TRUE(cover->animObj->activeSelf());
    frames(40);
    EXPECT_TRUE(title->isActive());
    // The title is still active here, but the cover wins the hit test, so a second tap cannot
    // reach the start button.
    EXPECT_EQ(hit(), cover->animObj->getComponent<engine::Image>());
    frames(200);
    EXPECT_FALSE(title->isActive());
    EXPECT_FALSE(cover->animObj->activeSelf());
    engine::Graphic* under = hit();
    // Whatever lies under the title may or may not take taps, so null is accepted. Only the cover
    // and the start button are ruled out.
    EXPECT_TRUE(!under || (under->gameObject() != cover->animObj.get() &&
                           under != title->_startBtn->getComponent<engine::Image>()));
}

} // namespace
