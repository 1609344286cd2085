/*
 * Hands small sets of quads to a sprite batch and checks the order, the merging into draw runs and
 * the clipping that come out, then checks how materials keep their properties. Quads are added
 * first and build() sorts them; vertices and runs are read only after that. Each quad carries a
 * tag as its left x, so its place in the sorted vertices shows where it went. No context is
 * created, as the results are read from main memory.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

struct Submit {
    SortingLayer layer;
    int order;
    int material; // index into the fixture's materials
    int texture;  // index into the fixture's textures
    float tag;    // carried in x to see where each quad went
};

// The batch refers to materials and textures by raw pointer while the fixture holds the shared
// ones, so they live as long as the test reads the batch.
class SpriteBatchTest : public ::testing::Test {
  protected:
    // Adds to what the batch already holds, so a test that submits more than once has to clear it
    // in between.
    void submit(std::initializer_list<Submit> quads) {
        for (const Submit& s : quads)
            batch.addRect({s.tag, 0}, {s.tag + 1, 1}, {}, Color::white(), s.layer, s.order,
                          materials[std::size_t(s.material)].get(), textures[std::size_t(s.texture)].get());
        batch.build();
    }
    std::vector<float> drawOrder() const {
        std::vector<float> tags;
        // Each quad has four vertices and the first is its bottom-left corner, whose x is the tag.
        for (std::size_t i = 0; i < batch.vertices().size(); i += 4)
            tags.push_back(batch.vertices()[i].x);
        return tags;
    }
    SpriteBatch batch;
    std::shared_ptr<Material> materials[2] = {Material::create("Sprites-Default"),
                                              Material::create("Sprites-Screen")};
    std::shared_ptr<Texture> textures[2] = {Texture::fromPixels(1, 1, {}), Texture::fromPixels(1, 1, {})};
};

TEST_F(SpriteBatchTest, SortsByLayerThenOrderKeepingSubmissionOrderForEqualKeys) {
    submit({{SortingLayer::UI, 0, 0, 0, 1},
            {SortingLayer::Default, 5, 0, 0, 2},
            {SortingLayer::Default, -3, 0, 0, 3},
            {SortingLayer::Background, 100, 0, 0, 4},
            {SortingLayer::Default, 5, 0, 0, 5},
            {SortingLayer::Default, 5, 0, 0, 6}});
    // The layer outranks the order: 4 comes first in spite of its order of 100. Within Default, -3
    // precedes the three quads of order 5, which stay as submitted: 2, 5, 6.
    EXPECT_EQ(drawOrder(), (std::vector<float>{4, 3, 2, 5, 6, 1}));
    ASSERT_EQ(batch.runs().size(), 1u); // one material and texture: everything merges
    // Six quads of two triangles each, 6 * 6 indices.
    EXPECT_EQ(batch.runs()[0].indexCount, 36u);
}

TEST_F(SpriteBatchTest, SplitsRunsWhereTextureOrMaterialChanges) {
    struct Case {
        const char* what;
        std::initializer_list<Submit> quads;
        std::size_t runs;
    };
    // Within one layer and order, quads may be regrouped by texture and material, so A B A becomes
    // two runs. Different orders fix the sequence, so the same pattern then takes three.
    const Case cases[] = {
        {"two textures in one order group into two runs",
         {{SortingLayer::Default, 0, 0, 0, 1},
          {SortingLayer::Default, 0, 0, 1, 2},
          {SortingLayer::Default, 0, 0, 0, 3}},
         2},
        {"an order between interleaves: runs cannot merge across it",
         {{SortingLayer::Default, 0, 0, 0, 1},
          {SortingLayer::Default, 1, 0, 1, 2},
          {SortingLayer::Default, 2, 0, 0, 3}},
         3},
        {"a material change splits even on one texture",
         {{SortingLayer::Default, 0, 0, 0, 1},
          {SortingLayer::Default, 0, 1, 0, 2},
          {SortingLayer::Default, 0, 0, 0, 3}},
         2},
        {"equal neighbours across layers merge",
         {{SortingLayer::Background, 0, 0, 0, 1},
          {SortingLayer::Default, 0, 0, 0, 2},
          {SortingLayer::UI, 9, 0, 0, 3}},
         1},
    };
    for (const Case& c : cases) {
        batch.clear();
        submit(c.quads);
        EXPECT_EQ(batch.runs().size(), c.runs) << c.what;
        std::uint32_t indices = 0;
        for (const DrawRun& run : batch.runs()) {
            // Runs must follow each other in the index list without a gap or an overlap; the sum
            // afterwards shows that no quad was lost.
            EXPECT_EQ(run.firstIndex, indices) << c.what;
            indices += run.indexCount;
        }
        EXPECT_EQ(indices, 6u * 3u) << c.what;
    }
}

TEST_F(SpriteBatchTest, QuadWithoutTextureIsDroppedAndColourIsQuantised) {
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 uvs[4] = {};
    // Both quads have a null material, but only this one lacks a texture, so the missing texture
    // is what drops it.
    batch.add(corners, uvs, Color::white(), SortingLayer::Default, 0, nullptr, nullptr);
    batch.addRect({0, 0}, {1, 1}, {}, Color{0.9f, 0.9f, 0.9f, 1}, SortingLayer::Default, 0, nullptr,
                  textures[0].get());
    batch.build();
    ASSERT_EQ(batch.quadCount(), 1u);
    // 0.9 * 255 = 229.5 is rounded up to 230; plain truncation would give 229.
    EXPECT_EQ(batch.vertices()[0].r, 230);
    EXPECT_EQ(batch.vertices()[0].a, 255);
}

TEST_F(SpriteBatchTest, ClipCutsQuadsAndTheirTextureCoordinates) {
    // The clip applies to quads added while it is set. The same rectangle is dropped under it and
    // kept after clearClip(), which leaves two quads.
    batch.setClip({0, 0}, {10, 10});
    batch.addRect({5, -5}, {15, 5}, {0, 0, 1, 1}, Color::white(), SortingLayer::UI, 0, nullptr,
                  textures[0].get());
    batch.addRect({20, 20}, {30, 30}, {}, Color::white(), SortingLayer::UI, 0, nullptr,
                  textures[0].get()); // outside
    batch.clearClip();
    batch.addRect({20, 20}, {30, 30}, {}, Color::white(), SortingLayer::UI, 0, nullptr, textures[0].get());
    batch.build();
    ASSERT_EQ(batch.quadCount(), 2u);
    const auto& v = batch.vertices();
    // The right and bottom halves are cut: x 5..10, y 0..5; u 0..0.5, v (down) 0..0.5.
    EXPECT_FLOAT_EQ(v[0].x, 5);
    EXPECT_FLOAT_EQ(v[0].y, 0);
    EXPECT_FLOAT_EQ(v[2].x, 10);
    EXPECT_FLOAT_EQ(v[2].y, 5);
    EXPECT_FLOAT_EQ(v[2].u, 0.5f);
    // v runs downwards, so the bottom edge had v 1 before the cut. With the lower half gone, the
    // new bottom edge lies at 0.5 and the top keeps 0.
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 0);
}

TEST(Materials, NamedPropertiesInstancesAndDefaults) {
    auto dissolve = Material::create("Dissolve");
    EXPECT_EQ(dissolve->mainTextureName(), "_Texture2D");
    EXPECT_EQ(dissolve->getFloat("_Dissolve_Amount"), 0.0f); // intact until driven
    dissolve->setFloat("_Dissolve_Amount", 0.5f);
    auto copy = dissolve->clone();
    // The clone starts from the values of its source but writes to its own, and it has an id of
    // its own.
    copy->setFloat("_Dissolve_Amount", 1.0f);
    EXPECT_EQ(dissolve->getFloat("_Dissolve_Amount"), 0.5f);
    EXPECT_NE(copy->id(), dissolve->id());

    auto laser = Material::create("Laser");
    laser->setTextureScale("_MainTex", {3, 1});
    laser->setTextureScale("_Noise", {6, 1});
    // Set after both scales, to show that scale and offset are kept apart, and separately for each
    // texture name.
    laser->setTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(laser->getTextureScale("_Noise"), (Vec2{6, 1}));
    EXPECT_EQ(laser->getTextureOffset("_MainTex"), (Vec2{0.25f, 0}));
    EXPECT_EQ(laser->getTextureScale("_MainTex"), (Vec2{3, 1}));

    // Asking twice for a shared material by name gives the same object, unlike create().
    EXPECT_EQ(Material::shared("Sprites-Screen"), Material::shared("Sprites-Screen"));
    for (const char* name :
         {"Sprites-Default", "Sprites-Screen", "Dissolve", "Background", "Laser", "UI-Default", "UI-Grey"})
        EXPECT_TRUE(Material::shaderExists(name)) << name;
}

TEST(Materials, ScreenBlendOfBlackChangesNothingAndHitColourIsNearlyWhite) {
    const Color texel{0.2f, 0.5f, 0.8f, 0.75f};
    Color same = screenBlend(texel, Color::black());
    EXPECT_FLOAT_EQ(same.r, texel.r);
    EXPECT_FLOAT_EQ(same.g, texel.g);
    EXPECT_FLOAT_EQ(same.b, texel.b);
    EXPECT_FLOAT_EQ(same.a, texel.a);
    Color hit = screenBlend(texel, {0.9f, 0.9f, 0.9f, 1});
    // Screen blending gives 1 - (1 - a)(1 - b): the darkest channel, 0.2 with 0.9, becomes 1 - 0.8
    // * 0.1 = 0.92. Alpha is taken from the texel, not blended.
    for (float ch : {hit.r, hit.g, hit.b})
        EXPECT_GE(ch, 0.9f);
    EXPECT_FLOAT_EQ(hit.a, 0.75f);
}

} // namespace
