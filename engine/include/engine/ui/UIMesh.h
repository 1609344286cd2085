#pragma once
// What a graphic hands to the UI pass: quads in canvas units, grouped into batches that share
// a texture, a clip rectangle and the grey-scale look, in drawing order (back to front).
// A quad's corners run bottom-left, bottom-right, top-right, top-left (a triangle repeats
// its last corner).
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIScreen.h"

namespace engine {

class Texture;

struct UIVertex {
    Vec2 position; // canvas units
    Vec2 uv;       // 0..1 on the texture, v downwards
    Color color;
};

struct UIBatch {
    Texture* texture = nullptr; // null: a plain block of colour
    bool grayscale = false;
    bool clipped = false;
    UIRect clip;                    // canvas units, when clipped
    std::vector<UIVertex> vertices; // four per quad
    std::size_t quadCount() const { return vertices.size() / 4; }
};

class UIMesh {
  public:
    // The last batch when it has the same texture, clip and look; a new one otherwise.
    UIBatch& batch(Texture* texture, bool grayscale, const UIRect* clip);
    static void quad(UIBatch& b, const Vec2 pos[4], const Vec2 uv[4], Color color);
    std::vector<UIBatch>& batches() { return _batches; }
    const std::vector<UIBatch>& batches() const { return _batches; }
    std::size_t quadCount() const;
    void clear() { _batches.clear(); }

  private:
    std::vector<UIBatch> _batches;
};

} // namespace engine
