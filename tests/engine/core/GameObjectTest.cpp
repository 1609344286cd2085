/*
 * Checks the lifecycle, handles, lookup, copying, templates and Update order of game objects.
 * Recorder appends its hook calls to g_events, and take() returns and empties that list, so an
 * expectation covers the calls since the previous take(). Hooks that run at once show up without a
 * frame; Start, the updates and deferred destruction need frames(), whose default step is 1/60 s.
 * The sleep tests near the end compare whole Update walks with lists built from the expected gaps.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all recorders, so its order is the order of calls across objects.
std::vector<std::string> g_events;

// Writes every lifecycle call as "<label>.<hook>".
class Recorder : public ComponentT<Recorder> {
  public:
    // A copied object keeps the label, so the calls of a clone and its original look alike in the
    // list.
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

  private:
    void note(const char* hook) { g_events.push_back(label + "." + hook); }
};

class Plain : public ComponentT<Plain> {};

// Abstract and derived from Component without ComponentT, so it serves as a type to query by; Hero
// brings it in as its base through ComponentT<Hero, Actor>.
class Actor : public Component {
  public:
    virtual int kind() const = 0;
};
class Hero : public ComponentT<Hero, Actor> {
  public:
    int kind() const override { return 1; }
};

// Holds handles into its own hierarchy and one outside it.
class Links : public ComponentT<Links> {
  public:
    Ref<GameObject> child;
    Ref<Transform> muzzle;
    Ref<Plain> plain;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    int clonedCalls = 0;
    void OnCloned(const CloneMap&) override { ++clonedCalls; }
};

class GameObjectTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
    }
    // The events so far; fixed steps come and go with the frame deltas, so they are left
    // out unless a test asks for them.
    std::vector<std::string> take(bool withFixed = false) {
        std::vector<std::string> out;
        // Fixed steps left out here are still removed from the list, so a later take(true) does
        // not see them.
        for (auto& e : g_events)
            if (withFixed || e.find("FixedUpdate") == std::string::npos) out.push_back(e);
        g_events.clear();
        return out;
    }
};

using Events = std::vector<std::string>;

TEST_F(GameObjectTest, LifecycleRunsInComponentEngineOrder) {
    GameObject* go = GameObject::create("A");
    go->addComponent<Recorder>("a");
    // Awake and OnEnable run inside addComponent() on an active object, while Start waits for the
    // next frame.
    EXPECT_EQ(take(), (Events{"a.Awake", "a.OnEnable"}));

    // 1/60 s reaches no fixed step; 0.02 s reaches exactly one, after Start.
    frames(1);
    EXPECT_EQ(take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    frames(1, 0.02f);
    EXPECT_EQ(take(true), (Events{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    go->setActive(false);
    go->setActive(true);
    // Reactivation repeats neither Awake nor Start.
    EXPECT_EQ(take(), (Events{"a.OnDisable", "a.OnEnable"}));

    GameObject::destroy(go);
    EXPECT_TRUE(take().empty());
    frames(1);
    // destroy() only marks the object: it still gets this frame's updates, and OnDisable comes
    // before OnDestroy.
    EXPECT_EQ(take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(GameObjectTest, StartComesBeforeTheFirstFixedUpdate) {
    GameObject::create("A")->addComponent<Recorder>("a");
    take();
    // 0.02 s brings a fixed step in the very first frame, so Start has to run ahead of the fixed
    // steps and not just ahead of Update.
    frames(1, 0.02f);
    EXPECT_EQ(take(true), (Events{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(GameObjectTest, InactiveObjectIsAwokenOnFirstActivationOnly) {
    GameObject* parent = GameObject::create("P");
    parent->setActive(false);
    GameObject* child = GameObject::create("C", &parent->transform());
    child->addComponent<Recorder>("c");
    frames(2);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->setActive(true);
    EXPECT_EQ(take(), (Events{"c.Awake", "c.OnEnable"}));
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(take(), (Events{"c.OnDisable", "c.OnEnable"}));
    frames(1);
    // Start runs once although the object was switched on twice, because it waits for a frame.
    EXPECT_EQ(take(), (Events{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(GameObjectTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* go = GameObject::create("A");
    go->setActive(false);
    auto* r = go->addComponent<Recorder>("a");
    r->setEnabled(false);
    go->setActive(true);
    frames(1);
    // Awake follows the object's activation; OnEnable and Start follow the component's own switch.
    EXPECT_EQ(take(), (Events{"a.Awake"}));
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(take(), (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(GameObjectTest, DestroyTakesEffectAtEndOfFrameAndHandlesGoGone) {
    GameObject* go = GameObject::create("A");
    GameObject* child = GameObject::create("B", &go->transform());
    auto* rec = child->addComponent<Recorder>("b");
    Ref<GameObject> ref(go), childRef(child);
    Ref<Recorder> recRef(rec);
    Ref<Transform> transformRef(&child->transform());
    take();

    GameObject::destroy(go);
    // The handle stays valid until the end of the frame, so code that runs later in it can still
    // reach the object.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->isDestroying());
    EXPECT_EQ(GameObject::find("B"), child); // still there for the rest of the frame

    frames(1);
    EXPECT_TRUE(ref.gone());
    EXPECT_TRUE(childRef.gone());
    EXPECT_TRUE(recRef.gone());
    EXPECT_TRUE(transformRef.gone());
    EXPECT_EQ(recRef.get(), nullptr);
    EXPECT_EQ(GameObject::find("B"), nullptr);
    // The recorder had not started when destroy() was called, and its Start still runs in the
    // object's last frame.
    EXPECT_EQ(take(), (Events{"b.Start", "b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));

    // A new object reusing the slot is not reachable through the old handle.
    GameObject* fresh = GameObject::create("C");
    EXPECT_TRUE(ref.gone());
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
}

TEST_F(GameObjectTest, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::create("A");
    auto* rec = go->addComponent<Recorder>("a");
    go->addComponent<Plain>();
    take();
    GameObject::destroy(rec);
    // A destroyed component is still found until the frame ends; the object and its other
    // component stay.
    EXPECT_EQ(go->getComponent<Recorder>(), rec);
    frames(1);
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    EXPECT_NE(go->getComponent<Plain>(), nullptr);
    EXPECT_EQ(take(), (Events{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(GameObjectTest, NeverActivatedObjectGetsNoOnDestroy) {
    GameObject* go = GameObject::create("A");
    go->setActive(false);
    go->addComponent<Recorder>("a");
    // OnDestroy pairs with Awake: the object was never active, so neither runs.
    GameObject::destroyImmediate(go);
    EXPECT_TRUE(take().empty());
}

TEST_F(GameObjectTest, DelayedDestroyWaitsGameTime) {
    Ref<GameObject> go(GameObject::create("A"));
    GameObject::destroy(go.get(), 0.5f);
    // 0.5 s is 30 frames of 1/60 s. The checks come after 29 and 31, one frame clear on each side,
    // so rounding in the summed time cannot upset them.
    frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(go);
    frames(2, 1.0f / 60.0f);
    EXPECT_TRUE(go.gone());
}

TEST_F(GameObjectTest, ComponentLookupFollowsTypesAndHierarchy) {
    GameObject* root = GameObject::create("Root");
    GameObject* mid = GameObject::create("Mid", &root->transform());
    GameObject* leaf = GameObject::create("Leaf", &mid->transform());
    auto* hero = leaf->addComponent<Hero>();
    auto* plainRoot = root->addComponent<Plain>();
    auto* plainLeaf = leaf->addComponent<Plain>();

    EXPECT_EQ(leaf->getComponent<Actor>(), hero); // base class query
    EXPECT_EQ(leaf->getComponent<Hero>(), hero);
    EXPECT_EQ(leaf->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Actor>(), hero);
    EXPECT_EQ(root->getComponentInChildren<Plain>(), plainRoot);
    // The object itself comes first, then its descendants; the parent search below likewise begins
    // with the object itself.
    EXPECT_EQ(root->getComponentsInChildren<Plain>(), (std::vector<Plain*>{plainRoot, plainLeaf}));
    EXPECT_EQ(leaf->getComponentInParent<Plain>(), plainLeaf);
    EXPECT_EQ(mid->getComponentInParent<Plain>(), plainRoot);
    EXPECT_EQ(hero->getComponentInParent<Hero>(), hero);
    // These are Hero and Plain; the Transform is not counted among the components.
    EXPECT_EQ(leaf->getComponents<Component>().size(), 2u);

    // Switching off mid hides leaf below it from searches unless the argument asks for inactive
    // objects.
    mid->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<Actor>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Actor>(true), hero);
    EXPECT_EQ(GameObject::findObjectOfType<Hero>(), nullptr);
    EXPECT_EQ(GameObject::findObjectOfType<Hero>(true), hero);
}

TEST_F(GameObjectTest, FindSeesActiveObjectsByNamePathAndTag) {
    GameObject* canvas = GameObject::create("Canvas");
    GameObject* top = GameObject::create("Top", &canvas->transform());
    GameObject* energy = GameObject::create("Energy", &top->transform());
    energy->setTag("Enemy");
    EXPECT_EQ(GameObject::find("Energy"), energy);
    EXPECT_EQ(GameObject::find("Canvas/Top/Energy"), energy);
    EXPECT_EQ(GameObject::find("/Canvas/Top"), top);
    EXPECT_EQ(GameObject::find("Top/Energy"), nullptr); // a path starts at a root object
    EXPECT_EQ(GameObject::findWithTag("Enemy"), energy);
    // Transform::find() takes a path relative to the transform, so Canvas itself is not part of
    // it.
    EXPECT_EQ(canvas->transform().find("Top/Energy"), &energy->transform());

    top->setActive(false);
    EXPECT_EQ(GameObject::find("Energy"), nullptr);
    EXPECT_EQ(GameObject::find("Canvas/Top/Energy"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Enemy"), nullptr);
    EXPECT_EQ(GameObject::findIncludingInactive("Canvas/Top/Energy"), energy);
    EXPECT_EQ(GameObject::findIncludingInactive("Energy"), energy);
}

TEST_F(GameObjectTest, CopyRemapsHandlesIntoTheCopyAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::create("Outside");
    GameObject* tpl = GameObject::create("Monster");
    tpl->setTag("Enemy");
    tpl->transform().setLocalPosition({1, 2, 0});
    GameObject* muzzle = GameObject::create("Muzzle", &tpl->transform());
    auto* plain = muzzle->addComponent<Plain>();
    auto* links = tpl->addComponent<Links>();
    links->child = muzzle;
    links->muzzle = &muzzle->transform();
    links->plain = plain;
    links->outside = outside;
    links->list = {Ref<GameObject>(muzzle), Ref<GameObject>(outside)};

    GameObject* parent = GameObject::create("Parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* copy = GameObject::instantiate(*tpl, &parent->transform());

    EXPECT_EQ(copy->name(), "Monster(Clone)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 0));
    // The local position is kept under the new parent, so x = 1 becomes 10 + 1 = 11 in the world.
    EXPECT_EQ(copy->transform().position(), Vec3(11, 2, 0));
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* copyMuzzle = copy->transform().getChild(0)->gameObject();
    EXPECT_EQ(copyMuzzle->name(), "Muzzle");

    auto* copyLinks = copy->getComponent<Links>();
    ASSERT_NE(copyLinks, nullptr);
    EXPECT_NE(copyLinks, links);
    // Handles to the template's own child, its transform and its component now lead to their
    // counterparts in the copy, also inside the vector; those to outside stay as they were.
    EXPECT_EQ(copyLinks->child.get(), copyMuzzle);
    EXPECT_EQ(copyLinks->muzzle.get(), &copyMuzzle->transform());
    EXPECT_EQ(copyLinks->plain.get(), copyMuzzle->getComponent<Plain>());
    EXPECT_EQ(copyLinks->outside.get(), outside);
    EXPECT_EQ(copyLinks->list[0].get(), copyMuzzle);
    EXPECT_EQ(copyLinks->list[1].get(), outside);
    EXPECT_EQ(copyLinks->clonedCalls, 1);
    // The original is untouched.
    EXPECT_EQ(links->child.get(), muzzle);
}

TEST_F(GameObjectTest, CopyOfInactiveTemplateStaysInactiveUntilActivated) {
    GameObject* tpl = GameObject::create("Tpl");
    tpl->setActive(false);
    tpl->addComponent<Recorder>("t");
    GameObject* copy = GameObject::instantiate(*tpl);
    // The copy takes over the inactive flag, so no hook runs before setActive(true).
    EXPECT_FALSE(copy->activeSelf());
    frames(1);
    EXPECT_TRUE(take().empty());
    copy->setActive(true);
    EXPECT_EQ(take(), (Events{"t.Awake", "t.OnEnable"}));
}

TEST_F(GameObjectTest, CopyOfActiveObjectRunsItsOwnLifecycle) {
    GameObject* live = GameObject::create("Live");
    live->addComponent<Recorder>("l");
    frames(1);
    take();
    // Copying a component copies its whole object and returns the component's counterpart in the
    // copy.
    auto* copyRec = GameObject::instantiate(*live->getComponent<Recorder>());
    EXPECT_EQ(copyRec->gameObject()->name(), "Live(Clone)");
    EXPECT_EQ(take(), (Events{"l.Awake", "l.OnEnable"}));
    frames(1);
    // Only the copy still has its Start to come. Each phase runs over both objects before the next
    // phase begins, hence two Updates and then two LateUpdates.
    EXPECT_EQ(take(), (Events{"l.Start", "l.Update", "l.Update", "l.LateUpdate", "l.LateUpdate"}));
}

TEST_F(GameObjectTest, ChangesDuringCallbacksAreSafe) {
    // A component that destroys and creates objects from Update, and disables a sibling.
    struct Chaos : ComponentT<Chaos> {
        Ref<GameObject> victim;
        Ref<Recorder> sibling;
        void Update() override {
            // From the second frame on the handle is gone and get() gives null, so
            // destroyImmediate() has to accept null.
            GameObject::destroyImmediate(victim.get());
            if (sibling) sibling->setEnabled(false);
            GameObject::create("Spawned")->addComponent<Recorder>("s");
        }
    };
    GameObject* a = GameObject::create("A");
    GameObject* victim = GameObject::create("Victim");
    victim->addComponent<Recorder>("v");
    auto* chaos = a->addComponent<Chaos>();
    chaos->victim = victim;
    // Added after chaos, so it lies ahead in the Update walk when chaos switches it off.
    chaos->sibling = a->addComponent<Recorder>("a");
    frames(1);
    // The first frame's events are dropped because the victim's recorder was added before chaos
    // and may be updated before it is destroyed.
    take();
    frames(1);
    Events events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "v.Update"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "s.Start"), 1);
    EXPECT_EQ(GameObject::find("Victim"), nullptr);
}

TEST_F(GameObjectTest, ParentingBelowItselfIsRefused) {
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B", &a->transform());
    LogCapture log;
    // b is a child of a, so this would close a loop; a stays a root object.
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_TRUE(log.contains(LogSeverity::Error, "below itself"));
}

TEST_F(GameObjectTest, ReparentingUnderInactiveParentDeactivates) {
    GameObject* hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    GameObject* go = GameObject::create("Go");
    go->addComponent<Recorder>("g");
    take();
    // Activity follows the new parent inside setParent(), without a frame, so each of the two
    // moves brings its own hook.
    go->transform().setParent(&hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform().setParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(take(), (Events{"g.OnDisable", "g.OnEnable"}));
}

} // namespace

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace {

TEST_F(GameObjectTest, TemplatesLiveOutsideTheScene) {
    GameObject* exp = Templates::create("Prefab/Exp");
    exp->addComponent<Recorder>("exp");
    // A child of a template lies outside the scene too, which is why the Plain search below finds
    // nothing even with inactive objects included.
    GameObject::create("Sparkle", &exp->transform())->addComponent<Plain>();
    Templates::create("Prefab/Arrow");
    Templates::create("Other/Thing");
    SceneManager::registerScene("Survival", [] {});

    EXPECT_EQ(exp->name(), "Exp");
    EXPECT_TRUE(exp->activeSelf());
    EXPECT_FALSE(exp->activeInHierarchy());
    EXPECT_TRUE(exp->isTemplate());
    EXPECT_EQ(GameObject::find("Exp"), nullptr);
    EXPECT_EQ(GameObject::findIncludingInactive("Exp"), nullptr);
    EXPECT_EQ(GameObject::findObjectOfType<Plain>(true), nullptr);
    EXPECT_EQ(Templates::get("Prefab/Exp"), exp);
    // Gives the two templates directly under Prefab, without the nested Sparkle, and Arrow comes
    // first although it was created after Exp.
    auto prefabs = Templates::list("Prefab");
    ASSERT_EQ(prefabs.size(), 2u);
    EXPECT_EQ(prefabs[0]->name(), "Arrow");
    EXPECT_EQ(prefabs[1]->name(), "Exp");

    SceneManager::loadSceneImmediate("Survival");
    frames(2);
    EXPECT_EQ(Templates::get("Prefab/Exp"), exp);
    EXPECT_TRUE(take().empty()); // a template is never awoken

    // A copy joins the scene. As the template is active itself, the copy is active at once and its
    // hooks run inside instantiate().
    GameObject* gem = GameObject::instantiate(*exp);
    EXPECT_FALSE(gem->isTemplate());
    EXPECT_TRUE(gem->activeInHierarchy());
    EXPECT_EQ(GameObject::find("Exp(Clone)/Sparkle"), gem->transform().getChild(0)->gameObject());
    EXPECT_EQ(take(), (Events{"exp.Awake", "exp.OnEnable"}));
}

// A sleeper keeps its place in the Update walk: not called while asleep, called again in its
// old place once woken, across a squeeze of the list in between; leaving the walk wakes it.
TEST_F(GameObjectTest, ASleepingUpdateKeepsItsPlaceInTheWalk) {
    std::vector<Recorder*> recorders;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(GameObject::create("R"));
        recorders.push_back(objects.back()->addComponent<Recorder>(std::to_string(i)));
    }
    frames(1);
    take();
    auto updates = [&] {
        Events out;
        // The dot in ".Update" keeps LateUpdate and FixedUpdate out, and "12.Update" becomes "12".
        // The length test comes first so that the subtraction cannot wrap below zero.
        for (auto& e : take())
            if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) out.push_back(e.substr(0, e.size() - 7));
        return out;
    };
    recorders[3]->sleepUpdate();
    recorders[7]->sleepUpdate();
    EXPECT_TRUE(recorders[3]->updateAsleep());
    EXPECT_FALSE(recorders[4]->updateAsleep());
    // Holes in front of the sleepers: the squeeze after the walk moves them, mark and all.
    for (int i = 0; i < 3; ++i)
        GameObject::destroyImmediate(objects[std::size_t(i)]);
    for (int i = 10; i < 20; ++i)
        objects[std::size_t(i)]->setActive(false);
    Engine::stepFrame(1.0f / 60.0f);
    Events want;
    // 0 to 2 are destroyed, 3 and 7 asleep and 10 to 19 inactive, which leaves 25 calls.
    for (int i = 3; i < 40; ++i)
        if (i != 3 && i != 7 && (i < 10 || i >= 20)) want.push_back(std::to_string(i));
    EXPECT_EQ(updates(), want);
    EXPECT_TRUE(recorders[3]->updateAsleep());
    recorders[3]->wakeUpdate();
    // Switched off and on again: back at the end of the walk, awake.
    objects[7]->setActive(false);
    objects[7]->setActive(true);
    EXPECT_FALSE(recorders[7]->updateAsleep());
    Engine::stepFrame(1.0f / 60.0f);
    want.clear();
    // Number 3 only slept and returns to its old place; number 7 left the walk and joined it
    // again, so it comes last.
    for (int i = 3; i < 40; ++i)
        if (i != 7 && (i < 10 || i >= 20)) want.push_back(std::to_string(i));
    want.push_back("7");
    EXPECT_EQ(updates(), want);
}

// Sleeps, wakes and leavings made by a call are seen by the rest of that walk, in a list long
// enough to be walked in pieces.
TEST_F(GameObjectTest, TheWalkSeesSleepsAndWakesMadeDuringIt) {
    // Writes its id on each Update and then runs also, so a step's own call is listed before the
    // changes it makes.
    struct Step : ComponentT<Step> {
        int id = 0;
        std::vector<int>* calls = nullptr;
        std::function<void()> also;
        void Update() override {
            calls->push_back(id);
            if (also) also();
        }
    };
    std::vector<int> calls;
    std::vector<Step*> steps;
    for (int i = 0; i < 200; ++i) {
        auto* step = GameObject::create("S")->addComponent<Step>();
        step->id = i;
        step->calls = &calls;
        steps.push_back(step);
    }
    frames(1);
    // Neighbouring sleepers around 64 and 128, and 130, which step 5 wakes during the walk.
    for (int i : {63, 64, 65, 127, 128, 129, 130}) steps[std::size_t(i)]->sleepUpdate();
    steps[5]->also = [&] {
        steps[130]->wakeUpdate();                  // ahead: called in this walk
        steps[140]->sleepUpdate();                 // ahead: passed by
        steps[150]->gameObject()->setActive(false); // ahead: gone
    };
    steps[199]->also = [&] { steps[10]->sleepUpdate(); }; // behind: from the next walk on
    calls.clear();
    frames(1);
    std::vector<int> want;
    // 130 is in the list, since it was woken before the walk reached it, and so is 10, whose sleep
    // came after its call.
    for (int i = 0; i < 200; ++i)
        if (i != 63 && i != 64 && i != 65 && i != 127 && i != 128 && i != 129 && i != 140 && i != 150)
            want.push_back(i);
    EXPECT_EQ(calls, want);
    // Left in place, this would put 140 to sleep and switch 150 off again during the next walk.
    steps[5]->also = nullptr;
    steps[199]->also = nullptr;
    steps[64]->wakeUpdate();
    steps[150]->gameObject()->setActive(true); // back at the end of the walk
    calls.clear();
    frames(1);
    want.clear();
    // Now 10 is missing and 64 is back in its old place, while 150, which had left the walk, comes
    // last.
    for (int i = 0; i < 200; ++i)
        if (i != 10 && i != 63 && i != 65 && i != 127 && i != 128 && i != 129 && i != 140 && i != 150)
            want.push_back(i);
    want.push_back(150);
    EXPECT_EQ(calls, want);
}

} // namespace
