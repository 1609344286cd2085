#pragma once
// A textured strip through a list of points (the laser beam). The texture runs along the
// line: stretched once, or repeated every world unit of length ("tile"), as the material's
// texture scale and offset move it.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode : std::uint8_t { Stretch, Tile };

class LineRenderer : public ComponentT<LineRenderer, Renderable> {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.3f, endWidth = 0.3f;
    Color startColor = Color::white(), endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;

    void setPosition(int index, Vec3 position);
    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int count) { positions.resize(count < 0 ? 0 : std::size_t(count)); }
    void draw(SpriteBatch& batch) override;
};

} // namespace engine
