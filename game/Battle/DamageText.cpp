#include "Battle/DamageText.h"

#include <string>

#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::vector<DamageText::Live> DamageText::s_live;
engine::SystemsOnce DamageText::s_systems;

namespace {
// After the monsters' walk (-100), before the tweens (0): a number shown by a tween's callback
// takes its first step in the next frame, as a tween started there would.
constexpr int kAnimateOrder = -50;
// The numbers' transforms lie all over the heap: the passes ask for a few ahead.
constexpr std::size_t kAhead = 8;

engine::Vec3 lerp(engine::Vec3 from, engine::Vec3 to, float e) {
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e};
}

// Moves a stage's clock on, stopping at its end; true once it is there.
bool advance(float& time, float dt, float duration) {
    time += dt;
    if (time < duration) return false;
    time = duration;
    return true;
}
} // namespace

std::string DamageText::DamageLabel(float damage, bool isDecimal) {
    return engine::formatText(isDecimal ? "{0:0.0}" : "{0:0}", damage);
}

std::size_t DamageText::LiveCount() {
    return s_live.size();
}

void DamageText::SetDamage(float damage, bool isCritical, bool isDecimal) {
    if (engine::Text* label = _tmpDamage.get()) {
        label->text = DamageLabel(damage, isDecimal);
        label->color = isCritical ? Constant::COLOR_CRITICAL : engine::Color::white();
        label->outlineColor = isCritical ? kCriticalOutline : kOutline;
    }
    _isCritical = isCritical;
    isActive = true;
}

// A copy of a number on show carries its slot: the entry tells whose the slot is.
DamageText::Live* DamageText::Listed() const {
    if (_slot < 0 || std::size_t(_slot) >= s_live.size()) return nullptr;
    Live& n = s_live[std::size_t(_slot)];
    return n.text == this ? &n : nullptr;
}

void DamageText::SetWorldPosition(engine::Vec3 position) {
    _worldPosition = position;
    if (Live* n = Listed()) n->world = position;
}

engine::Vec3 DamageText::WorldPosition() const {
    const Live* n = Listed();
    return n ? n->world : _worldPosition;
}

void DamageText::Install() {
    if (!s_systems.due()) return;
    // An engine reset destroyed every number (each left the list) and dropped the passes; a
    // slot left behind would be told apart by its entry.
    s_live.clear();
    engine::Engine::addSystem(engine::Phase::Update, [] { Animate(); }, kAnimateOrder);
    engine::Engine::addSystem(engine::Phase::LateUpdate, [] { Follow(); });
}

// The pool's first activation of a new copy carries no value and starts nothing.
void DamageText::OnEnable() {
    if (!isActive) return;
    Install();
    if (!_rect) _rect = getComponent<engine::RectTransform>();
    if (_isCritical) transform()->setLocalScale({kCriticalStartScale, kCriticalStartScale, kCriticalStartScale});
    if (!Listed()) {
        _slot = int(s_live.size());
        s_live.push_back({});
    }
    Live& n = s_live[std::size_t(_slot)];
    n = Live{};
    n.text = this;
    n.transform = transform();
    n.rect = _rect.get();
    n.world = _worldPosition;
    n.riseTo = _worldPosition.y + kRise;
    n.critical = _isCritical;
    // Placed at once: the number shows where it belongs in the frame it appears.
    if (engine::Camera* camera = engine::Camera::main(); camera && n.rect)
        n.rect->moveTo(camera->worldToLayout(n.world.xy()));
}

void DamageText::Remove(DamageText* text) {
    const Live* n = text->Listed();
    text->_slot = -1;
    if (!n) return;
    const std::size_t slot = std::size_t(n - s_live.data());
    text->_worldPosition = n->world;
    if (slot + 1 < s_live.size()) {
        s_live[slot] = s_live.back();
        s_live[slot].text->_slot = int(slot);
    }
    s_live.pop_back();
}

void DamageText::OnDisable() {
    Remove(this);
    transform()->setLocalScale(Constant::VEC3DOT8);
    isActive = false;
    _isCritical = false;
}

// The rise: one unit up over a second, eased out. The swell, ordinary: linear to 1.2 over
// 0.7 s; critical: from its larger start, overshooting early (the pop) before it settles at its
// peak. Then, from the next step on, a linear shrink over 0.3 s.
void DamageText::Step(Live& n, float dt) {
    if (!n.riseDone) {
        if (!n.riseStarted) {
            n.riseFrom = n.world.y;
            n.riseStarted = true;
        }
        n.riseDone = advance(n.riseTime, dt, kRiseSeconds);
        const float e = engine::evaluateEase(engine::DefaultEase, engine::math::clamp01(n.riseTime / kRiseSeconds));
        n.world.y = n.riseFrom + (n.riseTo - n.riseFrom) * e;
    }
    if (n.stage > 1) return;
    if (!n.stageStarted) {
        n.scaleFrom = n.transform->localScale();
        n.stageStarted = true;
    }
    const bool swell = n.stage == 0;
    const float duration = swell ? kSwellSeconds : kShrinkSeconds;
    const float to = swell ? (n.critical ? kCriticalPeakScale : kPeakScale) : (n.critical ? kCriticalEndScale : kEndScale);
    const bool done = advance(n.stageTime, dt, duration);
    const float p = engine::math::clamp01(n.stageTime / duration);
    const float e = swell && n.critical ? engine::evaluateEase(engine::Ease::OutBack, p, kCriticalOvershoot) : p;
    n.transform->setLocalScale(lerp(n.scaleFrom, {to, to, to}, e));
    if (!done) return;
    ++n.stage;
    n.stageTime = 0;
    n.stageStarted = false;
}

void DamageText::Animate() {
    const float dt = engine::Time::deltaTime();
    // Frozen time changes nothing.
    if (dt <= 0) return;
    const std::size_t count = s_live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) s_live[i + kAhead].transform->prefetch();
        Step(s_live[i], dt);
    }
}

// The canvas and the camera share the 1080x1920 layout, so the battlefield point maps
// straight onto the full-canvas parent. The numbers share their parent, whose rect is asked
// once for a run of them.
void DamageText::Follow() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform* parent = nullptr;
    const engine::RectTransform* parentRect = nullptr;
    engine::UIRect inParent;
    bool first = true;
    const std::size_t count = s_live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const Live& ahead = s_live[i + kAhead];
            ahead.transform->prefetch();
            // The component's head and its layout fields behind it.
            if (const char* rect = reinterpret_cast<const char*>(ahead.rect)) {
                __builtin_prefetch(rect);
                __builtin_prefetch(rect + 64);
            }
        }
        Live& n = s_live[i];
        if (!n.rect) continue;
        const engine::Transform* p = n.transform->parent();
        if (first || p != parent) {
            first = false;
            parent = p;
            parentRect = p ? p->gameObject()->getComponent<engine::RectTransform>() : nullptr;
            if (parentRect) inParent = parentRect->rect();
        }
        const engine::Vec2 at = camera->worldToLayout(n.world.xy());
        if (parentRect)
            n.rect->moveTo(at, inParent);
        else
            n.rect->moveTo(at);
    }
}
