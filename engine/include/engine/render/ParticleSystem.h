#pragma once
// A small particle system: continuous emission and bursts (a count at a time), particles
// with a start colour, size, speed and lifetime, in a circle shape, drawn as sprites.
// Its random numbers come from its own seeded generator, so effects never disturb the
// game's random sequence and replays stay exact.
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ParticleBurst {
    float time = 0; // seconds after play
    int count = 10;
};

class ParticleSystem : public ComponentT<ParticleSystem, Renderable> {
  public:
    const Sprite* sprite = nullptr; // null draws soft white squares
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.3f;  // world units
    float endSizeFactor = 0; // size at the end of life, as a factor of the start size
    Color startColor = Color::white();
    float endAlpha = 0;
    float gravity = 0; // world units per second squared, downwards
    float shapeRadius = 0.1f;
    float rateOverTime = 0; // particles per second while playing
    int maxParticles = 200;
    std::vector<ParticleBurst> bursts{ParticleBurst{}};
    bool simulateInWorldSpace = true;
    std::uint32_t seed = 1;

    void OnEnable() override;
    void Update() override;
    void draw(SpriteBatch& batch) override;

    void play();
    // Stops emitting; with clear, the particles already out vanish too.
    void stop(bool clear = true);
    bool isPlaying() const { return _playing; }
    int particleCount() const { return int(_particles.size()); }
    // Emits `count` particles now.
    void emit(int count);
    // Advances by `dt` seconds (Update does this with the frame's game time).
    void simulate(float dt);

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size;
    };
    float random01();
    std::vector<Particle> _particles;
    std::vector<bool> _burstDone;
    float _time = 0;
    float _emitCarry = 0;
    bool _playing = false;
    std::uint32_t _state = 0;
};

} // namespace engine
