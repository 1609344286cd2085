#include "Presentation/SpriteAnimation.h"

#include <cmath>

#include "Game/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

const SpriteAnimation::Clip* SpriteAnimation::CurrentClip() {
    if (clips.size() < 2) return clips.empty() ? nullptr : &clips.front();
    if (!_animator) _animator = getComponentInParent<StateAnimator>(true);
    if (StateAnimator* animator = _animator.get())
        for (const Clip& clip : clips)
            if (clip.state == animator->GetCurrentState()) return &clip;
    return &clips.front();
}

void SpriteAnimation::Update() {
    if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = _renderer.get();
    const Clip* clip = CurrentClip();
    if (!renderer || !clip || clip->frames.empty()) return;
    if (clip != _playing) {
        _playing = clip;
        _time = 0;
    }
    const float loop = static_cast<float>(clip->frames.size()) / framesPerSecond;
    _time = std::fmod(_time + engine::Time::deltaTime(), loop);
    auto frame = static_cast<std::size_t>(_time * framesPerSecond) % clip->frames.size();
    renderer->sprite = clip->frames[frame];
}
