#pragma once
// The camera's hold on a boss arena. While a boss fight runs the camera stands on the arena's
// middle, so the walls show on every side of the screen whichever way the hero runs; when the
// fight is over it glides back onto the hero and follows it again. Meanwhile the hero's HP bar,
// which the HUD keeps under the middle of the screen, rides under the hero.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

class ArenaView : public engine::ComponentT<ArenaView> {
  public:
    static ArenaView* instance;
    // How long the glide back onto the hero takes, in seconds of game time.
    static constexpr float kGlideSeconds = 0.5f;

    ArenaView() = default;
    ArenaView(const ArenaView& other);
    ~ArenaView() override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The camera stops following and stands on `centre`.
    void Hold(engine::Vec2 centre);
    // The camera glides back onto the hero it followed and follows it again.
    void Release();
    // The camera does not follow the hero (holding, or gliding back).
    bool IsHeld() const { return _held || _glide >= 0; }

  private:
    engine::Camera* camera();
    void PlaceHpBar(engine::Camera& camera);

    engine::Ref<engine::Transform> _followed;
    engine::Vec2 _centre;
    bool _held = false;
    float _glide = -1; // seconds into the glide back; below 0 when not gliding
};
