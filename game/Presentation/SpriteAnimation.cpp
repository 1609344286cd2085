#include "Presentation/SpriteAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

void SpriteAnimation::Update() {
    if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = _renderer.get();
    if (!renderer || frames.empty()) return;
    const float loop = static_cast<float>(frames.size()) / framesPerSecond;
    _time = std::fmod(_time + engine::Time::deltaTime(), loop);
    auto frame = static_cast<std::size_t>(_time * framesPerSecond) % frames.size();
    renderer->sprite = frames[frame];
}
