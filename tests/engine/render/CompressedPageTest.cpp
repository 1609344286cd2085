// Pages with an ETC2 copy beside their PNG: drawn from the copy where the GPU samples ETC2
// (an OpenGL ES 3 context), from the PNG on a desktop context or when the copy is faulty.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Etc2.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CompressedPage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureDecoder.h"
#include "engine/time/Engine.h"
#include "support/GlContext.h"

// Named, not anonymous: the suites are compiled several files to a unit.
namespace compressed_page_test {

using namespace engine;
namespace fs = std::filesystem;

// ETC2 stores 4 x 4 blocks and 54 is no multiple of four, so the last block column is only half
// covered by the image; the 24 block rows fit exactly.
constexpr int kW = 54, kH = 96; // the layout's shape: one texel a pixel, no letterbox bars

class CompressedPage : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The base fixture may have skipped the test. Returning here leaves folder empty, which
        // TearDown reads as nothing to remove.
        if (IsSkipped()) return;
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("arcanepaws-etc2-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        source = testImage();
        // The surface borrows the pixels of source and does not copy them, so source must stay
        // unchanged until the PNG is saved. A row is 54 * 4 = 216 bytes.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (folder / "page.png").string().c_str());
        SDL_FreeSurface(s);
        blocks = etc2::encodeImage(source.data(), kW, kH);
        // ETC2 is lossy, so the blocks are decoded again here to learn what a page drawn from the
        // copy should look like.
        compressedLook = etc2::decodeImage(blocks.data(), kW, kH);
        writeCopy(blocks.size());
        Engine::reset();
        GameObject::create("Camera")->addComponent<Camera>()->backgroundColor = Color::black();
    }
    // The sprite lets go of its texture and the decoder finishes before the folder is deleted and
    // the context goes. Background decoding is a static setting, so it is turned off again or it
    // would carry over into later tests.
    void TearDown() override {
        sprite = {};
        Engine::reset();
        TextureDecoder::waitIdle();
        Texture::setBackgroundDecode(false);
        if (!folder.empty()) fs::remove_all(folder);
        GlFixture::TearDown();
    }

    // Every kind of block a page has: flat colours, gradients, two-colour edges, noise and
    // anti-aliased alpha.
    static std::vector<std::uint8_t> testImage() {
        // The noise comes from a fixed seed and unsigned arithmetic that wraps, so the image is
        // the same on each run. The seed advances for each pixel, also in the bands that do not
        // use it.
        std::vector<std::uint8_t> rgba(std::size_t(kW) * kH * 4);
        std::uint32_t seed = 7;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = &rgba[(std::size_t(y) * kW + std::size_t(x)) * 4];
                seed = seed * 1664525u + 1013904223u;
                // Bands are 24 rows high, six whole blocks, so no block mixes two kinds of
                // content.
                int band = y / 24;
                if (band == 0) { // gradient
                    p[0] = std::uint8_t(x * 4);
                    p[1] = std::uint8_t(255 - y * 8);
                    p[2] = std::uint8_t(60 + x * 2 + y * 3);
                    p[3] = 255;
                } else if (band == 1) { // noise
                    p[0] = std::uint8_t(seed >> 24);
                    p[1] = std::uint8_t(seed >> 16);
                    p[2] = std::uint8_t(seed >> 8);
                    p[3] = 255;
                } else if (band == 2) { // two colours per block
                    // Diagonal stripes three pixels wide, so their edges cut through the 4 x 4
                    // blocks at changing places.
                    bool first = ((x + y) / 3) & 1;
                    p[0] = first ? 240 : 30;
                    p[1] = first ? 200 : std::uint8_t(x * 3);
                    p[2] = first ? 20 : 160;
                    p[3] = 255;
                } else { // a disc with a soft edge
                    double d = std::hypot(x - 27.0, y - 84.0);
                    // Alpha falls from 1 to 0 between 9 and 10 pixels from the centre: at 9.5 it
                    // is 0.5, stored as 128. The disc spans rows 74 to 94 and so stays inside its
                    // band, rows 72 to 95.
                    double a = std::clamp(10.0 - d, 0.0, 1.0);
                    p[0] = 220;
                    p[1] = 90;
                    p[2] = std::uint8_t(40 + y);
                    p[3] = std::uint8_t(a * 255 + 0.5);
                }
            }
        return rgba;
    }
    // Replaces the copy on disk. A null header means a valid one, and blockBytes below
    // blocks.size() cuts the file short; it must not be larger, since the bytes are read straight
    // from blocks. The stream closes on return, so a caller may resize the file at once.
    void writeCopy(std::size_t blockBytes, const std::vector<std::uint8_t>* header = nullptr) {
        std::ofstream out(folder / "page.etc2", std::ios::binary | std::ios::trunc);
        std::vector<std::uint8_t> h = header ? *header : compressed_page::header(kW, kH);
        out.write(reinterpret_cast<const char*>(h.data()), std::streamsize(h.size()));
        out.write(reinterpret_cast<const char*>(blocks.data()), std::streamsize(blockBytes));
    }
    // Only the PNG is named; the copy has to be found beside it. The renderer keeps a pointer to
    // the sprite member, so one page is shown at a time and the fixture owns what it points to.
    std::shared_ptr<Texture> showPage() {
        std::string error;
        auto texture = Texture::fromFile(folder / "page.png", TextureWrap::Clamp, &error, kW, kH);
        EXPECT_TRUE(texture) << error;
        if (!texture) return nullptr;
        sprite = Sprite::fromTexture(texture, 1);
        // At one pixel per layout unit the page would measure 54 x 96 units; this stretches it
        // over the whole layout, so that one texel falls on one pixel of the frame.
        sprite.layoutSize = {kLayoutWidth, kLayoutHeight};
        GameObject::create("Page")->addComponent<SpriteRenderer>()->sprite = &sprite;
        return texture;
    }
    // The first frame makes the renderer ask for the texture and its pixels are dropped, since
    // with background decoding the page may not be there yet. Once the decoder is idle, the second
    // frame is the one to judge.
    std::vector<std::uint8_t> frame() {
        std::vector<std::uint8_t> pixels = renderPixels(kW, kH);
        TextureDecoder::waitIdle();
        return renderPixels(kW, kH);
    }
    // The largest difference from an image over black, blended as the renderer does.
    static int difference(const std::vector<std::uint8_t>& drawn, const std::vector<std::uint8_t>& image) {
        int worst = 0;
        for (std::size_t i = 0; i < std::size_t(kW) * kH; ++i)
            for (int c = 0; c < 3; ++c) {
                // Adding 127 before the division rounds to the nearest value: 220 at alpha 128
                // gives 28287 / 255 = 110. The camera's black background adds nothing to the sum.
                int want = (image[i * 4 + c] * image[i * 4 + 3] + 127) / 255;
                worst = std::max(worst, std::abs(int(drawn[i * 4 + c]) - want));
            }
        return worst;
    }
    bool esWithEtc2() const { return platform()->isGles() && Texture::contextSamplesEtc2(); }

    fs::path folder;
    std::vector<std::uint8_t> source, blocks, compressedLook;
    Sprite sprite;
};

TEST_P(CompressedPage, DrawsFromTheCopyOnEsAndFromThePngOnDesktop) {
    if (GetParam() && !Texture::contextSamplesEtc2()) GTEST_SKIP() << "this OpenGL ES context lists no ETC2";
    ASSERT_NE(difference(source, compressedLook), 0); // the two looks can be told apart
    for (bool background : {false, true}) {
        Texture::setBackgroundDecode(background);
        auto texture = showPage();
        ASSERT_TRUE(texture);
        // Asked before a frame is drawn: the choice between copy and PNG is already settled when
        // the texture is returned.
        EXPECT_EQ(texture->drawsCompressed(), esWithEtc2());
        LogCapture log;
        for (int round = 0; round < 2; ++round) { // drawn, given back, drawn again
            std::vector<std::uint8_t> drawn = frame();
            // On ES the GPU's own decoding of our blocks matches ours.
            EXPECT_LE(difference(drawn, esWithEtc2() ? compressedLook : source), 1)
                << "background " << background << " round " << round;
            // After the upload no pixels stay in main memory, so the second round cannot be served
            // from there once release() has given the texture back.
            EXPECT_TRUE(texture->pixels().empty());
            texture->release();
        }
        EXPECT_TRUE(log.records().empty());
        // The reset takes the page and the camera with it, so the next pass needs a new camera.
        Engine::reset();
        GameObject::create("Camera")->addComponent<Camera>()->backgroundColor = Color::black();
    }
}

TEST_P(CompressedPage, AFaultyCopyFallsBackToThePngWithOneLine) {
    if (!GetParam() || !Texture::contextSamplesEtc2()) GTEST_SKIP() << "needs an OpenGL ES context with ETC2";
    std::vector<std::uint8_t> otherSize = compressed_page::header(kW + 4, kH);
    std::vector<std::uint8_t> otherMagic = compressed_page::header(kW, kH);
    otherMagic[0] = 'X';
    std::vector<std::uint8_t> otherFormat = compressed_page::header(kW, kH);
    // Only the low byte of the format field changes; the 0x92 above it stays.
    otherFormat[8] = 0x74; // 0x9274, the RGB format
    struct Case {
        const char* name;
        std::size_t bytes;
        // Five bytes are less than one block, so even a slightly short file has to be noticed.
        const std::vector<std::uint8_t>* header;
    } cases[] = {{"cut short", blocks.size() - 5, nullptr},
                 {"another size", blocks.size(), &otherSize},
                 {"not a page", blocks.size(), &otherMagic},
                 {"another format", blocks.size(), &otherFormat},
                 {"header only", 0, nullptr}};
    for (bool background : {false, true})
        for (const Case& c : cases) {
            writeCopy(c.bytes, c.header);
            // writeCopy has left out the blocks already; this sets the file to exactly 20 bytes.
            if (std::string(c.name) == "header only") fs::resize_file(folder / "page.etc2", 20);
            Texture::setBackgroundDecode(background);
            // Starts before the page is loaded, because the fault may be reported on loading as
            // well as on decoding.
            LogCapture log;
            auto texture = showPage();
            ASSERT_TRUE(texture);
            EXPECT_LE(difference(frame(), source), 1) << c.name;
            // frame() renders twice, so exactly one record also shows that the fault is not
            // reported again with each frame.
            ASSERT_EQ(log.records().size(), 1u) << c.name;
            EXPECT_NE(log.records()[0].text.find("page.etc2"), std::string::npos) << log.records()[0].text;
            EXPECT_NE(log.records()[0].text.find("the PNG is used"), std::string::npos) << log.records()[0].text;
            sprite = {};
            Engine::reset();
            GameObject::create("Camera")->addComponent<Camera>()->backgroundColor = Color::black();
        }
}

INSTANTIATE_TEST_SUITE_P(Profiles, CompressedPage, ::testing::Values(false, true), glProfileName);

} // namespace compressed_page_test
