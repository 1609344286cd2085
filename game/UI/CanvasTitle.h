#pragma once
// The title screen: up while the game boots, then the update check, then a tap to start.
// Until the in-app update service is wired, the check finds no update.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class CanvasTitle : public engine::ComponentT<CanvasTitle> {
  public:
    // The blinking prompt and the start button become usable when the check ends.
    bool _fadeAutoShown = false;
    bool _startBtnInteractable = false;
    bool tmpLoadingShown = true;

    void ActiveTitle();
    bool isActive() const;
    // Starts the update check.
    void FadeAutoActive();
    // The start button: the title transition, then the title is hidden under it.
    void OnClickTitle();
    // The title waits for a tap: the update check has ended.
    bool IsReady() const { return _startBtnInteractable; }

  private:
    engine::Routine CheckForUpdate();
    void EndCheck();
};
