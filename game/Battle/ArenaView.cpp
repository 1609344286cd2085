#include "Battle/ArenaView.h"

#include <algorithm>

#include "Battle/CanvasInGame.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

ArenaView* ArenaView::instance = nullptr;

ArenaView::ArenaView(const ArenaView& other) : ComponentT(other) {}

ArenaView::~ArenaView() {
    if (instance == this) instance = nullptr;
}

void ArenaView::Awake() {
    instance = this;
}

void ArenaView::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Camera* ArenaView::camera() {
    return getComponent<engine::Camera>();
}

void ArenaView::Hold(engine::Vec2 centre) {
    engine::Camera* cam = camera();
    if (!cam) return;
    // A hold that comes during a glide keeps the hero the glide was heading for.
    if (cam->target) _followed = cam->target;
    cam->target = {};
    _centre = centre;
    _held = true;
    _glide = -1;
    const float z = cam->transform()->position().z;
    cam->transform()->setPosition({centre.x, centre.y, z});
    PlaceHpBar(*cam);
}

void ArenaView::Release() {
    if (!_held) return;
    _held = false;
    _glide = 0;
}

void ArenaView::LateUpdate() {
    engine::Camera* cam = camera();
    if (!cam || !IsHeld()) return;
    engine::Transform* hero = _followed.get();
    engine::Vec2 at = _centre;
    if (_glide >= 0) {
        _glide += engine::Time::deltaTime();
        const float t = std::min(1.0f, _glide / kGlideSeconds);
        const float eased = t * t * (3 - 2 * t);
        const engine::Vec2 to = hero ? hero->position().xy() : _centre;
        at = _centre + (to - _centre) * eased;
        if (t >= 1) {
            _glide = -1;
            cam->target = _followed;
        }
    }
    // A held camera still shakes on a heavy blow.
    const float z = cam->transform()->position().z;
    cam->transform()->setPosition({at.x + cam->shakeOffset.x, at.y + cam->shakeOffset.y, z});
    PlaceHpBar(*cam);
}

// The bar sits under the screen's middle, where a followed hero stands; a camera that does
// not follow shifts it by as far as the hero is from the middle.
void ArenaView::PlaceHpBar(engine::Camera& cam) {
    CanvasInGame* hud = CanvasInGame::instance;
    engine::Transform* hero = _followed.get();
    if (!hud) return;
    engine::Vec2 shift;
    if (IsHeld() && hero)
        shift =
            cam.worldToLayout(hero->position().xy()) - cam.worldToLayout(cam.transform()->position().xy());
    hud->ShiftHpBar(shift);
}
