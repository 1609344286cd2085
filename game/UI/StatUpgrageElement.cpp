/*
 * Shows one stat tile and animates it. Refresh writes the level and bonus from the save data,
 * ActiveSelect lights the tile and schedules ResetSelect to put it out, and LevelUp plays a
 * two-part scale bounce without touching the level.
 */
#include "UI/StatUpgrageElement.h"

#include "Game/GameManager.h"
#include "Progression/StatRoulette.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/StatUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

namespace {

// Starts from the scale the transform has at the time. Both closures test the reference on each
// call, so a transform that is gone is skipped.
engine::Tween ScaleTo(const engine::Ref<engine::Transform>& t, float scale, engine::Ease ease) {
    return engine::Tweens::to(
               [t] {
                   return t ? t->localScale() : engine::Vec3{1, 1, 1};
               },
               [t](engine::Vec3 v) {
                   if (t) t->setLocalScale(v);
               },
               engine::Vec3{scale, scale, scale}, StatUpgrageElement::kBounceSeconds)
        .setEase(ease);
}

} // namespace

void StatUpgrageElement::ActiveSelect(float delayTime) {
    if (engine::GameObject* selector = selectorObj.get()) selector->setActive(true);
    Invoke("ResetSelect", delayTime, &StatUpgrageElement::ResetSelect);
}

void StatUpgrageElement::ResetSelect() {
    if (engine::GameObject* selector = selectorObj.get()) selector->setActive(false);
}

void StatUpgrageElement::LevelUp() {
    engine::Ref<engine::Transform> t(&gameObject()->transform());
    engine::Ref<StatUpgrageElement> self(this);
    // A bounce still running would go on writing the scale, so it is stopped and the tile put back
    // to 1 before the new one starts.
    _bounce.kill();
    t->setLocalScale({1, 1, 1});
    _bounce = ScaleTo(t, kBounceScale, engine::Ease::OutCubic).onComplete([self, t] {
        // The way back is kept in _bounce too, so the next LevelUp can stop either half.
        if (self) self->_bounce = ScaleTo(t, 1, engine::Ease::InCubic);
    });
}

void StatUpgrageElement::Refresh() {
    GameManager* gm = GameManager::instance;
    // Ids start at 1 and StatRoulette's indices at 0: tile 1 reads index 0.
    const std::int32_t level = gm ? StatRoulette::Level(gm->_saveData, _index - 1) : 0;
    if (engine::Text* label = tmpLevel.get())
        label->text = engine::formatText("{0} {1}", Tables::Lang::Get(LangId::LV), level);
    const Tables::StatUpgradeRow* row = StatRoulette::Row(_index - 1);
    if (engine::Text* label = tmpContent.get())
        label->text =
            row ? engine::formatText(Tables::Lang::Get(row->nameId), row->value * float(level)) : "";
}
