#pragma once
// A particle effect in the world, drawn as sprites with the world's renderers and advanced
// with game time (see ParticleEmitter for what it simulates; UIParticles is the canvas's).
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem : public ComponentT<ParticleSystem, Renderable>, public ParticleEmitter {
  public:
    // startSize, shapeRadius and gravity are in world units.
    bool simulateInWorldSpace = true;

    void OnEnable() override;
    void Update() override;
    void draw(SpriteBatch& batch) override;

    // Emits `count` particles now.
    void emit(int count);
    // Advances by `dt` seconds (Update does this with the frame's game time).
    void simulate(float dt);

  private:
    Vec2 emitOrigin() const;
};

} // namespace engine
