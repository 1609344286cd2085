/*
 * Gathers UI quads into batches that share texture, greyness and clip, in drawing order.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

UIBatch& UIMesh::batch(Texture* texture, bool grayscale, const UIRect* clip) {
    if (!_batches.empty()) {
        // Only the last batch may be extended. Joining an earlier one that matches would draw the
        // new quad beneath whatever was added in between.
        UIBatch& last = _batches.back();
        bool sameClip = (clip != nullptr) == last.clipped && (!clip || *clip == last.clip);
        if (last.texture == texture && last.grayscale == grayscale && sameClip) return last;
    }
    UIBatch& b = _batches.emplace_back();
    b.texture = texture;
    b.grayscale = grayscale;
    b.clipped = clip != nullptr;
    if (clip) b.clip = *clip;
    return b;
}

void UIMesh::quad(UIBatch& b, const Vec2 pos[4], const Vec2 uv[4], Color color) {
    for (int i = 0; i < 4; ++i)
        b.vertices.push_back({pos[i], uv[i], color});
}

std::size_t UIMesh::quadCount() const {
    std::size_t n = 0;
    for (const auto& b : _batches)
        n += b.quadCount();
    return n;
}

} // namespace engine
