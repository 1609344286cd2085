#include "Presentation/SpriteAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

void SpriteAnimation::Update() {
    if (frames.empty()) return;
    const float loop = static_cast<float>(frames.size()) / framesPerSecond;
    // fmod and the remainder leave a value already inside the loop as it is; most frames
    // need neither.
    float time = _time + engine::Time::deltaTime();
    if (!(time >= 0 && time < loop)) time = std::fmod(time, loop);
    auto frame = static_cast<std::size_t>(time * framesPerSecond);
    if (frame >= frames.size()) frame %= frames.size();
    if (static_cast<int>(frame) == _shown) {
        _time = time;
        return;
    }
    if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = _renderer.get();
    if (!renderer) return;
    _time = time;
    renderer->sprite = frames[frame];
    _shown = static_cast<int>(frame);
}
