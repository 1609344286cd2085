/*
 * Raises the stage's reward when the item is taken, but leaves the sound and the HUD count to
 * Action, so the HUD can lag behind during the flight.
 */
#include "Battle/Item_Gold.h"

#include "Battle/CanvasInGame.h"
#include "Game/GameManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"

void Item_Gold::Taken() {
    if (_isInit && GameManager::instance) GameManager::instance->_rewardGold += kGold;
}

void Item_Gold::Action() {
    if (_isInit) SoundManager::PlaySfx(Sfx::Gold);
    if (_isInit)
        if (CanvasInGame* hud = CanvasInGame::instance) hud->CoinCountUp(kGold);
    EndAction();
}
