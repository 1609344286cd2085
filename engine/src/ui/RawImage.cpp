/*
 * Draws one texture as a single quad over the object's rectangle, taking the texture and UV
 * mapping from its own texture when set and from the material otherwise.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Texture* RawImage::mainTexture() const {
    if (texture) return texture.get();
    if (!material) return nullptr;
    return material->getTexture(material->mainTextureName()).get();
}

void RawImage::uvCorners(Vec2& min, Vec2& max) const {
    RectTransform* rt = rectTransform();
    Vec2 size = rt ? rt->rect().size() : Vec2{};
    // A positive tile size repeats the texture by rectangle size over tile size, so a width of 256
    // with 64 wide tiles gives 4 repeats; a zero or negative one gives a single repeat on that
    // axis.
    Vec2 repeats{tileSize.x > 0 ? size.x / tileSize.x : 1, tileSize.y > 0 ? size.y / tileSize.y : 1};
    Vec2 scale{1, 1}, offset;
    if (material && !texture) {
        scale = material->getTextureScale(material->mainTextureName());
        offset = material->getTextureOffset(material->mainTextureName());
    }
    // v runs down the texture: the rectangle's bottom is the larger v.
    min = {offset.x, offset.y + repeats.y * scale.y};
    max = {offset.x + repeats.x * scale.x, offset.y};
}

void RawImage::populate(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UIRect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 uvMin, uvMax;
    uvCorners(uvMin, uvMax);
    UIBatch& b = openBatch(mesh, mainTexture());
    localQuad(b, r.min(), r.max(), uvMin, uvMax, drawColor());
}

} // namespace engine
