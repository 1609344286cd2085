/*
 * Turns sprites into quads for a SpriteBatch, as one plain quad, a nine-slice or a tiled area.
 * draw() serves the component and emit() serves callers that bring their own mapping; both end in
 * emitQuads(), which lays out quads from the bottom-left, shifts them by the pivot, applies the
 * flips and then maps the corners through toWorld. The sprite pointer refers either to a sprite
 * owned elsewhere, such as in an atlas, or to the component's own _ownSprite, and copying has to
 * keep that difference.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

// One axis of a nine-slice: edges of the three bands in local units and in texture
// coordinates. Borders shrink evenly when the size is smaller than both borders together.
struct Bands {
    // Band i lies between entries i and i + 1 of both arrays.
    float pos[4];
    float tex[4];
};

Bands slice(float size, float borderLo, float borderHi, float texLo, float texHi, float texBorderLo,
            float texBorderHi) {
    float total = borderLo + borderHi;
    // Borders of 30 and 30 on a size of 40 shrink by 40 / 60, giving edges 0, 20, 20, 40: the
    // middle band vanishes. The texture edges do not shrink, so the whole border art is squeezed
    // rather than cropped.
    float shrink = total > size && total > 0 ? size / total : 1;
    Bands b{};
    b.pos[0] = 0;
    b.pos[1] = borderLo * shrink;
    b.pos[2] = size - borderHi * shrink;
    b.pos[3] = size;
    b.tex[0] = texLo;
    b.tex[1] = texLo + texBorderLo;
    b.tex[2] = texHi - texBorderHi;
    b.tex[3] = texHi;
    return b;
}

// A template, so that draw() can pass its lambda without the cost of a std::function call per
// corner. The size argument counts for sliced and tiled sprites; a simple one takes its size from
// layoutSize * unitScale.
template <class ToWorld>
void emitQuads(SpriteBatch& batch, const Sprite& sprite, SpriteDrawMode mode, Vec2 size, float unitScale,
               bool flipX, bool flipY, Color color, SortingLayer layer, int order, Material* material,
               const ToWorld& toWorld) {
    Texture* texture = sprite.texture.get();
    // A texture set on the material replaces the sprite's, but the coordinates still come from the
    // sprite.
    if (material) {
        const auto& own = material->getTexture(material->mainTextureName());
        if (own) texture = own.get();
    }
    if (!texture) return;
    Vec2 full = mode == SpriteDrawMode::Simple ? sprite.layoutSize * unitScale : size;
    // The pivot is a fraction of the size: 0.5 on a width of 4 starts the sprite at -2.
    Vec2 origin{-sprite.pivot.x * full.x, -sprite.pivot.y * full.y};
    auto corner = [&](float x, float y) {
        Vec2 local{origin.x + x, origin.y + y};
        // Flipping after the pivot shift mirrors around the pivot, so the sprite's anchor stays in
        // place.
        if (flipX) local.x = -local.x;
        if (flipY) local.y = -local.y;
        return toWorld(local);
    };
    // y runs up in local space, v runs down in the texture.
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float vBottom, float u1, float vTop) {
        const Vec2 corners[4] = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
        const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        batch.add(corners, uvs, color, layer, order, material, texture);
    };
    // Without borders a sliced sprite is the same as one quad stretched over size.
    if (mode == SpriteDrawMode::Simple || (mode == SpriteDrawMode::Sliced && sprite.border.empty())) {
        quad(0, 0, full.x, full.y, sprite.u0, sprite.v1, sprite.u1, sprite.v0);
        return;
    }
    // Converts borders from layout units to texture coordinates: a sprite 0.5 wide in u and 100
    // layout units wide has 0.005 per unit, so a border of 20 covers 0.1.
    float texPerLayoutU = (sprite.u1 - sprite.u0) / sprite.layoutSize.x;
    float texPerLayoutV = (sprite.v1 - sprite.v0) / sprite.layoutSize.y;
    if (mode == SpriteDrawMode::Sliced) {
        const SpriteBorder& b = sprite.border;
        Bands bx = slice(full.x, b.left * unitScale, b.right * unitScale, sprite.u0, sprite.u1,
                         b.left * texPerLayoutU, b.right * texPerLayoutU);
        // Vertically the bands run bottom to top; texture v runs top to bottom.
        Bands by = slice(full.y, b.bottom * unitScale, b.top * unitScale, sprite.v1, sprite.v0,
                         -b.bottom * texPerLayoutV, -b.top * texPerLayoutV);
        // Bands of no width or height, from a missing border or a squeezed-out middle, add no
        // quad.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (bx.pos[i + 1] > bx.pos[i] && by.pos[j + 1] > by.pos[j])
                    quad(bx.pos[i], by.pos[j], bx.pos[i + 1], by.pos[j + 1], bx.tex[i], by.tex[j],
                         bx.tex[i + 1], by.tex[j + 1]);
        return;
    }
    // Tiled: whole copies of the sprite from the bottom-left, the last ones cut short.
    Vec2 tile = sprite.layoutSize * unitScale;
    // Also keeps the divisions below from dividing by zero.
    if (tile.x <= 0 || tile.y <= 0) return;
    // The small subtraction absorbs rounding: 3.00001 tiles count as 3, not as 3 and an invisible
    // sliver, while 2.5 still gives 3.
    int across = int(std::ceil(full.x / tile.x - 1e-4f)), up = int(std::ceil(full.y / tile.y - 1e-4f));
    // At most 256 * 256 = 65536 quads, however small the tile; area beyond that stays empty.
    across = std::min(across, 256);
    up = std::min(up, 256);
    for (int j = 0; j < up; ++j)
        for (int i = 0; i < across; ++i) {
            float x0 = float(i) * tile.x, y0 = float(j) * tile.y;
            float x1 = std::min(x0 + tile.x, full.x), y1 = std::min(y0 + tile.y, full.y);
            // The texture is cut by the same share as the tile: at 2.5 tiles the third is half as
            // wide and u1 stops halfway. v is cut at the top, since tiles start at their bottom
            // edge.
            float u1 = sprite.u0 + (sprite.u1 - sprite.u0) * (x1 - x0) / tile.x;
            float vTop = sprite.v1 - (sprite.v1 - sprite.v0) * (y1 - y0) / tile.y;
            quad(x0, y0, x1, y1, sprite.u0, sprite.v1, u1, vTop);
        }
}

} // namespace

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : ComponentT<SpriteRenderer, Renderable>(other), sprite(other.sprite), color(other.color),
      flipX(other.flipX), flipY(other.flipY), drawMode(other.drawMode), size(other.size),
      _ownSprite(other._ownSprite) {
    // A plain copy of the pointer would leave this component reading the other one's member, and
    // dangling once that is destroyed.
    if (other.sprite == &other._ownSprite) sprite = &_ownSprite;
}

// With an unknown atlas the sprite becomes null, and draw() then adds nothing.
void SpriteRenderer::setSprite(std::string_view atlas, std::string_view name) {
    sprite = Atlases::sprite(atlas, name);
}

// Overwrites the previous own sprite in place, so a pointer to it taken earlier now sees the new
// one.
void SpriteRenderer::setTexture(std::shared_ptr<Texture> texture, float pixelsPerLayoutUnit) {
    _ownSprite = Sprite::fromTexture(std::move(texture), pixelsPerLayoutUnit);
    sprite = &_ownSprite;
}

void SpriteRenderer::draw(SpriteBatch& batch) {
    if (!sprite || !sprite->texture) return;
    // The object's whole transform as one affine map: three points instead of one per corner.
    const Transform& t = *transform();
    // An affine map is fixed by where the origin and the unit x and y points land, so the lambda
    // below gives the same result as transformPoint() on a point with z 0. The resulting z is
    // dropped.
    Vec2 origin = t.transformPoint({0, 0, 0}).xy();
    Vec2 axisX = t.transformPoint({1, 0, 0}).xy() - origin;
    Vec2 axisY = t.transformPoint({0, 1, 0}).xy() - origin;
    emitQuads(batch, *sprite, drawMode, size, 1.0f / kLayoutUnitsPerWorldUnit, flipX, flipY, color,
              sortingLayer, sortingOrder, drawMaterial(),
              [&](Vec2 p) { return origin + axisX * p.x + axisY * p.y; });
}

// The caller chooses unitScale, the length of one layout unit in the space that toWorld expects.
void SpriteRenderer::emit(SpriteBatch& batch, const Sprite& sprite, SpriteDrawMode mode, Vec2 size,
                          float unitScale, bool flipX, bool flipY, Color color, SortingLayer layer, int order,
                          Material* material, const std::function<Vec2(Vec2)>& toWorld) {
    emitQuads(batch, sprite, mode, size, unitScale, flipX, flipY, color, layer, order, material, toWorld);
}

} // namespace engine
