#include "engine/ui/UIParticles.h"

#include "engine/render/Sprite.h"
#include "engine/time/Time.h"

namespace engine {

UIParticles::UIParticles() {
    // A burst of sparks must not swallow the taps meant for what lies under it.
    raycastTarget = false;
}

void UIParticles::OnEnable() {
    if (playOnAwake) play();
}

void UIParticles::OnDisable() {
    stop(true);
}

void UIParticles::Update() {
    simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UIParticles::populate(UIMesh& mesh) const {
    if (particles().empty()) return;
    Texture* texture = sprite ? sprite->texture.get() : nullptr;
    // Bottom-left and top-right texture coordinates (v runs down).
    Vec2 uvMin = sprite ? Vec2{sprite->u0, sprite->v1} : Vec2{0, 1};
    Vec2 uvMax = sprite ? Vec2{sprite->u1, sprite->v0} : Vec2{1, 0};
    Color tint = drawColor();
    UIBatch& b = openBatch(mesh, texture);
    for (const Particle& p : particles()) {
        float half = halfSize(p);
        Color c = colorOf(p);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        localQuad(b, p.position - Vec2{half, half}, p.position + Vec2{half, half}, uvMin, uvMax, c);
    }
}

} // namespace engine
