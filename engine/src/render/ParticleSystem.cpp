#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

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

void ParticleSystem::play() {
    if (_playing) return;
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _burstDone.assign(bursts.size(), false);
    if (_state == 0) _state = seed ? seed : 1;
}

void ParticleSystem::stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

// xorshift32: small, fast and the same everywhere.
float ParticleSystem::random01() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return float(_state >> 8) / float(1u << 24);
}

void ParticleSystem::emit(int count) {
    if (_state == 0) _state = seed ? seed : 1;
    Vec2 origin = simulateInWorldSpace ? transform()->position().xy() : Vec2{};
    for (int i = 0; i < count && int(_particles.size()) < maxParticles; ++i) {
        float angle = random01() * 2 * math::Pi;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        float r = shapeRadius * std::sqrt(random01());
        _particles.push_back(
            {origin + dir * r, dir * startSpeed * (0.5f + random01()), 0, startLifetime, startSize});
    }
}

void ParticleSystem::simulate(float dt) {
    if (_playing) {
        _time += dt;
        for (std::size_t i = 0; i < bursts.size() && i < _burstDone.size(); ++i)
            if (!_burstDone[i] && bursts[i].time <= _time) {
                _burstDone[i] = true;
                emit(bursts[i].count);
            }
        _emitCarry += rateOverTime * dt;
        int whole = int(_emitCarry);
        _emitCarry -= float(whole);
        emit(whole);
        if (_time >= duration) {
            if (loop) {
                _time -= duration;
                _burstDone.assign(bursts.size(), false);
            } else {
                _playing = false;
            }
        }
    }
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
}

void ParticleSystem::draw(SpriteBatch& batch) {
    if (_particles.empty()) return;
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : Texture::white().get();
    QuadUv uv = sprite ? QuadUv{sprite->u0, sprite->v0, sprite->u1, sprite->v1} : QuadUv{};
    Vec2 offset = simulateInWorldSpace ? Vec2{} : transform()->position().xy();
    for (const Particle& p : _particles) {
        float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        float half = p.size * math::lerp(1, endSizeFactor, life) * 0.5f;
        Color c = startColor;
        c.a *= math::lerp(1, endAlpha, life);
        Vec2 centre = p.position + offset;
        batch.addRect(centre - Vec2{half, half}, centre + Vec2{half, half}, uv, c, sortingLayer, sortingOrder,
                      drawMaterial(), texture);
    }
}

} // namespace engine
