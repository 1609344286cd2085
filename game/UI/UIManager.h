#pragma once
// The scene's UI hub: it holds every canvas and popup of the game, initialises them once the
// save data is loaded, switches the main menu's tabs with the animated tab bar, and turns the
// screen into in-stage mode when a stage starts.
//
// Its own document (Layouts/UIManager) is the menu background: a canvas at the bottom of the
// menus that covers the battlefield while the menus are up. The scene builder hands it the
// other canvases before it wakes.
#include <map>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Material;
class RectTransform;
} // namespace engine

class CanvasInGame;
class CanvasInventory;
class CanvasMainBottom;
class CanvasMainTop;
class CanvasPopup;
class CanvasShop;
class CanvasSkillUpgrade;
class CanvasStageSelecter;
class CanvasStatUpgrade;
class PopBossExp;
class Pop_Account_LevelUp;
class Pop_Defeat;
class Pop_Patrol;
class Pop_Quest;
class Pop_LevelUp;
class Pop_SkillBook;
class Pop_Statistic;
class Pop_Unlock;
class Pop_Victory;
class Pop_pause;

class UIManager : public engine::ComponentT<UIManager> {
  public:
    enum class SELECT { SHOP = 0, INVENTORY = 1, STAGE = 2, STATUPGRADE = 3, SKILLUPGRADE = 4 };

    // One tab button: its rectangle and its icon's.
    struct Select {
        engine::Ref<engine::RectTransform> Btn;
        engine::Ref<engine::RectTransform> image;
    };

    // How long a tab takes to grow or shrink.
    static constexpr float kTabSeconds = 0.3f;
    // The icon of the highlighted tab stands this far above the others.
    static constexpr float kBigIconHeight = 30;
    // The menu background repeats its field every so many units.
    static constexpr float kBackgroundTile = 512;

    static UIManager* instance;

    std::shared_ptr<engine::Material> _tilingBGMaterial;
    engine::Ref<Pop_LevelUp> _popupLevelup;
    engine::Ref<Pop_Unlock> _popUnlock;
    engine::Ref<Pop_Defeat> _popDefeat;
    engine::Ref<Pop_Victory> _popVictory;
    engine::Ref<Pop_SkillBook> _popSkillBook;
    engine::Ref<Pop_pause> _popPuase;
    engine::Ref<Pop_Statistic> _popStatistic;
    engine::Ref<PopBossExp> _popBossExp;
    // The menu's reward popups: daily quests, the account level-up, the patrol.
    engine::Ref<Pop_Quest> _popQuest;
    engine::Ref<Pop_Account_LevelUp> _popAccountLevelUp;
    engine::Ref<Pop_Patrol> _popPatrol;
    engine::Ref<engine::GameObject> _canvasMainBackObj;
    engine::Ref<CanvasInGame> _canvasInGame;
    engine::Ref<CanvasInventory> _canvasInventory;
    engine::Ref<CanvasPopup> _canvasPopup;
    engine::Ref<CanvasStatUpgrade> _canvasStatUpgrade;
    engine::Ref<CanvasSkillUpgrade> _canvasSkillUpgrade;
    engine::Ref<CanvasMainBottom> _canvasMainBottom;
    engine::Ref<CanvasMainTop> _canvasMainTop;
    engine::Ref<CanvasStageSelecter> _canvasStageSelecter;
    engine::Ref<CanvasShop> _canvasShop;
    engine::Ref<engine::RectTransform> rectShop, imgShop;
    engine::Ref<engine::RectTransform> rectInventory, imgInventory;
    engine::Ref<engine::RectTransform> rectStage, imgStage;
    engine::Ref<engine::RectTransform> rectStatUpgrade, imgStatUpgrade;
    engine::Ref<engine::RectTransform> rectSkillUpgrade, imgSkillUpgrade;
    std::map<SELECT, Select> _selectContent;
    SELECT _prev = SELECT::STAGE;
    // The joystick's canvas, shown only in a stage so that it never takes a menu's tap.
    engine::Ref<engine::GameObject> _joystickObj;

    UIManager() = default;
    UIManager(const UIManager& other);
    ~UIManager() override;
    void Awake() override;
    void OnDestroy() override;

    // Once the save data is loaded: every canvas's start-up, in order.
    void Init();
    void SelectIcon(SELECT select);
    void OnClickStage();
    void OnClickEquipment();
    void OnClickShop();
    void OnClickStatUpgrade();
    void OnClickSkillUpgrade();
    // The stage tab's opening transition has covered the screen: the HUD comes up, the menus go.
    void StartStage();
    // The hero's experience reached its next level: the level-up choice opens.
    void LevelUp();
    // The main menu's answer to the back button: a message box asks whether to quit, and yes
    // ends the game the way closing the window does.
    void AskQuit();
    void OnApplicationQuit();

    // Whether a tab's canvas is the one shown (tests, tools).
    SELECT selected() const { return _prev; }

  private:
    // The stat roulette holds the menus still until it stops.
    bool Busy() const;
    void ShowTabs(SELECT shown);
    void SetTabAtOnce(SELECT tab, bool big);
    void ShowDefaultBackground();
    void HideHud();
};
