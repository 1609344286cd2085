#pragma once
// Text: a font face (found through the platform's font configuration) rasterised glyph by
// glyph into one glyph-atlas texture, drawn as quads through the sprite batcher. Korean and
// English share one face. Sizes are in the units the caller draws in (layout units for the
// UI); the atlas is rendered once at a fixed pixel size and scaled.
//
// What a label needs: measure a run, break it into lines, and get glyph quads to colour
// (each quad carries the byte offset of its character, for colour tags) or draw them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace engine {

struct GlyphQuad {
    Vec2 min, max;        // the glyph's box, y up, relative to the run's origin on its baseline
    QuadUv uv;            // in the font's texture
    std::uint32_t offset; // byte offset of its character in the text
};

struct TextLine {
    std::uint32_t begin = 0, end = 0; // byte range in the text, without the line break
    float width = 0;
};

class Font {
  public:
    // The face of that family and style, rasterised at `pixelSize`. Nothing, and a message
    // naming the family or file, when it is missing or broken.
    static std::shared_ptr<Font> load(std::string_view family, std::string_view style, int pixelSize,
                                      std::string* error);
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& file, int pixelSize,
                                          std::string* error);
    // The same face drawn with an outline of `pixels` (at the atlas size) around each glyph:
    // its glyph boxes grow by the outline, its pen advances as the plain face's, so a label
    // draws the outlined run in the outline colour and the plain run over it.
    std::shared_ptr<Font> outlined(int pixels, std::string* error) const;
    int outlinePixels() const { return _outline; }
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return _file; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // At a font size (the height of a line's em box, in the caller's units).
    float lineHeight(float size) const;
    float ascent(float size) const;
    float advance(std::string_view utf8, float size);
    // Width of the widest line and the height of all lines ('\n' breaks).
    Vec2 measure(std::string_view utf8, float size);
    // Lines broken at '\n' and, with maxWidth > 0, before words that would not fit; a word
    // longer than the width (or Korean without spaces) breaks between characters.
    std::vector<TextLine> layoutLines(std::string_view utf8, float size, float maxWidth);
    // Glyph boxes of one line (no breaks), the pen starting at x = 0 on the baseline.
    void glyphQuads(std::string_view utf8, float size, std::vector<GlyphQuad>& out);
    // Draws one line with its baseline starting at `origin`.
    void draw(SpriteBatch& batch, std::string_view utf8, Vec2 origin, float size, Color color,
              SortingLayer layer, int order, Material* material = nullptr);
    // Rasterises these characters now (start-up), so the first frame does not.
    void prepare(std::string_view utf8);
    int glyphCount() const { return int(_glyphs.size()); }

  private:
    struct Glyph {
        float advance = 0;                              // pixels at the atlas size
        float left = 0, top = 0, width = 0, height = 0; // box in pixels from the pen, top from the baseline
        QuadUv uv;
        bool drawn = false;
    };
    Font() = default;
    const Glyph& glyph(std::uint32_t codepoint);
    bool place(int w, int h, int* x, int* y);

    std::filesystem::path _file;
    void* _face = nullptr; // TTF_Font
    int _outline = 0;
    int _pixelSize = 0;
    float _ascent = 0, _lineSkip = 0;
    std::shared_ptr<Texture> _texture;
    std::unordered_map<std::uint32_t, Glyph> _glyphs;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    bool _fullReported = false;
    std::vector<GlyphQuad> _scratch; // reused by draw, so a frame's text allocates nothing
};

// The game's faces, loaded once at start: "NanumGothic" regular and bold.
class Fonts {
  public:
    static bool loadDefaults(std::string* error);
    static const std::shared_ptr<Font>& regular();
    static const std::shared_ptr<Font>& bold();
    static void clear();
};

// Next code point of UTF-8 text at `pos` (advanced); U+FFFD for a malformed byte.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& pos);

} // namespace engine
