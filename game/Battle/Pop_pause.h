#pragma once
// The pause popup: freezes the game, lists the spirits and skills the hero holds with their
// levels, switches the sound, and offers to leave the stage.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
}
class PauseSkillSlotElement;

class Pop_pause : public engine::ComponentT<Pop_pause>, public engine::IBackHandler {
  public:
    // The popup of the loaded scene (the UI manager's _popPuase).
    static Pop_pause* instance;
    static constexpr const char* kKillQuestType = "killMonter";

    std::vector<engine::Ref<PauseSkillSlotElement>> elements; // one per spirit
    std::vector<engine::Ref<PauseSkillSlotElement>> skills;   // one per skill slot
    engine::Ref<engine::Image> soundIcon;
    std::int32_t _elementIndex = 0;
    std::int32_t _skillIndex = 0;
    // The time scale the popup found when it opened; closing gives it back.
    float _timeScaleFound = 1;

    using Action = std::function<void()>;

    Pop_pause() = default;
    Pop_pause(const Pop_pause& other) = default;
    ~Pop_pause() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    // Opens over the running battle only: not while another popup holds the game frozen, nor
    // once the stage has ended.
    void OpenPusePop();
    void OnClickClose();
    // Back resumes the game, as the close button does.
    bool OnBack() override;
    void OnClickSound();
    void OnClickHome();
    // Covers the screen, then reloads the game scene (which ends the stage).
    void Leave();

  private:
    void ShowSoundIcon(bool isMute);
    bool _left = false; // the stage is being left: its kills are counted
};
