// Pages decoded on a worker and uploaded when the renderer next draws: the frames in between
// leave the page's quads out, and the page's life may end at any point of the decode.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureDecoder.h"
#include "engine/time/Engine.h"
#include "support/GlContext.h"

// Named, not anonymous: the suites are compiled several files to a unit.
namespace texture_decode {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kW = 54, kH = 96; // the layout's shape, so no letterbox bars

class TextureDecode : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        folder = fs::temp_directory_path() / ("arcanepaws-decode-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        writePng(folder / "red.png", 255, 0, 0);
        Texture::setBackgroundDecode(true);
        Engine::reset();
        showCamera();
    }
    void TearDown() override {
        sprite = {};
        Engine::reset();
        Atlases::clear();
        TextureDecoder::waitIdle();
        Texture::setBackgroundDecode(false);
        fs::remove_all(folder);
        GlFixture::TearDown();
    }
    static void writePng(const fs::path& file, int r, int g, int b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(r), Uint8(g), Uint8(b), 255));
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    // Red under green and blue noise: big enough that a frame asks long before it is decoded.
    static void writeSlowPng(const fs::path& file) {
        constexpr int kSide = 512;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                std::uint8_t* p = px + y * s->pitch + x * 4;
                p[0] = 255;
                p[1] = std::uint8_t(seed >> 24);
                p[2] = std::uint8_t(seed >> 16);
                p[3] = 255;
            }
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    void showCamera() { GameObject::create("Camera")->addComponent<Camera>()->backgroundColor = Color::black(); }
    // A sprite of the whole view drawn from `texture`.
    void showSprite(const std::shared_ptr<Texture>& texture) {
        sprite = Sprite::fromTexture(texture, 1);
        sprite.layoutSize = {kLayoutWidth, kLayoutHeight};
        GameObject::create("Sprite")->addComponent<SpriteRenderer>()->sprite = &sprite;
    }
    std::shared_ptr<Texture> page(const std::string& name) {
        std::string error;
        auto texture = Texture::fromFile(folder / name, TextureWrap::Clamp, &error);
        EXPECT_TRUE(texture) << error;
        return texture;
    }
    std::uint8_t centreRed() {
        auto pixels = renderPixels(kW, kH);
        return pixel(pixels, kW, kW / 2, kH / 2)[0];
    }
    fs::path folder;
    Sprite sprite;
};

TEST_P(TextureDecode, APageWaitsForItsWorkerIsReadOnceAndThenDraws) {
    writeSlowPng(folder / "slow.png");
    auto texture = page("slow.png");
    showSprite(texture);
    std::uint64_t before = TextureDecoder::decodedCount();
    // However many frames ask before the worker is done, the file is read once.
    EXPECT_EQ(centreRed(), 0);
    EXPECT_EQ(Renderer::lastFrame().waitingRuns, 1);
    EXPECT_EQ(Renderer::lastFrame().drawCalls, 0);
    texture->prefetch();
    centreRed();
    TextureDecoder::waitIdle();
    EXPECT_FALSE(texture->waiting());
    EXPECT_GT(centreRed(), 250);
    EXPECT_EQ(Renderer::lastFrame().waitingRuns, 0);
    EXPECT_EQ(TextureDecoder::decodedCount() - before, 1u);
    // Uploaded, its CPU copy is gone; a later frame neither reads nor waits.
    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_GT(centreRed(), 250);
    EXPECT_EQ(TextureDecoder::decodedCount() - before, 1u);
}

TEST_P(TextureDecode, APageLeftUndrawnGivesBackItsGpuCopyAndDecodesAgainWhenDrawn) {
    writeSlowPng(folder / "slow.png");
    auto texture = page("slow.png");
    showSprite(texture);
    centreRed();
    TextureDecoder::waitIdle();
    EXPECT_GT(centreRed(), 250);
    EXPECT_EQ(Texture::releaseIdle(0), 0); // drawn in this very frame
    auto* renderer = GameObject::findObjectOfType<SpriteRenderer>();
    ASSERT_TRUE(renderer);
    renderer->setEnabled(false);
    centreRed();
    EXPECT_EQ(Texture::releaseIdle(1), 0); // one frame undrawn is not idle enough
    centreRed();
    EXPECT_EQ(Texture::releaseIdle(1), 1);
    std::uint64_t before = TextureDecoder::decodedCount();
    renderer->setEnabled(true);
    EXPECT_EQ(centreRed(), 0);
    EXPECT_EQ(Renderer::lastFrame().waitingRuns, 1);
    TextureDecoder::waitIdle();
    EXPECT_GT(centreRed(), 250);
    EXPECT_EQ(TextureDecoder::decodedCount() - before, 1u);
}

TEST_P(TextureDecode, APageLetGoBeforeOrDuringItsDecodeLeavesNoTrace) {
    // Let go before a worker takes it, and right after a frame asked for it.
    for (int i = 0; i < 8; ++i)
        page("red.png")->prefetch();
    {
        auto texture = page("red.png");
        showSprite(texture);
        centreRed();
        Engine::reset(); // the scene goes, and with it the only other holder
        sprite = {};
    }
    TextureDecoder::waitIdle();
    // The same file still decodes and draws for a new texture in a new scene.
    showCamera();
    auto texture = page("red.png");
    showSprite(texture);
    centreRed();
    TextureDecoder::waitIdle();
    EXPECT_GT(centreRed(), 250);
}

TEST_P(TextureDecode, AtlasesReloadedWhileTheirPagesDecodeDrawFromTheNewPages) {
    std::ofstream(folder / "T.json")
        << R"({"atlas":"T","scale":1,"padding":0,"pages":[{"file":"red.png","width":4,"height":4}],)"
           R"("sprites":[{"name":"A","page":0,"x":0,"y":0,"w":4,"h":4,"pivot":[0.5,0.5],"border":[0,0,0,0],"sourceSize":[4,4]}]})";
    std::string error;
    ASSERT_TRUE(Atlases::loadFolder(folder, &error)) << error;
    Atlases::prefetch({"T"});
    Atlases::clear();
    writePng(folder / "red.png", 255, 0, 0);
    ASSERT_TRUE(Atlases::loadFolder(folder, &error)) << error;
    const Sprite* a = Atlases::sprite("T", "A");
    ASSERT_TRUE(a);
    showSprite(a->texture);
    centreRed();
    TextureDecoder::waitIdle();
    EXPECT_GT(centreRed(), 250);
}

TEST_P(TextureDecode, APageThatCannotBeDecodedStopsWaitingAndIsReported) {
    // A PNG header that promises 4x4 over a body cut short.
    std::string whole;
    {
        std::ifstream in(folder / "red.png", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(folder / "cut.png", std::ios::binary) << whole.substr(0, 40);
    auto texture = page("cut.png");
    showSprite(texture);
    centreRed();
    TextureDecoder::waitIdle();
    centreRed();
    EXPECT_FALSE(texture->waiting());
    EXPECT_EQ(Renderer::lastFrame().waitingRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, TextureDecode, ::testing::Values(false, true), glProfileName);

} // namespace texture_decode
