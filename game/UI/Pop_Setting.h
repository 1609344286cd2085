#pragma once
// The settings popup, opened from the top bar: the sound switch (music off and on at once,
// kept in the save data) and the sign-in button, which reads "Signed In" and stays disabled
// once the player is signed in.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class Pop_Setting : public engine::ComponentT<Pop_Setting> {
  public:
    engine::Ref<engine::Button> btnConnect;
    engine::Ref<engine::Text> tmpConntet;
    engine::Ref<engine::Image> imgSound;

    void OnClickOpenSettingPop();
    void OnClickSound();
    void OnClickConnectService();
    void OnClickCloseSettingPop();

  private:
    void ShowSoundIcon(bool isMute);
    void ShowConnect();
};
