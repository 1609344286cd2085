/*
 * Drives an actor's tint and its death dissolve. InitActor() has to find the tint controller
 * first; until then tint calls do nothing. Black is the resting tint, and the blink blends from it
 * to the hit colour and back.
 */
#include "Battle/Actor.h"

#include "Game/GameManager.h"
#include "Presentation/SpriteMaterialSetter.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace {
constexpr float kBlinkRise = 0.15f;
// The blend factor is t / 0.15 written as a product, the way the blink has always been timed.
constexpr float kBlinkRate = 6.6666665f;
} // namespace

Actor::Actor(const Actor& other) : Component(other), _spriteMaterialSetter(other._spriteMaterialSetter) {}

void Actor::InitActor() {
    _spriteMaterialSetter = gameObject()->getComponentInChildren<Utils::SpriteMaterialSetter>(true);
    if (Utils::SpriteMaterialSetter* setter = _spriteMaterialSetter.get()) setter->Init();
}

Utils::SpriteMaterialSetter* Actor::spriteMaterialSetter() const {
    return _spriteMaterialSetter.get();
}

void Actor::SetTint(engine::Color color) {
    if (Utils::SpriteMaterialSetter* setter = _spriteMaterialSetter.get()) setter->ChangeColor(color);
}

void Actor::ResetBlink() {
    SetTint(engine::Color::black());
}

engine::Routine Actor::_BlinkRoutine(engine::Color hit) {
    const engine::Color from = engine::Color::black();
    float t = 0;
    // The tint changes before the first wait, so a hit shows at once. A frame of 0.05 s gives a
    // blend of about 0.33.
    do {
        t += engine::Time::deltaTime();
        SetTint(engine::Color::lerp(from, hit, engine::math::clamp01(t * kBlinkRate)));
        co_await engine::WaitForFrame();
    } while (t < kBlinkRise);
    // The rise may overshoot on a long frame; the fall starts from the exact peak.
    t = kBlinkRise;
    do {
        t -= engine::Time::deltaTime();
        SetTint(engine::Color::lerp(from, hit, engine::math::clamp01(t * kBlinkRate)));
        co_await engine::WaitForFrame();
    } while (t > 0);
    SetTint(from);
}

void Actor::BeginDissolve(const std::vector<engine::SpriteRenderer*>& renderers) {
    // The scene's material is preferred; the shared one stands in when there is no manager or it
    // has none set.
    std::shared_ptr<engine::Material> dissolve =
        GameManager::instance ? GameManager::instance->_dissolveMaterial : nullptr;
    if (!dissolve) dissolve = engine::Material::shared("Dissolve");
    for (engine::SpriteRenderer* r : renderers) {
        // Must come before material(), so that the sprite texture is set on the renderer's copy of
        // the dissolve material and not on the one it had before.
        r->setSharedMaterial(dissolve);
        r->material().setTexture("_Texture2D", r->sprite ? r->sprite->texture : nullptr);
    }
}

void Actor::SetDissolveAmount(const std::vector<engine::SpriteRenderer*>& renderers, float amount) {
    // Looked up once, since the amount is set repeatedly during a burn.
    static const engine::PropertyId dissolveAmount = engine::Material::propertyId("_Dissolve_Amount");
    for (engine::SpriteRenderer* r : renderers) r->material().setFloat(dissolveAmount, amount);
}
