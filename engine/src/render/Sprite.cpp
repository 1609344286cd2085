/*
 * Wraps a texture as a sprite whose layout size is its pixel size divided by the given density:
 * 200x100 at 2 gives 100x50.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::fromTexture(std::shared_ptr<Texture> texture, float pixelsPerLayoutUnit, std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    // Must be read before the move below empties the pointer.
    if (texture)
        sprite.layoutSize = Vec2{float(texture->width()), float(texture->height())} / pixelsPerLayoutUnit;
    sprite.texture = std::move(texture);
    sprite.pixelsPerLayoutUnit = pixelsPerLayoutUnit;
    return sprite;
}

} // namespace engine
