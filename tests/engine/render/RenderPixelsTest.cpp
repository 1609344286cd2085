// Frames rendered offscreen and read back where the answer is known. Core and ES contexts
// may differ by one in a channel, so colours are compared with a tolerance.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GlContext.h"

namespace {

using namespace engine;

constexpr int kW = 54, kH = 96; // the layout's shape, so no letterbox bars

void expectNear(const std::uint8_t* px, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(px[0], r, tolerance);
    EXPECT_NEAR(px[1], g, tolerance);
    EXPECT_NEAR(px[2], b, tolerance);
}

class RenderPixels : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        Engine::reset();
        camera = GameObject::create("Camera")->addComponent<Camera>();
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        Engine::reset();
        GlFixture::TearDown();
    }
    // A sprite covering the whole view, of one solid colour.
    SpriteRenderer* fullScreenSprite(Color texel) {
        auto c = [](float v) { return std::uint8_t(v * 255 + 0.5f); };
        texture = Texture::fromPixels(4, 4, std::vector<std::uint8_t>(64, 0));
        std::vector<std::uint8_t> px;
        for (int i = 0; i < 16; ++i)
            px.insert(px.end(), {c(texel.r), c(texel.g), c(texel.b), c(texel.a)});
        texture->write(0, 0, 4, 4, px.data());
        sprite = Sprite::fromTexture(texture, 1);
        sprite.layoutSize = {kLayoutWidth, kLayoutHeight};
        auto* r = GameObject::create("Sprite")->addComponent<SpriteRenderer>();
        r->sprite = &sprite;
        return r;
    }
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture;
    Sprite sprite;
};

TEST_P(RenderPixels, ScreenTintBlackKeepsTheSpriteAndHitColourFlashesItNearlyWhite) {
    const Color texel{0.2f, 0.4f, 0.6f, 1};
    const Color attacked{0.9f, 0.9f, 0.9f, 1};
    SpriteRenderer* r = fullScreenSprite(texel);
    r->setSharedMaterial(Material::shared("Sprites-Screen"));
    struct Case {
        Color tint;
    } cases[] = {{Color::black()}, {attacked}};
    for (const Case& c : cases) {
        r->color = c.tint;
        auto pixels = renderPixels(kW, kH);
        EXPECT_EQ(Renderer::lastFrame().drawCalls, 1);
        Color want = screenBlend(texel, c.tint);
        expectNear(pixel(pixels, kW, kW / 2, kH / 2), int(want.r * 255 + 0.5f), int(want.g * 255 + 0.5f),
                   int(want.b * 255 + 0.5f));
    }
}

TEST_P(RenderPixels, DissolveAtZeroIsIntactAndAtOneIsGone) {
    SpriteRenderer* r = fullScreenSprite({1, 0, 0, 1});
    r->color = Color::black(); // as the tint leaves it: the dissolve must not darken it
    r->setSharedMaterial(Material::shared("Dissolve"));
    Material& dissolve = r->material();
    dissolve.setTexture("_Texture2D", texture);
    dissolve.setFloat("_Dissolve_Amount", 0);
    auto intact = renderPixels(kW, kH);
    int red = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            red += pixel(intact, kW, x, y)[0] > 250 ? 1 : 0;
    EXPECT_EQ(red, kW * kH);
    dissolve.setFloat("_Dissolve_Amount", 1);
    auto gone = renderPixels(kW, kH);
    for (int y = 0; y < kH; y += 7)
        for (int x = 0; x < kW; x += 5)
            expectNear(pixel(gone, kW, x, y), 0, 0, 0, 0);
}

TEST_P(RenderPixels, NineSliceKeepsItsCornerAtItsOwnSize) {
    // An 8x8 texture: a 2-pixel red frame around green, baked at 0.02 pixels per layout unit,
    // so the sprite is 400 layout units (4 world units) with borders of 100 (1 world unit).
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool frame = x < 2 || y < 2 || x >= 6 || y >= 6;
            px.insert(px.end(), {std::uint8_t(frame ? 255 : 0), std::uint8_t(frame ? 0 : 255), 0, 255});
        }
    texture = Texture::fromPixels(8, 8, px);
    sprite = Sprite::fromTexture(texture, 0.02f);
    sprite.border = {100, 100, 100, 100};
    sprite.pivot = {0, 0};
    auto* r = GameObject::create("Panel")->addComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->drawMode = SpriteDrawMode::Sliced;
    // The bottom-left quarter of the 10.8 x 19.2 view: 27 x 48 pixels, border 5 pixels.
    r->transform()->setPosition({-camera->halfWidth(), -camera->orthographicSize, 0});
    r->size = {5.4f, 9.6f};
    auto pixels = renderPixels(kW, kH);
    expectNear(pixel(pixels, kW, 2, kH - 3), 255, 0, 0);  // corner
    expectNear(pixel(pixels, kW, 2, kH - 24), 255, 0, 0); // left edge, stretched up
    expectNear(pixel(pixels, kW, 7, kH - 24), 0, 255, 0); // just inside: the border kept 5 px
    expectNear(pixel(pixels, kW, 13, kH - 24), 0, 255, 0);
    expectNear(pixel(pixels, kW, 40, 10), 0, 0, 0); // beyond the panel
}

TEST_P(RenderPixels, BackgroundRepeatsAndScrollsWithTheMainTextureOffset) {
    // Two texels, red then blue, repeating: an offset of half the texture swaps them.
    texture = Texture::fromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, TextureWrap::Repeat);
    sprite = Sprite::fromTexture(texture, 1);
    sprite.layoutSize = {kLayoutWidth, kLayoutHeight};
    auto* r = GameObject::create("Field")->addComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->setSharedMaterial(Material::create("Background"));
    r->material().setTexture("_MainTex", texture);
    // Sampled at a quarter and three quarters across; linear filtering between texel centres
    // leaves a few steps of blending, hence the tolerance.
    struct Case {
        Vec2 offset, scale;
        int leftRed, rightRed;
    } cases[] = {
        {{0, 0}, {1, 1}, 255, 0},
        {{0.5f, 0}, {1, 1}, 0, 255},    // half a texture along: swapped
        {{3.0f, 7.0f}, {1, 1}, 255, 0}, // whole repeats change nothing
        {{0, 0}, {3, 1}, 0, 255},       // three times across: u 0.75 and 2.25
    };
    for (const Case& c : cases) {
        r->material().setTextureOffset("_MainTex", c.offset);
        r->material().setTextureScale("_MainTex", c.scale);
        auto pixels = renderPixels(kW, kH);
        EXPECT_NEAR(pixel(pixels, kW, kW / 4, kH / 2)[0], c.leftRed, 12) << c.offset.x << " " << c.scale.x;
        EXPECT_NEAR(pixel(pixels, kW, kW * 3 / 4, kH / 2)[0], c.rightRed, 12)
            << c.offset.x << " " << c.scale.x;
    }
}

TEST_P(RenderPixels, LaserSamplesBeamAndNoiseFromTheirOwnTextures) {
    // A red beam under white noise stays red; with the two swapped it would turn white.
    auto beam = Texture::fromPixels(1, 1, {255, 0, 0, 255}, TextureWrap::Repeat);
    auto noise = Texture::fromPixels(1, 1, {255, 255, 255, 255}, TextureWrap::Repeat);
    auto laser = Material::create("Laser");
    laser->setTexture("_MainTex", beam);
    laser->setTexture("_Noise", noise);
    Renderer::addOverlay([&](SpriteBatch& batch) {
        batch.addRect({0, 0}, {kLayoutWidth, kLayoutHeight}, {}, Color::white(), SortingLayer::Effects, 0,
                      laser.get(), beam.get());
    });
    auto pixels = renderPixels(kW, kH);
    expectNear(pixel(pixels, kW, kW / 2, kH / 2), 255, 0, 0);
}

TEST_P(RenderPixels, TextRunDrawsGlyphs) {
    std::string error;
    auto font = Font::load("NanumGothic", "Regular", 32, &error);
    ASSERT_TRUE(font) << error;
    Renderer::addOverlay([&](SpriteBatch& batch) {
        font->draw(batch, "가A", {40, 900}, 400, Color::white(), SortingLayer::UI, 0);
    });
    auto pixels = renderPixels(kW, kH);
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            lit += pixel(pixels, kW, x, y)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, kW * kH / 2);
}

TEST_P(RenderPixels, AGlyphRasterisedAfterTheAtlasIsUploadedDrawsWhite) {
    // The glyph atlas keeps coverage alone on the CPU and sends white to the GPU, the first
    // time whole and later only the rows of new glyphs.
    std::string error;
    auto font = Font::load("NanumGothic", "Regular", 32, &error);
    ASSERT_TRUE(font) << error;
    std::string text = "A";
    Renderer::addOverlay([&](SpriteBatch& batch) {
        font->draw(batch, text, {40, 900}, 400, Color::white(), SortingLayer::UI, 0);
    });
    auto lit = [&] {
        auto pixels = renderPixels(kW, kH);
        int white = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = pixel(pixels, kW, x, y);
                white += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
            }
        return white;
    };
    int first = lit();
    EXPECT_GT(first, 10);
    text = "\xea\xb0\x80"; // 가, new to the atlas
    EXPECT_GT(lit(), 10);
}

TEST_P(RenderPixels, AnOpaqueCanvasLeavesOutTheWorldAndTheCanvasesUnderIt) {
    fullScreenSprite({1, 0, 0, 1}); // the world, red
    auto canvasWith = [](const char* name, int order, Color color, Vec2 size) {
        Canvas* canvas = Canvas::create(name, order);
        GameObject* node = createUIObject("Art", &canvas->gameObject()->transform());
        auto* rect = node->getComponent<RectTransform>();
        rect->setAnchors({0, 0}, {0, 0});
        rect->setPivot({0, 0});
        rect->setSizeDelta(size);
        node->addComponent<Image>()->color = color;
        return canvas;
    };
    canvasWith("Under", 0, {0, 0, 1, 1}, {kLayoutWidth, kLayoutHeight / 2});         // blue, lower half
    Canvas* title = canvasWith("Title", 5, {0, 1, 0, 1}, {kLayoutWidth, kLayoutHeight}); // green, all
    canvasWith("Over", 9, {1, 1, 1, 1}, {kLayoutWidth / 2, kLayoutHeight / 4});       // white corner
    struct Case {
        bool opaque;
        int drawCalls;
    } cases[] = {{false, 2}, {true, 1}};
    for (const Case& c : cases) {
        title->opaque = c.opaque;
        auto pixels = renderPixels(kW, kH);
        EXPECT_EQ(Renderer::lastFrame().drawCalls, c.drawCalls) << c.opaque; // world, then one UI run
        expectNear(pixel(pixels, kW, kW / 2, kH / 2), 0, 255, 0);
        expectNear(pixel(pixels, kW, 2, kH - 2), 255, 255, 255);
    }
    title->gameObject()->setActive(false); // gone: the world and the canvas under it show again
    auto pixels = renderPixels(kW, kH);
    expectNear(pixel(pixels, kW, kW / 2, 10), 255, 0, 0);
    expectNear(pixel(pixels, kW, kW - 2, kH - 10), 0, 0, 255);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RenderPixels, ::testing::Values(false, true), glProfileName);

} // namespace
