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
    // A critical number starts larger, pops past its size and carries a red rim, so it reads
    // apart from the crowd of ordinary numbers at a glance.
    static constexpr float kCriticalStartScale = 1.15f;
    static constexpr float kCriticalPeakScale = 1.75f;
    static constexpr float kCriticalOvershoot = 3.0f;
    static constexpr engine::Color kCriticalOutline{0.62f, 0.08f, 0.02f, 1};
    static constexpr engine::Color kOutline{0, 0, 0, 1};

    void SetDamage(float damage, bool isCritical, bool isDecimal);
    void SetWorldPosition(engine::Vec3 position) { _worldPosition = position; }
    engine::Vec3 WorldPosition() const { return _worldPosition; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool IsCritical() const { return _isCritical; }

    // "12.6" shown as "13", or "12.6" for the laser's per-frame damage.
    static std::string DamageLabel(float damage, bool isDecimal);

  private:
    void FollowWorldPosition();
    void StartSwell();
    engine::Vec3 _worldPosition;
    bool _isCritical = false;
    engine::Ref<engine::RectTransform> _rect;
};
