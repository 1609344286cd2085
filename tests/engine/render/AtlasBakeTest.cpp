// The art pipeline end to end: SVGs through the build's baker into pages and an index that
// AtlasIndex reads back.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<SDL_image.h>)
#include <SDL_image.h>
// The pixel checks need SDL_image to read the PNG back. Where its header is absent they are left
// out and the rest of the tests still run.
#define ATLAS_TEST_HAS_PNG 1
#endif

#include "engine/render/AtlasIndex.h"
#include "engine/render/CompressedPage.h"

namespace {

namespace fs = std::filesystem;

// The tests run the real executable from the build tree, so it has to be built before them.
const fs::path kBaker = fs::path(ARCANEPAWS_BINARY_DIR) / "tools" / "atlasbake" / "atlasbake";

// Gives each test its own directory, with SVG sources in src and baked files in out. A test writes
// sources with svg(), runs bake() on atlasArguments(), then loads the index from out or reads the
// error text.
class AtlasBake : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBaker)) << kBaker << " is built with the tree";
        // Naming the directory after the running test keeps the tests of this fixture out of each
        // other's files.
        _dir = fs::path(ARCANEPAWS_BINARY_DIR) / "test-tmp" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files of an earlier run would otherwise be baked along or pass for fresh output.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "src");
    }

    fs::path svg(const std::string& name, const std::string& text) {
        fs::path file = _dir / "src" / (name + ".svg");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the baker starts. Using a name again replaces that source, which the ETC2 test relies
        // on.
        std::ofstream(file) << text;
        return file;
    }

    // Builds an SVG filled with one colour. size and extra are raw attribute text for the root
    // element, so a caller can give width and height, just a viewBox, or a data- attribute.
    static std::string solid(const std::string& size, const std::string& colour,
                             const std::string& extra = "") {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + " " + extra + "><rect width=\"100%\" " +
               "height=\"100%\" fill=\"" + colour + "\"/></svg>";
    }

    // Runs the baker; returns its exit status and what it printed on stderr.
    int bake(const std::string& arguments, std::string* errors = nullptr) {
        fs::path log = _dir / "stderr.txt";
        // The variable set in front applies to this one command. It turns off leak checking in an
        // address-sanitizer build, where a leak report would make the exit status nonzero and look
        // like a failed bake. The quotes keep paths with spaces whole.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + kBaker.string() + "' " + arguments + " 2>'" +
                              log.string() + "'";
        int status = std::system(command.c_str());
        std::ostringstream text;
        // With nothing on stderr this insertion sets the stream's fail bit, but str() still
        // returns an empty string.
        text << std::ifstream(log).rdbuf();
        if (errors) *errors = text.str();
        return status;
    }

    // Extra options go before the source directory. Every bake of a test writes to the same out
    // directory, which is what lets the tests look for stale files.
    std::string atlasArguments(const std::string& extra = "") {
        return "atlas --name T --out '" + (_dir / "out").string() + "' " + extra + " '" +
               (_dir / "src").string() + "'";
    }

    fs::path _dir;
};

TEST_F(AtlasBake, BakesSizesPivotsAndBordersAtScale) {
    svg("Red", solid("width=\"20\" height=\"10\"", "#ff0000", "data-pivot=\"0.5 0\""));
    svg("Blue", solid("width=\"16\" height=\"16\"", "#0000ff", "data-border=\"4 3 2 1\""));
    // Without width and height the size comes from the viewBox: 12x12 units, so 24x24 pixels at
    // scale 2.
    svg("Green", solid("viewBox=\"0 0 12 12\"", "#00ff00"));
    std::string errors;
    ASSERT_EQ(bake(atlasArguments("--scale 2"), &errors), 0) << errors;

    std::string error;
    auto index = engine::AtlasIndex::load(_dir / "out" / "T.json", &error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->scale(), 2.0f);
    ASSERT_EQ(index->pages().size(), 1u);
    EXPECT_EQ(index->pages()[0].file.filename(), "T.png");

    struct Expect {
        const char* name;
        int width, height;
        engine::Vec2 pivot, size;
        engine::SpriteBorder border;
    };
    // width and height are baked pixels, while size and border stay in source units: Red is 20x10
    // in its SVG and 40x20 on the page. A sprite without data-pivot gets the centre.
    const Expect expected[] = {
        {"Red", 40, 20, {0.5f, 0.0f}, {20, 10}, {}},
        {"Blue", 32, 32, {0.5f, 0.5f}, {16, 16}, {4, 3, 2, 1}},
        {"Green", 24, 24, {0.5f, 0.5f}, {12, 12}, {}},
    };
    for (const Expect& e : expected) {
        const engine::AtlasSprite* sprite = index->find(e.name);
        ASSERT_NE(sprite, nullptr) << e.name;
        EXPECT_EQ(sprite->width, e.width) << e.name;
        EXPECT_EQ(sprite->height, e.height) << e.name;
        EXPECT_EQ(sprite->pivot, e.pivot) << e.name;
        EXPECT_EQ(sprite->sourceSize, e.size) << e.name;
        EXPECT_EQ(sprite->border.left, e.border.left) << e.name;
        EXPECT_EQ(sprite->border.top, e.border.top) << e.name;
        EXPECT_EQ(sprite->border.right, e.border.right) << e.name;
        EXPECT_EQ(sprite->border.bottom, e.border.bottom) << e.name;
    }

#ifdef ATLAS_TEST_HAS_PNG
    // Each sprite's outermost pixels are repeated one pixel outwards, so filtering at its
    // edge never blends in a neighbour or the transparent gap.
    SDL_Surface* loaded = IMG_Load(index->pages()[0].file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // After the conversion the bytes lie in the order R, G, B, A whatever format the PNG was
    // loaded in, which pixel() depends on.
    SDL_Surface* page = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(page, nullptr);
    auto pixel = [&](int x, int y) {
        // Rows are pitch bytes apart, which may be more than 4 * w.
        const auto* p = static_cast<const unsigned char*>(page->pixels) + y * page->pitch + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    // In the order of expected, since one index is used for both.
    const std::array<int, 4> colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::AtlasSprite& s = *index->find(expected[i].name);
        // Two opposite corners inside the sprite, then three points one pixel outside: diagonally
        // off the top-left corner, right of the right edge and below the bottom edge. For the
        // 40x20 Red these last are (x-1, y-1), (x+40, y+10) and (x+20, y+20).
        for (auto [x, y] : {std::pair{s.x, s.y},
                            {s.x + s.width - 1, s.y + s.height - 1},
                            {s.x - 1, s.y - 1},
                            {s.x + s.width, s.y + s.height / 2},
                            {s.x + s.width / 2, s.y + s.height}}) {
            // A sprite may touch the page's edge, where there is no outer pixel to compare.
            if (x < 0 || y < 0 || x >= page->w || y >= page->h) continue;
            EXPECT_EQ(pixel(x, y), colours[i]) << s.name << " at " << x << "," << y;
        }
    }
    SDL_FreeSurface(page);
#endif
}

TEST_F(AtlasBake, SplitsIntoPagesAndDropsStalePages) {
    svg("A", solid("width=\"20\" height=\"10\"", "#ff0000"));
    svg("B", solid("width=\"16\" height=\"16\"", "#0000ff"));
    svg("C", solid("width=\"12\" height=\"12\"", "#00ff00"));
    std::string errors;
    // The first bake fits one page and writes T.png. The second has to split, so its pages are
    // numbered and the unnumbered file no longer belongs to the atlas.
    ASSERT_EQ(bake(atlasArguments()), 0);
    ASSERT_TRUE(fs::exists(_dir / "out" / "T.png"));

    ASSERT_EQ(bake(atlasArguments("--max-page 48"), &errors), 0) << errors;
    std::string error;
    auto index = engine::AtlasIndex::load(_dir / "out" / "T.json", &error);
    ASSERT_TRUE(index) << error;
    ASSERT_GE(index->pages().size(), 2u);
    EXPECT_EQ(index->pages()[0].file.filename(), "T_0.png");
    EXPECT_FALSE(fs::exists(_dir / "out" / "T.png")) << "a single-page bake left behind";
    for (const engine::AtlasPage& page : index->pages()) {
        EXPECT_LE(page.width, 48);
        EXPECT_LE(page.height, 48);
    }
    // No sprite may get lost in the split.
    EXPECT_EQ(index->sprites().size(), 3u);
}

TEST_F(AtlasBake, KeepsEtc2CopiesOfPagesThatCompressWellAndNoStaleOnes) {
    svg("A", solid("width=\"20\" height=\"10\"", "#ff0000"));
    svg("B", solid("width=\"16\" height=\"16\"", "#0000ff"));
    std::string errors;
    ASSERT_EQ(bake(atlasArguments("--etc2"), &errors), 0) << errors;
    std::string error;
    auto index = engine::AtlasIndex::load(_dir / "out" / "T.json", &error);
    ASSERT_TRUE(index) << error;
    const engine::AtlasPage& page = index->pages()[0];
    std::vector<std::uint8_t> blocks;
    // Reading takes the page's size from the index, so a copy made for other dimensions would not
    // match it.
    ASSERT_TRUE(engine::compressed_page::read(_dir / "out" / "T.etc2", page.width, page.height, &blocks, &error))
        << error;
    EXPECT_EQ(blocks.size(), engine::compressed_page::dataBytes(page.width, page.height));

    // Stripes of three pure colours a pixel wide: no 4x4 block can hold them, the copy goes.
    svg("B", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"><defs>"
             "<pattern id=\"p\" width=\"3\" height=\"1\" patternUnits=\"userSpaceOnUse\">"
             "<rect width=\"1\" height=\"1\" fill=\"#f00\"/><rect x=\"1\" width=\"1\" height=\"1\" fill=\"#0f0\"/>"
             "<rect x=\"2\" width=\"1\" height=\"1\" fill=\"#00f\"/></pattern></defs>"
             "<rect width=\"24\" height=\"24\" fill=\"url(#p)\"/></svg>");
    // The copy is kept or dropped for the page as a whole: A would still compress well, but shares
    // the page with the stripes. The PNG stays as the fallback.
    ASSERT_EQ(bake(atlasArguments("--etc2"), &errors), 0) << errors;
    EXPECT_TRUE(fs::exists(_dir / "out" / "T.png"));
    EXPECT_FALSE(fs::exists(_dir / "out" / "T.etc2")) << "a copy that looks different was kept";

    // Baked without the option, no copy is left from before either.
    svg("B", solid("width=\"16\" height=\"16\"", "#0000ff"));
    ASSERT_EQ(bake(atlasArguments("--etc2"), &errors), 0) << errors;
    // Proves that there is a copy to remove; otherwise the last check would pass without testing
    // anything.
    ASSERT_TRUE(fs::exists(_dir / "out" / "T.etc2"));
    ASSERT_EQ(bake(atlasArguments(), &errors), 0) << errors;
    EXPECT_FALSE(fs::exists(_dir / "out" / "T.etc2"));
}

TEST_F(AtlasBake, BadSourceIsAnErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // BadPivot has a word where two numbers belong. BadBorder asks for 6 + 6 = 12 units of border
    // on a picture 8 units across.
    const std::vector<Case> cases = {
        {"Broken", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect",
         "not a valid SVG"},
        {"Empty", "", "empty"},
        {"NoSize", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>",
         "width and height"},
        {"BadPivot", solid("width=\"8\" height=\"8\"", "#fff", "data-pivot=\"middle\""), "data-pivot"},
        {"BadBorder", solid("width=\"8\" height=\"8\"", "#fff", "data-border=\"6 0 6 0\""), "data-border"},
        {"TooBig", solid("width=\"40\" height=\"8\"", "#fff"), "larger than an atlas page"},
    };
    for (const Case& c : cases) {
        // Starting each case with an empty source folder leaves one bad file to blame. The valid
        // Good.svg beside it shows that the message picks out the right one.
        fs::remove_all(_dir / "src");
        fs::create_directories(_dir / "src");
        svg("Good", solid("width=\"4\" height=\"4\"", "#fff"));
        fs::path file = svg(c.name, c.text);
        std::string errors;
        EXPECT_NE(bake(atlasArguments("--max-page 64"), &errors), 0) << c.name;
        // The full prefix is checked, program name and path included, so that a build log points
        // to the file.
        EXPECT_NE(errors.find("atlasbake: " + file.string() + ": "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.fault), std::string::npos) << c.name << ": " << errors;
    }

    std::string errors;
    fs::path missing = _dir / "src" / "Missing.svg";
    // The texture command takes one source and one output file instead of a folder, and must name
    // a missing source in the same way.
    EXPECT_NE(bake("texture '" + missing.string() + "' '" + (_dir / "out.png").string() + "'", &errors), 0);
    EXPECT_NE(errors.find("atlasbake: " + missing.string() + ": no such file"), std::string::npos) << errors;
}

} // namespace
