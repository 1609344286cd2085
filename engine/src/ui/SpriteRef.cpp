/*
 * Reads a sprite's atlas entry, with harmless defaults when no sprite is set, and turns its pixel
 * rectangle into texture coordinates for a quad.
 */
#include "engine/ui/SpriteRef.h"

#include "engine/render/AtlasIndex.h"

namespace engine {

const std::string& SpriteRef::name() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return sprite ? sprite->name : empty;
}

Vec2 SpriteRef::size() const { return sprite ? sprite->sourceSize : Vec2{}; }
float SpriteRef::borderLeft() const { return sprite ? sprite->border.left : 0; }
float SpriteRef::borderBottom() const { return sprite ? sprite->border.bottom : 0; }
float SpriteRef::borderRight() const { return sprite ? sprite->border.right : 0; }
float SpriteRef::borderTop() const { return sprite ? sprite->border.top : 0; }
bool SpriteRef::hasBorder() const { return sprite && !sprite->border.empty(); }
int SpriteRef::page() const { return sprite ? sprite->page : 0; }

// Page v runs downwards, so the bottom edge is y + height: a sprite at y 64, 32 high, on a 256
// page has its bottom at 0.375 and its top at 0.25. An unset reference spans the whole texture.
Vec2 SpriteRef::uvBottomLeft() const {
    if (!*this) return {0, 1};
    const AtlasPage& p = atlas->pages()[size_t(sprite->page)];
    return {float(sprite->x) / float(p.width), float(sprite->y + sprite->height) / float(p.height)};
}

Vec2 SpriteRef::uvTopRight() const {
    if (!*this) return {1, 0};
    const AtlasPage& p = atlas->pages()[size_t(sprite->page)];
    return {float(sprite->x + sprite->width) / float(p.width), float(sprite->y) / float(p.height)};
}

} // namespace engine
