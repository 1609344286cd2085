#pragma once
// The one long-lived manager of a run: boots the game (tables, spawner, hero, then the save
// data and the menus), adopts the objects of every reloaded "Survival" scene, steers the hero
// every fixed step, regenerates energy and starts stages.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/datetime/DateTime.h"
#include "engine/routines/Routine.h"

namespace engine {
class Camera;
class Image;
class Joystick;
class KeyValueStore;
class Material;
class RectTransform;
} // namespace engine
class CanvasMainTop;
class CanvasTitle;
class Canvas_Transition;
class InventoryManager;
class Player;
class Spawner;
class StateAnimator;

class GameManager : public engine::ComponentT<GameManager> {
  public:
    // ---- Save data ---------------------------------------------------------------------
    // Stand-in for the save record and its storage until the save-data work lands: only the
    // members the boot, the energy timer and the top bar read. Unknown members of a stored
    // document are kept when it is written back.
    struct DATA {
        std::int32_t energy = 30;
        std::int32_t coin = 200;
        std::int32_t diamond = 0;
        engine::DateTime lastAccessTime = engine::DateTime::utcNow();
        std::int32_t playerLevel = 0;
        std::int32_t currentExp = 0;
    };

    DATA _saveData;

    // Writes the record under "DATA" and flushes the store.
    void SaveData();
    // The load routine: the local copy (the cloud read comes with sign-in), or a first-run
    // record; then FinishLoad.
    engine::Routine LoadData(bool isCloud);
    // The store the record lives in; none (tests, tools) keeps everything in memory.
    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore* Store();

    // ---- Game flow ---------------------------------------------------------------------
    static GameManager* instance;

    // Scene references, set by the scene builder; a reloaded scene's values replace the
    // survivor's.
    engine::Ref<engine::RectTransform> _rectBackCanvas;
    std::shared_ptr<engine::Material> _dissolveMaterial;
    engine::Ref<engine::Joystick> variableJoystick;
    engine::Ref<engine::GameObject> PlayerPos;
    engine::Ref<CanvasTitle> _canvasTitle;
    engine::Ref<Player> _player;
    engine::Ref<InventoryManager> _inventoryManager;
    engine::Ref<Spawner> spawner;
    engine::Ref<StateAnimator> anim;
    engine::Ref<engine::Image> backGround;
    // UI images carry no material of their own: the background's scrolling material.
    std::shared_ptr<engine::Material> backGroundMaterial;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<Canvas_Transition> canvas_Transition;

    float _width = 0;
    float _height = 0;
    float _spriteWidth = 0;
    float _spriteHeight = 0;
    std::int32_t _adCount = 0;
    std::int32_t _rewardGold = 0;
    std::vector<std::int32_t> _RewardScrollList; // Player::ATTACK_TYPE values
    std::int32_t remainSecond = 0;
    engine::RoutineHandle _CorEnergyRezen;
    std::vector<engine::GameObject*> _removeObj;
    std::int32_t _exp = 0;
    engine::Vec2 _direction;
    engine::Vec2 _prevDirection;

    GameManager() = default;
    GameManager(const GameManager& other);
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // The application is ending: the background offset goes back and the store is flushed.
    // The record is not written again.
    void OnApplicationQuit();

    Player* GetPlayer() const;
    void Init();
    engine::Routine FinishLoad();
    void StartLoadDataCor();

    void CheckEnergyTimer();
    void StartEnergyCheck();
    void StopCheckEnergyTimer();
    engine::Routine CorEnergyRezen();

    void StartStage(std::int32_t stageIndex);
    void CollectExp();
    void SetCamerSize(bool zoomOut, float time);
    void OnClickSave();
    void OnClickLoad();

    // Why the boot stopped (a table that did not load); empty when it did not.
    const std::string& BootError() const { return _bootError; }

    // UTC now as the energy timer sees it; tests set the clock, null restores the device's.
    static engine::DateTime UtcNow();
    static void SetClock(std::function<engine::DateTime()> clock);

    // Each call the boot makes, by name, in order; for tests and the headless report.
    static std::function<void(std::string_view)> bootTrace;

    // Called for each gem the magnet pulls: starts its flight to the hero and gives its
    // experience. Set by the pickups; without it gems are counted as 0.
    static std::function<std::int32_t(engine::GameObject* gem, engine::GameObject* hero)> pullGem;

  private:
    void Create();
    void Adopt(GameManager& fresh);
    void MeasureBackCanvas();
    void MoveHero();
    void ScrollBackground();
    CanvasMainTop* MainTop() const;
    void RefreshTop() const;
    static void Trace(std::string_view step);
    // Save-data stand-in: reading a stored document into the record.
    void ReadDocument(const std::string& text);
    // A new record with a full tank from the ENERGY rule.
    void StartFirstRun();
    bool IsSignedIn() const;

    std::string _bootError;
    std::string _document; // the last document read, so unknown members survive a write
};
