#pragma once
// The scene's UI hub: holds the canvases and initialises them once the save data is loaded.
// Only the canvases the boot and the stage tab need are here yet.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}
class CanvasInGame;
class CanvasInventory;
class CanvasMainTop;
class CanvasPopup;
class CanvasStageSelecter;

class UIManager : public engine::ComponentT<UIManager> {
  public:
    static UIManager* instance;

    // The menu's tiling background; the stage tab gives it the shown stage's field.
    std::shared_ptr<engine::Material> _tilingBGMaterial;
    engine::Ref<CanvasInGame> _canvasInGame;
    engine::Ref<CanvasInventory> _canvasInventory;
    engine::Ref<CanvasPopup> _canvasPopup;
    engine::Ref<CanvasMainTop> _canvasMainTop;
    engine::Ref<CanvasStageSelecter> _canvasStageSelecter;

    UIManager() = default;
    UIManager(const UIManager& other) : ComponentT<UIManager>(other) {}
    ~UIManager() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    // The main menu's answer to the back button: a message box asks whether to quit, and
    // yes ends the game the way closing the window does. MainMenuBack calls it.
    void AskQuit();
    // In-stage mode: the battle HUD in place of the menus.
    void StartStage();
};
