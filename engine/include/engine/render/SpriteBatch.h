#pragma once
// The sprite batcher: quads gathered on the CPU, sorted by (sorting layer, order, material,
// texture) with submission order kept for equal keys, then merged into runs that each take
// one draw call. Memory is reused from frame to frame: no allocation per sprite.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Texture;

enum class SortingLayer : std::uint8_t { Background, Default, Effects, UI };

struct Vertex {
    float x, y; // world units (or layout units in the overlay)
    float u, v; // texture coordinates
    std::uint8_t r, g, b, a;
};

struct DrawRun {
    Material* material;
    Texture* texture;
    std::uint32_t firstIndex; // into the index list (6 per quad)
    std::uint32_t indexCount;
};

struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // u0,v0 at the top-left corner
};

class SpriteBatch {
  public:
    void clear();
    // One quad. Corners run bottom-left, bottom-right, top-right, top-left; uv for each.
    // A null texture draws nothing.
    void add(const Vec2 corners[4], const Vec2 uvs[4], Color color, SortingLayer layer, int order,
             Material* material, Texture* texture);
    // An axis-aligned rectangle (bottom-left origin) with a rectangle of texture coordinates.
    void addRect(Vec2 min, Vec2 max, QuadUv uv, Color color, SortingLayer layer, int order,
                 Material* material, Texture* texture);
    // Quads added from now on are cut to this rectangle (a scroll view's viewport), with their
    // texture coordinates cut alike; quads outside vanish. Axis-aligned quads only: a rotated
    // quad is drawn whole.
    void setClip(Vec2 min, Vec2 max);
    void clearClip() { _clipping = false; }
    // Sorts and merges; vertices() and runs() are valid afterwards.
    void build();

    std::size_t quadCount() const { return _quads.size(); }
    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<DrawRun>& runs() const { return _runs; }

  private:
    struct Quad {
        Vertex v[4];
        Material* material;
        Texture* texture;
    };
    std::uint32_t rankOf(std::vector<const void*>& seen, const void* p);
    bool clip(Vec2 corners[4], Vec2 uvs[4]) const;
    bool _clipping = false;
    Vec2 _clipMin, _clipMax;
    std::vector<Quad> _quads;
    std::vector<std::uint64_t> _keys; // sort key, the quad's index in the low bits
    std::vector<const void*> _materialsSeen, _texturesSeen;
    std::vector<Vertex> _vertices;
    std::vector<DrawRun> _runs;
};

} // namespace engine
