/*
 * Runs the component-level 2D physics through whole frames and checks what reaches game objects:
 * contact callbacks, transforms and overlap queries. The tests build objects, mostly with body(),
 * change their transforms, velocities or active state, and then call frames() so that the
 * installed systems act on the change. Listener components write the callbacks they get into the
 * shared g_log, and the contact tests compare its lines for both text and order. SetUp installs
 * the standard systems and empties that log, so a test starts with no lines left by another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/StandardSystems.h"
#include "support/EngineFixture.h"

namespace {

using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

// Kept at file scope because listeners are created through addComponent and hold no link to the
// fixture. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_log;

class Listener : public engine::ComponentT<Listener>, public engine::ContactReceiver {
  public:
    void OnTriggerEnter2D(CircleCollider2D* other) override { note("trigger+", other); }
    void OnTriggerExit2D(CircleCollider2D* other) override { note("trigger-", other); }
    void OnCollisionEnter2D(CircleCollider2D* other) override { note("collision+", other); }
    void OnCollisionExit2D(CircleCollider2D* other) override { note("collision-", other); }

  private:
    // The receiver's name comes first and the other side's last, so "Shot trigger+ Monster" means
    // that Shot was told about Monster. The other collider and its object are dereferenced here,
    // so both must still exist when an exit is delivered.
    void note(const char* what, CircleCollider2D* other) {
        g_log.push_back(name() + " " + what + " " + other->gameObject()->name());
    }
};

class Physics2DTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::installStandardSystems();
        g_log.clear();
    }

    // The kinematic default keeps contacts from pushing objects about, so they stay where a test
    // puts them. Tests about pushing or free motion ask for Dynamic.
    static GameObject* body(const char* name, Vec2 at, float radius, bool trigger,
                            RigidbodyType2D type = RigidbodyType2D::Kinematic) {
        GameObject* go = GameObject::create(name);
        go->transform().setPosition(at);
        go->addComponent<Rigidbody2D>()->setBodyType(type);
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        go->addComponent<Listener>();
        return go;
    }
};

TEST_F(Physics2DTest, TriggerBeginAndEndReachBothObjectsInPairOrder) {
    GameObject* shot = body("Shot", {0, 0}, 0.5f, true);
    body("Monster", {3, 0}, 0.5f, false);
    frames(2);
    EXPECT_TRUE(g_log.empty());
    // The centres are now 0.5 apart against a reach of 0.5 + 0.5 = 1, so the pair overlaps; at the
    // start they were 3 apart.
    shot->transform().setPosition(Vec3{2.5f, 0});
    frames(2);
    ASSERT_EQ(g_log, (std::vector<std::string>{"Shot trigger+ Monster", "Monster trigger+ Shot"}));
    shot->transform().setPosition(Vec3{-5, 0});
    frames(2);
    EXPECT_EQ(g_log.size(), 4u);
    EXPECT_EQ(g_log[2], "Shot trigger- Monster");
    EXPECT_EQ(g_log[3], "Monster trigger- Shot");
}

TEST_F(Physics2DTest, DeactivatedSideHearsNoEndButTheOtherDoes) {
    GameObject* area = body("Area", {0, 0}, 2, true);
    GameObject* monster = body("Monster", {1, 0}, 0.5f, false);
    frames(2);
    // Drops the two begin lines, so that the next comparison sees only what the deactivation
    // causes.
    g_log.clear();
    monster->setActive(false);
    frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Area trigger- Monster"}));
    // Coming back out of the pool inside the area begins afresh.
    monster->setActive(true);
    frames(2);
    // Both sides hear the new begin, Area first as the earlier object, so Monster's line is the
    // last one.
    EXPECT_EQ(g_log.back(), "Monster trigger+ Area");
    (void)area;
}

TEST_F(Physics2DTest, VelocityMovesTheTransformAndCodeMovesTheBody) {
    GameObject* go = body("Hero", {0, 0}, 0.5f, false, RigidbodyType2D::Dynamic);
    // The depth of 4 is there to show that a step writes x and y back and leaves z alone.
    go->transform().setPosition(Vec3{0, 0, 4});
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    frames(60);
    EXPECT_NEAR(go->transform().position().x, 1.0f, 0.03f);
    EXPECT_EQ(go->transform().position().z, 4.0f);
    go->transform().setPosition(Vec3{10, 10});
    // Without this the body would drift during the next frames and the exact comparison with (10,
    // 10) would fail.
    rb->setVelocity({});
    frames(2);
    EXPECT_EQ(rb->position(), (Vec2{10, 10}));
    // With y frozen, ten frames at speed 5 must not move the object at all, hence the exact
    // comparison.
    rb->setConstraints(engine::FreezePositionY);
    rb->setVelocity({0, 5});
    frames(10);
    EXPECT_EQ(go->transform().position().y, 10.0f);
}

TEST_F(Physics2DTest, DynamicBodiesCollideAndArePushedApart) {
    GameObject* a = body("A", {0, 0}, 0.5f, false, RigidbodyType2D::Dynamic);
    GameObject* b = body("B", {0.5f, 0}, 0.5f, false, RigidbodyType2D::Dynamic);
    frames(10);
    // Only the first two lines are fixed: the bodies may part and meet again while they are being
    // separated, which adds more.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "A collision+ B");
    EXPECT_EQ(g_log[1], "B collision+ A");
    // The signed difference also checks that B stays on the right of A. They start 0.5 apart and
    // full separation is 1.
    float gap = b->transform().position().x - a->transform().position().x;
    EXPECT_GT(gap, 0.9f);
}

TEST_F(Physics2DTest, ChildColliderRidesItsParentsBodyAndTheBodyHearsToo) {
    GameObject* hero = body("Hero", {0, 0}, 0.5f, false, RigidbodyType2D::Dynamic);
    GameObject* item = GameObject::create("ItemArea", &hero->transform());
    item->transform().setLocalPosition({1, 0});
    // This object gets no Rigidbody2D, so its collider belongs to Hero's body and moves with it.
    item->addComponent<CircleCollider2D>()->setTrigger(true);
    item->addComponent<Listener>();
    body("Gem", {5, 0}, 0.2f, true, RigidbodyType2D::Static);
    hero->getComponent<Rigidbody2D>()->setVelocity({4, 0});
    // Hero ends near x = 4, where its own circle reaches about 4.5 and the gem starts at 4.8. The
    // contact can therefore only come from ItemArea, one unit ahead. Hero hears it as the owner of
    // the body, while Gem is told of the collider's object, ItemArea.
    frames(60);
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(g_log[0], "ItemArea trigger+ Gem");
    EXPECT_EQ(g_log[1], "Hero trigger+ Gem");
    EXPECT_EQ(g_log[2], "Gem trigger+ ItemArea");
}

TEST_F(Physics2DTest, CollidersScaleWithTheirObject) {
    GameObject* big = body("Big", {0, 0}, 0.5f, false, RigidbodyType2D::Static);
    // The mirrored x scale checks that the size of the scale counts and not its sign: radius 0.5
    // becomes 1. The query at 0.9 then hits, and the one at 1.1 misses because 1.1 > 1 + 0.05.
    big->transform().setLocalScale({-2, 2, 1});
    auto* c = big->getComponent<CircleCollider2D>();
    // The scale was set after the collider was added; switching it off and on enables it again
    // with the scale in place.
    c->setEnabled(false);
    c->setEnabled(true);
    CircleCollider2D* found[2] = {};
    EXPECT_EQ(engine::Physics2D::OverlapCircle({0.9f, 0}, 0.05f, engine::Physics2D::AllLayers, found), 1);
    EXPECT_EQ(engine::Physics2D::OverlapCircle({1.1f, 0}, 0.05f, engine::Physics2D::AllLayers, found), 0);
}

TEST_F(Physics2DTest, OverlapCircleFillsTheCallersBufferByLayer) {
    for (int i = 0; i < 5; ++i) {
        GameObject* go = body("M", {float(i), 0}, 0.4f, false, RigidbodyType2D::Static);
        // Objects 1 and 3 go to layer 3, and 0, 2 and 4 to layer 0, so the query masked to layer 3
        // finds two.
        go->setLayer(i % 2 ? 3 : 0);
        go->getComponent<CircleCollider2D>()->setEnabled(false);
        go->getComponent<CircleCollider2D>()->setEnabled(true);
    }
    CircleCollider2D* buffer[3] = {};
    // All five colliders are in range, but the result is capped at the buffer's three slots.
    EXPECT_EQ(engine::Physics2D::OverlapCircle({0, 0}, 10, engine::Physics2D::AllLayers, buffer), 3);
    EXPECT_EQ(buffer[0]->transform()->position().x, 0.0f);
    CircleCollider2D* wide[8] = {};
    EXPECT_EQ(engine::Physics2D::OverlapCircle({0, 0}, 10, 1u << 3, wide), 2);
    // The reach is 0.5 + 0.4 = 0.9, so the circle at 0 is found and the one at 1 is not.
    EXPECT_EQ(engine::Physics2D::OverlapCircle({0, 0}, 0.5f, engine::Physics2D::AllLayers, wide), 1);
}

// Colliders nobody hears are pushed apart without a contact; a receiver added later, on the
// collider's object or on the body's object above it, starts the hearing at the next step.
TEST_F(Physics2DTest, UnheardPairsMakeNoContactUntilSomeoneListens) {
    // Builds an object without a Listener. Given a parent, it also gets no body of its own, so its
    // collider rides the parent's.
    auto deaf = [](const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* go = GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->transform().setPosition(at);
        if (!parent) go->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Dynamic);
        go->addComponent<CircleCollider2D>()->setRadius(0.5f);
        return go;
    };
    GameObject* a = deaf("A", {0, 0});
    GameObject* b = deaf("B", {0.6f, 0});
    frames(2);
    EXPECT_EQ(engine::Physics2D::world().contactCount(), 0);
    EXPECT_GT(b->transform().position().x - a->transform().position().x, 0.99f); // still pushed apart
    EXPECT_TRUE(g_log.empty());
    GameObject* holder = deaf("Holder", {5, 0});
    GameObject* part = deaf("Part", {5, 0}, holder);
    GameObject* c = deaf("C", {5.6f, 0});
    frames(2);
    a->addComponent<Listener>();
    holder->addComponent<Listener>();
    // Both pairs were pushed to touching; pressed together again, they begin.
    b->transform().setPosition(Vec3{0.6f, 0});
    c->transform().setPosition(Vec3{5.6f, 0});
    frames(2);
    // The holder hears through its own collider and through the part's, which rides its body.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A collision+ B", "Holder collision+ C", "Holder collision+ C"}));
    // Part has no receiver itself; the one on Holder, whose body it rides, is enough.
    EXPECT_TRUE(
        engine::Physics2D::world().reportsContacts(part->getComponent<CircleCollider2D>()->colliderId()));
}


// After a step a moved body's place reaches everything that reads its object, however the
// object is read: through a child (fresh or stale), a copy, a new parent, a switched-off body,
// a second body on the same object, or a collider below an object moved by code.
TEST_F(Physics2DTest, AStepsResultReachesEveryReaderOfTheObject) {
    // Speed 60 carries the object about one unit a frame, so a reader left with an old position is
    // off by far more than rounding. Being a trigger, it is not pushed by the others at the same
    // spot.
    auto mover = [](const char* name) {
        GameObject* go = body(name, {0, 0}, 0.1f, true);
        GameObject::create("Child", &go->transform())->transform().setLocalPosition({1, 2, 0});
        go->getComponent<Rigidbody2D>()->setVelocity({60, 0});
        return go;
    };
    auto at = [](GameObject* go) { return go->getComponent<Rigidbody2D>()->position(); };
    auto expectChild = [&](GameObject* go) {
        Vec3 c = go->transform().getChild(0)->position();
        EXPECT_FLOAT_EQ(c.x, at(go).x + 1);
        EXPECT_FLOAT_EQ(c.y, 2);
    };

    GameObject* read = mover("Read");     // its child read every frame
    GameObject* unread = mover("Unread"); // its child read only at the end
    for (int i = 0; i < 3; ++i) {
        frames(1);
        expectChild(read);
    }
    // Makes sure the body has really moved, since otherwise a stale child would pass the check
    // below.
    EXPECT_GT(at(unread).x, 1);
    expectChild(unread);
    EXPECT_EQ(unread->transform().localPosition().xy(), at(unread));

    GameObject* copy = GameObject::instantiate(*read);
    EXPECT_EQ(copy->transform().position().xy(), at(read));
    copy->getComponent<Rigidbody2D>()->setVelocity({});

    GameObject* holder = GameObject::create("Holder");
    holder->transform().setPosition(Vec3{-5, 0, 0});
    frames(1);
    // Reparenting must keep the world position, so the local x grows by 5 under a holder at -5:
    // world 4 becomes local 9.
    unread->transform().setParent(&holder->transform());
    EXPECT_FLOAT_EQ(unread->transform().position().x, at(unread).x);
    EXPECT_FLOAT_EQ(unread->transform().localPosition().x, at(unread).x + 5);

    frames(1);
    Vec2 last = at(read);
    // Nothing has read the transform since the last step, so switching the body off must not lose
    // that step's result. The further frame then shows that the velocity no longer moves it.
    read->getComponent<Rigidbody2D>()->setEnabled(false);
    EXPECT_EQ(read->transform().position().xy(), last);
    frames(1);
    EXPECT_EQ(read->transform().position().xy(), last);

    // A second body on one object follows code moves as the first does.
    GameObject* twin = body("Twin", {0, 0}, 0.1f, true);
    auto* second = twin->addComponent<Rigidbody2D>();
    frames(1);
    twin->transform().setPosition(Vec3{7, 7, 0});
    frames(1);
    EXPECT_EQ(twin->getComponent<Rigidbody2D>()->position(), (Vec2{7, 7}));
    EXPECT_EQ(second->position(), (Vec2{7, 7}));

    // A collider without a body of its own below an object moved by code.
    GameObject* post = GameObject::create("Post");
    GameObject* stone = GameObject::create("Stone", &post->transform());
    stone->transform().setLocalPosition({1, 0, 0});
    stone->addComponent<CircleCollider2D>();
    frames(1);
    // Only the parent moves here. The collider's centre must still follow, to (0, 3) + (1, 0) =
    // (1, 3).
    post->transform().setPosition(Vec3{0, 3, 0});
    frames(1);
    EXPECT_EQ(stone->getComponent<CircleCollider2D>()->center(), (Vec2{1, 3}));
}

} // namespace
