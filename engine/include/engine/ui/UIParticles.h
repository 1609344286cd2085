#pragma once
// A particle effect on a canvas: drawn in the canvas's order with the graphics around it (a
// burst can fly out from behind a picture), in the rectangle's own space, so it moves and
// scales with its popup. startSize, shapeRadius, startSpeed and gravity are in canvas units;
// particles start at the pivot. With unscaledTime it keeps going while the game is frozen.
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UIParticles : public ComponentT<UIParticles, Graphic>, public ParticleEmitter {
  public:
    bool unscaledTime = false;

    UIParticles();

    void OnEnable() override;
    // Hiding the effect ends it, so showing it again plays it afresh.
    void OnDisable() override;
    void Update() override;
    void populate(UIMesh& mesh) const override;

    // Emits `count` particles now.
    void emit(int count) { emitAt(count, {}); }
    // Advances by `dt` seconds (Update does this with the frame's game or unscaled time).
    void simulate(float dt) { advance(dt, {}); }
};

} // namespace engine
