/*
 * Drives scene loads frame by frame and counts what gets built and destroyed. The fixture
 * registers a "Survival" scene whose builder bumps g_builds and creates a Manager, a Hud and a
 * Label under it. The tests then step frames to see when a requested load takes effect, what
 * outlives it, and what a failed request leaves alone. The counters and Manager::instance are
 * globals, so SetUp resets them before each test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

int g_builds = 0;
int g_destroyed = 0;

// A manager that, like the game's, keeps the first instance and lets later ones hand over.
class Manager : public ComponentT<Manager> {
  public:
    static inline Manager* instance = nullptr;
    int adopted = 0;
    void Awake() override {
        if (!instance) {
            instance = this;
            GameObject::dontDestroyOnLoad(gameObject());
            return;
        }
        // Runs in the copy built by a reload: it reports to the survivor, then queues its own
        // object for destruction.
        ++instance->adopted;
        GameObject::destroy(gameObject());
    }
    void OnDestroy() override {
        ++g_destroyed;
        // The duplicate also gets here, and must not clear the pointer to the survivor.
        if (instance == this) instance = nullptr;
    }
};

class SceneManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_builds = 0;
        g_destroyed = 0;
        // A stale pointer from an earlier test would send the first Awake down the duplicate
        // branch.
        Manager::instance = nullptr;
        SceneManager::registerScene("Survival", [] {
            ++g_builds;
            GameObject::create("GameManager")->addComponent<Manager>();
            GameObject* hud = GameObject::create("Hud");
            GameObject::create("Label", &hud->transform());
        });
    }
};

TEST_F(SceneManagerTest, ReloadRebuildsTheSceneAndKeepsSurvivors) {
    SceneManager::loadSceneImmediate("Survival");
    Manager* first = Manager::instance;
    Ref<GameObject> oldHud(GameObject::find("Hud"));
    ASSERT_NE(first, nullptr);

    SceneManager::loadScene("Survival");
    EXPECT_TRUE(oldHud); // only at the end of the frame
    frames(1);
    EXPECT_EQ(g_builds, 2);
    EXPECT_TRUE(oldHud.gone());
    EXPECT_NE(GameObject::find("Hud"), nullptr);
    EXPECT_EQ(Manager::instance, first);
    // The reload's builder made a second Manager, whose Awake found the first one.
    EXPECT_EQ(first->adopted, 1);

    frames(1); // the duplicate destroys itself at the end of this frame
    EXPECT_EQ(GameObject::findObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Survival");
}

TEST_F(SceneManagerTest, AsyncLoadIsDoneAFrameLater) {
    SceneManager::loadSceneImmediate("Survival");
    bool called = false;
    AsyncOperation op = SceneManager::loadSceneAsync("Survival");
    op.onCompleted([&] { called = true; });
    frames(1);
    // The first frame leaves the old scene in place; the build and the callback come with the
    // second.
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(g_builds, 1);
    frames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(g_builds, 2);
}

TEST_F(SceneManagerTest, UnknownSceneLogsAndChangesNothing) {
    SceneManager::loadSceneImmediate("Survival");
    LogCapture log;
    AsyncOperation op = SceneManager::loadSceneAsync("Nowhere");
    frames(2);
    EXPECT_TRUE(log.contains(LogSeverity::Error, "Nowhere"));
    // A failed load still completes, so code waiting on the operation isn't left hanging.
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(g_builds, 1);
    EXPECT_NE(GameObject::find("Hud"), nullptr);
}

TEST_F(SceneManagerTest, OnlyRootObjectsCanSurvive) {
    GameObject* root = GameObject::create("Root");
    GameObject* child = GameObject::create("Child", &root->transform());
    LogCapture log;
    GameObject::dontDestroyOnLoad(child);
    EXPECT_FALSE(child->survivesSceneLoad());
    EXPECT_TRUE(log.contains(LogSeverity::Warning, "root"));
}

} // namespace
