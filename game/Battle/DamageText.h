#pragma once
// A floating damage number. It lives on the HUD canvas but follows a point of the battlefield:
// the number rises one world unit over a second while it swells and shrinks, and goes back
// to the pool by its lifetime.
//
// A crowd shows thousands at once, so no number runs tweens or a LateUpdate of its own: the
// live numbers sit in one flat list that two passes a frame walk. The first, among the Update
// systems before the tweens, moves every number on by its own game time, along the tweens'
// own curves and with their rules (a number switched on before the pass takes its first step
// in that frame, one switched on later in the next; frozen time moves nothing; the shrink
// starts the frame after the swell has ended, from where the swell left the scale). The
// second, after every LateUpdate (the camera's included), places the numbers on the canvas
// for the frame's camera.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
} // namespace engine

class DamageText : public engine::ComponentT<DamageText> {
  public:
    engine::Ref<engine::Text> _tmpDamage;
    // A value has been set since the number was last put away.
    bool isActive = false;

    static constexpr float kRise = 1.0f;
    static constexpr float kRiseSeconds = 1.0f;
    // Ordinary: a slow linear swell to 1.2, then a linear shrink to 0.6.
    static constexpr float kSwellSeconds = 0.7f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kPeakScale = 1.2f;
    static constexpr float kEndScale = 0.6f;
    // A critical number starts larger, pops past its size and carries a red rim, so it reads
    // apart from the crowd of ordinary numbers at a glance.
    static constexpr float kCriticalStartScale = 1.15f;
    static constexpr float kCriticalPeakScale = 1.75f;
    static constexpr float kCriticalEndScale = 0.9f;
    static constexpr float kCriticalOvershoot = 3.0f;
    static constexpr engine::Color kCriticalOutline{0.62f, 0.08f, 0.02f, 1};
    static constexpr engine::Color kOutline{0, 0, 0, 1};

    void SetDamage(float damage, bool isCritical, bool isDecimal);
    void SetWorldPosition(engine::Vec3 position);
    engine::Vec3 WorldPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    bool IsCritical() const { return _isCritical; }

    // "12.6" shown as "13", or "12.6" for the laser's per-frame damage.
    static std::string DamageLabel(float damage, bool isDecimal);
    // Numbers on show now; for tests and benchmarks.
    static std::size_t LiveCount();

  private:
    // One live number and all that its passes touch, so a frame's walk stays in this list and
    // the number's own Transform and RectTransform.
    struct Live {
        DamageText* text;
        engine::Transform* transform;
        engine::RectTransform* rect;
        engine::Vec3 world;     // the battlefield point followed; its y is the rise
        float riseFrom, riseTo; // the start is taken at the first step, as a tween takes it
        float riseTime;
        engine::Vec3 scaleFrom; // of the running stage, taken at its first step
        float stageTime;
        std::uint8_t stage; // 0 swell, 1 shrink, 2 done
        bool riseStarted, riseDone, stageStarted, critical;
    };
    Live* Listed() const;
    static void Step(Live& n, float dt);
    static void Animate();
    static void Follow();
    static void Install();
    static void Remove(DamageText* text);

    engine::Vec3 _worldPosition;
    bool _isCritical = false;
    int _slot = -1; // place in s_live while on show
    engine::Ref<engine::RectTransform> _rect;

    static std::vector<Live> s_live;
    static engine::SystemsOnce s_systems;
};
