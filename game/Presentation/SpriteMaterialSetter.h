#pragma once
// Gives every sprite of a character one tint material and recolours them together: the hit
// blink flashes them nearly white, black puts the untinted look back.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Utils {

class SpriteMaterialSetter : public engine::ComponentT<SpriteMaterialSetter> {
  public:
    enum class MaterialType { Screen = 0 };

    MaterialType material = MaterialType::Screen;

    void Init();
    void ChangeColor(engine::Color c);
    // The "Sprites-Screen" material; null (logged) for a kind that has none.
    std::shared_ptr<engine::Material> GetMaterial();
    const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites() const { return _sprites; }

  private:
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
};

} // namespace Utils
