#pragma once
// The scene's UI hub: holds the canvases and initialises them once the save data is loaded.
// Only the canvases the boot needs are here yet.
#include "engine/core/Component.h"

class CanvasInventory;
class CanvasMainTop;
class CanvasPopup;

class UIManager : public engine::ComponentT<UIManager> {
  public:
    static UIManager* instance;

    engine::Ref<CanvasInventory> _canvasInventory;
    engine::Ref<CanvasPopup> _canvasPopup;
    engine::Ref<CanvasMainTop> _canvasMainTop;

    UIManager() = default;
    UIManager(const UIManager& other) : ComponentT<UIManager>(other) {}
    ~UIManager() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    // The main menu's answer to the back button: a message box asks whether to quit, and
    // yes ends the game the way closing the window does. MainMenuBack calls it.
    void AskQuit();
};
