#pragma once
// Plays a short run of sprite frames on the object's sprite renderer, from the first frame
// each time the object is enabled: the hit bursts and muzzle flashes that come out of the
// pool again and again, and the looping looks of spirits and pickups.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
} // namespace engine

class EffectFrames : public engine::ComponentT<EffectFrames> {
  public:
    std::vector<const engine::Sprite*> frames;
    float frameRate = 16;
    bool loop = false;

    void OnEnable() override;
    void Update() override;
    // The frame shown this long after enabling.
    int FrameAt(float seconds) const;

  private:
    void Show(int frame);
    float _time = 0;
    int _shown = -1;
};
