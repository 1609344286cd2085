#include "Scenes/StagePopupsBuilder.h"

#include <memory>
#include <string>

#include "Battle/BattleLinks.h"
#include "Battle/Exp.h"
#include "Battle/Player.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_Victory.h"
#include "Battle/ResultElement.h"
#include "Battle/SkillUnlcokElement.h"
#include "Battle/Spawner.h"
#include "Battle/StatisticElement.h"
#include "Presentation/AnimatorEventHolder.h"
#include "Presentation/PopupOpening.h"
#include "Scenes/UIParts.h"
#include "Services/AdManager.h"
#include "Tables/Constant.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

namespace {

using namespace UIParts;

constexpr const char* kOpening = "PopupOpen";
constexpr std::int32_t kTapToClose = 21310;

// A full-screen layer of the popup whose content pops up from the middle on unscaled time, so
// it plays while the game is frozen. Without the animation document the layer stays still.
engine::GameObject* OpeningLayer(engine::GameObject* root, bool& animated) {
    engine::GameObject* content = Box(root, "Anim", 540, 960, 1080, 1920);
    std::string error;
    std::shared_ptr<const engine::AnimatorController> open =
        engine::AnimatorController::load(kOpening, &error);
    animated = open != nullptr;
    if (!animated) {
        engine::Log::warning("Popup opening not loaded: " + error, root->name());
        return content;
    }
    auto* animator = content->addComponent<engine::Animator>();
    animator->controller = std::move(open);
    animator->unscaledTime = true;
    return content;
}

// An opening whose events reach the popup through the holder. Without the animation document
// the popup has no holder and may be closed at once.
AnimatorEventHolder* Opening(engine::GameObject* root, engine::GameObject*& content) {
    bool animated = false;
    content = OpeningLayer(root, animated);
    return animated ? content->addComponent<AnimatorEventHolder>() : nullptr;
}

// The content of a popup that pops open each time it is shown and waits for no event.
engine::GameObject* Popping(engine::GameObject* root) {
    bool animated = false;
    engine::GameObject* content = OpeningLayer(root, animated);
    if (animated) content->addComponent<PopupOpening>();
    return content;
}

// A dark slot with an icon inside; the icon is what the popup shows and hides.
engine::Image* SlotIcon(engine::GameObject* parent, const char* name, float x, float y, float side) {
    engine::GameObject* frame = Picture(parent, "Slot", x, y, side, side, kSlot)->gameObject();
    engine::Image* icon = Picture(frame, name, side / 2, side / 2, side * 0.82f, side * 0.82f);
    icon->preserveAspect = true;
    return icon;
}

// A small tag on a card's corner.
engine::GameObject* Tag(engine::GameObject* parent, const char* name, float x, float y, const char* sprite,
                        std::int32_t langId, const char* text) {
    engine::GameObject* tag = Picture(parent, name, x, y, 150, 52, sprite)->gameObject();
    engine::Text* label = Label(tag, "Text", 75, 28, 140, 48, 30);
    if (langId)
        Localize(label, langId);
    else
        label->setText(text);
    return tag;
}

void BuildStatistic() {
    engine::GameObject* root = Popup("Pop_Statistic", StagePopupsBuilder::kStatisticOrder);
    auto* pop = root->addComponent<Pop_Statistic>();
    engine::GameObject* ui = Popping(root);
    Picture(ui, "Panel", 540, 990, 960, 1560, kPanel);
    Ribbon(ui, 540, 1770, 640, 21280, engine::Color::white());
    for (int i = 0; i < 17; ++i) {
        engine::GameObject* row = Box(ui, "Row", 540, 1645 - i * 72.0f, 880, 66);
        auto* element = row->addComponent<StatisticElement>();
        element->imgIcon = Picture(row, "Icon", 36, 33, 60, 60);
        element->imgIcon->preserveAspect = true;
        element->tmpName = InkLabel(row, "Name", 200, 33, 250, 60, 30);
        element->tmpName->alignment = engine::TextAnchor::MiddleLeft;
        // A row shows nothing until it is filled, so the bar has no track behind it.
        engine::Image* bar = Picture(row, "Fill", 490, 33, 290, 26, "9Slice_Bar_Fill_Yellow");
        bar->type = engine::Image::Type::Filled;
        element->fillBarImage = bar;
        element->tmpDamage = InkLabel(row, "Damage", 680, 33, 130, 60, 30);
        element->tmpDamage->alignment = engine::TextAnchor::MiddleRight;
        element->tmpPercent = InkLabel(row, "Percent", 812, 33, 130, 60, 30);
        element->tmpPercent->alignment = engine::TextAnchor::MiddleRight;
        pop->StatisticElements.push_back(element);
    }
    LangButton(ui, "Close", 540, 315, 360, 116, 21010)->onClick.addListener([pop] { pop->ClosePop(); });
}

} // namespace

void StagePopupsBuilder::Connect() {
    Player::openLevelUp = [] {
        if (Pop_LevelUp::instance) Pop_LevelUp::instance->ActivePopup();
    };
    Player::openDefeat = [](const std::string& time, const std::string& kills, std::int32_t stage) {
        if (Pop_Defeat::instance) Pop_Defeat::instance->OpenDefeatPop(time, kills, stage);
    };
    Spawner::openVictory = [](const std::string& kills, std::int32_t stage) {
        if (Pop_Victory::instance) Pop_Victory::instance->OpenVictory(kills, stage);
    };
    Exp::openBossExp = [] {
        if (PopBossExp::instance) PopBossExp::instance->OpenBossExp();
    };
}

void StagePopupsBuilder::Build() {
    // The surviving manager of an earlier scene stays; this one then leaves at once.
    engine::GameObject::create("AdManager")->addComponent<AdManager>();
    engine::Layouts::build("Pop_LevelUp");
    engine::Layouts::build("Pop_Unlock");
    engine::Layouts::build("PopBossExp");
    engine::Layouts::build("Pop_Victory");
    engine::Layouts::build("Pop_Defeat");
    BuildStatistic();
    Connect();
}

void StagePopupsBuilder::Init() {
    if (Pop_LevelUp::instance) Pop_LevelUp::instance->Init();
    if (Pop_Unlock::instance) Pop_Unlock::instance->Init();
    if (PopBossExp::instance) PopBossExp::instance->Init();
    if (Pop_Victory::instance) Pop_Victory::instance->Init();
    if (Pop_Defeat::instance) Pop_Defeat::instance->Init();
    if (Pop_Statistic::instance) Pop_Statistic::instance->Init();
}
