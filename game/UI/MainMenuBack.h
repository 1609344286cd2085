#pragma once
// The back button on the main menu: asks whether to quit (UIManager::AskQuit). It belongs on
// the root object of the main menu's canvas, so that every popup and tab above that canvas
// answers the back button first and the question comes only when the menu itself is on top.
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class MainMenuBack : public engine::ComponentT<MainMenuBack>, public engine::IBackHandler {
  public:
    bool OnBack() override;
};
