/*
 * Tests the reader of baked atlas indexes, from JSON text through files on disk to the real baked
 * art. Parsing returns an empty result and an error text on failure, so the tests check the result
 * before using it. The last test takes its expectations from the sprite table in the assets'
 * README, loads each atlas named there once, and then checks sizes and spacing on the loaded
 * indexes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/AtlasIndex.h"

namespace {

// Both sprites are at scale 2, so w and h are twice sourceSize. The second has no pivot, to
// exercise the default, and starts at x 259: 1 + 256 for Fire plus the padding of 2.
const char* kIndex = R"({
 "atlas": "Icon", "scale": 2, "padding": 2,
 "pages": [{"file": "Icon.png", "width": 300, "height": 200}],
 "sprites": [
  {"name": "Fire", "page": 0, "x": 1, "y": 1, "w": 256, "h": 128, "pivot": [0.5, 0],
   "border": [0, 0, 0, 0], "sourceSize": [128, 64]},
  {"name": "9Slice_Panel", "page": 0, "x": 259, "y": 1, "w": 40, "h": 40,
   "border": [6, 4, 6, 8], "sourceSize": [20, 20]}
 ]})";

TEST(AtlasIndex, ParsesPagesAndSprites) {
    std::string error;
    auto index = engine::AtlasIndex::parse(kIndex, "baked/Atlas/Icon.json", &error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->name(), "Icon");
    EXPECT_EQ(index->scale(), 2.0f);
    ASSERT_EQ(index->pages().size(), 1u);
    // The page's file name is resolved against the folder of the path passed to parse(), though no
    // file is read here.
    EXPECT_EQ(index->pages()[0].file, std::filesystem::path("baked/Atlas/Icon.png"));

    const engine::AtlasSprite* fire = index->find("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->x, 1);
    EXPECT_EQ(fire->width, 256);
    EXPECT_EQ(fire->pivot, engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(fire->sourceSize, engine::Vec2(128, 64));
    EXPECT_TRUE(fire->border.empty());

    const engine::AtlasSprite* panel = index->find("9Slice_Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pivot, engine::Vec2(0.5f, 0.5f)) << "the pivot defaults to the centre";
    // Borders are listed with the top second and the bottom last, so [6, 4, 6, 8] gives 4 and 8.
    EXPECT_EQ(panel->border.top, 4);
    EXPECT_EQ(panel->border.bottom, 8);

    EXPECT_EQ(index->find("fire"), nullptr) << "names are matched exactly";
}

TEST(AtlasIndex, MissingSpriteIsLoggedOnceByName) {
    // A null error pointer is accepted when the caller does not want the text.
    auto index = engine::AtlasIndex::parse(kIndex, "Icon.json", nullptr);
    ASSERT_TRUE(index);
    // Records count from here on. The repeated miss must add nothing, and the successful lookup
    // must stay silent too.
    engine::LogCapture capture;
    EXPECT_EQ(index->get("Nope"), nullptr);
    EXPECT_EQ(index->get("Nope"), nullptr);
    EXPECT_NE(index->get("Fire"), nullptr);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_TRUE(capture.contains(engine::LogSeverity::Warning, "Nope"));
    EXPECT_TRUE(capture.contains("Icon"));
    EXPECT_EQ(index->find("Other"), nullptr);
    EXPECT_EQ(capture.records().size(), 1u) << "find is the silent lookup";
}

TEST(AtlasIndex, RejectsBrokenIndexNamingFileAndFault) {
    const std::string page = R"("pages": [{"file": "A.png", "width": 64, "height": 64}])";
    // Starts from a valid sprite and appends fields that may repeat a key. The cases rely on the
    // last value winning: with "x": 60 appended, the sprite ends at 60 + 8 = 68 on a page 64 wide.
    auto sprite = [](const std::string& fields) {
        return R"("sprites": [{"name": "S", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8, "sourceSize": [4, 4])" +
               fields + "}]";
    };
    struct Case {
        std::string text, fault;
    };
    // Each text has one fault, and the expected piece of the message is the part that tells it
    // from the others. The page path with ".." must be refused because pages have to lie in the
    // index's own folder.
    const std::vector<Case> cases = {
        {"{ not json", "not valid JSON"},
        {R"({"sprites": []})", "\"pages\""},
        {"{" + page + R"(, "sprites": [{"page": 0}]})", "needs a \"name\""},
        {"{" + page + R"(, "sprites": [{"name": "S", "page": 0, "x": 0, "y": 0, "w": 8}]})", "\"h\""},
        {"{" + page + "," + sprite(R"(, "page": 1)") + "}", "page 1"},
        {"{" + page + "," + sprite(R"(, "x": 60)") + "}", "does not lie on its page"},
        {"{" + page + "," + sprite(R"(, "x": -1)") + "}", "does not lie on its page"},
        {"{" + page + "," + sprite(R"(, "pivot": [0.5])") + "}", "\"pivot\""},
        {"{" + page + "," + sprite(R"(, "border": [1, 1, -1, 1])") + "}", "\"border\""},
        {"{" + page + "," + sprite(R"(, "sourceSize": [0, 4])") + "}", "\"sourceSize\""},
        {R"({"pages": [{"file": "../../etc/x.png", "width": 4, "height": 4}], "sprites": []})",
         "beside the index"},
        {"{" + page +
             R"(, "sprites": [{"name": "S", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8, "sourceSize": [4, 4]},
                                     {"name": "S", "page": 0, "x": 9, "y": 0, "w": 8, "h": 8, "sourceSize": [4, 4]}]})",
         "listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::AtlasIndex::parse(c.text, "Atlas/Bad.json", &error)) << c.text;
        // The path is not opened by parse(); it serves to name the source in messages.
        EXPECT_NE(error.find("Atlas/Bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << "expected \"" << c.fault << "\" in: " << error;
    }
}

TEST(AtlasIndex, LoadReportsMissingIndexAndPage) {
    std::filesystem::path dir = std::filesystem::path(ARCANEPAWS_BINARY_DIR) / "test-tmp" / "atlas-index";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_FALSE(engine::AtlasIndex::load(dir / "Absent.json", &error));
    EXPECT_NE(error.find("Absent.json"), std::string::npos) << error;

    std::ofstream(dir / "Icon.json") << kIndex;
    // This folder is not emptied between runs, so the page written further down may still be there
    // from the last one.
    std::filesystem::remove(dir / "Icon.png");
    EXPECT_FALSE(engine::AtlasIndex::load(dir / "Icon.json", &error));
    EXPECT_NE(error.find("Icon.png is missing"), std::string::npos) << error;

    // Three bytes of text are enough: loading an index checks that its page exists, not that it is
    // an image.
    std::ofstream(dir / "Icon.png") << "png";
    EXPECT_TRUE(engine::AtlasIndex::load(dir / "Icon.json", &error)) << error;
}

// The sprite list in assets/Atlas/README.md is the contract between the screens and the
// art: every name there must come out of the bake, laid out without overlaps.
std::multimap<std::string, std::string> documentedSprites() {
    std::ifstream in(std::filesystem::path(ARCANEPAWS_SOURCE_DIR) / "assets/Atlas/README.md");
    std::multimap<std::string, std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string empty, atlas, name;
        // A table row starts with '|', so its first cell is empty: "| Icon | Fire | ..." splits
        // into "", " Icon ", " Fire ". Lines with fewer than three cells are not table rows.
        if (!std::getline(cells, empty, '|') || !std::getline(cells, atlas, '|') ||
            !std::getline(cells, name, '|'))
            continue;
        auto trim = [](std::string s) {
            // For a cell of spaces the search returns npos and the whole string is erased. The
            // next line then computes npos + 1 = 0, which is valid on the empty string.
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        atlas = trim(atlas);
        name = trim(name);
        // Skips text before the first bar, the heading row and the dashed line below it.
        if (!empty.empty() || atlas.empty() || atlas == "Atlas" || atlas.find("---") != std::string::npos)
            continue;
        names.emplace(atlas, name);
    }
    return names;
}

// True when two sprites on one page are closer than gap pixels on both axes. Fire in kIndex ends
// at 257 and the panel starts at 259: with a gap of 2, 259 < 259 is false, so they are just far
// enough apart.
bool overlap(const engine::AtlasSprite& a, const engine::AtlasSprite& b, int gap) {
    return a.page == b.page && a.x < b.x + b.width + gap && b.x < a.x + a.width + gap &&
           a.y < b.y + b.height + gap && b.y < a.y + a.height + gap;
}

TEST(AtlasIndex, BakedAtlasesHoldEveryDocumentedSprite) {
    auto documented = documentedSprites();
    // An unreadable README gives an empty list, and the loops below would then pass without
    // checking anything.
    ASSERT_GT(documented.size(), 100u) << "the sprite table of assets/Atlas/README.md was not found";
    std::map<std::string, engine::AtlasIndex> atlases;
    for (const auto& [atlas, name] : documented) {
        // Many sprites share an atlas, so its index is loaded on first use and kept.
        if (!atlases.count(atlas)) {
            std::string error;
            auto index = engine::AtlasIndex::load(
                std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Atlas" / (atlas + ".json"), &error);
            ASSERT_TRUE(index) << error;
            atlases.emplace(atlas, std::move(*index));
        }
        EXPECT_NE(atlases.at(atlas).find(name), nullptr) << atlas << " has no sprite \"" << name << "\"";
    }
    for (const auto& [atlasName, atlas] : atlases) {
        const auto& sprites = atlas.sprites();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& s = sprites[i];
            // Part pixels are rounded up: 10.3 units at scale 2 are 20.6, so 21 pixels. Taking off
            // 1e-4 first keeps a product such as 40.00001, off by float rounding, from becoming
            // 41.
            EXPECT_EQ(s.width, static_cast<int>(std::ceil(s.sourceSize.x * atlas.scale() - 1e-4f))) << s.name;
            // Starting at i + 1 compares each pair once and no sprite with itself.
            for (std::size_t j = i + 1; j < sprites.size(); ++j)
                EXPECT_FALSE(overlap(s, sprites[j], 2))
                    << atlasName << ": " << s.name << " and " << sprites[j].name;
        }
    }
}

} // namespace
