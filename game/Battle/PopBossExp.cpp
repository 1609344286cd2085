/*
 * Freezes game time, rolls a gem count and shows it, then on closing drops that many pooled "Exp"
 * objects in a ring around the hero. Init must run before the first opening, as it hides the box
 * and ties the two animator events to it. OpenBossExp replays the animation, whose event 0 starts
 * the particles and event 1 allows closing; without a holder both steps run at once. _count
 * carries the roll from opening to closing, and time stays at scale 0 until OnClickCloseBossExp
 * sets it back to 1.
 */
#include "Battle/PopBossExp.h"

#include "Battle/Exp.h"
#include "Battle/GridControllerManager.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Game/GameManager.h"
#include "Presentation/AnimatorEventHolder.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

PopBossExp* PopBossExp::instance = nullptr;

namespace {

constexpr float kMinDistance = 2;
constexpr float kMaxDistance = 4;

void setActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->setActive(active);
}

} // namespace

PopBossExp::~PopBossExp() = default;

// Another box may have set the pointer in its own Awake by now; only the current owner clears it.
void PopBossExp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopBossExp::Init() {
    if (engine::Button* close = closeBackBtn.get()) close->setInteractable(false);
    if (engine::GameObject* hint = closeTmpObj.get()) hint->setActive(false);
    gameObject()->setActive(false);
    setActive(partycle.get(), false);
    if (AnimatorEventHolder* holder = animatorEventHolder.get()) {
        holder->Set(0, [this] { ActiveParticleObjEvent(); });
        holder->Set(1, [this] { ActiveCloseMessageEvent(); });
    }
}

bool PopBossExp::IsOpen() const {
    return gameObject()->activeSelf();
}

// A box with no close button counts as closable whenever it is open.
bool PopBossExp::CanClose() const {
    engine::Button* close = closeBackBtn.get();
    return IsOpen() && (!close || close->interactable());
}

std::int32_t PopBossExp::GemCount(float r) {
    const Tables::BaseRule::Data* chance = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::BOSS_EXP_CHANCE);
    const Tables::BaseRule::Data* box = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::BOSS_EXP_BOX);
    if (!chance || !box) return 0;
    float count = r < chance->value1                    ? box->value1
                  : r < chance->value1 + chance->value2 ? box->value2
                                                        : box->value3;
    return static_cast<std::int32_t>(count);
}

void PopBossExp::OpenBossExp() {
    engine::Time::setTimeScale(0);
    if (engine::Button* close = closeBackBtn.get()) close->setInteractable(false);
    // The hint shows only while a tap closes the box: from the opening's event 1 on.
    if (engine::GameObject* hint = closeTmpObj.get()) hint->setActive(false);
    gameObject()->setActive(true);
    setActive(partycle.get(), false);
    // Rolled while the particle object is off, so the burst already holds the new count when event
    // 0 switches it on.
    _count = GemCount(engine::Random::value());
    if (engine::UIParticles* burst = partycle.get())
        if (!burst->bursts.empty()) burst->bursts.front().count = _count;
    if (engine::Text* label = tmpCount.get()) label->setText(engine::formatText("X {0}!", _count));
    if (AnimatorEventHolder* holder = animatorEventHolder.get()) {
        holder->Replay();
    } else {
        ActiveParticleObjEvent();
        ActiveCloseMessageEvent();
    }
}

void PopBossExp::ActiveParticleObjEvent() {
    setActive(partycle.get(), true);
}

void PopBossExp::ActiveCloseMessageEvent() {
    if (engine::Button* close = closeBackBtn.get()) close->setInteractable(true);
    if (engine::GameObject* hint = closeTmpObj.get()) hint->setActive(true);
}

void PopBossExp::OnClickCloseBossExp() {
    setActive(partycle.get(), false);
    gameObject()->setActive(false);
    // Set before the checks for hero and pool, so that leaving early without gems does not keep
    // the game frozen.
    engine::Time::setTimeScale(1);
    GameManager* gm = GameManager::instance;
    engine::GameObject* hero = gm ? gm->PlayerPos.get() : nullptr;
    PoolManager* pool = PoolManager::instance;
    if (!hero || !pool) return;
    for (std::int32_t i = 0; i < _count; ++i) {
        Poolable* gem = pool->GetPoolableObject("Exp");
        if (!gem) return;
        if (Exp* exp = gem->gameObject()->getComponent<Exp>()) exp->SetExp(Constant::BASE_RULE_KEY::EXP_3);
        // Normalizing leaves only the direction, so the distance alone sets how far the gem lies.
        // With the hero at (5, 5), direction (0, 1) and distance 3 put it at (5, 8).
        engine::Vec2 direction = engine::Random::insideUnitCircle().normalized();
        float distance = engine::Random::range(kMinDistance, kMaxDistance);
        engine::Vec3 at = hero->transform().position() + engine::Vec3{direction.x, direction.y, 0} * distance;
        at.z = 0;
        gem->transform()->setPosition(at);
        // Switched on only after its experience and position are set, so nothing that runs on
        // enabling sees values from its last use.
        gem->gameObject()->setActive(true);
        if (GridControllerManager* grid = GridControllerManager::instance) grid->Add(gem->gameObject());
    }
}

bool PopBossExp::OnBack() {
    if (CanClose()) OnClickCloseBossExp();
    return true;
}
