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

    // Replaces the way a finished dissolve goes back (tests, tools); unset, it is handed to
    // the object pool when it is one of the pool's objects.
    static inline std::function<void(engine::GameObject*)> returnToPool;

    void Init(const engine::Sprite* sprite, float scale, bool isR);
    // The amount the renderer's material shows now (0 intact .. 1 gone).
    float amount() const;

    void OnEnable() override;

  private:
    engine::Routine Run();
};
