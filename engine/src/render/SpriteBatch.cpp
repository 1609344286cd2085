#include "engine/render/SpriteBatch.h"

#include <algorithm>

namespace engine {
namespace {

// Sort key, high bits first: layer (3), order (16), material rank (12), texture rank (12),
// quad index (21). The index makes equal keys keep their submission order.
constexpr int kIndexBits = 21;
constexpr int kRankBits = 12;
constexpr std::uint32_t kRankMax = (1u << kRankBits) - 1;

std::uint8_t channel(float v) { return std::uint8_t(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f)); }

} // namespace

void SpriteBatch::clear() {
    _quads.clear();
    _keys.clear();
    _materialsSeen.clear();
    _texturesSeen.clear();
    _vertices.clear();
    _runs.clear();
}

void SpriteBatch::add(const Vec2 corners[4], const Vec2 uvs[4], Color color, SortingLayer layer, int order,
                      Material* material, Texture* texture) {
    if (!texture || _quads.size() >= (std::size_t(1) << kIndexBits)) return;
    Quad& q = _quads.emplace_back();
    std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    for (int i = 0; i < 4; ++i) q.v[i] = Vertex{corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, r, g, b, a};
    q.material = material;
    q.texture = texture;
    std::uint64_t orderBits = std::uint64_t(std::clamp(order, -32768, 32767) + 32768);
    std::uint64_t key = std::uint64_t(layer) << 61 | orderBits << 45 |
                        std::uint64_t(rankOf(_materialsSeen, material)) << 33 |
                        std::uint64_t(rankOf(_texturesSeen, texture)) << kIndexBits | (_quads.size() - 1);
    _keys.push_back(key);
}

void SpriteBatch::addRect(Vec2 min, Vec2 max, QuadUv uv, Color color, SortingLayer layer, int order,
                          Material* material, Texture* texture) {
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const Vec2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    add(corners, uvs, color, layer, order, material, texture);
}

// Rank by first appearance this frame; the last hit is checked first, as neighbours mostly
// share a material and texture.
std::uint32_t SpriteBatch::rankOf(std::vector<const void*>& seen, const void* p) {
    for (std::size_t i = seen.size(); i-- > 0;)
        if (seen[i] == p) return std::uint32_t(std::min<std::size_t>(i, kRankMax));
    seen.push_back(p);
    return std::uint32_t(std::min<std::size_t>(seen.size() - 1, kRankMax));
}

void SpriteBatch::build() {
    std::sort(_keys.begin(), _keys.end());
    _vertices.resize(_quads.size() * 4);
    _runs.clear();
    constexpr std::uint64_t indexMask = (std::uint64_t(1) << kIndexBits) - 1;
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const Quad& q = _quads[std::size_t(_keys[i] & indexMask)];
        std::copy(q.v, q.v + 4, _vertices.begin() + std::ptrdiff_t(i * 4));
        bool sameRun = !_runs.empty() && _runs.back().material == q.material && _runs.back().texture == q.texture;
        if (sameRun)
            _runs.back().indexCount += 6;
        else
            _runs.push_back(DrawRun{q.material, q.texture, std::uint32_t(i * 6), 6});
    }
}

} // namespace engine
