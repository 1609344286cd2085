/*
 * Simulates particles on the CPU, apart from any drawing. play resets the clock and the bursts,
 * and each advance then emits due bursts and the steady rate before it moves and ages the
 * particles. Stopping ends emission only; particles already out live on unless they are cleared.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleEmitter::play() {
    if (_playing) return;
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _burstDone.assign(bursts.size(), false);
    // Xorshift never leaves zero, so the state must start nonzero. It is not reset on a replay,
    // which therefore continues the sequence.
    if (_state == 0) _state = seed ? seed : 1;
}

void ParticleEmitter::stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

// xorshift32: small, fast and the same everywhere.
float ParticleEmitter::random01() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(_state >> 8) / float(1u << 24);
}

void ParticleEmitter::emitAt(int count, Vec2 origin) {
    if (_state == 0) _state = seed ? seed : 1;
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
        float angle = random01() * 2 * math::Pi;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        // The square root spreads particles evenly over the disc; without it they would crowd the
        // centre.
        float r = shapeRadius * std::sqrt(random01());
        _particles.push_back(
            {origin + dir * r, dir * startSpeed * (0.5f + random01()), 0, startLifetime, startSize});
    }
}

void ParticleEmitter::advance(float dt, Vec2 origin) {
    advanceFrom(dt, Origin{[](const void* at) { return *static_cast<const Vec2*>(at); }, &origin});
}

void ParticleEmitter::advanceFrom(float dt, Origin origin) {
    if (_playing) {
        _time += dt;
        // _burstDone is sized when a cycle starts, so a burst added in the middle of one waits for
        // the next.
        for (std::size_t i = 0; i < bursts.size() && i < _burstDone.size(); ++i)
            if (!_burstDone[i] && bursts[i].time <= _time) {
                _burstDone[i] = true;
                if (bursts[i].count > 0) emitAt(bursts[i].count, origin.where(origin.context));
            }
        // The fraction is carried over: at rate 10 and dt 0.25 the sum is 2.5, so 2 are emitted
        // and 0.5 is left, and the next step emits 3.
        _emitCarry += rateOverTime * dt;
        int whole = int(_emitCarry);
        _emitCarry -= float(whole);
        if (whole > 0) emitAt(whole, origin.where(origin.context));
        if (_time >= duration) {
            if (loop) {
                // Keeps the overshoot, so loops do not drift.
                _time -= duration;
                _burstDone.assign(bursts.size(), false);
            } else {
                _playing = false;
            }
        }
    }
    // One pass: move every particle and keep, in order, those still alive.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        if (!(p.age >= p.lifetime)) _particles[kept++] = p;
    }
    _particles.resize(kept);
}

float ParticleEmitter::halfSize(const Particle& p) const {
    // A lifetime of zero counts as fully aged, which avoids the division.
    float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    return p.size * math::lerp(1, endSizeFactor, life) * 0.5f;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    Color c = startColor;
    c.a *= math::lerp(1, endAlpha, life);
    return c;
}

} // namespace engine
