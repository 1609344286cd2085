/*
 * Turns a list of points into one quad per segment for the sprite batch. draw walks the line
 * twice: the first pass measures its whole length, and the second uses the length covered so far
 * to pick width, colour and texture coordinates. Both passes read points through the same lambda,
 * so they agree on the space used.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions[std::size_t(index)] = position;
}

void LineRenderer::draw(SpriteBatch& batch) {
    if (positions.size() < 2) return;
    Material* material = drawMaterial();
    Texture* texture = Texture::white().get();
    if (material) {
        const auto& own = material->getTexture(material->mainTextureName());
        if (own) texture = own.get();
    }
    const Transform& t = *transform();
    auto world = [&](std::size_t i) {
        return useWorldSpace ? positions[i].xy() : t.transformPoint(positions[i]).xy();
    };
    float total = 0;
    for (std::size_t i = 1; i < positions.size(); ++i)
        total += Vec2::distance(world(i - 1), world(i));
    if (total <= 0) return;
    float along = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        Vec2 a = world(i - 1), b = world(i);
        float length = Vec2::distance(a, b);
        // Repeated points give no direction and would divide by zero, so they are skipped without
        // moving along.
        if (length <= 0) continue;
        Vec2 dir = (b - a) / length;
        Vec2 normal{-dir.y, dir.x};
        float f0 = along / total, f1 = (along + length) / total;
        float w0 = math::lerp(startWidth, endWidth, f0) * 0.5f,
              w1 = math::lerp(startWidth, endWidth, f1) * 0.5f;
        // For segments of length 3 and 1, Tile gives u 0 to 3, then 3 to 4; otherwise u runs 0 to
        // 0.75, then 0.75 to 1.
        float u0 = textureMode == LineTextureMode::Tile ? along : f0;
        float u1 = textureMode == LineTextureMode::Tile ? along + length : f1;
        Color c = Color::lerp(startColor, endColor, (f0 + f1) * 0.5f);
        const Vec2 corners[4] = {a - normal * w0, b - normal * w1, b + normal * w1, a + normal * w0};
        const Vec2 uvs[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
        batch.add(corners, uvs, c, sortingLayer, sortingOrder, material, texture);
        along += length;
    }
}

} // namespace engine
