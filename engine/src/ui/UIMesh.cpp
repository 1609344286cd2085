#include "engine/ui/UIMesh.h"

namespace engine {

UIBatch& UIMesh::batch(UITextureKind kind, const AtlasIndex* atlas, int page, const void* glyphTexture,
                       bool grayscale, const UIRect* clip) {
    if (!_batches.empty()) {
        UIBatch& last = _batches.back();
        bool sameClip = (clip == nullptr) == !last.clipped && (!clip || *clip == last.clip);
        if (last.kind == kind && last.atlas == atlas && last.page == page && last.glyphTexture == glyphTexture &&
            last.grayscale == grayscale && sameClip)
            return last;
    }
    UIBatch& b = _batches.emplace_back();
    b.kind = kind;
    b.atlas = atlas;
    b.page = page;
    b.glyphTexture = glyphTexture;
    b.grayscale = grayscale;
    b.clipped = clip != nullptr;
    if (clip) b.clip = *clip;
    return b;
}

void UIMesh::quad(UIBatch& b, const Vec2 pos[4], const Vec2 uv[4], Color color) {
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) b.vertices.push_back({pos[i], uv[i], color});
}

void UIMesh::quad(UIBatch& b, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    Vec2 pos[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    Vec2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    quad(b, pos, uv, color);
}

} // namespace engine
