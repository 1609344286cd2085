#pragma once
// The laser beam from the hero's muzzle to one monster: it burns the monster every frame for
// half a second after it was last armed, or opens an item box at once.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Transform;
} // namespace engine
class Enemy;

class HovelLaser : public engine::ComponentT<HovelLaser> {
  public:
    std::int32_t damageOverTime = 30;
    engine::Ref<engine::GameObject> HitEffect;
    engine::Ref<engine::GameObject> flashEffect;
    float HitOffset = 0;
    bool useLaserRotation = false;
    float MaxLength = 0;
    engine::Ref<engine::LineRenderer> Laser;
    float MainTextureLength = 1;
    float NoiseTextureLength = 1;
    engine::Vec4 Length{1, 1, 1, 1};
    std::vector<engine::ParticleSystem*> Effects;
    std::vector<engine::ParticleSystem*> Hit;
    engine::Ref<engine::GameObject> _targetObject;
    engine::Ref<engine::Transform> _firePos;
    engine::Ref<Enemy> _enemy;
    float _currentTime = 0;
    float _lifeTime = 0.5f;
    float _damage = 0;

    void Update() override { UpdateLaser(); }

    void Init(engine::Transform* firePos, engine::GameObject* target, float damage);
    void UpdateLaser();
    void DisablePrepare();

  private:
    bool TargetIsBox() const;
    void PlaceBeam();
    void PlayStoppedEffects();
    void MeasureLength();
};
