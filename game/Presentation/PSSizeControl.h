#pragma once
// Keeps an effect and each of its direct children at one uniform scale.
#include "engine/core/Component.h"

class PSSizeControl : public engine::ComponentT<PSSizeControl> {
  public:
    float scaleNumber = 1;
    engine::Vec3 scale;
    void Start() override;
    void Update() override;
};
