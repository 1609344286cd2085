/*
 * Keeps a list of the enabled cameras, moves a camera after its target and converts between layout
 * coordinates and the world. The conversions and the projection matrix share the same centre and
 * half extents, so they must change together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Never destroyed: cameras disabled during static destruction at exit still find it.
std::vector<Camera*>& cameras() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}

} // namespace

void Camera::OnEnable() {
    cameras().push_back(this);
}

void Camera::OnDisable() {
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// The camera keeps its own z. The shake is added only while there is a target.
void Camera::LateUpdate() {
    Transform* followed = target.get();
    if (!followed) return;
    Vec3 p = followed->position();
    float z = transform()->position().z;
    transform()->setPosition({p.x + followOffset.x + shakeOffset.x, p.y + followOffset.y + shakeOffset.y, z});
}

// The camera enabled longest ago among those still enabled, or null.
Camera* Camera::main() {
    return cameras().empty() ? nullptr : cameras().front();
}

// The view always has the layout's shape: the letterbox takes up any other window shape.
float Camera::halfWidth() const {
    return orthographicSize * (kLayoutWidth / kLayoutHeight);
}

// Layout 0 maps to -1 and the full layout width to +1, the view's left and right edges;
// worldToLayout is the exact inverse.
Vec2 Camera::layoutToWorld(Vec2 layout) const {
    Vec2 centre = transform()->position().xy();
    return {centre.x + (layout.x / kLayoutWidth * 2 - 1) * halfWidth(),
            centre.y + (layout.y / kLayoutHeight * 2 - 1) * orthographicSize};
}

Vec2 Camera::worldToLayout(Vec2 world) const {
    Vec2 centre = transform()->position().xy();
    return {((world.x - centre.x) / halfWidth() + 1) * 0.5f * kLayoutWidth,
            ((world.y - centre.y) / orthographicSize + 1) * 0.5f * kLayoutHeight};
}

// Column-major, with the translation in elements 12 and 13. A point at c.x + hw lands on 1. The
// camera's z plays no part.
void Camera::viewProjection(float out[16]) const {
    Vec2 c = transform()->position().xy();
    float hw = halfWidth(), hh = orthographicSize;
    std::fill(out, out + 16, 0.0f);
    out[0] = 1 / hw;
    out[5] = 1 / hh;
    out[10] = -1;
    out[12] = -c.x / hw;
    out[13] = -c.y / hh;
    out[15] = 1;
}

} // namespace engine
