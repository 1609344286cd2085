#pragma once
// A picture drawn from a whole texture rather than an atlas sprite: the texture set on it, or
// else the main texture of its material (so code that swaps the material's texture, such as a
// menu's background, changes the picture). With a tile size the texture repeats every
// tileSize canvas units across the rectangle (the texture must be made with Repeat wrapping),
// shifted by the material's texture offset and scaled by its texture scale. Without a texture
// it is a plain block of its colour.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Material;
class Texture;

class RawImage : public ComponentT<RawImage, Graphic> {
  public:
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    // Canvas units per repeat; zero on an axis stretches the texture once over it.
    Vec2 tileSize;

    // The texture drawn: its own, else the material's main texture; null for none.
    Texture* mainTexture() const;
    // Texture coordinates of the rectangle's bottom-left and top-right corners.
    void uvCorners(Vec2& min, Vec2& max) const;

    void populate(UIMesh& mesh) const override;
};

} // namespace engine
