/*
 * Plays the magnet's sound and starts the gem collection; an uninitialised item just ends.
 */
#include "Battle/Item_Magnet.h"

#include "Game/GameManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"

void Item_Magnet::Action() {
    if (_isInit) SoundManager::PlaySfx(Sfx::Magnet);
    if (_isInit && GameManager::instance) GameManager::instance->CollectExp();
    EndAction();
}
