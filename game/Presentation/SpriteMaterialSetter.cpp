/*
 * Collects the sprite renderers under the object, gives them one shared material and recolours
 * them as a group. Init builds the list that ChangeColor walks, so a call to ChangeColor before
 * Init touches nothing.
 */
#include "Presentation/SpriteMaterialSetter.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace Utils {

void SpriteMaterialSetter::Init() {
    _sprites.clear();
    for (engine::SpriteRenderer* r : gameObject()->getComponentsInChildren<engine::SpriteRenderer>(true))
        _sprites.emplace_back(r);
    // The list is already filled at this point, so ChangeColor still reaches these sprites when no
    // material is found.
    std::shared_ptr<engine::Material> m = GetMaterial();
    if (!m) return; // the sprites keep what they had
    for (auto& ref : _sprites)
        if (engine::SpriteRenderer* r = ref.get()) {
            r->setSharedMaterial(m);
            r->color = engine::Color::black(); // black over a screen blend changes nothing
        }
}

std::shared_ptr<engine::Material> SpriteMaterialSetter::GetMaterial() {
    if (material == MaterialType::Screen) return engine::Material::shared("Sprites-Screen");
    engine::Log::error("존재하지 않는 메터리얼을 세팅하려 하고있습니다.", gameObject()->name());
    return nullptr;
}

void SpriteMaterialSetter::ChangeColor(engine::Color c) {
    for (auto& ref : _sprites)
        if (engine::SpriteRenderer* r = ref.get()) r->color = c;
}

} // namespace Utils
