/*
 * Rasterises glyphs on first use into one atlas texture per face, and measures, wraps and draws
 * UTF-8 text with them. Text is decoded one code point at a time by nextCodepoint, and glyph()
 * supplies the cached metrics and atlas position, so even measuring can write to the texture.
 * Metrics are kept at the pixel size the face was opened with, and each method scales them by size
 * / _pixelSize. Lines and quads refer to the text by byte offsets, not characters.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/FontFinder.h"

namespace engine {
namespace {

// Room for every character the game's texts use in one face (about 550) with some to spare;
// a face's atlas costs 8 MB on the GPU and 2 MB of coverage on the CPU.
constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;
constexpr int kGlyphPadding = 2;
constexpr const char* kAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

TTF_Font* face(void* p) {
    return static_cast<TTF_Font*>(p);
}

bool isSpace(std::uint32_t c) {
    return c == ' ' || c == '\t';
}

} // namespace

// `pos` must lie inside the text and always moves forward, so decoding loops end even on malformed
// bytes. Those yield U+FFFD.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(text[i])); };
    std::uint32_t c = byte(pos);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || pos + std::size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++pos;
        return extra == 0 ? c : 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        std::uint32_t next = byte(pos + std::size_t(i));
        if ((next >> 6) != 0x2) {
            // Stops at the offending byte rather than after it, since it may start the next
            // character.
            pos += std::size_t(i);
            return 0xFFFD;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    pos += std::size_t(extra) + 1;
    return cp;
}

std::shared_ptr<Font> Font::load(std::string_view family, std::string_view style, int pixelSize,
                                 std::string* error) {
    std::optional<std::filesystem::path> file = FontFinder::find(family, style, error);
    if (!file) return nullptr;
    return loadFile(*file, pixelSize, error);
}

std::shared_ptr<Font> Font::loadFile(const std::filesystem::path& file, int pixelSize, std::string* error) {
    // The library is started by the first font loaded.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!opened) {
        if (error) *error = file.string() + ": cannot be opened as a font (" + TTF_GetError() + ")";
        return nullptr;
    }
    // From here the Font owns the face and closes it in its destructor.
    std::shared_ptr<Font> font(new Font());
    font->_file = file;
    font->_face = opened;
    font->_pixelSize = pixelSize;
    font->_ascent = float(TTF_FontAscent(opened));
    font->_lineSkip = float(TTF_FontLineSkip(opened));
    font->_texture = Texture::coverage(kAtlasWidth, kAtlasHeight);
    return font;
}

std::shared_ptr<Font> Font::outlined(int pixels, std::string* error) const {
    // The outline is a setting of the face, so the outlined font opens the file again and has its
    // own face and atlas; this font stays as it is.
    std::shared_ptr<Font> font = loadFile(_file, _pixelSize, error);
    if (!font || pixels <= 0) return font;
    TTF_SetFontOutline(face(font->_face), pixels);
    font->_outline = pixels;
    return font;
}

Font::~Font() {
    if (_face) TTF_CloseFont(face(_face));
}

float Font::lineHeight(float size) const {
    return _lineSkip * size / float(_pixelSize);
}
float Font::ascent(float size) const {
    return _ascent * size / float(_pixelSize);
}

// Packs glyphs in rows from left to right. A new row starts below the tallest glyph of the last
// one, and the padding keeps neighbours apart when the texture is sampled with filtering. False
// means no height is left.
bool Font::place(int w, int h, int* x, int* y) {
    if (_penX + w + kGlyphPadding > kAtlasWidth) {
        _penX = 1;
        _penY += _rowHeight + kGlyphPadding;
        _rowHeight = 0;
    }
    if (_penY + h + kGlyphPadding > kAtlasHeight) return false;
    *x = _penX;
    *y = _penY;
    _penX += w + kGlyphPadding;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

const Font::Glyph& Font::glyph(std::uint32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;
    // The entry is made before anything can fail, so a character that cannot be measured or
    // rendered is cached as blank and not tried again.
    Glyph& g = _glyphs[codepoint];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Metrics come from the plain outline-free shape, so both runs of a label keep one pen.
    int outline = TTF_GetFontOutline(face(_face));
    if (outline) TTF_SetFontOutline(face(_face), 0);
    bool measured = TTF_GlyphMetrics32(face(_face), codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0;
    if (outline) TTF_SetFontOutline(face(_face), outline);
    if (!measured) return g;
    // Set before the early returns below: spaces, and glyphs that fail to render or fit, still
    // move the pen.
    g.advance = float(advance);
    if (isSpace(codepoint) || codepoint == '\n') return g;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face(_face), codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) return g;
    int x = 0, y = 0;
    if (place(rgba->w, rgba->h, &x, &y)) {
        // Surface rows may be padded to a wider pitch, so they are copied one by one into a tight
        // buffer.
        std::vector<std::uint8_t> pixels(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
        for (int row = 0; row < rgba->h; ++row)
            std::memcpy(&pixels[std::size_t(row) * std::size_t(rgba->w) * 4],
                        static_cast<const std::uint8_t*>(rgba->pixels) +
                            std::size_t(row) * std::size_t(rgba->pitch),
                        std::size_t(rgba->w) * 4);
        _texture->write(x, y, rgba->w, rgba->h, pixels.data());
        // The rendered box starts at the pen and at the line's ascent, widened by the outline.
        g.left = -float(_outline);
        g.top = _ascent + float(_outline);
        g.width = float(rgba->w);
        g.height = float(rgba->h);
        g.uv = {float(x) / kAtlasWidth, float(y) / kAtlasHeight, float(x + rgba->w) / kAtlasWidth,
                float(y + rgba->h) / kAtlasHeight};
        g.drawn = true;
    } else if (!_fullReported) {
        _fullReported = true;
        Log::warning(_file.string() + ": the glyph atlas is full; further characters are not drawn");
    }
    SDL_FreeSurface(rgba);
    return g;
}

// Rasterises the characters ahead of time, so that drawing them later finds them cached.
void Font::prepare(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();)
        glyph(nextCodepoint(utf8, pos));
}

// Sums plain advances without kerning, as glyphQuads does, so measured and drawn widths agree.
float Font::advance(std::string_view utf8, float size) {
    float pen = 0;
    for (std::size_t pos = 0; pos < utf8.size();)
        pen += glyph(nextCodepoint(utf8, pos)).advance;
    return pen * size / float(_pixelSize);
}

Vec2 Font::measure(std::string_view utf8, float size) {
    float widest = 0;
    int lines = 1;
    std::size_t start = 0;
    // Runs one step past the end so that the last line is measured too. Empty text counts as one
    // line, and a trailing newline adds an empty one.
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        if (i < utf8.size() && utf8[i] != '\n') continue;
        widest = std::max(widest, advance(utf8.substr(start, i - start), size));
        if (i < utf8.size()) ++lines;
        start = i + 1;
    }
    return {widest, float(lines) * lineHeight(size)};
}

// Breaks at newlines and, when maxWidth is positive, before the character that would overflow.
// With advances of 10 and maxWidth 50, "ab cdef" overflows at e: the first line becomes bytes 0 to
// 2, width 20, and the second starts at byte 3 with width 50 - 20 - 10 = 20 before e is added.
std::vector<TextLine> Font::layoutLines(std::string_view utf8, float size, float maxWidth) {
    std::vector<TextLine> lines;
    float scale = size / float(_pixelSize);
    TextLine line;
    std::uint32_t breakAt = 0; // byte after the last space of the line, 0 for none
    float widthAtBreak = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t at = pos;
        std::uint32_t c = nextCodepoint(utf8, pos);
        if (c == '\n') {
            line.end = std::uint32_t(at);
            lines.push_back(line);
            line = {std::uint32_t(pos), std::uint32_t(pos), 0};
            breakAt = 0;
            continue;
        }
        float w = glyph(c).advance * scale;
        // Spaces never force a break and may hang past the edge. The last test keeps at least one
        // character on each line, so one wider than maxWidth cannot loop or leave an empty line.
        if (maxWidth > 0 && !isSpace(c) && line.width + w > maxWidth && at > line.begin) {
            if (breakAt > line.begin) {
                // Back to the last space: the word moves down whole.
                lines.push_back({line.begin, breakAt - 1, widthAtBreak});
                line = {breakAt, std::uint32_t(at), line.width - widthAtBreak - glyph(' ').advance * scale};
            } else {
                // No space to go back to: the word is split before this character.
                lines.push_back({line.begin, std::uint32_t(at), line.width});
                line = {std::uint32_t(at), std::uint32_t(at), 0};
            }
            breakAt = 0;
        }
        if (isSpace(c)) {
            breakAt = std::uint32_t(pos);
            // The width before the space, so a line broken here does not count it.
            widthAtBreak = line.width;
        }
        line.width += w;
        line.end = std::uint32_t(pos);
    }
    line.end = std::uint32_t(utf8.size());
    lines.push_back(line);
    return lines;
}

// Appends to `out` without clearing it. Quads are relative to a pen starting at 0 on the baseline,
// with y upwards; characters without an image add no quad but still advance the pen.
void Font::glyphQuads(std::string_view utf8, float size, std::vector<GlyphQuad>& out) {
    float scale = size / float(_pixelSize);
    float pen = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t at = pos;
        const Glyph& g = glyph(nextCodepoint(utf8, pos));
        if (g.drawn) {
            Vec2 min{pen + g.left * scale, (g.top - g.height) * scale};
            Vec2 max{min.x + g.width * scale, g.top * scale};
            out.push_back({min, max, g.uv, std::uint32_t(at)});
        }
        pen += g.advance * scale;
    }
}

void Font::draw(SpriteBatch& batch, std::string_view utf8, Vec2 origin, float size, Color color,
                SortingLayer layer, int order, Material* material) {
    // Clearing keeps the capacity, so repeated draws reuse the buffer.
    _scratch.clear();
    glyphQuads(utf8, size, _scratch);
    for (const GlyphQuad& q : _scratch)
        batch.addRect(origin + q.min, origin + q.max, q.uv, color, layer, order, material, _texture.get());
}

namespace {
struct DefaultFonts {
    std::shared_ptr<Font> regular, bold;
};
DefaultFonts& defaults() {
    static DefaultFonts fonts;
    return fonts;
}
} // namespace

bool Fonts::loadDefaults(std::string* error) {
    constexpr int kPixelSize = 44;
    auto regular = Font::load("NanumGothic", "Regular", kPixelSize, error);
    if (!regular) return false;
    auto bold = Font::load("NanumGothic", "Bold", kPixelSize, error);
    if (!bold) return false;
    // Both faces are loaded by now. They are stored only at the end, so a failure leaves the
    // previous defaults in place.
    regular->prepare(kAscii);
    bold->prepare(kAscii);
    defaults().regular = std::move(regular);
    defaults().bold = std::move(bold);
    return true;
}

const std::shared_ptr<Font>& Fonts::regular() {
    return defaults().regular;
}
const std::shared_ptr<Font>& Fonts::bold() {
    return defaults().bold;
}
// Drops these references only; a font still held elsewhere lives on.
void Fonts::clear() {
    defaults() = {};
}

} // namespace engine
