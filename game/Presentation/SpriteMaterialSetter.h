#pragma once
// The tint controller of a character: gives every sprite below it the one "Sprites-Screen"
// material and recolours them together. Black leaves the sprites as drawn; the hit colour
// flashes them nearly white.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class SpriteRenderer;
} // namespace engine

namespace Utils {

class SpriteMaterialSetter : public engine::ComponentT<SpriteMaterialSetter> {
  public:
    enum class MaterialType : std::int32_t { Screen = 0 };

    MaterialType material = MaterialType::Screen;

    SpriteMaterialSetter() = default;
    SpriteMaterialSetter(const SpriteMaterialSetter& other);

    // Gathers the sprites below the object, gives them the material and no tint.
    void Init();
    void ChangeColor(engine::Color color);
    // Null (with an error logged) for a kind that has no material.
    std::shared_ptr<engine::Material> GetMaterial() const;

    const std::vector<engine::SpriteRenderer*>& sprites() const { return _sprites; }

  private:
    std::vector<engine::SpriteRenderer*> _sprites;
};

} // namespace Utils
