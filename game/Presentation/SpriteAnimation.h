#pragma once
// A looping flip-book on the sprite renderer of its object. With several clips it plays the
// one named by the state of the nearest StateAnimator above it (the hero's idle and walk).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
} // namespace engine
class StateAnimator;

class SpriteAnimation : public engine::ComponentT<SpriteAnimation> {
  public:
    struct Clip {
        std::string state;
        std::vector<const engine::Sprite*> frames;
    };

    std::vector<Clip> clips;
    float framesPerSecond = 8;

    SpriteAnimation() = default;
    // A copy plays its own clips from their start.
    SpriteAnimation(const SpriteAnimation& other)
        : ComponentT(other), clips(other.clips), framesPerSecond(other.framesPerSecond) {}

    void Update() override;

  private:
    const Clip* CurrentClip();

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<StateAnimator> _animator;
    const Clip* _playing = nullptr;
    float _time = 0;
};
