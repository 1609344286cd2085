#pragma once
// The orthographic game camera. Its size is half the view's height in world units: 9.6 shows
// the 1920-unit-tall layout at 100 layout units per world unit. It may follow a target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public ComponentT<Camera> {
  public:
    float orthographicSize = 9.6f;
    Color backgroundColor{0.1f, 0.1f, 0.14f, 1};
    // Followed in LateUpdate, after everything has moved; the camera keeps its own z.
    Ref<Transform> target;
    Vec2 followOffset;
    // Added to the followed position for effects such as a shake; the target is not moved.
    Vec2 shakeOffset;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The first enabled camera, or null.
    static Camera* main();

    float halfWidth() const;
    // Layout units (1080x1920, y up) to world and back, through this camera.
    Vec2 layoutToWorld(Vec2 layout) const;
    Vec2 worldToLayout(Vec2 world) const;
    // Column-major 4x4 from world to clip space.
    void viewProjection(float out[16]) const;
};

} // namespace engine
