/*
 * Covers text from markup to quads. The first tests feed strings to RichText::parse and
 * parseColor, which need no engine or font. The Labels tests go on to a Text component on a
 * canvas, change its public fields and read line counts or vertices from the next populate. They
 * need a loaded font and are skipped when none is found.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/ui/UIFixture.h"

using namespace engine;

namespace {

TEST(RichText, ColourTagsColourTheirRangeAndLeaveTheRestPlain) {
    RichText r = RichText::parse("Lv <color=red>12</color> / <color=#00FF00>ok</color>!");
    EXPECT_EQ(r.plain, "Lv 12 / ok!");
    ASSERT_EQ(r.spans.size(), 2u);
    // Indices count characters of the plain text, not of the tagged source: "12" begins at 3 and
    // "ok" at 8. The second argument is the colour returned outside every span.
    EXPECT_EQ(r.colorAt(3, Color::white()), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.colorAt(8, Color::white()), (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.colorAt(0, Color::white()), Color::white());
    EXPECT_EQ(r.colorAt(10, Color::white()), Color::white());
}

TEST(RichText, NestedUnclosedAndUnknownTags) {
    RichText nested = RichText::parse("<color=yellow>a<color=#0000FF80>b</color>c</color>");
    EXPECT_EQ(nested.plain, "abc");
    EXPECT_EQ(nested.colorAt(0, Color::white()).r, 1);
    // The innermost open tag wins, and the two extra hex digits are alpha: 0x80 is 128.
    EXPECT_EQ(nested.colorAt(1, Color::white()), (Color{0, 0, 1, 128 / 255.0f}));
    EXPECT_EQ(nested.colorAt(2, Color::white()).r, 1);

    RichText open = RichText::parse("<color=red>runs on");
    // A tag that is not closed holds to the end; 6 is the last character of "runs on".
    EXPECT_EQ(open.colorAt(6, Color::white()), (Color{1, 0, 0, 1}));

    // Not colour tags: shown as written. Style tags go.
    EXPECT_EQ(RichText::parse("a < b <color=nope>x <b>bold</b> 3>2").plain, "a < b <color=nope>x bold 3>2");
    EXPECT_EQ(RichText::parse("<color=\"red\">q</color>").plain, "q");
    EXPECT_EQ(RichText::parse("강화 <color=#fff>+1</color>").plain, "강화 +1");
}

TEST(RichText, ColourNotations) {
    Color c;
    EXPECT_TRUE(RichText::parseColor("#FFD700", c));
    EXPECT_NEAR(c.g, 215 / 255.0f, 1e-6f);
    EXPECT_TRUE(RichText::parseColor("#f00", c));
    EXPECT_EQ(c, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(RichText::parseColor("RED", c));
    // Five digits fit no notation, G is not a hex digit, and a name must match as a whole, not
    // just begin like "red".
    EXPECT_FALSE(RichText::parseColor("#12345", c));
    EXPECT_FALSE(RichText::parseColor("#GG0000", c));
    EXPECT_FALSE(RichText::parseColor("reddish", c));
}

class Labels : public UIFixture {
  protected:
    static void SetUpTestSuite() {
        // Fonts are loaded once for the suite, so the outcome is kept in static members that each
        // SetUp can read.
        std::string error;
        loaded = Fonts::loadDefaults(&error);
        if (!loaded) message = error;
    }
    static void TearDownTestSuite() { Fonts::clear(); }
    void SetUp() override {
        UIFixture::SetUp();
        // The skip leaves SetUp and the test body is not run, so canvas and label may stay null.
        // The base SetUp has to come first, since TearDown runs even for a skipped test.
        if (!loaded) GTEST_SKIP() << "no Nanum font: " << message;
        canvas = Canvas::create("Canvas");
        GameObject* go = createUIObject("Label", canvasRoot(canvas));
        go->getComponent<RectTransform>()->pin({0, 0}, {600, 200}, {100, 100});
        label = go->addComponent<Text>();
    }
    UIRect glyphBounds() {
        UIMesh mesh;
        label->populate(mesh);
        // The bounds start inside out so that the first vertex sets all four; with no glyphs the
        // width and height come out negative.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& b : mesh.batches())
            for (const auto& v : b.vertices) {
                x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static inline bool loaded = false;
    static inline std::string message;
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(Labels, AlignmentPlacesTheTextInsideTheRectangle) {
    label->text = "Hello 안녕";
    label->alignment = TextAnchor::UpperLeft;
    UIRect ul = glyphBounds();
    // The label spans (100, 100) to (700, 300). The tolerances leave room for the blank margins
    // glyphs have around their ink.
    EXPECT_NEAR(ul.x, 100, 6);
    EXPECT_LE(ul.y + ul.height, 300.5f);
    EXPECT_GT(ul.y + ul.height, 300 - label->fontSize);
    label->alignment = TextAnchor::LowerRight;
    UIRect lr = glyphBounds();
    EXPECT_NEAR(lr.x + lr.width, 700, 6);
    EXPECT_GE(lr.y, 100 - label->fontSize * 0.3f);
    label->alignment = TextAnchor::MiddleCenter;
    UIRect mc = glyphBounds();
    EXPECT_NEAR(mc.center().x, 400, 4);
    // Alignment may shift a line but not change its width.
    EXPECT_NEAR(mc.width, ul.width, 0.01f);
}

TEST_F(Labels, WrapsToTheWidthAndColoursTaggedGlyphs) {
    label->text = "one two three four five six seven eight nine ten";
    EXPECT_GT(label->lineCount(), 1);
    label->wrap = false;
    EXPECT_EQ(label->lineCount(), 1);

    label->text = "a<color=red>b</color>";
    label->color = Color{0, 0, 1, 1};
    UIMesh mesh;
    label->populate(mesh);
    ASSERT_EQ(mesh.quadCount(), 2u);
    const auto& v = mesh.batches()[0].vertices;
    EXPECT_EQ(v[0].color, (Color{0, 0, 1, 1}));
    // Each glyph is a quad of four vertices, so index 4 opens the second glyph, the tagged one.
    EXPECT_EQ(v[4].color, (Color{1, 0, 0, 1}));

    label->outlineWidth = 3;
    // Emptied so that the next count covers the outlined pass alone; v refers into this mesh and
    // must not be used from here on.
    mesh.clear();
    label->populate(mesh);
    EXPECT_EQ(mesh.quadCount(), 2u * 9u); // eight outline copies under each glyph
    // The first quad is an outline copy, because quads drawn later cover earlier ones and the
    // glyph has to end up on top.
    EXPECT_EQ(mesh.batches()[0].vertices[0].color, Color::black());
}

} // namespace
