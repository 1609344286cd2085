#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public EngineFixture {};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesComposeParentTranslationRotationAndScale) {
    Transform& parent = GameObject::create("P")->transform();
    Transform& child = GameObject::create("C", &parent)->transform();
    parent.setPosition({10, 0, 1});
    parent.setLocalRotation(90);
    parent.setLocalScale({2, 2, 1});
    child.setLocalPosition({1, 0, 0});
    child.setLocalRotation(45);

    expectNear(child.position(), {10, 2, 1});
    EXPECT_NEAR(child.rotation(), 135, 1e-4f);
    expectNear(child.lossyScale(), {2, 2, 1});

    // Moving the parent moves the child (the cached world value follows).
    parent.setPosition({0, 0, 0});
    expectNear(child.position(), {0, 2, 0});

    child.setPosition({-4, 0, 0});
    expectNear(child.localPosition(), {0, 2, 0});
    expectNear(child.position(), {-4, 0, 0});
    expectNear(parent.inverseTransformPoint(parent.transformPoint({3, -1, 0})), {3, -1, 0});
}

TEST_F(TransformTest, MirroredParentMirrorsChildPositions) {
    Transform& parent = GameObject::create("P")->transform();
    Transform& child = GameObject::create("C", &parent)->transform();
    child.setLocalPosition({1, 1, 0});
    parent.setLocalScale({-1, 1, 1});
    expectNear(child.position(), {-1, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
    Transform& parent = GameObject::create("P")->transform();
    parent.setPosition({5, 5, 0});
    parent.setLocalRotation(90);
    parent.setLocalScale({2, 2, 2});

    Transform& kept = GameObject::create("K")->transform();
    kept.setPosition({6, 5, 0});
    kept.setParent(&parent, true);
    expectNear(kept.position(), {6, 5, 0});
    EXPECT_NEAR(kept.rotation(), 0, 1e-4f);
    expectNear(kept.lossyScale(), {1, 1, 1});

    Transform& local = GameObject::create("L")->transform();
    local.setLocalPosition({1, 0, 0});
    local.setParent(&parent, false);
    expectNear(local.localPosition(), {1, 0, 0});
    expectNear(local.position(), {5, 7, 0});

    local.setParent(nullptr);
    expectNear(local.position(), {5, 7, 0});
    EXPECT_EQ(local.getSiblingIndex(), 1); // back among the roots, after P
}

TEST_F(TransformTest, LookAlongTurnsForwardOntoTheDirection) {
    struct Case {
        Vec2 dir;
        float degrees;
    };
    Transform& t = GameObject::create("T")->transform();
    for (Case c :
         {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -3}, -90}, Case{{1, 1}, 45}}) {
        t.lookAlong(c.dir);
        EXPECT_NEAR(t.rotation(), c.degrees, 1e-4f);
        Vec2 f = t.forward(), n = c.dir.normalized();
        EXPECT_NEAR(f.x, n.x, 1e-5f);
        EXPECT_NEAR(f.y, n.y, 1e-5f);
    }
    t.lookAlong({0, 0});
    EXPECT_NEAR(t.rotation(), 45, 1e-4f);
    Vec2 up = t.up();
    EXPECT_NEAR(up.x, -0.70710677f, 1e-5f);
    EXPECT_NEAR(up.y, 0.70710677f, 1e-5f);

    // Under a rotated parent the world direction still wins.
    Transform& parent = GameObject::create("P")->transform();
    parent.setLocalRotation(30);
    t.setParent(&parent);
    t.lookAlong({0, 1});
    EXPECT_NEAR(t.rotation(), 90, 1e-4f);
    EXPECT_NEAR(t.localRotation(), 60, 1e-4f);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& parent = GameObject::create("P")->transform();
    Transform& a = GameObject::create("A", &parent)->transform();
    Transform& b = GameObject::create("B", &parent)->transform();
    Transform& c = GameObject::create("C", &parent)->transform();
    c.setAsFirstSibling();
    EXPECT_EQ(parent.getChild(0), &c);
    EXPECT_EQ(a.getSiblingIndex(), 1);
    a.setAsLastSibling();
    EXPECT_EQ(parent.children(), (std::vector<Transform*>{&c, &b, &a}));
    b.setSiblingIndex(0);
    EXPECT_EQ(parent.children(), (std::vector<Transform*>{&b, &c, &a}));
}

// Siblings find their place from where they were last seen; leaving, joining in front and
// moving around must never lose one or take the wrong one out.
TEST_F(TransformTest, SiblingPlacesStayRightThroughManyMoves) {
    Transform& from = GameObject::create("From")->transform();
    Transform& to = GameObject::create("To")->transform();
    std::vector<Transform*> left;
    for (int i = 0; i < 60; ++i)
        left.push_back(&GameObject::create("N" + std::to_string(i), &from)->transform());
    std::vector<Transform*> moved;
    for (int i = 0; i < 60; i += 3) {
        // Alternately from the front half and the back, so hints run stale both ways.
        Transform* t = left[std::size_t(i % 2 ? 59 - i : i)];
        t->setParent(&to);
        moved.push_back(t);
    }
    left.erase(std::remove_if(left.begin(), left.end(), [&](Transform* t) { return t->parent() == &to; }),
               left.end());
    // Joining in front shifts everyone's place backwards.
    for (int i = 0; i < 5; ++i) {
        Transform* t = moved[std::size_t(i)];
        t->setParent(&from);
        t->setAsFirstSibling();
        left.insert(left.begin(), t);
    }
    moved.erase(moved.begin(), moved.begin() + 5);
    EXPECT_EQ(from.children(), left);
    EXPECT_EQ(to.children(), moved);
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i]->getSiblingIndex(), int(i));
}

// A pool's root: copies leave oldest first while others join at the back, the room at the
// front is given back now and then, and one may step back in at the front or leave from the
// middle. The order, the places by number and the walks must stay those of a plain list.
TEST_F(TransformTest, ChildrenLeavingFromTheFrontKeepOrderAndPlaces) {
    Transform& pool = GameObject::create("Pool")->transform();
    std::vector<Transform*> expected;
    int made = 0;
    auto join = [&] {
        Transform* t = &GameObject::create("C" + std::to_string(made++))->transform();
        t->setParent(&pool);
        expected.push_back(t);
    };
    for (int i = 0; i < 40; ++i) join();
    for (int round = 0; round < 200; ++round) {
        Transform* oldest = expected.front();
        oldest->setParent(nullptr);
        expected.erase(expected.begin());
        join();
        if (round % 3 == 0) join();
        if (round % 17 == 5) {
            oldest->setParent(&pool);
            oldest->setAsFirstSibling();
            expected.insert(expected.begin(), oldest);
        }
        if (round % 23 == 11 && expected.size() > 4) {
            expected[2]->setParent(nullptr);
            expected.erase(expected.begin() + 2);
        }
        ASSERT_EQ(pool.children(), expected) << "round " << round;
    }
    std::vector<Transform*> walked(pool.children().begin(), pool.children().end());
    EXPECT_EQ(walked, expected);
    // All of them gone, and the list starts over.
    while (!expected.empty()) {
        expected.front()->setParent(nullptr);
        expected.erase(expected.begin());
    }
    EXPECT_TRUE(pool.children().empty());
    for (int i = 0; i < 3; ++i) join();
    EXPECT_EQ(pool.children(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i]->getSiblingIndex(), int(i));
        EXPECT_EQ(pool.getChild(int(i)), expected[i]);
    }
}

// Roots leaving the scene leave holes behind that are squeezed out in bulk: the order, the
// places by number and the searches must never see one.
TEST_F(TransformTest, RootOrderStaysRightAsCrowdsLeaveAndReturn) {
    Transform& away = GameObject::create("Away")->transform();
    std::vector<GameObject*> expected = GameObject::rootObjects();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(GameObject::create("R" + std::to_string(i)));
    std::vector<GameObject*> stayed;
    for (int i = 0; i < 300; ++i) {
        // Most leave (enough to squeeze), a run at the end too.
        if (i % 5 == 0 && i < 280) stayed.push_back(crowd[std::size_t(i)]);
        else crowd[std::size_t(i)]->transform().setParent(&away);
    }
    // Some come back (to the end), one jumps to the front, one to a place by number.
    crowd[7]->transform().setParent(nullptr);
    crowd[3]->transform().setParent(nullptr);
    stayed.push_back(crowd[7]);
    stayed.push_back(crowd[3]);
    crowd[40]->transform().setAsFirstSibling();
    stayed.erase(std::find(stayed.begin(), stayed.end(), crowd[40]));
    crowd[298]->transform().setParent(nullptr);
    crowd[298]->transform().setSiblingIndex(int(expected.size()) + 2);
    stayed.insert(stayed.begin() + 1, crowd[298]); // its place counts the front one and the older roots
    expected.insert(expected.begin(), crowd[40]);
    expected.insert(expected.end(), stayed.begin(), stayed.end());

    EXPECT_EQ(GameObject::rootObjects(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i]->transform().getSiblingIndex(), int(i));
    EXPECT_EQ(GameObject::find("R3"), crowd[3]);
    EXPECT_EQ(GameObject::find("R7"), crowd[7]);
    EXPECT_EQ(GameObject::find("Away/R9"), crowd[9]);
    EXPECT_EQ(GameObject::find("R9"), crowd[9]);
}

// A move marks the children stale lazily: a child read between two moves of its parent, or
// never read before, must still see the last one.
TEST_F(TransformTest, ChildrenFollowEveryMoveOfTheirParent) {
    Transform& parent = GameObject::create("P")->transform();
    Transform& child = GameObject::create("C", &parent)->transform();
    Transform& grandchild = GameObject::create("G", &child)->transform();
    grandchild.setLocalPosition({0, 1, 0});
    for (int i = 1; i <= 3; ++i) {
        parent.setLocalRotation(0);
        parent.setPosition({float(i), 0, 0});
        expectNear(parent.position(), {float(i), 0, 0});
        parent.setPosition({float(i), float(i), 0});
        expectNear(grandchild.position(), {float(i), float(i) + 1, 0});
        // Read only the child this time; the grandchild must not be taken for fresh.
        parent.setLocalRotation(90.0f * float(i));
        child.position();
        parent.setPosition({0, 0, 0});
    }
    // After rotation 270 the local +y of the grandchild points along +x.
    expectNear(grandchild.position(), {1, 0, 0});
    Transform& late = GameObject::create("Late")->transform();
    late.setParent(&child, false);
    parent.setPosition({2, 0, 0});
    expectNear(late.position(), {2, 0, 0});
}

} // namespace
