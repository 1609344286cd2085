/*
 * Builds the HUD and the pause popup from the layouts named after their controller classes and
 * returns both controllers together. The pointers are passed on just as buildController gives
 * them, so a caller should check them before use.
 */
#include "Scenes/BattleHudBuilder.h"

#include "Battle/CanvasInGame.h"
#include "Battle/PauseSkillSlotElement.h"
#include "Battle/Pop_pause.h"
#include "Scenes/UIParts.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

BattleHudBuilder::Result BattleHudBuilder::Build() {
    Result result;
    result.hud = engine::Layouts::buildController<CanvasInGame>("CanvasInGame");
    result.pause = engine::Layouts::buildController<Pop_pause>("Pop_pause");
    return result;
}
