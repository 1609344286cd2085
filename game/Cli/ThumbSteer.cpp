#include "Cli/ThumbSteer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"

namespace {
// How far along the base's radius the thumb pushes: past the dead zone, short of the rim, so
// the base never has to follow.
constexpr float kPush = 0.9f;
} // namespace

void ThumbSteer::Steer(engine::Joystick& stick, engine::Vec2 direction) {
    if (direction.sqrMagnitude() < 1e-10f) {
        Lift();
        return;
    }
    if (!_down) {
        // Whatever lies over the stick (a popup) would take the press: wait until it is gone.
        engine::Graphic* over = engine::EventSystem::raycast({kRestX, kRestY});
        if (!over || over->gameObject() != stick.gameObject()) return;
        engine::EventSystem::pointerDownCanvas(kFinger, {kRestX, kRestY});
        _down = true;
    }
    engine::RectTransform* base = stick.background.get();
    if (!base) return;
    engine::Vec2 centre = base->gameObject()->transform().position().xy();
    engine::Vec3 scale = base->gameObject()->transform().lossyScale();
    engine::Vec2 reach = base->size() * 0.5f;
    engine::Vec2 d = direction.normalized();
    engine::EventSystem::pointerMoveCanvas(
        kFinger, centre + engine::Vec2{d.x * reach.x * scale.x, d.y * reach.y * scale.y} * kPush);
}

void ThumbSteer::Lift() {
    if (!_down) return;
    _down = false;
    engine::EventSystem::pointerUpCanvas(kFinger, {kRestX, kRestY});
}
