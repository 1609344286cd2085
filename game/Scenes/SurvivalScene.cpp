#include "Scenes/SurvivalScene.h"

#include "Battle/BattleHooks.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Presentation/SoundManager.h"
#include "Presentation/AtlasManager.h"
#include "Progression/InventoryManager.h"
#include "Battle/CanvasInGame.h"
#include "Battle/Pop_pause.h"
#include "Presentation/BattleField.h"
#include "Scenes/ActorTemplates.h"
#include "Scenes/BattleHudBuilder.h"
#include "Scenes/CanvasPopupBuilder.h"
#include "Scenes/StagePopupsBuilder.h"
#include "Scenes/BattleObjectTemplates.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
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
#include "engine/ui/RectTransform.h"

namespace {

// Canvas order, bottom first.
enum Layer { kBack = -10, kMenu = 0, kJoystick = 10, kTitle = 50, kTransition = 100 };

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

void buildMenus(GameManager& gm) {
    engine::Canvas* top = engine::Canvas::create("CanvasMainTop", kMenu);
    engine::Canvas* inventory = engine::Canvas::create("CanvasInventory", kMenu);
    inventory->gameObject()->setActive(false);
    engine::GameObject* hub = engine::GameObject::create("UIManager");
    auto* ui = hub->addComponent<UIManager>();
    ui->_canvasMainTop = top->gameObject()->addComponent<CanvasMainTop>();
    ui->_canvasInventory = inventory->gameObject()->addComponent<CanvasInventory>();
    ui->_canvasPopup = CanvasPopupBuilder::Build();

    engine::Canvas* stick = engine::Canvas::create("CanvasJoystick", kJoystick);
    gm.variableJoystick = child(stick->gameObject(), "VariableJoystick")->addComponent<engine::Joystick>();

    // Hidden until the first boot shows it: a reloaded scene goes back to the menus.
    engine::Canvas* title = engine::Canvas::create("CanvasTitle", kTitle);
    title->gameObject()->setActive(false);
    gm._canvasTitle = title->gameObject()->addComponent<CanvasTitle>();

    engine::Canvas* transition = engine::Canvas::create("Canvas_Transition", kTransition);
    auto* cover = transition->gameObject()->addComponent<Canvas_Transition>();
    engine::GameObject* visuals = child(transition->gameObject(), "AnimObj");
    visuals->setActive(false);
    cover->animObj = visuals;
    gm.canvas_Transition = cover;
}

} // namespace

void SurvivalScene::registerScene() {
    engine::SceneManager::registerScene(kName, build);
}

void SurvivalScene::build() {
    // The battle's hooks come first: the inventory and the popups fill them as they are built.
    BattleHooks::Create();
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
    buildMenus(*gm);
    BattleHudBuilder::Result hud = BattleHudBuilder::Build();
    StagePopupsBuilder::Build();
    manager->setActive(true);
    // The monsters and the stage clock's length are known once the manager has loaded the
    // tables.
    ActorTemplates::RegisterMonsters();
    if (hud.hud) hud.hud->Init();
    if (hud.pause) hud.pause->Init();
    StagePopupsBuilder::Init();
}
