/*
 * Checks the quad a RawImage hands to a mesh: which texture it carries, how its uv range follows
 * from the tile size and the material's offset, and where it sits on the canvas. Both tests build
 * one picture and read it back through a fresh mesh, so a change to the image or its material has
 * to show in the next populate with no other call between.
 */
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

class RawImageTest : public UIFixture {
  protected:
    // A 1024x512 picture at the canvas's centre.
    RawImage* picture() {
        Canvas* canvas = Canvas::create("Canvas", 0);
        GameObject* go = createUIObject("Picture", canvasRoot(canvas));
        go->getComponent<RectTransform>()->pin({0.5f, 0.5f}, {1024, 512});
        return go->addComponent<RawImage>();
    }
    static UIMesh mesh(RawImage* image) {
        UIMesh m;
        image->populate(m);
        return m;
    }
};

TEST_F(RawImageTest, DrawsTheMaterialsTextureRepeatedByTileSizeAndShiftedByItsOffset) {
    RawImage* image = picture();
    auto material = Material::create("Background");
    auto texture = Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255), TextureWrap::Repeat);
    material->setTexture("_MainTex", texture);
    material->setTextureOffset("_MainTex", {0.25f, 0.5f});
    image->material = material;
    image->tileSize = {512, 256};

    UIMesh m = mesh(image);
    ASSERT_EQ(m.batches().size(), 1u);
    EXPECT_EQ(m.batches()[0].texture, texture.get());
    const std::vector<UIVertex>& v = m.batches()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Bottom-left, then top-right: two repeats across, two up (v runs down the texture).
    EXPECT_EQ(v[0].uv, (Vec2{0.25f, 2.5f}));
    // The picture is 1024x512 and a tile 512x256, so u runs from 0.25 to 0.25 + 2, and v from 0.5
    // at the top to 0.5 + 2 at the bottom.
    EXPECT_EQ(v[2].uv, (Vec2{2.25f, 0.5f}));
    // The canvas centre is (540, 960), so the corner is at 540 - 512 = 28 and 960 - 256 = 704.
    EXPECT_EQ(v[0].position, (Vec2{28, 704}));

    // The material's texture swapped (a stage picked another field): the picture follows.
    auto other = Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 0), TextureWrap::Repeat);
    material->setTexture("_MainTex", other);
    EXPECT_EQ(mesh(image).batches()[0].texture, other.get());
}

TEST_F(RawImageTest, WithoutATileSizeOrTextureItStretchesOrDrawsItsColour) {
    RawImage* image = picture();
    UIMesh m = mesh(image);
    ASSERT_EQ(m.batches().size(), 1u);
    EXPECT_EQ(m.batches()[0].texture, nullptr);
    // Without a tile size the uv range spans 0 to 1 once, with v = 1 on the bottom edge.
    EXPECT_EQ(m.batches()[0].vertices[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(m.batches()[0].vertices[2].uv, (Vec2{1, 0}));
}

} // namespace
