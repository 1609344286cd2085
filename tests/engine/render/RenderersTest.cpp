// The renderer components on the null platform: what quads they hand to the batcher.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Tests build objects, then read the quads through collect() as plain vertices, four to a quad:
// bottom-left, bottom-right, top-right, top-left. Neither a GPU nor a camera is needed for that.
class Renderers : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The pixel list is empty because only the size matters here; no texel is read.
        texture = Texture::fromPixels(10, 10, {});
        sprite = Sprite::fromTexture(texture, 1, "S");
        sprite.layoutSize = {200, 100}; // 2 x 1 world units
        sprite.pivot = {0.5f, 0};       // standing on its bottom edge
    }
    // Clearing first keeps the quads of an earlier call out, and build() must run before the
    // vertices are read. The result is a copy, so it can be compared with a later call.
    std::vector<Vertex> collect() {
        batch.clear();
        Renderer::collect(batch);
        batch.build();
        return batch.vertices();
    }
    std::shared_ptr<Texture> texture;
    Sprite sprite;
    SpriteBatch batch;
};

TEST_F(Renderers, SpriteSitsOnItsPivotAndFlipsAroundIt) {
    auto* r = GameObject::create("Hero")->addComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->transform()->setPosition({10, 5, 0});
    struct Case {
        bool flipX;
        // The sprite is 2 units wide with its pivot in the middle, so its left edge lies at 10 - 1
        // = 9. Flipped, that corner moves to 10 + 1 = 11 and keeps u 0: the positions are
        // mirrored, not the texture coordinates.
        float firstX; // bottom-left corner's x
        float firstU;
    } cases[] = {{false, 9, 0}, {true, 11, 0}};
    for (const Case& c : cases) {
        r->flipX = c.flipX;
        auto v = collect();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].x, c.firstX);
        EXPECT_FLOAT_EQ(v[0].y, 5);
        EXPECT_FLOAT_EQ(v[2].y, 6);
        EXPECT_FLOAT_EQ(v[0].u, c.firstU);
        EXPECT_FLOAT_EQ(v[0].v, 1); // bottom of the image
    }
    // A negative scale mirrors like flipX (the hero's facing).
    r->flipX = false;
    r->transform()->setLocalScale({-1, 1, 1});
    EXPECT_FLOAT_EQ(collect()[0].x, 11);
    // Disabled or spriteless renderers draw nothing.
    r->sprite = nullptr;
    EXPECT_TRUE(collect().empty());
    // The sprite is put back first, so that only the disabled state can explain the empty result.
    r->sprite = &sprite;
    r->setEnabled(false);
    EXPECT_TRUE(collect().empty());
}

TEST_F(Renderers, RenderSystemDrawsNothingOnTheNullPlatform) {
    Renderer::install();
    Renderer::install();
    // With a camera and a visible sprite in place, the zero draw calls below can only come from
    // the platform.
    GameObject::create("Camera")->addComponent<Camera>();
    GameObject::create("Hero")->addComponent<SpriteRenderer>()->sprite = &sprite;
    frames(3);
    EXPECT_EQ(Renderer::lastFrame().drawCalls, 0);
    EXPECT_EQ(Renderer::lastFrame().quads, 0);
    EXPECT_EQ(collect().size(), 4u); // the sprite is there, only not drawn
}

TEST_F(Renderers, TextureSpriteIsOwnedAndFollowsCopies) {
    auto* r = GameObject::create("Field")->addComponent<SpriteRenderer>();
    // 400 x 200 pixels at 2 pixels per layout unit make 200 x 100 layout units, which is 2 x 1 in
    // the world.
    r->setTexture(Texture::fromPixels(400, 200, {}), 2); // 200 x 100 layout units
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->worldSize(), (Vec2{2, 1}));
    auto* copy = GameObject::instantiate(*r->gameObject())->getComponent<SpriteRenderer>();
    EXPECT_NE(copy->sprite, r->sprite); // its own, not a pointer into the original
    // The original goes before the copy's sprite is read, so a copy that still leaned on it would
    // be caught.
    GameObject::destroyImmediate(r->gameObject());
    EXPECT_EQ(copy->sprite->worldSize(), (Vec2{2, 1}));
    LogCapture capture;
    // A failed lookup clears the sprite and does not leave the earlier one showing. The capture
    // takes in what is logged meanwhile; its records are not checked.
    copy->setSprite("NoAtlas", "Nothing");
    EXPECT_EQ(copy->sprite, nullptr);
    EXPECT_TRUE(collect().empty());
}

TEST_F(Renderers, OwnMaterialInstanceLeavesTheSharedOneAlone) {
    auto shared = Material::create("Dissolve");
    auto* a = GameObject::create("A")->addComponent<SpriteRenderer>();
    auto* b = GameObject::create("B")->addComponent<SpriteRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // material() gives the renderer an instance of its own before the write, and from then on
    // sharedMaterial() returns that instance, which is why it differs from shared below.
    a->material().setFloat("_Dissolve_Amount", 0.7f);
    EXPECT_EQ(shared->getFloat("_Dissolve_Amount"), 0.0f);
    EXPECT_EQ(b->sharedMaterial()->getFloat("_Dissolve_Amount"), 0.0f);
    EXPECT_NE(a->sharedMaterial(), shared);
    // A copy of the object does not share the original's instance.
    auto* copy = GameObject::instantiate(*a->gameObject())->getComponent<SpriteRenderer>();
    copy->material().setFloat("_Dissolve_Amount", 0.1f);
    EXPECT_FLOAT_EQ(a->material().getFloat("_Dissolve_Amount"), 0.7f);
}

// A property set by its number is the one its name reads, also one the shader lacks.
TEST_F(Renderers, PropertySetByNumberIsTheNamedOne) {
    auto m = Material::create("Dissolve");
    m->setFloat(Material::propertyId("_Dissolve_Amount"), 0.4f);
    EXPECT_FLOAT_EQ(m->getFloat("_Dissolve_Amount"), 0.4f);
    // Counted after the first write, so that only the property added next makes a difference.
    const std::size_t before = m->properties().size();
    m->setFloat(Material::propertyId("_Glow"), 2.0f);
    // Number and name must lead to the same entry: the value is replaced and the count grows by
    // one, not two.
    m->setFloat("_Glow", 3.0f);
    EXPECT_FLOAT_EQ(m->getFloat("_Glow"), 3.0f);
    EXPECT_EQ(m->properties().size(), before + 1);
    EXPECT_EQ(Material::propertyId("_Glow"), m->properties().back().id);
}

TEST_F(Renderers, SlicedAndTiledModesCoverTheSize) {
    sprite.border = {50, 50, 50, 50};
    // With the pivot in the bottom-left corner and the object at the origin, the largest x and y
    // equal the size.
    sprite.pivot = {0, 0};
    auto* r = GameObject::create("Panel")->addComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->size = {4, 3};
    struct Case {
        SpriteDrawMode mode;
        std::size_t quads;
    } cases[] = {{SpriteDrawMode::Sliced, 9}, {SpriteDrawMode::Tiled, 6}};
    for (const Case& c : cases) {
        r->drawMode = c.mode;
        auto v = collect();
        ASSERT_EQ(v.size(), c.quads * 4);
        float maxX = 0, maxY = 0;
        for (const Vertex& vertex : v) {
            maxX = std::max(maxX, vertex.x);
            maxY = std::max(maxY, vertex.y);
        }
        EXPECT_FLOAT_EQ(maxX, 4);
        EXPECT_FLOAT_EQ(maxY, 3);
    }
    // Sliced: the corner keeps its 0.5-unit border at any size.
    r->drawMode = SpriteDrawMode::Sliced;
    auto v = collect();
    // The first quad is the bottom-left corner piece, and its far corner lies one border in: 50
    // layout units are 0.5 in the world.
    EXPECT_FLOAT_EQ(v[1].x, 0.5f);
    EXPECT_FLOAT_EQ(v[2].y, 0.5f);
}

TEST_F(Renderers, LineStripRunsThroughItsPointsWithTiledTexture) {
    auto* line = GameObject::create("Laser")->addComponent<LineRenderer>();
    // Three points make two segments of one quad each. The first is 3 units long and the second 4,
    // so u runs from 0 to 3 and goes on to 7 without starting again at the bend.
    line->positions = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->textureMode = LineTextureMode::Tile;
    auto v = collect();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].y, -0.1f);
    EXPECT_FLOAT_EQ(v[3].y, 0.1f);
    EXPECT_FLOAT_EQ(v[1].u, 3); // tiled: one repeat per world unit
    EXPECT_FLOAT_EQ(v[5].u, 7);
    // A single point has no segment, so there is nothing to draw.
    line->positions.resize(1);
    EXPECT_TRUE(collect().empty());
}

TEST_F(Renderers, ParticleBurstEmitsItsCountAndStopClears) {
    auto* ps = GameObject::create("Gems")->addComponent<ParticleSystem>();
    ps->bursts = {{0, 12}};
    ps->startLifetime = 0.5f;
    frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(collect().size(), 12u * 4u);
    frames(40); // beyond the lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    // Stopping and playing again starts the system over, so the burst at time 0 fires once more,
    // now with the new count.
    ps->stop();
    ps->bursts[0].count = 30;
    ps->play();
    frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // The same seed gives the same particles.
    auto* a = GameObject::create("A")->addComponent<ParticleSystem>();
    auto* b = GameObject::create("B")->addComponent<ParticleSystem>();
    // Both are stopped so that the particles come from emit() alone, and the first system is
    // switched off to keep its quads out of the collected list.
    a->stop();
    b->stop();
    ps->gameObject()->setActive(false);
    a->emit(5);
    auto first = collect();
    // If the particles of a were still there, the next collect would hold ten quads, not five. No
    // frame runs in between, so the particles of both are compared at the same age.
    a->stop();
    b->emit(5);
    EXPECT_EQ(collect().size(), first.size());
    EXPECT_FLOAT_EQ(collect()[0].x, first[0].x);
}

TEST_F(Renderers, CameraFollowsItsTargetAndMapsTheLayout) {
    auto* hero = GameObject::create("Hero");
    auto* camera = GameObject::create("Camera")->addComponent<Camera>();
    camera->target = &hero->transform();
    camera->transform()->setPosition({0, 0, -10});
    hero->transform().setPosition({3, -2, 0});
    frames(1);
    // Only x and y follow the hero; the camera keeps its own z of -10.
    EXPECT_EQ(camera->transform()->position(), (Vec3{3, -2, -10}));
    EXPECT_EQ(Camera::main(), camera);
    // Size 9.6 on the 1080x1920 layout: 100 layout units per world unit.
    Vec2 centre = camera->layoutToWorld({540, 960});
    EXPECT_FLOAT_EQ(centre.x, 3);
    EXPECT_FLOAT_EQ(centre.y, -2);
    // Half the height is 9.6 and half the width 9.6 * 1080 / 1920 = 5.4, both added to the
    // camera's position.
    Vec2 corner = camera->layoutToWorld({1080, 1920});
    EXPECT_FLOAT_EQ(corner.x, 3 + 5.4f);
    EXPECT_FLOAT_EQ(corner.y, -2 + 9.6f);
    Vec2 back = camera->worldToLayout(corner);
    EXPECT_NEAR(back.x, 1080, 1e-3);
    // The camera still holds a pointer to the hero's transform, so the frames after this check
    // that it is not followed once the hero is gone.
    GameObject::destroy(hero);
    frames(2); // a gone target leaves the camera where it is
    EXPECT_EQ(camera->transform()->position(), (Vec3{3, -2, -10}));
}

} // namespace
