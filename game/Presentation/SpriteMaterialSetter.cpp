#include "Presentation/SpriteMaterialSetter.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace Utils {

SpriteMaterialSetter::SpriteMaterialSetter(const SpriteMaterialSetter& other)
    : ComponentT(other), material(other.material) {}

void SpriteMaterialSetter::Init() {
    _sprites = gameObject()->getComponentsInChildren<engine::SpriteRenderer>(true);
    std::shared_ptr<engine::Material> shared = GetMaterial();
    if (!shared) return;
    for (engine::SpriteRenderer* sprite : _sprites) {
        sprite->setSharedMaterial(shared);
        sprite->color = engine::Color::black();
    }
}

void SpriteMaterialSetter::ChangeColor(engine::Color color) {
    for (engine::SpriteRenderer* sprite : _sprites) sprite->color = color;
}

std::shared_ptr<engine::Material> SpriteMaterialSetter::GetMaterial() const {
    if (material == MaterialType::Screen) return engine::Material::shared("Sprites-Screen");
    engine::Log::error("존재하지 않는 메터리얼을 세팅하려 하고있습니다.");
    return nullptr;
}

} // namespace Utils
