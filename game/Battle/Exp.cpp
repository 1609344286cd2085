/*
 * Sets up a pooled pickup and carries it through being taken. SetExp gives the copy its worth and
 * sprite, TweenExp lets one taker claim it and starts both the flight and a timer, and _TweenKill,
 * run by that timer, stops the flight and hands the object back to the pool.
 */
#include "Battle/Exp.h"

#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/PickupFlight.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

void Exp::Awake() {
    if (!_renderer) _renderer = getComponent<engine::SpriteRenderer>();
}

void Exp::SetExp(std::string_view key) {
    using Key = Constant::BASE_RULE_KEY;
    _isBoss = false;
    static constexpr const char* kGems[][2] = {
        {Key::EXP_1, "exp1"}, {Key::EXP_2, "exp2"}, {Key::EXP_3, "exp3"}};
    for (const auto& gem : kGems) {
        if (key != gem[0]) continue;
        const auto* row = Tables::BaseRule::Get(gem[0]);
        // A gem whose rule row is missing still shows its sprite but is worth 0.
        _exp = row ? static_cast<std::int32_t>(row->value1) : 0;
        ShowSprite(gem[1]);
        return;
    }
    if (key == Key::BOSS_EXP_BOX) {
        // The box's popup scatters its gems; the box itself gives none, whatever its pooled
        // copy held before.
        _isBoss = true;
        _exp = 0;
        ShowSprite("expBoss");
    }
}

void Exp::ShowSprite(const char* name) {
    if (engine::SpriteRenderer* renderer = _renderer.get())
        renderer->sprite = engine::Atlases::sprite(Constant::ATLAS_ICON, name);
}

bool Exp::TweenExp(engine::GameObject* hero) {
    // The first caller wins: the flag stays set until OnEnable clears it, so a second pull cannot
    // start another flight or timer.
    if (isConsume) return false;
    isConsume = true;
    SoundManager::PlaySfx(Sfx::Gem);
    // Scheduled even when there is no hero to fly to, so a taken gem still goes back to the pool.
    Invoke("_TweenKill", PickupFlight::kArrivalSeconds, &Exp::_TweenKill);
    if (hero) PickupFlight::Start(*this, *hero);
    return true;
}

void Exp::_TweenKill() {
    tweener.kill(false);
    if (PoolManager::instance) PoolManager::instance->ReturnPoolableObject(getComponent<Poolable>());
    BattleHooks* hooks = BattleHooks::Current();
    if (_isBoss && hooks && hooks->openBossExp) hooks->openBossExp();
}
