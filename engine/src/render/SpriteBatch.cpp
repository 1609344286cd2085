/*
 * Collects textured quads for a frame and turns them into one vertex array with a list of draw
 * runs. add() clips and stores a quad and packs its draw order into a 64-bit key; build() sorts
 * the keys, not the quads, and copies the vertices out in that order. A clip set by setClip()
 * applies to quads added after it and lasts until clear(), which also restarts the material and
 * texture ranks. Materials and textures are held as raw pointers, so they must outlive the use of
 * the runs.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Sort key, high bits first: layer (3), order (16), material rank (12), texture rank (12),
// quad index (21). The index makes equal keys keep their submission order.
constexpr int kIndexBits = 21;
// The key's fields fill all 64 bits, so widening one means narrowing another and adjusting the
// shifts 61, 45 and 33 in add().
constexpr int kRankBits = 12;
constexpr std::uint32_t kRankMax = (1u << kRankBits) - 1;

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t channel(float v) {
    return std::uint8_t(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f));
}

} // namespace

void SpriteBatch::clear() {
    _clipping = false;
    _quads.clear();
    _keys.clear();
    _materialsSeen.clear();
    _texturesSeen.clear();
    _vertices.clear();
    _runs.clear();
}

void SpriteBatch::setClip(Vec2 min, Vec2 max) {
    _clipping = true;
    _clipMin = min;
    _clipMax = max;
}

// Cuts an axis-aligned quad (corners bottom-left, bottom-right, top-right, top-left) to the
// clip rectangle; false when nothing is left.
bool SpriteBatch::clip(Vec2 c[4], Vec2 uv[4]) const {
    bool aligned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
    // A quad that does not line up with the axes, such as a rotated one, is kept uncut.
    if (!aligned) return true;
    float x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[3].y;
    // Flipped quads have x0 > x1 or y0 > y1, so the ends are ordered before they are intersected
    // with the clip rectangle.
    float cx0 = std::max(std::min(x0, x1), _clipMin.x), cx1 = std::min(std::max(x0, x1), _clipMax.x);
    float cy0 = std::max(std::min(y0, y1), _clipMin.y), cy1 = std::min(std::max(y0, y1), _clipMax.y);
    if (cx0 >= cx1 || cy0 >= cy1) return false;
    // The loop overwrites uv and c while later corners still need the original values.
    Vec2 from[4] = {uv[0], uv[1], uv[2], uv[3]};
    for (int i = 0; i < 4; ++i) {
        float x = math::clamp(c[i].x, cx0, cx1), y = math::clamp(c[i].y, cy0, cy1);
        // For a quad from x 0 to 10 cut at 4, the left corners get fx 0.4, so a u range of 0..1
        // now starts at 0.4.
        float fx = x1 != x0 ? (x - x0) / (x1 - x0) : 0, fy = y1 != y0 ? (y - y0) / (y1 - y0) : 0;
        // Bilinear in the quad's own corners: u runs bottom-left to bottom-right, v up.
        Vec2 bottom = from[0] + (from[1] - from[0]) * fx, top = from[3] + (from[2] - from[3]) * fx;
        uv[i] = bottom + (top - bottom) * fy;
        c[i] = {x, y};
    }
    return true;
}

void SpriteBatch::add(const Vec2 cornersIn[4], const Vec2 uvsIn[4], Color color, SortingLayer layer,
                      int order, Material* material, Texture* texture) {
    // Beyond 2097152 quads the index would spill into the texture rank, so further quads are
    // dropped.
    if (!texture || _quads.size() >= (std::size_t(1) << kIndexBits)) return;
    Vec2 corners[4] = {cornersIn[0], cornersIn[1], cornersIn[2], cornersIn[3]};
    Vec2 uvs[4] = {uvsIn[0], uvsIn[1], uvsIn[2], uvsIn[3]};
    if (_clipping && !clip(corners, uvs)) return;
    Quad& q = _quads.emplace_back();
    std::uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    for (int i = 0; i < 4; ++i)
        q.v[i] = Vertex{corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, r, g, b, a};
    q.material = material;
    q.texture = texture;
    // Shifted to be unsigned, so negative orders sort first: -1 becomes 32767 and 0 becomes 32768.
    // Orders outside the 16-bit range share its end values.
    std::uint64_t orderBits = std::uint64_t(std::clamp(order, -32768, 32767) + 32768);
    std::uint64_t key = std::uint64_t(layer) << 61 | orderBits << 45 |
                        std::uint64_t(rankOf(_materialsSeen, material)) << 33 |
                        std::uint64_t(rankOf(_texturesSeen, texture)) << kIndexBits | (_quads.size() - 1);
    _keys.push_back(key);
}

void SpriteBatch::addRect(Vec2 min, Vec2 max, QuadUv uv, Color color, SortingLayer layer, int order,
                          Material* material, Texture* texture) {
    // Position y runs up while v runs down, so the bottom corners take v1.
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const Vec2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
    add(corners, uvs, color, layer, order, material, texture);
}

// Rank by first appearance this frame; the last hit is checked first, as neighbours mostly
// share a material and texture.
std::uint32_t SpriteBatch::rankOf(std::vector<const void*>& seen, const void* p) {
    // From the 4096th entry on, all share the top rank. That costs batching but not correctness,
    // since build() compares the pointers themselves.
    for (std::size_t i = seen.size(); i-- > 0;)
        if (seen[i] == p) return std::uint32_t(std::min<std::size_t>(i, kRankMax));
    seen.push_back(p);
    return std::uint32_t(std::min<std::size_t>(seen.size() - 1, kRankMax));
}

// Quad i in draw order owns vertices i * 4 to i * 4 + 3 and six indices from i * 6: the third quad
// has vertices 8 to 11 and starts at index 12.
void SpriteBatch::build() {
    std::sort(_keys.begin(), _keys.end());
    _vertices.resize(_quads.size() * 4);
    _runs.clear();
    constexpr std::uint64_t indexMask = (std::uint64_t(1) << kIndexBits) - 1;
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const Quad& q = _quads[std::size_t(_keys[i] & indexMask)];
        std::copy(q.v, q.v + 4, _vertices.begin() + std::ptrdiff_t(i * 4));
        // Layer and order are not compared: neighbours from different layers can share a run, as
        // sorting has already put them in draw order.
        bool sameRun =
            !_runs.empty() && _runs.back().material == q.material && _runs.back().texture == q.texture;
        if (sameRun)
            _runs.back().indexCount += 6;
        else
            _runs.push_back(DrawRun{q.material, q.texture, std::uint32_t(i * 6), 6});
    }
}

} // namespace engine
