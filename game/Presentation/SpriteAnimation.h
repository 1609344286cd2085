#pragma once
// A looping flip-book on the sprite renderer of its object: a monster's walk cycle, lighter
// than an animator for the hundreds of monsters a stage holds.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
} // namespace engine

class SpriteAnimation : public engine::ComponentT<SpriteAnimation> {
  public:
    std::vector<const engine::Sprite*> frames;
    float framesPerSecond = 8;

    SpriteAnimation() = default;
    // A copy plays its own clips from their start.
    SpriteAnimation(const SpriteAnimation& other)
        : ComponentT(other), frames(other.frames), framesPerSecond(other.framesPerSecond) {}

    void Update() override;

  private:
    engine::Ref<engine::SpriteRenderer> _renderer;
    float _time = 0;
    // The frame last put on the renderer: most frames of the game show the same picture as
    // the one before, and then neither the renderer nor the clip is touched.
    int _shown = -1;
};
