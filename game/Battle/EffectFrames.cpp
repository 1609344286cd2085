#include "Battle/EffectFrames.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

void EffectFrames::OnEnable() {
    _time = 0;
    _shown = -1;
    Show(0);
}

int EffectFrames::FrameAt(float seconds) const {
    int count = static_cast<int>(frames.size());
    if (count == 0) return -1;
    int index = static_cast<int>(seconds * frameRate);
    if (index < 0) index = 0;
    return loop ? index % count : (index < count ? index : count - 1);
}

void EffectFrames::Update() {
    _time += engine::Time::deltaTime();
    Show(FrameAt(_time));
}

void EffectFrames::Show(int frame) {
    if (frame < 0 || frame >= static_cast<int>(frames.size()) || frame == _shown) return;
    _shown = frame;
    if (engine::SpriteRenderer* renderer = getComponent<engine::SpriteRenderer>())
        renderer->sprite = frames[static_cast<std::size_t>(frame)];
}
