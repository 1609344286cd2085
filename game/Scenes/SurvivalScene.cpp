#include "Scenes/SurvivalScene.h"

#include "Battle/ArenaView.h"
#include "Battle/BattleHooks.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Presentation/CameraShake.h"
#include "Presentation/SoundManager.h"
#include "Presentation/AtlasManager.h"
#include "Progression/InventoryManager.h"
#include "Battle/CanvasInGame.h"
#include "Battle/Pop_pause.h"
#include "Presentation/BattleField.h"
#include "Progression/CanvasStageSelecter.h"
#include "Progression/Pop_Account_LevelUp.h"
#include "Progression/Pop_Patrol.h"
#include "Progression/Pop_Quest.h"
#include "Scenes/ActorTemplates.h"
#include "Scenes/StagePopupsBuilder.h"
#include "Tables/Constant.h"
#include "Scenes/BattleObjectTemplates.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_Victory.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/CanvasTitle.h"
#include "UI/Pop_SkillBook.h"
#include "UI/Canvas_Transition.h"
#include "UI/Screens.h"
#include "UI/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace {

// Canvas order, bottom first.
enum Layer { kBack = -10, kJoystick = 10, kTitle = 50, kTransition = 100 };

engine::GameObject* child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::create(name, &parent->transform());
    go->addComponent<engine::RectTransform>()->stretch();
    return go;
}

const engine::SpriteAtlas* battleAtlas() {
    // Headless runs load no atlases: the hero then animates without frames.
    for (const engine::SpriteAtlas* atlas : engine::Atlases::all())
        if (atlas->name() == "Battle") return atlas;
    return nullptr;
}

std::shared_ptr<engine::AnimatorController> heroController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Cat_Mage";
    controller->defaultState = "Cat_Mage_Idle";
    const engine::SpriteAtlas* atlas = battleAtlas();
    for (auto [state, frames] :
         {std::pair{"Cat_Mage_Idle", "Hero_Idle_"}, std::pair{"Cat_Mage_Move", "Hero_Move_"}}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = state;
        clip->frameRate = 8;
        clip->length = 0.5f;
        for (int i = 0; atlas && i < 4; ++i)
            if (const engine::Sprite* sprite = atlas->find(frames + std::to_string(i)))
                clip->frames.push_back(sprite);
        controller->addState(state, clip);
    }
    return controller;
}

void buildBattle(GameManager& gm) {
    engine::GameObject* pool = engine::GameObject::create("PoolManager");
    pool->addComponent<PoolManager>();
    engine::GameObject* gems = engine::GameObject::create("GridControllerManager");
    auto* grid = gems->addComponent<engine::Grid>();
    gems->addComponent<GridControllerManager>()->_grid = grid;

    engine::GameObject* hero = ActorTemplates::CreateHero();
    BattleObjectTemplates::EquipHero(hero);
    gm.PlayerPos = hero;
    gm._player = hero->getComponent<Player>();
    // The body child draws the hero and carries the collider monster shots look for.
    engine::GameObject* body = hero->transform().find(ActorTemplates::kHeroBody)->gameObject();
    auto* animator = body->addComponent<engine::Animator>();
    animator->controller = heroController();
    gm.anim = animator;

    engine::GameObject* camera = engine::GameObject::create("Main Camera");
    auto* cam = camera->addComponent<engine::Camera>();
    cam->target = &hero->transform();
    camera->addComponent<CameraShake>();
    camera->addComponent<ArenaView>();
    gm._camera = cam;
    gm.spawner = engine::GameObject::create("Spawner")->addComponent<Spawner>();
}

void buildBackground(GameManager& gm) {
    engine::Canvas* back = engine::Canvas::create("CanvasBack", kBack);
    gm._rectBackCanvas = back->rectTransform();
    engine::GameObject* image = child(back->gameObject(), "BackGround");
    gm.backGround = image->addComponent<engine::Image>();
    gm.backGroundMaterial = engine::Material::create("Background");
    gm._dissolveMaterial = engine::Material::create("Dissolve");
    // A canvas draws over the world, so the ground is a world sprite under everything; the
    // canvas image stays as the measure the scrolling reads and draws nothing itself.
    gm.backGround->setEnabled(false);
    BattleField::Create(gm._camera.get(), gm.backGroundMaterial);
}

void buildServices(GameManager& gm) {
    // Every screen finds its sprites through it; it comes first so the rest can.
    engine::GameObject::create("AtlasManager")->addComponent<AtlasManager>();
    // Wakes at once: sign-in starts while the rest of the scene is built.
    engine::GameObject::create("GameServicesManager")->addComponent<GameServicesManager>();
    engine::GameObject::create("SoundManager")->addComponent<SoundManager>();
    gm._inventoryManager = engine::GameObject::create("InventoryManager")->addComponent<InventoryManager>();
}

// The floating stick of a battle (a document: the clear area, the base and the knob). Without
// the document the stick has no area of its own, and the keys and a controller still steer.
void buildJoystick(GameManager& gm) {
    if (engine::GameObject* canvas = engine::Layouts::build("CanvasJoystick"))
        gm.variableJoystick = canvas->getComponentInChildren<engine::Joystick>(true);
    if (!gm.variableJoystick) {
        engine::Canvas* bare = engine::Canvas::create("CanvasJoystick", kJoystick);
        gm.variableJoystick = child(bare->gameObject(), "VariableJoystick")->addComponent<engine::Joystick>();
    }
}

// The popup canvas (the message box and the bomb flash) and the stick.
CanvasPopup* buildMenus(GameManager& gm) {
    CanvasPopup* popup = engine::Layouts::buildController<CanvasPopup>("CanvasPopup");
    buildJoystick(gm);
    return popup;
}

// The title (hidden until the first boot shows it: a reloaded scene goes back to the menus)
// and the transition over everything. Without their documents they are bare, so the game
// still boots and starts.
void buildTitle(GameManager& gm) {
    CanvasTitle* title = engine::Layouts::buildController<CanvasTitle>("CanvasTitle");
    gm._canvasTitle = title ? title : CanvasTitle::CreateBare(kTitle);
    Canvas_Transition* cover = engine::Layouts::buildController<Canvas_Transition>("Canvas_Transition");
    gm.canvas_Transition = cover ? cover : Canvas_Transition::CreateBare(kTransition);
}

// The shop's chest result and our own advertisement, which the shop and the level-up choice
// open; the tab itself comes with the main menu.
void buildShop() {
    engine::Layouts::build("PopOpenChest");
    engine::Layouts::build("Pop_HouseAd");
}

// The skill book, a menu popup the skill tab opens; the hub initialises it when it wakes.
Pop_SkillBook* buildSkillBook() {
    return engine::Layouts::buildController<Pop_SkillBook>("Pop_SkillBook");
}

// The menu's reward popups (order 30), handed to the hub before it wakes.
void buildRewardPopups(UIManager& ui) {
    using engine::Layouts;
    ui._popQuest = Layouts::buildController<Pop_Quest>("Pop_Quest");
    ui._popAccountLevelUp = Layouts::buildController<Pop_Account_LevelUp>("Pop_Account_LevelUp");
    ui._popPatrol = Layouts::buildController<Pop_Patrol>("Pop_Patrol");
}

// The main menu: the tab canvases, the two bars and the settings popup, and last the hub,
// which wakes holding every canvas and popup of the scene. The battle HUD stays hidden until a
// stage starts: its clock counts the time survived, which the menus must not add to.
void buildMainMenu(GameManager& gm, CanvasPopup* popup) {
    using engine::Layouts;
    engine::GameObject* hubRoot = Layouts::build("UIManager");
    UIManager* ui = hubRoot ? hubRoot->getComponent<UIManager>() : nullptr;
    if (!ui) return;
    ui->_tilingBGMaterial = engine::Material::create("Background");
    ui->_canvasStageSelecter = Layouts::buildController<CanvasStageSelecter>("CanvasStageSelecter");
    ui->_canvasShop = Layouts::buildController<CanvasShop>("CanvasShop");
    ui->_canvasInventory = Layouts::buildController<CanvasInventory>("CanvasInventory");
    ui->_canvasStatUpgrade = Layouts::buildController<CanvasStatUpgrade>("CanvasStatUpgrade");
    ui->_canvasSkillUpgrade = Layouts::buildController<CanvasSkillUpgrade>("CanvasSkillUpgrade");
    ui->_canvasMainTop = Layouts::buildController<CanvasMainTop>("CanvasMainTop");
    Layouts::build("Pop_Setting");
    ui->_popSkillBook = buildSkillBook();
    buildRewardPopups(*ui);
    if (auto* bottom = Layouts::buildController<CanvasMainBottom>("CanvasMainBottom")) {
        ui->_canvasMainBottom = bottom;
        engine::Ref<engine::RectTransform>* tabs[][2] = {{&ui->rectShop, &ui->imgShop},
                                                         {&ui->rectInventory, &ui->imgInventory},
                                                         {&ui->rectStage, &ui->imgStage},
                                                         {&ui->rectStatUpgrade, &ui->imgStatUpgrade},
                                                         {&ui->rectSkillUpgrade, &ui->imgSkillUpgrade}};
        for (int i = 0; i < CanvasMainBottom::kTabCount; ++i) {
            *tabs[i][0] = bottom->tabButtons[std::size_t(i)];
            *tabs[i][1] = bottom->tabIcons[std::size_t(i)];
        }
    }
    ui->_canvasPopup = popup;
    ui->_canvasInGame = CanvasInGame::instance;
    ui->_popPuase = Pop_pause::instance;
    ui->_popupLevelup = Pop_LevelUp::instance;
    ui->_popUnlock = Pop_Unlock::instance;
    ui->_popDefeat = Pop_Defeat::instance;
    ui->_popVictory = Pop_Victory::instance;
    ui->_popStatistic = Pop_Statistic::instance;
    ui->_popBossExp = PopBossExp::instance;
    if (engine::Joystick* stick = gm.variableJoystick.get()) ui->_joystickObj = stick->transform()->root()->gameObject();
    hubRoot->setActive(true);
}

} // namespace

void SurvivalScene::registerScene() {
    engine::SceneManager::registerScene(kName, build);
}

void SurvivalScene::build() {
    // The battle's hooks come first: the inventory and the popups fill them as they are built.
    BattleHooks::Create();
    Screens::Register();
    // Every template before the pool wakes, which copies all it finds under "Prefab"; the
    // actors first, so the battle objects can give the item box its behaviour.
    ActorTemplates::Register();
    if (!engine::Templates::get(std::string("Prefab/") + BattleObjectTemplates::kExp))
        BattleObjectTemplates::registerAll();
    // Built inactive so its references are all set before it wakes.
    engine::GameObject* manager = engine::GameObject::create("GameManager");
    manager->setActive(false);
    auto* gm = manager->addComponent<GameManager>();
    buildServices(*gm);
    buildBattle(*gm);
    buildBackground(*gm);
    CanvasPopup* popup = buildMenus(*gm);
    buildTitle(*gm);
    StagePopupsBuilder::Build();
    manager->setActive(true);
    // The monsters are known once the manager has loaded the tables.
    ActorTemplates::RegisterMonsters();
    buildShop();
    buildMainMenu(*gm, popup);
}
