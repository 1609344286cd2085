#pragma once
// A floating damage number. It lives on the HUD canvas but follows a point of the battlefield:
// the number rises one world unit over a second while it swells and shrinks, and goes back
// to the pool by its lifetime.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class DamageText : public engine::ComponentT<DamageText> {
  public:
    engine::Ref<engine::Text> _tmpDamage;
    // A value has been set since the number was last put away.
    bool isActive = false;

    static constexpr float kRise = 1.0f;
    static constexpr float kRiseSeconds = 1.0f;

    void SetDamage(float damage, bool isCritical, bool isDecimal);
    void SetWorldPosition(engine::Vec3 position) { _worldPosition = position; }
    engine::Vec3 WorldPosition() const { return _worldPosition; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // "12.6" shown as "13", or "12.6" for the laser's per-frame damage.
    static std::string DamageLabel(float damage, bool isDecimal);

  private:
    void FollowWorldPosition();
    engine::Vec3 _worldPosition;
    engine::Ref<engine::RectTransform> _rect;
};
