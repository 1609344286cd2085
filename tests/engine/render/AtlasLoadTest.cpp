/*
 * Tests loading atlases and fonts from disk, mainly that a failure says which file or name was at
 * fault, and then how text is measured, broken into lines and decoded. The atlas tests build small
 * folders from a generated index and a copy of a real page, whose true size is read from the PNG
 * itself. Loaded atlases live in static state, so they are cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class AtlasLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("arcanepaws-atlas-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        readPageSize();
    }
    void TearDown() override {
        // The atlases outlive the fixture, and the next test must not find a sprite loaded by this
        // one.
        Atlases::clear();
        fs::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    void copyPage(const std::string& name) {
        fs::copy_file(fs::path(ARCANEPAWS_TEST_ASSETS) / "Atlas" / "9Slice.png", folder / name);
    }
    // One 8x8 pixel sprite, 4x4 source units at scale 2, on a page whose stated size the caller
    // chooses, so that it can be made to disagree with the file.
    static std::string index(const std::string& page, int w, int h) {
        return R"({"atlas":"T","scale":2,"padding":2,"pages":[{"file":")" + page + R"(","width":)" +
               std::to_string(w) + R"(,"height":)" + std::to_string(h) +
               R"(}],"sprites":[{"name":"A","page":0,"x":0,"y":0,"w":8,"h":8,"pivot":[0.5,0.5],"border":[0,0,0,0],"sourceSize":[4,4]}]})";
    }
    // The 9Slice page's size, from its PNG header (it changes as the atlas grows).
    void readPageSize() {
        std::ifstream png(fs::path(ARCANEPAWS_TEST_ASSETS) / "Atlas" / "9Slice.png", std::ios::binary);
        // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte type of its first
        // chunk. Width and height follow at 16 and 20, high byte first. If the file cannot be read
        // the array stays zero and the width check fails.
        unsigned char header[24] = {};
        png.read(reinterpret_cast<char*>(header), sizeof header);
        auto be32 = [&](int at) {
            return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
                   int(header[at + 3]);
        };
        realW = be32(16);
        realH = be32(20);
        ASSERT_GT(realW, 0);
    }
    fs::path folder;
    int realW = 0, realH = 0;
};

TEST_F(AtlasLoad, MissingOrBrokenFilesAreNamedInTheError) {
    // prepare runs later, in the loop, once the folder has been emptied, so no case sees the files
    // of another.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string expect; // part of the message
    } cases[] = {
        {"empty folder", [] {}, "no atlas index"},
        {"broken index", [&] { write("T.json", "{ not json"); }, "T.json"},
        {"missing page", [&] { write("T.json", index("T.png", realW, realH)); }, "T.png is missing"},
        {"page is not a PNG",
         [&] {
             write("T.json", index("T.png", realW, realH));
             write("T.png", "hello");
         },
         "T.png: not a PNG"},
        {"page of another size",
         [&] {
             // The page itself is a valid PNG here; the fault is that the index claims 64x64, and
             // the message must give the size found.
             write("T.json", index("T.png", 64, 64));
             copyPage("T.png");
         },
         "T.png: is " + std::to_string(realW) + "x" + std::to_string(realH)},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.prepare();
        std::string error;
        EXPECT_FALSE(Atlases::loadFolder(folder, &error)) << c.what;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(AtlasLoad, MissingSpriteIsNullAndLoggedOnce) {
    write("T.json", index("T.png", realW, realH));
    copyPage("T.png");
    std::string error;
    ASSERT_TRUE(Atlases::loadFolder(folder, &error)) << error;
    const Sprite* a = Atlases::sprite("T", "A");
    ASSERT_NE(a, nullptr);
    // The sprite starts at x 0 and is 8 pixels wide, so its right texture coordinate is 8 / realW.
    EXPECT_FLOAT_EQ(a->u1, 8.0f / float(realW));
    // 4 source units make 0.04 world units, a hundred to one. The size comes from sourceSize, not
    // from the 8 baked pixels.
    EXPECT_EQ(a->worldSize(), (Vec2{0.04f, 0.04f}));
    LogCapture capture;
    EXPECT_EQ(Atlases::sprite("T", "Nope"), nullptr);
    EXPECT_EQ(Atlases::sprite("T", "Nope"), nullptr);
    EXPECT_EQ(Atlases::sprite("Other", "A"), nullptr);
    EXPECT_EQ(Atlases::sprite("Other", "A"), nullptr);
    // Four failed lookups leave two records, one for the unknown sprite and one for the unknown
    // atlas.
    ASSERT_EQ(capture.records().size(), 2u);
    EXPECT_TRUE(capture.contains("Nope"));
    EXPECT_TRUE(capture.contains("Other"));
}

TEST(FontLoad, MissingFamilyOrFileIsNamed) {
    std::string error;
    EXPECT_FALSE(Font::load("NoSuchFamilyAnywhere", "Regular", 20, &error));
    EXPECT_NE(error.find("NoSuchFamilyAnywhere"), std::string::npos) << error;
    EXPECT_FALSE(Font::loadFile("/nonexistent/font.ttf", 20, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

TEST(FontLayout, MeasuresBreaksLinesAndDecodesUtf8) {
    std::string error;
    auto font = Font::load("NanumGothic", "Regular", 32, &error);
    ASSERT_TRUE(font) << error;
    float one = font->advance("가", 32);
    EXPECT_GT(one, 0);
    // Holds only if nothing is added or taken away between two glyphs.
    EXPECT_FLOAT_EQ(font->advance("가가", 32), 2 * one);
    Vec2 two = font->measure("ab\n가나다", 32);
    // The width is that of the widest line, here the second with three syllables of equal advance,
    // and the line break adds one line height.
    EXPECT_FLOAT_EQ(two.x, 3 * one);
    EXPECT_FLOAT_EQ(two.y, 2 * font->lineHeight(32));

    const std::string text = "hello wide world";
    // One unit more than "hello wide" leaves no room for the next word. The space at the break
    // belongs to neither line.
    auto lines = font->layoutLines(text, 32, font->advance("hello wide", 32) + 1);
    ASSERT_EQ(lines.size(), 2u);
    // begin and end are byte offsets into the text, so they can be used with substr directly.
    EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "hello wide");
    EXPECT_EQ(text.substr(lines[1].begin, lines[1].end - lines[1].begin), "world");
    // Korean without spaces breaks between syllables.
    const std::string korean = "가나다라마";
    // Room for 2.5 syllables takes two to a line, so five make lines of 2, 2 and 1. Each is three
    // bytes in UTF-8, so the first line spans bytes 0 to 6.
    auto k = font->layoutLines(korean, 32, 2.5f * one);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(korean.substr(k[0].begin, k[0].end - k[0].begin), "가나");

    std::vector<GlyphQuad> quads;
    font->glyphQuads("A 가", 32, quads);
    ASSERT_EQ(quads.size(), 2u); // the space has no quad
    // The offset is the byte where the character starts: 'A' is at 0, the space at 1 and the
    // syllable at 2.
    EXPECT_EQ(quads[1].offset, 2u);

    auto outline = font->outlined(2, &error);
    ASSERT_TRUE(outline) << error;
    EXPECT_FLOAT_EQ(outline->advance("가A", 32), font->advance("가A", 32)); // one pen for both runs
    std::vector<GlyphQuad> outer;
    outline->glyphQuads("A", 32, outer);
    ASSERT_EQ(outer.size(), 1u);
    // An outline of 2 pushes the quad out by 2 on each side, while the advance stays as it was, so
    // outline and fill drawn from the same pen position line up.
    EXPECT_FLOAT_EQ(outer[0].min.x, quads[0].min.x - 2);
    EXPECT_FLOAT_EQ(outer[0].max.y, quads[0].max.y + 2);

    // The literal is in two pieces because "\xffb" would be read as one longer hex escape.
    std::string bad = "a\xff"
                      "b";
    std::size_t pos = 0;
    EXPECT_EQ(nextCodepoint(bad, pos), U'a');
    // A bad byte becomes the replacement character and uses up just itself, so the 'b' after it is
    // still decoded.
    EXPECT_EQ(nextCodepoint(bad, pos), 0xFFFDu);
    EXPECT_EQ(nextCodepoint(bad, pos), U'b');
    std::string cut = "\xea\xb0"; // the first two bytes of 가
    pos = 0;
    EXPECT_EQ(nextCodepoint(cut, pos), 0xFFFDu);
    // A sequence cut short must not move the position past the end, or a loop over the text would
    // read beyond it.
    EXPECT_LE(pos, cut.size());
}

} // namespace
