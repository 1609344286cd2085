/*
 * Checks which handler gets a back press. Backer components write their names to g_asked and
 * answer whether they take the press; the tests build canvases, call EventSystem::back() and
 * compare the log with the expected walk. The walk goes from the highest canvas order down, inside
 * a canvas from the last drawn to the first, and ends at the first taker. The last test goes
 * through the platform's key state and whole frames instead of calling back() itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_asked; // which handlers were asked, in order

// Takes the press or lets it pass, and may close its own canvas as a popup does.
class Backer : public ComponentT<Backer>, public IBackHandler {
  public:
    std::string name;
    bool takes = true;
    bool closes = false;
    bool OnBack() override {
        g_asked.push_back(name);
        // The canvas goes inactive while the walk is still on it; the return value alone decides
        // whether the press counts as taken.
        if (closes) canvasRoot()->setActive(false);
        return takes;
    }

  private:
    GameObject* canvasRoot() {
        // Climbs to the object without a parent, which for these tests is the canvas's own object.
        Transform* t = &gameObject()->transform();
        while (t->parent())
            t = t->parent();
        return t->gameObject();
    }
};

class BackRoute : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The log is global, so names from the previous test would otherwise lead the list.
        g_asked.clear();
    }
    void TearDown() override {
        // The key state belongs to the platform, not to the test, so a key left down here could
        // reach the next one.
        input() = InputState{};
        UIFixture::TearDown();
    }
    // The cast is unchecked: it holds only while the current platform is a NullPlatform. The
    // reference lets tests write the state that the next frame reads.
    static InputState& input() { return static_cast<NullPlatform&>(Platform::current()).feed(); }
    // Adds a handler on every call, so one object can carry several, as "last" and "last2" do
    // below.
    static Backer* handler(GameObject* go, const char* name, bool takes = true) {
        auto* b = go->addComponent<Backer>();
        b->name = name;
        b->takes = takes;
        return b;
    }
};

TEST_F(BackRoute, TheTopCanvasIsAskedFirstAndTheFirstTakerEndsTheWalk) {
    Canvas* menu = Canvas::create("Menu", 0);
    Canvas* hud = Canvas::create("Hud", 5);
    Canvas* toast = Canvas::create("Toast", 30);
    Canvas* closed = Canvas::create("Closed", 40);
    Canvas* cover = Canvas::create("Cover", 50);
    handler(menu->gameObject(), "menu");
    handler(hud->gameObject(), "hud");
    handler(toast->gameObject(), "toast", false); // passes the press on
    handler(closed->gameObject(), "closed");
    closed->gameObject()->setActive(false);
    handler(cover->gameObject(), "cover");
    cover->raycastEnabled = false; // drawn over everything, but not in the way
    EXPECT_TRUE(EventSystem::back());
    // Cover (50) and Closed (40) are skipped, Toast (30) passes the press on, Hud (5) takes it,
    // and Menu (0) is never reached.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"toast", "hud"}));
}

TEST_F(BackRoute, InsideACanvasTheLastDrawnIsAskedFirstAndHiddenObjectsNever) {
    Canvas* canvas = Canvas::create("Screen");
    GameObject* root = canvas->gameObject();
    // Every handler here declines, so the walk runs to its end and the log shows the full order.
    handler(root, "root", false);
    GameObject* first = createUIObject("First", &root->transform());
    handler(first, "first", false);
    GameObject* inner = createUIObject("Inner", &first->transform());
    handler(inner, "inner", false);
    GameObject* hidden = createUIObject("Hidden", &root->transform());
    handler(hidden, "hidden", false);
    hidden->setActive(false);
    GameObject* last = createUIObject("Last", &root->transform());
    handler(last, "last", false);
    // A disabled handler is passed over even though its object is active and its neighbour on the
    // same object is asked.
    handler(last, "last2", false)->setEnabled(false);
    EXPECT_FALSE(EventSystem::back()); // nobody took it
    // A child is drawn over its parent, so Inner comes before First, and the root, beneath
    // everything, comes last.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"last", "inner", "first", "root"}));
}

TEST_F(BackRoute, APopupThatClosesItselfLeavesTheNextPressToWhatIsBeneath) {
    Canvas* hud = Canvas::create("Hud", 5);
    Canvas* popup = Canvas::create("Popup", 40);
    Canvas* box = Canvas::create("Box", 49);
    handler(hud->gameObject(), "hud");
    handler(popup->gameObject(), "popup")->closes = true;
    handler(box->gameObject(), "box")->closes = true;
    // Each press closes one layer: Box (49), then Popup (40), and the third press finds Hud (5).
    EXPECT_TRUE(EventSystem::back());
    EXPECT_TRUE(EventSystem::back());
    EXPECT_TRUE(EventSystem::back());
    EXPECT_EQ(g_asked, (std::vector<std::string>{"box", "popup", "hud"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The UI's input step: one back per press of Escape or the back key, none while held.
TEST_F(BackRoute, EscapeAndTheBackKeyArePressesOnceEach) {
    Canvas* canvas = Canvas::create("Screen");
    handler(canvas->gameObject(), "screen");
    for (Key key : {Key::Escape, Key::Back}) {
        // keys holds the state and keysPressed the edge; the frame of the press sees both set.
        input().keys[int(key)] = input().keysPressed[int(key)] = true;
        frames(1);
        input().keysPressed[int(key)] = false; // the platform clears edges each frame
        // The key is still held for these frames, and they must add nothing to the log.
        frames(3);
        input().keys[int(key)] = false;
        frames(1);
    }
    EXPECT_EQ(g_asked.size(), 2u);
}

} // namespace
