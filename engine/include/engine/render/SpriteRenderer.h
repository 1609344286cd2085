#pragma once
// Draws one sprite at its object's transform: colour, flips, sorting, material, and the
// draw modes simple, sliced (nine-slice by the sprite's borders) and tiled.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : std::uint8_t { Simple, Sliced, Tiled };

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderable> {
  public:
    // Null shows nothing.
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World units; used by the sliced and tiled modes (simple draws the sprite's own size).
    Vec2 size{1, 1};

    void draw(SpriteBatch& batch) override;
    // Quads of a sprite in a local frame (pivot at the origin), transformed by `toWorld`;
    // shared with the UI, which draws images the same way in layout units.
    static void emit(SpriteBatch& batch, const Sprite& sprite, SpriteDrawMode mode, Vec2 size, float unitScale,
                     bool flipX, bool flipY, Color color, SortingLayer layer, int order, Material* material,
                     const std::function<Vec2(Vec2)>& toWorld);
};

} // namespace engine
