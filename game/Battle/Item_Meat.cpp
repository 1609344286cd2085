/*
 * Plays the sound and heals the game manager's hero; with no hero the action still ends.
 */
#include "Battle/Item_Meat.h"

#include "Battle/Player.h"
#include "Game/GameManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"

void Item_Meat::Action() {
    if (_isInit) SoundManager::PlaySfx(Sfx::Meat);
    if (_isInit && GameManager::instance)
        if (Player* hero = GameManager::instance->GetPlayer()) hero->HealMeat();
    EndAction();
}
