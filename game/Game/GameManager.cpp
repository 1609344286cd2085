#include "Game/GameManager.h"

#include <cmath>

#include "Battle/BattleLinks.h"
#include "Battle/Exp.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/SkillCatalogue.h"
#include "Battle/Spawner.h"
#include "Game/GameServicesManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveKeeper.h"
#include "Game/SaveStore.h"
#include "Presentation/SoundManager.h"
#include "Progression/InventoryManager.h"
#include "Tables/BaseRule.h"
#include "Tables/TableMan.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/UIManager.h"
#include "Utils/TimeTools.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() : _saves(std::make_unique<SaveKeeper>()) {}

// A copy is a fresh manager: the storage stays with the original.
GameManager::GameManager(const GameManager& other)
    : engine::ComponentT<GameManager>(other), _saveData(other._saveData),
      _saves(std::make_unique<SaveKeeper>()) {}

GameManager::~GameManager() = default;

void GameManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    engine::Platform::onWillEnterBackground = nullptr;
}

bool GameManager::OpenStorage(const std::filesystem::path& dataDir, std::string* error) {
    return _saves->Open(dataDir, error);
}

GameManager::DATA GameManager::MakeFirstRunData() {
    DATA data;
    if (Tables::BaseRule::isLoaded()) {
        if (const auto* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY))
            data.energy = static_cast<std::int32_t>(rule->value1);
    }
    data.lastAccessTime = UtcNow();
    return data;
}

void GameManager::InstallSaveData(DATA data) {
    // Assigning keeps the containers where they are, so the inventory's pointers stay good.
    _saveData = std::move(data);
    if (InventoryManager::instance)
        InventoryManager::instance->UseSaveContainers(_saveData._equipList, _saveData._inventory);
}

void GameManager::RefreshAfterInstall() {
    // The energy and its countdown as the load routine would set them; it redraws the top bar.
    CheckEnergyTimer();
    RefreshTop();
    UIManager* ui = UIManager::instance;
    // The inventory's redraw also applies the worn equipment and upgrades to the hero.
    if (CanvasInventory* inventory = ui ? ui->_canvasInventory.get() : nullptr) inventory->RefreshUI();
}

void GameManager::SaveData() {
    if (keepSaveInMemory) return;
    _saves->Save(_saveData);
    SaveToCloud();
}

bool GameManager::RetrySave(double seconds) {
    return _saves->Retry(seconds);
}

void GameManager::StartLoadDataCor() {
    engine::Routines::start(LoadData(false));
}

void GameManager::LoadLocal() {
    InstallSaveData(_saves->Load().data);
}

void GameManager::Init() {
    Trace("GameManager.Init");
    engine::Time::setTimeScale(1);
    _saves->Store().Flush();
    if (UIManager* ui = UIManager::instance) {
        Trace("UIManager.Init");
        ui->Init();
    }
}

// The start-up steps after a load, in this order.
void GameManager::AfterLoad() {
    Init();
    if (SoundManager* sound = SoundManager::instance) {
        Trace("music");
        sound->PlayBackGroundMusic();
    }
    if (CanvasMainTop* top = MainTop()) {
        Trace("CanvasMainTop.Init");
        top->Init();
    }
    UIManager* ui = UIManager::instance;
    if (CanvasInventory* inventory = ui ? ui->_canvasInventory.get() : nullptr) {
        Trace("CanvasInventory.RefreshUI");
        inventory->RefreshUI();
    }
    CheckEnergyTimer();
    CanvasTitle* title = _canvasTitle.get();
    if (title && title->isActive()) {
        Trace("CanvasTitle.FadeAutoActive");
        title->FadeAutoActive();
    }
    _isLoaded = true;
}

engine::Routine GameManager::LoadData(bool isCloud) {
    Trace("LoadData");
    _isLoaded = false;
    bool fromCloud = false;
    if (GameServicesManager* services = GameServicesManager::instance; isCloud && services) {
        services->_isLoadEnd = false;
        // Compared with the copy a local load would use: an unreadable current text does not count.
        SaveStore::Loaded local = _saves->Store().Inspect();
        services->BeginLaunchRead({local.source != SaveStore::Source::FirstRun, local.savedAt,
                                   local.cloudUnseen});
        services->LoadFromCloud();
        // Real time, so a paused or slow first frame does not stretch the wait.
        double deadline = engine::Time::unscaledTimeAsDouble() + services->CloudReadTimeoutSeconds();
        while (GameServicesManager::instance == services && !services->_isLoadEnd &&
               services->LaunchReadState() == GameServicesManager::LaunchRead::Waiting &&
               engine::Time::unscaledTimeAsDouble() < deadline)
            co_await engine::WaitForFrame();
        std::string why = "the game services went away";
        bool answered = false;
        fromCloud = GameServicesManager::instance == services && services->EndLaunchRead(&why, &answered);
        if (!fromCloud) engine::Log::warning("Going on with the local save: " + why);
        if (!fromCloud) LoadLocal();
        // Whatever the cloud said, the record in play now knows it.
        if (answered) _saves->SetCloudUnseen(false);
    } else {
        LoadLocal();
    }
    co_await engine::WaitForSeconds(0.1f);
    AfterLoad();
    co_await engine::WaitForFrame();
}

void GameManager::StartLaunchLoad() {
    engine::Routines::delayedCall(
        0.2f,
        [this] {
            bool signedIn = GameServicesManager::instance && GameServicesManager::instance->CheckLogin();
            engine::Routines::start(LoadData(signedIn));
        },
        this);
}

void GameManager::SaveToCloud() {
    if (GameServicesManager::instance) GameServicesManager::instance->SaveToCloud();
}

// ==== Game flow ==========================================================================

namespace {

constexpr engine::WaitForSeconds kWaitOneSecond{1};
constexpr float kMinDirection = 0.00001f;
const char* const kIdle = "Cat_Mage_Idle";
const char* const kMove = "Cat_Mage_Move";

std::function<engine::DateTime()> g_clock;

const Tables::BaseRuleRow* EnergyRule() {
    return Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY);
}

engine::DateTime AsUtc(engine::DateTime dt) {
    return dt.kind() == engine::DateTimeKind::Local ? dt.toUniversalTime()
                                                    : dt.withKind(engine::DateTimeKind::Utc);
}

} // namespace

std::function<void(std::string_view)> GameManager::bootTrace;

engine::DateTime GameManager::UtcNow() {
    return g_clock ? g_clock() : engine::DateTime::utcNow();
}

engine::DateTime GameManager::StampAfter(const engine::DateTime& previous) {
    engine::DateTime now = UtcNow();
    engine::DateTime before = AsUtc(previous);
    return now < before ? before : now;
}

void GameManager::SetClock(std::function<engine::DateTime()> clock) {
    g_clock = std::move(clock);
}

void GameManager::Trace(std::string_view step) {
    if (bootTrace) bootTrace(step);
}

Player* GameManager::GetPlayer() const {
    return _player.get();
}

void GameManager::Awake() {
    if (!instance) {
        instance = this;
        Create();
    } else if (instance != this) {
        instance->Adopt(*this);
        engine::GameObject::destroy(gameObject());
    }
}

void GameManager::Create() {
    if (CanvasTitle* title = _canvasTitle.get()) {
        Trace("CanvasTitle.ActiveTitle");
        title->ActiveTitle();
    }
    engine::GameObject::dontDestroyOnLoad(gameObject());
    engine::Platform::onWillEnterBackground = [] {
        if (instance) instance->OnApplicationPause(true);
    };
    SoundManager::isMute = [] { return instance && instance->_saveData.isMute; };
    engine::Time::setTargetFrameRate(60);
    Trace("TableMan.Load");
    Tables::LoadResult loaded = Tables::TableMan::In().Load(Tables::RefKind::Client, false);
    if (!loaded.ok()) {
        // Without tables there is nothing to prepare the spawner and the hero from.
        _bootError = loaded.Text();
        engine::Log::error(_bootError);
        return;
    }
    if (Spawner* s = spawner.get()) {
        Trace("Spawner.Init");
        s->Init();
    }
    MeasureBackCanvas();
    if (Player* hero = _player.get()) {
        Trace("Player.Init");
        hero->Init();
    }
}

void GameManager::Adopt(GameManager& fresh) {
    _rectBackCanvas = fresh._rectBackCanvas;
    _dissolveMaterial = fresh._dissolveMaterial;
    variableJoystick = fresh.variableJoystick;
    PlayerPos = fresh.PlayerPos;
    _canvasTitle = fresh._canvasTitle;
    _player = fresh._player;
    // The inventory outlives the scene as this manager does; the new scene's copy goes.
    _inventoryManager = InventoryManager::instance ? InventoryManager::instance : fresh._inventoryManager.get();
    spawner = fresh.spawner;
    anim = fresh.anim;
    backGround = fresh.backGround;
    backGroundMaterial = fresh.backGroundMaterial;
    _camera = fresh._camera;
    canvas_Transition = fresh.canvas_Transition;
    _width = fresh._width;
    _height = fresh._height;
    _spriteWidth = fresh._spriteWidth;
    _spriteHeight = fresh._spriteHeight;
    _adCount = fresh._adCount;
    _saveData = fresh._saveData;

    if (Spawner* s = spawner.get()) {
        Trace("Spawner.Init");
        s->Init();
    }
    MeasureBackCanvas();
    if (Player* hero = _player.get()) {
        Trace("Player.Init");
        hero->Init();
    }
    StartLoadDataCor();
    if (Canvas_Transition* transition = canvas_Transition.get()) transition->PlayAnimationEnd(nullptr);
}

void GameManager::MeasureBackCanvas() {
    engine::RectTransform* back = _rectBackCanvas.get();
    if (!back) return;
    engine::Vec2 size = back->size();
    _width = size.x;
    _height = size.y;
    engine::Transform* canvas = back->transform();
    if (canvas->childCount() == 0) return;
    if (auto* first = canvas->getChild(0)->gameObject()->getComponent<engine::RectTransform>()) {
        engine::Vec2 sprite = first->size();
        _spriteWidth = sprite.x;
        _spriteHeight = sprite.y;
    }
}

void GameManager::Start() {
    if (instance != this) return;
    // Sign-in gets these 0.2 seconds to finish; the cloud copy is used only if it did.
    StartLaunchLoad();
}

CanvasMainTop* GameManager::MainTop() const {
    return UIManager::instance ? UIManager::instance->_canvasMainTop.get() : nullptr;
}

void GameManager::RefreshTop() const {
    if (CanvasMainTop* top = MainTop()) top->RefreshUI();
}

// ---- Energy ---------------------------------------------------------------------------

void GameManager::CheckEnergyTimer() {
    Trace("CheckEnergyTimer");
    const Tables::BaseRuleRow* rule = EnergyRule();
    if (!rule || rule->value2 < 1) {
        engine::Log::error("the ENERGY rule needs a period of at least one second");
        return;
    }
    const std::int32_t cap = std::int32_t(rule->value1);
    const std::int32_t period = std::int32_t(rule->value2);
    const engine::DateTime now = UtcNow();
    DATA& data = _saveData;
    data.lastAccessTime = AsUtc(data.lastAccessTime);
    // A clock set back counts as no time passed. The period start stays where it is: moved
    // back and saved, it would grant the days in between once the clock is set right.
    const double elapsed = now < data.lastAccessTime ? 0 : (now - data.lastAccessTime).totalSeconds();
    remainSecond = period - std::int32_t(std::fmod(elapsed, double(rule->value2)));
    if (remainSecond < 1) remainSecond = 1;
    if (data.energy > cap) return;

    const std::int64_t points = std::int64_t(elapsed / double(rule->value2));
    // The period start moves past the points granted here, so a save before the next
    // point cannot have them granted again at the next launch.
    data.lastAccessTime = data.lastAccessTime.addTicks(
        points * std::llround(double(rule->value2) * double(engine::TimeSpan::TicksPerSecond)));
    if (std::int64_t(data.energy) + points >= cap) {
        data.energy = cap;
    } else {
        data.energy += std::int32_t(points);
        StartEnergyCheck();
    }
    RefreshTop();
}

void GameManager::StartEnergyCheck() {
    StopCheckEnergyTimer();
    CanvasMainTop* top = MainTop();
    if (top && top->gameObject()->activeInHierarchy())
        _CorEnergyRezen = engine::Routines::start(CorEnergyRezen());
}

void GameManager::StopCheckEnergyTimer() {
    if (_CorEnergyRezen) engine::Routines::stop(_CorEnergyRezen);
    _CorEnergyRezen = {};
}

engine::Routine GameManager::CorEnergyRezen() {
    const Tables::BaseRuleRow* rule = EnergyRule();
    if (!rule || rule->value2 < 1) co_return;
    const std::int32_t cap = std::int32_t(rule->value1);
    const std::int32_t period = std::int32_t(rule->value2);
    // Started without a countdown (no energy check before it): a full period.
    if (remainSecond <= 0) remainSecond = period;
    for (;;) {
        CanvasMainTop* top = MainTop();
        if (_saveData.energy >= cap) {
            if (top) top->ShowCount(false);
            co_return;
        }
        --remainSecond;
        if (top) top->ShowCount(true, TimeTools::MakeTimeText(std::int64_t(remainSecond), 2));
        co_await kWaitOneSecond;
        if (remainSecond > 0) continue;
        remainSecond = period;
        if (_saveData.energy < cap) {
            ++_saveData.energy;
            _saveData.lastAccessTime = StampAfter(_saveData.lastAccessTime);
            SaveData();
            RefreshTop();
        }
    }
}

// ---- Movement ---------------------------------------------------------------------------

void GameManager::FixedUpdate() {
    if (instance != this || !_player) return;
    MoveHero();
    ScrollBackground();
}

void GameManager::MoveHero() {
    engine::Joystick* joystick = variableJoystick.get();
    // The stick is out of sight in the menus, and so are its keys.
    if (joystick && !joystick->isActiveAndEnabled()) joystick = nullptr;
    engine::Vec2 raw = joystick ? engine::Vec2{joystick->Horizontal(), joystick->Vertical()} : engine::Vec2{};
    float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    _direction = length > kMinDirection ? raw * (1.0f / length) : engine::Vec2{};
    const bool moving = _direction.x != 0 || _direction.y != 0;

    if (engine::Animator* animator = anim.get()) {
        engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (moving && state.IsName(kIdle))
            animator->Play(kMove);
        else if (!moving && state.IsName(kMove))
            animator->Play(kIdle);
    }
    if (moving) _prevDirection = _direction;
    if (engine::GameObject* root = PlayerPos.get()) {
        engine::Vec3 scale = root->transform().localScale();
        if ((_direction.x > 0 && scale.x < 0) || (_direction.x < 0 && scale.x > 0)) {
            scale.x = -scale.x;
            root->transform().setLocalScale(scale);
        }
    }
    _player->Move({_direction.x, _direction.y, 0});
}

void GameManager::ScrollBackground() {
    engine::Material* material = backGroundMaterial.get();
    engine::GameObject* root = PlayerPos.get();
    engine::Camera* camera = _camera.get();
    engine::Image* image = backGround.get();
    if (!material || !root || !camera || !image) return;
    const float o = camera->orthographicSize;
    // Nothing measured (no canvas): no offset rather than infinities.
    if (_spriteWidth <= 0 || _spriteHeight <= 0 || o <= 0) return;
    // The ground moves with the view: with the hero, or not at all while the camera holds on
    // a boss arena (the walls stand still on it as the hero runs about).
    const engine::Vec3 p = camera->target ? root->transform().position() : camera->transform()->position();
    const float s = image->transform()->localScale().x;
    const float v = _player->_moveSpeed;
    engine::Vec2 offset{p.x * _height / (2 * _spriteHeight * o) * (2 - s) + v,
                        p.y * _height / (2 * _spriteWidth * o) * (2 - s) + v};
    material->setTextureOffset("_MainTex", offset);
}

// ---- Stage, magnet, quit -------------------------------------------------------------

void GameManager::StartStage(std::int32_t stageIndex) {
    _saves->Store().Flush();
    // The rewards shown at a stage's end are the ones won in it.
    _rewardGold = 0;
    _RewardScrollList.clear();
    if (InventoryManager* inventory = InventoryManager::instance) inventory->_RewardEquipList.clear();
    if (Player* hero = _player.get()) {
        hero->_hp = hero->_maxHp * hero->_hpRatio;
        hero->ShowHp(true);
    }
    if (Spawner* s = spawner.get()) s->StartSpawn(stageIndex);
    // The monsters' page is first drawn when the first of them spawns; it decodes from now.
    if (!engine::Atlases::all().empty()) engine::Atlases::prefetch({"Enemy"});
}

void GameManager::CollectExp() {
    _exp = 0;
    _removeObj.clear();
    GridControllerManager* grid = GridControllerManager::instance;
    Player* hero = _player.get();
    if (!grid) return;
    engine::GameObject* heroObject = hero ? hero->gameObject() : nullptr;
    for (auto& entry : grid->GetCell()) {
        for (engine::GameObject* gem : entry.second.objects) {
            // Each gem starts its flight to the hero and gives its experience.
            if (Exp* exp = gem->getComponent<Exp>()) {
                exp->TweenExp(heroObject);
                _exp += exp->GetExp();
            }
            _removeObj.push_back(gem);
        }
    }
    if (hero) hero->ExpUp(_exp);
    for (engine::GameObject* gem : _removeObj)
        grid->Remove(gem);
}

void GameManager::SetCamerSize(bool /*zoomOut*/, float /*time*/) {}

// Nothing in the game calls these; they can be bound to buttons.
void GameManager::OnClickSave() {
    if (GameServicesManager::instance) GameServicesManager::instance->SaveToCloud();
    GameServicesManager::LogEvent("OnClickSave");
}

void GameManager::OnClickLoad() {
    if (GameServicesManager::instance) GameServicesManager::instance->LoadFromCloud();
    GameServicesManager::LogEvent("OnClickLoad");
}

namespace {
// What a phone grants an app going away before it may end it.
constexpr double kStoreWaitSeconds = 2.0;
constexpr double kCloudWaitSeconds = 2.0;
} // namespace

void GameManager::OnApplicationQuit() {
    if (engine::Material* material = backGroundMaterial.get()) material->setTextureOffset("_MainTex", {0, 0});
    OnApplicationPause(true);
}

// The local save first: the cloud copy is only its echo.
void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (_saves->Store().IsOpen()) {
        std::string error;
        if (!_saves->Store().Sync(kStoreWaitSeconds, &error))
            engine::Log::error("Going away before every save was on disk: " + error);
    }
    if (GameServicesManager::instance) GameServicesManager::instance->FinishPending(kCloudWaitSeconds);
}
