/*
 * Ties the particle simulation to a game object: enabling may start it, each Update advances it by
 * the frame time, and draw adds one square per particle to the batch. The simulateInWorldSpace
 * flag must be read the same way when emitting and when drawing, or the object's position would
 * count twice or not at all.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) play();
}

void ParticleSystem::Update() {
    simulate(Time::deltaTime());
}

// In local space particles start around zero, and draw adds the object's position.
Vec2 ParticleSystem::emitOrigin() const {
    return simulateInWorldSpace ? transform()->position().xy() : Vec2{};
}

void ParticleSystem::emit(int count) {
    emitAt(count, emitOrigin());
}

void ParticleSystem::simulate(float dt) {
    // Where it is counts only for particles emitted in this step.
    advanceFrom(dt, Origin{[](const void* self) { return static_cast<const ParticleSystem*>(self)->emitOrigin(); },
                           this});
}

void ParticleSystem::draw(SpriteBatch& batch) {
    if (particles().empty()) return;
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : Texture::white().get();
    QuadUv uv = sprite ? QuadUv{sprite->u0, sprite->v0, sprite->u1, sprite->v1} : QuadUv{};
    // Local particles follow the object when it moves; world ones stay where they were emitted.
    Vec2 offset = simulateInWorldSpace ? Vec2{} : transform()->position().xy();
    for (const Particle& p : particles()) {
        float half = halfSize(p);
        Vec2 centre = p.position + offset;
        batch.addRect(centre - Vec2{half, half}, centre + Vec2{half, half}, uv, colorOf(p), sortingLayer,
                      sortingOrder, drawMaterial(), texture);
    }
}

} // namespace engine
