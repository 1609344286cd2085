#pragma once
// A sprite: a rectangle of a texture with its pivot and nine-slice borders.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/AtlasIndex.h"
#include "engine/render/Texture.h"

namespace engine {

// 100 layout units (the 1080x1920 UI layout) make one world unit.
inline constexpr float kLayoutUnitsPerWorldUnit = 100;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // Texture coordinates: u to the right, v down from the top row, as stored.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Vec2 layoutSize;        // layout units
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the left and from the bottom
    SpriteBorder border;    // layout units
    float pixelsPerLayoutUnit = 1;

    Vec2 worldSize() const { return layoutSize / kLayoutUnitsPerWorldUnit; }
    // A whole texture as a sprite (backgrounds, generated images).
    static Sprite fromTexture(std::shared_ptr<Texture> texture, float pixelsPerLayoutUnit = 1,
                              std::string name = {});
};

} // namespace engine
