/*
 * Follows a particle effect from being shown to its last particle, on game time and on unscaled
 * time, and checks the quads it draws. Effects are built on an inactive object, configured, then
 * activated; after that the frame loop moves them, and the tests read particleCount or the mesh of
 * the whole canvas. One canvas is made on first use and shared by the effects of a test.
 */
#include "engine/ui/UIParticles.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/UIFixture.h"
#include "engine/ui/UIMesh.h"

using namespace engine;

namespace {

class UIParticlesTest : public UIFixture {
  protected:
    // An effect on a canvas, its pivot at `at` (canvas units), not yet shown.
    UIParticles* effect(Vec2 at, int count, bool unscaled) {
        if (!_canvas) _canvas = Canvas::create("Canvas");
        GameObject* go = createUIObject("Burst", canvasRoot(_canvas));
        // Hidden before the component is added, so the burst cannot start with default settings
        // and a test can still adjust fields before showing it.
        go->setActive(false);
        auto* rt = go->getComponent<RectTransform>();
        rt->pin({0, 0}, {0, 0}, at);
        auto* fx = go->addComponent<UIParticles>();
        fx->bursts = {{0, count}};
        fx->startLifetime = 0.5f;
        fx->startSpeed = 300;
        fx->startSize = 40;
        fx->shapeRadius = 10;
        fx->unscaledTime = unscaled;
        return fx;
    }
    std::vector<UIVertex> vertices() {
        UIMesh mesh;
        _canvas->buildMesh(mesh);
        std::vector<UIVertex> out;
        for (const UIBatch& b : mesh.batches())
            out.insert(out.end(), b.vertices.begin(), b.vertices.end());
        return out;
    }
    Canvas* _canvas = nullptr;
};

TEST_F(UIParticlesTest, UnscaledBurstPlaysThroughAFreezeAndDiesAfterItsLifetime) {
    UIParticles* unscaled = effect({300, 400}, 7, true);
    UIParticles* scaled = effect({700, 400}, 5, false);
    Time::setTimeScale(0);
    unscaled->gameObject()->setActive(true);
    scaled->gameObject()->setActive(true);
    frames(1);
    EXPECT_EQ(unscaled->particleCount(), 7);
    // The game-time effect has let out its burst but stands still with the game.
    EXPECT_EQ(scaled->particleCount(), 5);
    std::vector<UIVertex> first = vertices();
    ASSERT_EQ(first.size(), 12u * 4u);
    frames(10);
    std::vector<UIVertex> later = vertices();
    ASSERT_EQ(later.size(), first.size());
    int moved = 0, still = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The x = 500 line separates the effect at 300 from the one at 700; particles cannot cross
        // it in this time. Both counters add up vertices that moved by more than one unit, so
        // "still" must end at 0. Matching by index relies on the draw order being unchanged.
        float d = Vec2::distance(first[i].position, later[i].position);
        (first[i].position.x < 500 ? moved : still) += d > 1 ? 1 : 0;
    }
    EXPECT_EQ(moved, 7 * 4);
    EXPECT_EQ(still, 0);
    frames(25); // past the half second of life, still frozen
    // Fifteen frames are a quarter of a second, so the 36 run so far make 0.6 seconds, beyond the
    // 0.5 of life. The scaled effect has not aged at all and keeps its 5 quads.
    EXPECT_EQ(unscaled->particleCount(), 0);
    EXPECT_EQ(scaled->particleCount(), 5);
    EXPECT_EQ(vertices().size(), 5u * 4u);
}

TEST_F(UIParticlesTest, PopulateDrawsOneQuadPerParticleInTheRectanglesSpace) {
    UIParticles* fx = effect({300, 400}, 6, true);
    Sprite gem;
    gem.u0 = 0.25f, gem.v0 = 0.5f, gem.u1 = 0.75f, gem.v1 = 1;
    // The effect is given the address of a local, so gem has to outlive the buildMesh call.
    fx->sprite = &gem;
    // No speed, no radius and a constant size stack all six particles on the pivot, which makes
    // every quad's corners predictable.
    fx->startSpeed = 0;
    fx->shapeRadius = 0;
    fx->endSizeFactor = 1;
    fx->endAlpha = 0;
    fx->startColor = {1, 0.5f, 1, 1};
    fx->gameObject()->addComponent<CanvasGroup>()->alpha = 0.5f;
    fx->gameObject()->transform().setLocalScale({2, 2, 1});
    fx->gameObject()->setActive(true);
    frames(15); // half the life
    UIMesh mesh;
    _canvas->buildMesh(mesh);
    ASSERT_EQ(mesh.quadCount(), 6u);
    ASSERT_EQ(mesh.batches().size(), 1u);
    const std::vector<UIVertex>& v = mesh.batches()[0].vertices;
    for (std::size_t q = 0; q < 6; ++q) {
        const UIVertex* c = &v[q * 4];
        // 40 canvas units at the pivot, doubled by the object's scale.
        EXPECT_NEAR(c[0].position.x, 260, 1e-3f);
        EXPECT_NEAR(c[2].position.y, 440, 1e-3f);
        EXPECT_EQ(c[0].uv, (Vec2{0.25f, 1}));
        EXPECT_EQ(c[2].uv, (Vec2{0.75f, 0.5f}));
        EXPECT_NEAR(c[0].color.g, 0.5f, 1e-5f);
        // Halfway from alpha 1 to 0 gives 0.5, and the group's 0.5 brings it to 0.25. The green
        // channel is not multiplied by alpha.
        EXPECT_NEAR(c[0].color.a, 0.5f * 0.5f, 1e-4f);
    }
}

TEST_F(UIParticlesTest, HidingEndsTheEffectAndShowingPlaysItAgainWithANewCount) {
    UIParticles* fx = effect({300, 400}, 4, true);
    // A long life makes sure that the drop to zero below comes from hiding and not from age.
    fx->startLifetime = 5;
    fx->gameObject()->setActive(true);
    frames(1);
    ASSERT_EQ(fx->particleCount(), 4);
    fx->gameObject()->setActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    fx->bursts.front().count = 9;
    fx->gameObject()->setActive(true);
    frames(1);
    // Nine, not thirteen: showing starts afresh with the count set while hidden.
    EXPECT_EQ(fx->particleCount(), 9);
    EXPECT_FALSE(fx->raycastTarget);
}

} // namespace
