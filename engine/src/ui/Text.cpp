/*
 * Turns a label's string into coloured glyph quads, and measures it with the same line layout.
 * Rich text is first split into plain characters and colour spans, whose offsets count bytes of
 * the plain string, not of the tagged source. The font lays out the plain string and each glyph
 * finds its colour by its offset. Without a font, sizes are zero and nothing is drawn.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <cstring>

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};
// The colour names rich text usually understands.
constexpr NamedColor kNamed[] = {
    {"aqua", {0, 1, 1}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 0.63f}},
    {"fuchsia", {1, 0, 1}},
    {"green", {0, 0.5f, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"maroon", {0.5f, 0, 0}},
    {"navy", {0, 0, 0.5f}},
    {"olive", {0.5f, 0.5f, 0}},
    {"orange", {1, 0.65f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"red", {1, 0, 0}},
    {"silver", {0.75f, 0.75f, 0.75f}},
    {"teal", {0, 0.5f, 0.5f}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f}},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // Quotes come off only as a matching pair; a lone one stays and makes the colour lookup fail.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

// Accepts #rgb, #rgba, #rrggbb, #rrggbbaa or a name in any case, quoted or not. On failure `out`
// is left untouched.
bool RichText::parseColor(std::string_view text, Color& out) {
    text = unquote(text);
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        int digits[8];
        // The bound keeps longer input inside the array; its length is rejected further down.
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i)
            if ((digits[i] = hexDigit(hex[i])) < 0) return false;
        if (hex.size() == 3 || hex.size() == 4) {
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < hex.size(); ++i)
                c[i] = float(digits[i] * 17) / 255.0f;
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < hex.size() / 2; ++i)
                c[i] = float(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        return false;
    }
    std::string name = lower(text);
    for (const NamedColor& n : kNamed)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Each piece of text goes to the innermost open colour.
// "a<color=red>b<color=blue>c</color>d</color>" gives the plain text "abcd" with red on [1,2),
// blue on [2,3) and red again on [3,4).
RichText RichText::parse(std::string_view text) {
    RichText out;
    out.plain.reserve(text.size());
    struct Open {
        std::uint32_t begin;
        Color color;
    };
    std::vector<Open> stack;
    // Closes the innermost colour at the current end of the plain text.
    auto closeTop = [&] {
        Open o = stack.back();
        stack.pop_back();
        auto end = std::uint32_t(out.plain.size());
        // Adjacent tags with no text between them leave no span.
        if (end > o.begin) out.spans.push_back({o.begin, end, o.color});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                std::string low = lower(tag);
                Color c;
                bool handled = true;
                // A colour that can't be parsed falls through to the last branch, so its tag shows
                // up as ordinary text.
                if (startsWith(low, "color=") && parseColor(tag.substr(6), c)) {
                    // An inner tag interrupts the outer span; the outer resumes after it.
                    if (!stack.empty()) {
                        Open outer = stack.back();
                        closeTop();
                        stack.push_back({std::uint32_t(out.plain.size()), outer.color});
                    }
                    stack.push_back({std::uint32_t(out.plain.size()), c});
                } else if (low == "/color") {
                    // A closing tag with nothing open is swallowed.
                    if (!stack.empty()) {
                        closeTop();
                        // The outer colour restarts here; otherwise its span would also cover the
                        // text the inner one has just coloured.
                        if (!stack.empty()) stack.back().begin = std::uint32_t(out.plain.size());
                    }
                } else if (low == "b" || low == "/b" || low == "i" || low == "/i" || low == "/size" ||
                           startsWith(low, "size=")) {
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Advances by one character, so a real tag after a stray '<' is still found.
        out.plain += text[i++];
    }
    while (!stack.empty())
        closeTop(); // an unclosed tag runs to the end
    return out;
}

// The first match must win. Tags left open at the end are closed innermost first, so an outer span
// may cover the same text again, later in the list.
Color RichText::colorAt(std::uint32_t offset, Color base) const {
    for (const Span& s : spans)
        if (offset >= s.begin && offset < s.end) return s.color;
    return base;
}

Font* Text::resolvedFont() const {
    if (font) return font.get();
    return bold ? Fonts::bold().get() : Fonts::regular().get();
}

// An unwrapped measurement passes a maximum width of 0, as lineCount() and populate() do when
// wrapping is off.
Vec2 Text::preferredSize(bool wrapped) const {
    Font* f = resolvedFont();
    if (!f) return {};
    std::string plain = richText ? RichText::parse(text).plain : text;
    float maxWidth = 0;
    if (wrapped)
        if (RectTransform* rt = rectTransform()) maxWidth = rt->rect().width;
    auto lines = f->layoutLines(plain, fontSize, maxWidth);
    float w = 0;
    for (const TextLine& l : lines)
        w = std::max(w, l.width);
    return {w, float(lines.size()) * f->lineHeight(fontSize) * lineSpacing};
}

int Text::lineCount() const {
    Font* f = resolvedFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return 0;
    std::string plain = richText ? RichText::parse(text).plain : text;
    return int(f->layoutLines(plain, fontSize, wrap ? rt->rect().width : 0).size());
}

void Text::populate(UIMesh& mesh) const {
    Font* f = resolvedFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt || text.empty()) return;
    // Without rich text the span list is empty, and each glyph takes the base colour.
    RichText rich = richText ? RichText::parse(text) : RichText{text, {}};
    UIRect r = rt->rect();
    std::vector<TextLine> lines = f->layoutLines(rich.plain, fontSize, wrap ? r.width : 0);
    float lineHeight = f->lineHeight(fontSize) * lineSpacing;
    float total = float(lines.size()) * lineHeight;
    int column = int(alignment) % 3, row = int(alignment) / 3;
    // y grows upwards and `top` is the upper edge of the text block. For a rectangle at y 0, 100
    // high, with 40 of text, it is 100, 70 or 40 for the top, middle and bottom rows.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    // Extra line spacing is split evenly above and below the glyphs: a line height of 20 at
    // spacing 1.5 gives 30, so 5 is added above the ascent.
    float ascent = f->ascent(fontSize) + (lineHeight - f->lineHeight(fontSize)) * 0.5f;

    Color base = drawColor();
    auto shade = [&](Color c) {
        // Tags replace the label's own colour; the tint and group alpha still apply.
        Color t = tint();
        float alpha = CanvasGroup::alphaFor(gameObject());
        return Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
    };

    std::vector<GlyphQuad> glyphs;
    struct Placed {
        Vec2 min, max;
        QuadUv uv;
        Color color;
    };
    // Glyphs are collected first because the outline pass has to run over all of them before the
    // first face is drawn.
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        float x = column == 0   ? r.x
                  : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                : r.x + r.width - line.width;
        float baseline = top - ascent - float(i) * lineHeight;
        glyphs.clear();
        f->glyphQuads(std::string_view(rich.plain).substr(line.begin, line.end - line.begin), fontSize,
                      glyphs);
        for (const GlyphQuad& g : glyphs) {
            // Glyph offsets count from the start of the line passed to the font, so line.begin
            // brings them back to the plain string the spans refer to.
            Color c = rich.spans.empty() ? base : shade(rich.colorAt(line.begin + g.offset, color));
            placed.push_back({g.min + Vec2{x, baseline}, g.max + Vec2{x, baseline}, g.uv, c});
        }
    }
    UIBatch& b = openBatch(mesh, f->texture().get());
    auto emit = [&](const Placed& p, Vec2 shift, Color c) {
        // v0 and v1 trade places because localQuad takes the bottom-left corner first and v runs
        // down.
        localQuad(b, p.min + shift, p.max + shift, {p.uv.u0, p.uv.v1}, {p.uv.u1, p.uv.v0}, c);
    };
    if (outlineWidth > 0) {
        // 0.7071 is 1/√2, which puts the diagonal copies as far out as the straight ones: width 2
        // shifts them by about 1.41 on both axes.
        const float d = outlineWidth, k = outlineWidth * 0.7071f;
        const Vec2 around[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
        // All outlines go in before the faces, so a glyph's outline can't cover its neighbour.
        for (const Placed& p : placed) {
            Color c = shade(outlineColor);
            c.a *= p.color.a;
            for (Vec2 s : around)
                emit(p, s, c);
        }
    }
    for (const Placed& p : placed)
        emit(p, {}, p.color);
}

} // namespace engine
