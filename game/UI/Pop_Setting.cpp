/*
 * Shows and changes the sound and sign-in settings. Opening the popup refreshes both controls from
 * the save data and the sign-in service, while a click on the sound switch updates the data, the
 * icon and the sound together and then saves. Each manager is looked up on use and may be absent.
 */
#include "UI/Pop_Setting.h"

#include "Battle/BattleSprites.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Presentation/SoundManager.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void Pop_Setting::OnClickOpenSettingPop() {
    gameObject()->setActive(true);
    ShowConnect();
    GameManager* gm = GameManager::instance;
    // Without a game manager the icon shows sound on.
    ShowSoundIcon(gm && gm->_saveData.isMute);
}

void Pop_Setting::ShowConnect() {
    GameServicesManager* services = GameServicesManager::instance;
    // A missing service counts as signed out, which leaves the button enabled.
    bool signedIn = services && services->_result;
    if (engine::Text* caption = tmpConntet.get())
        caption->setText(Tables::Lang::Get(signedIn ? LangId::SIGNED_IN : LangId::SIGN_IN));
    if (engine::Button* button = btnConnect.get()) button->setInteractable(!signedIn);
}

void Pop_Setting::ShowSoundIcon(bool isMute) {
    if (engine::Image* image = imgSound.get())
        image->setSprite(BattleSprites::GetSprite(Constant::ATLAS_ICON, isMute ? "SoundOff" : "SoundOn"));
}

void Pop_Setting::OnClickSound() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // A reference into the save data, not a copy, so the flip below is already in place when
    // SaveData runs.
    bool& mute = gm->_saveData.isMute;
    mute = !mute;
    ShowSoundIcon(mute);
    if (SoundManager* sound = SoundManager::instance) sound->Mute(mute);
    gm->SaveData();
}

void Pop_Setting::OnClickConnectService() {
    if (GameServicesManager* services = GameServicesManager::instance) services->OnClickServiceLogin();
}

void Pop_Setting::OnClickCloseSettingPop() {
    gameObject()->setActive(false);
}
