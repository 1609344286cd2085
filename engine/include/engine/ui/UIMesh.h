#pragma once
// What a canvas hands to the renderer: triangles in canvas units, grouped into batches that
// share a texture, a clip rectangle and the grey-scale flag, in drawing order (back to front).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIScreen.h"

namespace engine {

class AtlasIndex;

struct UIVertex {
    Vec2 position; // canvas units
    Vec2 uv;       // 0..1 on the texture, v downwards
    Color color;
};

enum class UITextureKind : std::uint8_t {
    None,  // plain colour
    Atlas, // a page of a baked atlas: `atlas` and `page`
    Glyph, // the text renderer's glyph texture: `glyphTexture` (its own key)
};

struct UIBatch {
    UITextureKind kind = UITextureKind::None;
    const AtlasIndex* atlas = nullptr;
    int page = 0;
    const void* glyphTexture = nullptr;
    bool grayscale = false;
    bool clipped = false;
    UIRect clip; // canvas units, when clipped
    std::vector<UIVertex> vertices; // three per triangle
};

class UIMesh {
  public:
    // Starts a batch unless the last one has the same texture, clip and look.
    UIBatch& batch(UITextureKind kind, const AtlasIndex* atlas, int page, const void* glyphTexture,
                   bool grayscale, const UIRect* clip);
    // Two triangles: corners bottom-left, top-left, top-right, bottom-right.
    static void quad(UIBatch& b, const Vec2 pos[4], const Vec2 uv[4], Color color);
    static void quad(UIBatch& b, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    std::vector<UIBatch>& batches() { return _batches; }
    const std::vector<UIBatch>& batches() const { return _batches; }
    void clear() { _batches.clear(); }

  private:
    std::vector<UIBatch> _batches;
};

} // namespace engine
