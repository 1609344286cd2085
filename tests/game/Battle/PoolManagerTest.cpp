#include <gtest/gtest.h>

#include "Battle/GridControllerManager.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

namespace {

class PoolTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Templates::destroyAll();
        makeTemplate("Exp", "Untagged");
        makeTemplate("Mon_Slime", "Enemy");
        makeTemplate("Item_Box", "Enemy");
        pool = engine::GameObject::create("PoolManager")->addComponent<PoolManager>();
    }
    void TearDown() override {
        engine::Templates::destroyAll();
        EngineFixture::TearDown();
    }
    static engine::GameObject* makeTemplate(const char* name, const char* tag) {
        engine::GameObject* t = engine::Templates::create(std::string("Prefab/") + name);
        t->setTag(tag);
        t->addComponent<Poolable>();
        return t;
    }
    Poolable* take(const char* name) {
        Poolable* p = pool->GetPoolableObject(name);
        if (p) p->gameObject()->setActive(true);
        return p;
    }
    PoolManager* pool = nullptr;
};

TEST_F(PoolTest, AFreshPoolRefillsBeforeItRunsDry) {
    EXPECT_EQ(pool->waitingCount("Exp"), 5);
    int expected[] = {4, 3, 2, 21, 20};
    for (int left : expected) {
        ASSERT_NE(take("Exp"), nullptr);
        EXPECT_EQ(pool->waitingCount("Exp"), left);
    }
}

TEST_F(PoolTest, CopiesCarryTheTemplateNameAndGoBackUnderTheirRoot) {
    Poolable* p = pool->GetPoolableObject("Exp");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "Exp");
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "handed out still inactive";
    EXPECT_EQ(p->transform()->parent(), nullptr) << "no parent means the scene root";
    pool->ReturnPoolableObject(p);
    ASSERT_NE(p->transform()->parent(), nullptr);
    EXPECT_EQ(p->transform()->parent()->gameObject()->name(), "@Exp_Root");
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

// Refills wait under the root of the first copies; a pool built again after the old one and
// its roots went has roots of its own.
TEST_F(PoolTest, RefillsWaitUnderTheirPoolsRoot) {
    engine::Transform* root = take("Exp")->root();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(take("Exp")->root(), root); // past a refill
    engine::GameObject::destroyImmediate(pool->gameObject());
    engine::GameObject::destroyImmediate(root->gameObject());
    pool = engine::GameObject::create("PoolManager")->addComponent<PoolManager>();
    engine::Transform* fresh = take("Exp")->root();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "@Exp_Root");
    for (int i = 0; i < 8; ++i) {
        Poolable* p = take("Exp");
        EXPECT_EQ(p->root(), fresh);
        pool->ReturnPoolableObject(p);
        EXPECT_EQ(p->transform()->parent(), fresh);
    }
}

TEST_F(PoolTest, ReturningTwiceQueuesOnce) {
    Poolable* p = take("Exp");
    pool->ReturnPoolableObject(p);
    pool->ReturnPoolableObject(p);
    EXPECT_EQ(pool->waitingCount("Exp"), 5);
    pool->ReturnPoolableObject(nullptr);
}

TEST_F(PoolTest, LifetimeCountsFromActivation) {
    Poolable* p = take("Exp");
    frames(240); // 4 s
    EXPECT_TRUE(p->gameObject()->activeSelf());
    p->gameObject()->setActive(false);
    p->gameObject()->setActive(true);
    frames(240);
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "re-activation restarts the count";
    frames(80);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "returns itself after 5 s out";
    EXPECT_EQ(p->transform()->parent()->gameObject()->name(), "@Exp_Root");
}

// Copies count their time together with those that took their first step in the same frame;
// each must still go back in the very frame its own step-by-step count would send it, under
// uneven and frozen frame times, and at its own place in the frame's walk of Updates.
TEST_F(PoolTest, EachCopyGoesBackInTheFrameItsOwnCountSays) {
    struct Mark : engine::ComponentT<Mark> {
        int updates = 0;
        void Update() override { ++updates; }
    };
    const float dts[] = {1.0f / 60, 1.0f / 30, 0, 0.05f, 1.0f / 60, 0.021f};
    struct Out {
        Poolable* copy;
        float life;
        float count = 0;
        int dueFrame = -1;
        int goneFrame = -1;
        int takenFrame = 0;
        Mark* after = nullptr;
        int afterAtGone = 0;
    };
    std::vector<Out> out;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame < 60 && frame % 7 != 3) {
            // Two lifetimes; some copies carry an Update behind their own.
            Poolable* p = take("Exp");
            if (frame % 2 == 0) p->lifeTime = 1.25f;
            Out o{p, p->lifeTime};
            o.takenFrame = frame;
            if (frame % 3 == 0) o.after = p->gameObject()->addComponent<Mark>();
            out.push_back(o);
        }
        const float dt = dts[frame % 6];
        // The copy's own rule: a step adds the frame's time while short of its lifetime; the
        // first step that finds it there sends it back.
        for (Out& o : out) {
            if (o.dueFrame >= 0) continue;
            if (o.count < o.life)
                o.count += dt;
            else
                o.dueFrame = frame;
        }
        frames(1, dt);
        for (Out& o : out)
            if (o.goneFrame < 0 && !o.copy->gameObject()->activeSelf()) {
                o.goneFrame = frame;
                if (o.after) o.afterAtGone = o.after->updates;
            }
    }
    ASSERT_FALSE(out.empty());
    for (const Out& o : out) {
        ASSERT_GE(o.dueFrame, 0);
        EXPECT_EQ(o.goneFrame, o.dueFrame) << "life " << o.life;
        // Behind the copy's own Update, the mark runs every frame up to the one it goes back in.
        if (o.after) {
            EXPECT_EQ(o.afterAtGone, o.goneFrame - o.takenFrame);
        }
    }
    EXPECT_EQ(Poolable::SleepingCount(), 0u);
}

TEST_F(PoolTest, EnemyListHoldsMonstersButNeverItemBoxes) {
    Poolable* monster = take("Mon_Slime");
    take("Item_Box");
    take("Exp");
    std::vector<Poolable*>* live = pool->GetPoolableObjects("Enemy");
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(live->size(), 1u);
    EXPECT_EQ((*live)[0], monster);
    EXPECT_EQ(pool->GetPoolableObjects("Exp"), nullptr);
    pool->ReturnPoolableObject(monster);
    EXPECT_TRUE(pool->GetPoolableObjects("Enemy")->empty());
    EXPECT_EQ(pool->LiveMonsterCount(), 0);
}

// Monsters leave the list through their slots; the rest keep the order they came out in,
// through many holes and squeezes.
TEST_F(PoolTest, EnemyListKeepsItsOrderThroughManyReturns) {
    std::vector<Poolable*> out;
    for (int i = 0; i < 300; ++i)
        out.push_back(take("Mon_Slime"));
    std::vector<Poolable*> expected;
    for (int i = 0; i < 300; ++i) {
        if (i % 4 == 1 || (i > 100 && i % 5 != 0)) {
            pool->ReturnPoolableObject(out[std::size_t(i)]);
            pool->ReturnPoolableObject(out[std::size_t(i)]); // twice changes nothing
        } else {
            expected.push_back(out[std::size_t(i)]);
        }
    }
    EXPECT_EQ(pool->LiveMonsterCount(), int(expected.size()));
    // Taken again, a copy goes to the end of the list.
    Poolable* again = take("Mon_Slime");
    expected.push_back(again);
    EXPECT_EQ(*pool->GetPoolableObjects("Enemy"), expected);
    pool->ReturnPoolableObject(expected.front());
    expected.erase(expected.begin());
    EXPECT_EQ(*pool->GetPoolableObjects("Enemy"), expected);
}

TEST_F(PoolTest, UnknownNamesAreLoggedAndRefused) {
    engine::LogCapture log;
    EXPECT_EQ(pool->GetPoolableObject("Nope"), nullptr);
    EXPECT_TRUE(log.contains("없는 오브젝트 호출 + Nope"));
    Poolable* p = take("Exp");
    p->gameObject()->setName("Renamed");
    pool->ReturnPoolableObject(p);
    EXPECT_TRUE(log.contains("여기 들어오면 안되는데 poolable.name = Renamed"));
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(pool->waitingCount("Exp"), 4);
}

class GemGridTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* go = engine::GameObject::create("Grid");
        grid = go->addComponent<engine::Grid>();
        grid->cellSize = {2, 2, 1};
        gems = go->addComponent<GridControllerManager>();
        gems->_grid = grid;
    }
    engine::GameObject* gemAt(float x, float y) {
        engine::GameObject* g = engine::GameObject::create("Exp");
        g->transform().setPosition({x, y, 0});
        gems->Add(g);
        return g;
    }
    engine::Grid* grid = nullptr;
    GridControllerManager* gems = nullptr;
};

TEST_F(GemGridTest, GatherReachesNeighbourCellsOnBothSidesOfABorder) {
    // x = 2 is the border between cells 0 and 1; range 2 reaches cells 0 to 2.
    engine::GameObject* left = gemAt(0.2f, 0.5f);
    engine::GameObject* right = gemAt(5.5f, 0.5f);
    engine::GameObject* far = gemAt(-0.5f, 0.5f);
    auto found = gems->GatherObjects({2, 0.5f, 0}, 2);
    EXPECT_NE(std::find(found.begin(), found.end(), left), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), right), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), far), found.end());
}

TEST_F(GemGridTest, RemovingAnUnfiledObjectChangesNothing) {
    gemAt(0.5f, 0.5f);
    engine::GameObject* stranger = engine::GameObject::create("Other");
    gems->Remove(stranger);
    EXPECT_EQ(gems->GatherObjects({0, 0, 0}, 1).size(), 1u);
    EXPECT_EQ(gems->GetCell().size(), 1u);
}

TEST_F(GemGridTest, RemovedObjectsLeaveTheirCellButCellsStay) {
    engine::GameObject* g = gemAt(0.5f, 0.5f);
    gems->Remove(g);
    EXPECT_TRUE(gems->GatherObjects({0, 0, 0}, 1).empty());
    EXPECT_EQ(gems->GetCell().size(), 1u) << "cells are never deleted";
}

} // namespace
