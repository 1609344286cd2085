#pragma once
// A stand-alone dissolve: a sprite burns away over one second of game time, then the object
// hides and goes back to the pool.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class Dissolve : public engine::ComponentT<Dissolve> {
  public:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<engine::Material> _dissolveMaterial;
    float _scale = 1;

    // How a finished dissolve goes back to the object pool; the pool sets it. Without it the
    // object only hides.
    static inline std::function<void(engine::GameObject*)> returnToPool;

    void Init(const engine::Sprite* sprite, float scale, bool isR);
    // The amount the renderer's material shows now (0 intact .. 1 gone).
    float amount() const;

    void OnEnable() override;

  private:
    engine::Routine Run();
};
