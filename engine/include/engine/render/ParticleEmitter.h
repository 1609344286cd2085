#pragma once
// The simulation behind both particle effects, the world's ParticleSystem and the canvas's
// UIParticles: continuous emission and bursts (a count at a time), particles with a start
// colour, size, speed and lifetime, in a circle shape. Each effect owns the clock it is
// advanced with and the space its origin lives in; this part only counts, moves and ages.
// Its random numbers come from its own seeded generator, so effects never disturb the
// game's random sequence and replays stay exact.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

struct ParticleBurst {
    float time = 0; // seconds after play
    int count = 10;
};

class ParticleEmitter {
  protected:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size;
    };

  private:
    // What every step reads comes first, the settings it reads right behind: a sky full of
    // shots steps thousands of trails one after another from all over the heap, and the walk
    // asks for the first lines of each a few places ahead.
    std::vector<Particle> _particles;
    float _time = 0;
    float _emitCarry = 0;
    bool _playing = false;

  public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float gravity = 0;      // units per second squared, downwards
    float rateOverTime = 0; // particles per second while playing
    std::vector<ParticleBurst> bursts{ParticleBurst{}};
    const Sprite* sprite = nullptr; // null draws plain squares
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.3f;  // in the units of the effect's space
    float endSizeFactor = 0; // size at the end of life, as a factor of the start size
    Color startColor = Color::white();
    float endAlpha = 0;
    float shapeRadius = 0.1f;
    int maxParticles = 200;
    std::uint32_t seed = 1;

    void play();
    // Stops emitting; with clear, the particles already out vanish too.
    void stop(bool clear = true);
    bool isPlaying() const { return _playing; }
    int particleCount() const { return int(_particles.size()); }

  protected:
    // Where new particles start, in the effect's space, asked only when some are emitted: a
    // playing effect with nothing to emit in a step need not look up where it is.
    struct Origin {
        Vec2 (*where)(const void* context);
        const void* context;
    };

    // `origin`: where new particles start, in the effect's space.
    void emitAt(int count, Vec2 origin);
    void advance(float dt, Vec2 origin);
    void advanceFrom(float dt, Origin origin);

    const std::vector<Particle>& particles() const { return _particles; }
    // Half the side of a particle's square and its colour at its present age.
    float halfSize(const Particle& p) const;
    Color colorOf(const Particle& p) const;

  private:
    float random01();
    std::vector<bool> _burstDone;
    std::uint32_t _state = 0;
};

} // namespace engine
