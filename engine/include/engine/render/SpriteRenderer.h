#pragma once
// Draws one sprite at its object's transform: colour, flips, sorting, material, and the
// draw modes simple, sliced (nine-slice by the sprite's borders) and tiled.
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : std::uint8_t { Simple, Sliced, Tiled };

class SpriteRenderer : public ComponentT<SpriteRenderer, Renderable> {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);

    // Null shows nothing.
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World units; used by the sliced and tiled modes (simple draws the sprite's own size).
    Vec2 size{1, 1};

    // The sprite of that name in that atlas; a missing one shows nothing (logged once).
    void setSprite(std::string_view atlas, std::string_view name);
    // A whole texture as the sprite (a background, a generated image).
    void setTexture(std::shared_ptr<Texture> texture, float pixelsPerLayoutUnit = 2);

    void draw(SpriteBatch& batch) override;
    // Quads of a sprite in a local frame (pivot at the origin), transformed by `toWorld`;
    // shared with the UI, which draws images the same way in layout units.
    static void emit(SpriteBatch& batch, const Sprite& sprite, SpriteDrawMode mode, Vec2 size,
                     float unitScale, bool flipX, bool flipY, Color color, SortingLayer layer, int order,
                     Material* material, const std::function<Vec2(Vec2)>& toWorld);

  private:
    Sprite _ownSprite; // what setTexture made
};

} // namespace engine
