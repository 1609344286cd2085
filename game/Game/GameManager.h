#pragma once
// The long-lived manager that owns the running game's state: the save record (Game/SaveRecord),
// saved and loaded through its SaveKeeper, and the load routine; and the game flow:
// the boot (tables, spawner, hero, then the save data and the menus), the adoption of every
// reloaded "Survival" scene, the hero's steering every fixed step, energy regeneration and
// stage start.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/SaveKeeper.h"
#include "Game/SaveRecord.h"
#include "Progression/InventoryManager.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/datetime/DateTime.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/routines/Routine.h"


// ---- game flow: the scene objects the manager steers ----
namespace engine {
class Animator;
class Camera;
class Image;
class Joystick;
class Material;
class RectTransform;
} // namespace engine
class CanvasMainTop;
class CanvasTitle;
class Canvas_Transition;
class Player;
class Spawner;

class GameManager : public engine::ComponentT<GameManager> {
  public:
    // The save record and its nested records live in Game/SaveRecord.h; these are the names
    // the rest of the game knows them by.
    using QUEST_DATA = SaveRecord::QUEST_DATA;
    using CONSUME_DATA = SaveRecord::CONSUME_DATA;
    using DATA = SaveRecord::DATA;

    static GameManager* instance;

    DATA _saveData;

    GameManager();
    GameManager(const GameManager& other);
    ~GameManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Opens the local storage in the data folder; the game does this once before the load.
    bool OpenStorage(const std::filesystem::path& dataDir, std::string* error = nullptr);
    SaveStore& Store() { return _saves->Store(); }
    // An unattended run (autoplay) plays on a record in memory: saves neither reach the
    // player's store nor the cloud, and that is not an error.
    bool keepSaveInMemory = false;

    // Stores the record locally (one transaction, keeping the previous good copy), then
    // asks for the cloud copy to be written.
    void SaveData();
    // Why the last save did not reach the disk; empty once a save has landed. Saves are
    // written by the store's writer thread, so a failure shows a frame or so after the save.
    // The record stays in memory and the writer keeps the unwritten save, retried every few
    // seconds and with every later save.
    const std::string& SaveFailure() const { return _saves->Failure(); }
    // Waits at most `seconds` for every save to be on disk, trying a failed one again; true
    // when it is. For the end of a run; the game itself never waits.
    bool RetrySave(double seconds = 10);
    void StartLoadDataCor();
    // The launch load, 0.2 s after the manager starts: from the cloud when sign-in has
    // already succeeded by then, else local. The manager's Start calls it.
    void StartLaunchLoad();
    // The load routine: the cloud copy when asked and it arrives in time and is not older
    // than the local one, else the local copy with its fallbacks.
    engine::Routine LoadData(bool isCloud);

    // The record a first run starts with: full energy, every period starting now.
    static DATA MakeFirstRunData();
    // Makes `data` the save record and points the inventory at its containers.
    void InstallSaveData(DATA data);
    // After a record was installed outside the load routine (a cloud read): the energy check,
    // and the top bar, the inventory screen and the hero's stats show it.
    void RefreshAfterInstall();
    // Time scale 1, the storage flushed and the menus' start-up.
    void Init();
    // Bindable to buttons; nothing in the game calls them.
    void OnClickSave();
    void OnClickLoad();
    // True once the last load routine has run the steps after its load.
    bool IsLoaded() const { return _isLoaded; }

    // A first-run record that has not seen the cloud copy yet: it never replaces that copy;
    // the cloud is asked again instead (GameServicesManager::SaveToCloud).
    bool CloudUnseen() const { return _saves->CloudUnseen(); }
    void SetCloudUnseen(bool unseen) { _saves->SetCloudUnseen(unseen); }
    // The player's total played time, over every device: what was stored plus this run's.
    engine::TimeSpan PlayedTime() const { return _saves->PlayedTime(); }
    // Another copy (the cloud's) has been played longer: its time is the total from here on.
    void TakePlayedTime(engine::TimeSpan other) { _saves->TakePlayedTime(other); }

    // ---- game flow -------------------------------------------------------------------------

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
    engine::Ref<engine::Animator> anim;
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
    std::vector<ATTACK_TYPE> _RewardScrollList;
    std::int32_t remainSecond = 0;
    engine::RoutineHandle _CorEnergyRezen;
    std::vector<engine::GameObject*> _removeObj;
    std::int32_t _exp = 0;
    engine::Vec2 _direction;
    engine::Vec2 _prevDirection;

    void Start() override;
    void FixedUpdate() override;
    // The application is ending: the background offset goes back and the store is flushed.
    // The record is not written again.
    void OnApplicationQuit();
    // The system is sending the game to the background, where it may be ended unasked: the
    // store is flushed and the cloud write on its way finished, within a bounded wait.
    void OnApplicationPause(bool paused);

    Player* GetPlayer() const;

    void CheckEnergyTimer();
    void StartEnergyCheck();
    void StopCheckEnergyTimer();
    engine::Routine CorEnergyRezen();

    void StartStage(std::int32_t stageIndex);
    void CollectExp();
    void SetCamerSize(bool zoomOut, float time);

    // Why the boot stopped (a table that did not load); empty when it did not.
    const std::string& BootError() const { return _bootError; }

    // UTC now as the energy timer and new records see it; tests set the clock, null restores
    // the device's.
    static engine::DateTime UtcNow();
    static void SetClock(std::function<engine::DateTime()> clock);
    // Now (UTC) for a time stamp of the record that held `previous`: never earlier than it,
    // so a clock set back moves no stamp backwards.
    static engine::DateTime StampAfter(const engine::DateTime& previous);

    // Each call the boot makes, by name, in order; for tests and the headless report.
    static std::function<void(std::string_view)> bootTrace;

  private:
    void LoadLocal();
    void SaveToCloud();

    void AfterLoad();

    std::unique_ptr<SaveKeeper> _saves;
    bool _isLoaded = false;

    // ---- game flow ----
    void Create();
    void Adopt(GameManager& fresh);
    void MeasureBackCanvas();
    void MoveHero();
    void ScrollBackground();
    CanvasMainTop* MainTop() const;
    void RefreshTop() const;
    static void Trace(std::string_view step);

    std::string _bootError;
};
