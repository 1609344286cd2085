#pragma once
// A text label: UTF-8 text in the game's face (Korean and English alike), a size in canvas
// units, a colour, an alignment inside the rectangle, word wrap, an outline, and rich-text
// colour tags: "<color=red>...</color>", "<color=#FFD700>", "<color=#FFD70080>", nested.
// <b>, <i> and <size=..> tags are taken out and otherwise ignored; anything else that looks
// like a tag is shown as written.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

// Rich text split into what is shown and the colour of each byte range of it.
struct RichText {
    struct Span {
        std::uint32_t begin, end; // bytes of `plain`
        Color color;
    };
    std::string plain;
    std::vector<Span> spans; // only the tagged ranges, innermost tag winning
    static RichText parse(std::string_view text);
    // The colour of the byte at `offset`: its span's, or `base`.
    Color colorAt(std::uint32_t offset, Color base) const;
    // A colour name ("red", "yellow"...) or "#RGB", "#RRGGBB", "#RRGGBBAA"; false if neither.
    static bool parseColor(std::string_view text, Color& out);
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public ComponentT<Text, Graphic> {
  public:
    Text() { raycastTarget = false; } // labels do not stop the pointer unless asked to

    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;
    // An outline of this width (canvas units) around each glyph; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    // The face; the game's default (bold when `bold`) when unset.
    std::shared_ptr<Font> font;

    void setText(std::string_view value) { text = value; }
    // The size the text needs without wrapping (or wrapped at the rectangle's width).
    Vec2 preferredSize(bool wrapped = false) const;
    // Number of lines as laid out in the rectangle; 0 without a font.
    int lineCount() const;
    Font* resolvedFont() const;

    void populate(UIMesh& mesh) const override;
};

} // namespace engine
