#include "Scenes/StagePopupsBuilder.h"

#include <memory>
#include <string>

#include "Battle/BattleHooks.h"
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

void BuildLevelUp() {
    engine::GameObject* root = Popup("Pop_LevelUp", StagePopupsBuilder::kLevelUpOrder);
    auto* pop = root->addComponent<Pop_LevelUp>();
    engine::GameObject* ui = Popping(root);
    Picture(ui, "Panel", 540, 990, 960, 1540, kPanel);
    Ribbon(ui, 540, 1760, 620, 21220, kGold);
    engine::Text* lv = Localize(InkLabel(ui, "Lv", 455, 1645, 140, 70, 50), 21910);
    lv->alignment = engine::TextAnchor::MiddleRight;
    pop->_tmpLevel = InkLabel(ui, "Level", 615, 1645, 160, 70, 56);
    pop->_tmpLevel->alignment = engine::TextAnchor::MiddleLeft;
    pop->_tmpLevel->bold = true;

    // What the hero holds: the five spirits over the skills.
    engine::GameObject* held = Picture(ui, "Held", 540, 1475, 880, 240, kInner)->gameObject();
    for (int i = 0; i < 5; ++i)
        pop->_elementalImages.push_back(SlotIcon(held, "Spirit", 440 + (i - 2) * 118.0f, 178, 100));
    for (int i = 0; i < Constant::MAX_SKILL_COUNT; ++i)
        pop->_skillImges.push_back(SlotIcon(held, "Skill", 440 + (i - 2.5f) * 118.0f, 64, 100));

    for (std::size_t card = 0; card < 3; ++card) {
        float y = 1180 - card * 285.0f;
        engine::Button* face = ButtonAt(ui, "Card", 540, y, 880, 260, nullptr);
        engine::GameObject* c = face->gameObject();
        pop->icon[card] = SlotIcon(c, "Icon", 125, 130, 190);
        pop->tmpName[card] = Label(c, "Name", 480, 192, 460, 64, 48);
        pop->tmpName[card]->alignment = engine::TextAnchor::MiddleLeft;
        pop->tmpLevel[card] = Label(c, "Level", 775, 192, 170, 60, 40);
        pop->tmpLevel[card]->alignment = engine::TextAnchor::MiddleRight;
        pop->tmpContent[card] = Label(c, "Content", 555, 92, 610, 120, 34);
        pop->tmpContent[card]->alignment = engine::TextAnchor::MiddleLeft;
        pop->_skillBlindObj[card] = Tag(c, "SkillMark", 790, 262, "9Slice_Panel_Title", 21090, nullptr);
        pop->_newObj[card] = Tag(c, "New", 125, 262, "9Slice_Badge", 0, "NEW");
        Pop_LevelUp* p = pop;
        face->onClick.addListener([p, card] { p->OnClickLevelUp(card); });
    }
    engine::GameObject* unlocks = Box(ui, "UnlockImages", 540, 470, 600, 100);
    for (int i = 0; i < 3; ++i)
        Picture(unlocks, "Unlock", 100 + i * 200.0f, 50, 90, 90)->preserveAspect = true;
    pop->unlockImageParent = unlocks;
    engine::Button* redraw = LangButton(ui, "Redraw", 540, 330, 480, 120, 21240, "9Slice_Button_Blue");
    Icon(redraw->gameObject(), "AdIcon", 62, 64, 80, "Icon_AD");
    pop->adBtn = redraw->gameObject();
    root->setActive(false);
}

void BuildUnlock() {
    engine::GameObject* root = Popup("Pop_Unlock", StagePopupsBuilder::kUnlockOrder);
    auto* pop = root->addComponent<Pop_Unlock>();
    auto* back = root->addComponent<engine::Image>();
    back->color = {0, 0, 0, 0};
    auto* close = root->addComponent<engine::Button>();
    close->onClick.addListener([pop] { pop->ClosePupup(); });
    engine::GameObject* content = nullptr;
    pop->animatorEventHolder = Opening(root, content);
    engine::GameObject* parent = Box(content, "Cards", 540, 1000, 900, 900);
    pop->skillemenentsParent = parent;
    engine::GameObject* card = Picture(parent, "Card", 450, 450, 900, 900, kPanel)->gameObject();
    auto* element = card->addComponent<SkillUnlcokElement>();
    element->skillIcon = SlotIcon(card, "Icon", 450, 640, 230);
    element->tmpSkillName = InkLabel(card, "Name", 450, 460, 760, 80, 60);
    element->tmpSkillName->bold = true;
    element->tmpSkillContent = InkLabel(card, "Content", 450, 340, 760, 140, 36);
    // The recipe: the spirit levels the skill asks for, fire, earth, lightning, water, air.
    static const char* const kSpirits[5] = {"Fire", "Earth", "Lightning", "Water", "Air"};
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject* marker =
            Picture(card, "Element", 170 + i * 140.0f, 175, 110, 110, kSlot)->gameObject();
        Icon(marker, "Spirit", 55, 55, 88, kSpirits[i]);
        element->elements[i] = marker;
        element->txtCount[i] = InkLabel(marker, "Count", 55, -32, 130, 50, 36);
    }
    Ribbon(content, 540, 1450, 900, 21300, kGold);
    Localize(Label(content, "CloseHint", 540, 480, 700, 60, 40), kTapToClose);
    pop->skillUnlcokElements.push_back(element);
    engine::GameObject* unlocks = Box(root, "UnlockImages", 540, 400, 600, 100);
    for (int i = 0; i < 3; ++i)
        Picture(unlocks, "Unlock", 100 + i * 200.0f, 50, 90, 90);
    pop->unlockImageParent = unlocks;
    root->setActive(false);
}

template <class Pop> void BuildRewardRows(engine::GameObject* root, Pop* pop, float top) {
    Localize(InkLabel(root, "RewardsTitle", 540, top, 600, 60, 40), 21270);
    for (int i = 0; i < 8; ++i) {
        float x = 540 + (i % 4 - 1.5f) * 195, y = top - 140 - (i / 4) * 195.0f;
        engine::GameObject* row = Picture(root, "Reward", x, y, 175, 175)->gameObject();
        auto* element = row->addComponent<ResultElement>();
        element->_imgFrame = row->getComponent<engine::Image>();
        element->_icon = Picture(row, "Icon", 87, 96, 128, 128);
        element->_icon->preserveAspect = true;
        element->_tmpCount = Label(row, "Count", 87, 22, 170, 40, 30);
        element->_tmpCount->outlineWidth = 3;
        element->_tmpCount->outlineColor = kOutline;
        // Only the rows a result fills are shown.
        row->setActive(false);
        pop->resultElements.push_back(element);
    }
}

// One line of the result: an icon, what it is and the figure.
engine::Text* ResultLine(engine::GameObject* root, const char* name, float y, const char* icon,
                         std::int32_t captionId) {
    engine::GameObject* line = Picture(root, name, 540, y, 760, 104, kInner)->gameObject();
    Icon(line, "Icon", 70, 52, 76, icon);
    engine::Text* caption = Localize(InkLabel(line, "Caption", 270, 52, 300, 70, 40), captionId);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* figure = InkLabel(line, "Figure", 560, 52, 340, 80, 54);
    figure->alignment = engine::TextAnchor::MiddleRight;
    figure->bold = true;
    return figure;
}

template <class Pop> void AddResultButtons(engine::GameObject* root, Pop* pop) {
    LangButton(root, "Statistic", 335, 610, 370, 124, 21280, "9Slice_Button_Blue")->onClick.addListener([] {
        if (Pop_Statistic::instance) Pop_Statistic::instance->OpenPopStatistic();
    });
    LangButton(root, "Ok", 745, 610, 370, 124, 21000)->onClick.addListener([pop] { pop->OnClickOk(); });
}

void BuildVictory() {
    engine::GameObject* root = Popup("Pop_Victory", StagePopupsBuilder::kResultOrder);
    auto* pop = root->addComponent<Pop_Victory>();
    engine::GameObject* ui = Popping(root);
    Picture(ui, "Panel", 540, 1030, 920, 1040, kPanel);
    Ribbon(ui, 540, 1550, 640, 21200, kGold);
    pop->tmpKillCount = ResultLine(ui, "Kills", 1390, "Icon_Skull", 21260);
    BuildRewardRows(ui, pop, 1270);
    AddResultButtons(ui, pop);
    root->setActive(false);
}

void BuildDefeat() {
    engine::GameObject* root = Popup("Pop_Defeat", StagePopupsBuilder::kResultOrder);
    auto* pop = root->addComponent<Pop_Defeat>();
    engine::GameObject* ui = Popping(root);
    Picture(ui, "Panel", 540, 1030, 920, 1040, kPanel);
    Ribbon(ui, 540, 1550, 640, 21210, {0.85f, 0.87f, 0.95f, 1});
    pop->tmpTime = ResultLine(ui, "Time", 1410, "Icon_Timer", 21255);
    pop->tmpKillCount = ResultLine(ui, "Kills", 1296, "Icon_Skull", 21260);
    BuildRewardRows(ui, pop, 1190);
    AddResultButtons(ui, pop);
    root->setActive(false);
}

// The box's gems bursting out from behind the chest (so built before it); the popup sets the
// burst's count. It plays on unscaled time because the box opens with the game frozen, and
// lives long enough to be seen mid-flight well after the opening.
engine::UIParticles* GemBurst(engine::GameObject* parent, float x, float y) {
    auto* burst = Box(parent, "Gems", x, y, 0, 0)->addComponent<engine::UIParticles>();
    burst->sprite = Art(Constant::ATLAS_ICON, "exp3");
    burst->unscaledTime = true;
    burst->duration = 1.6f;
    burst->startLifetime = 1.6f;
    burst->startSpeed = 620;
    burst->startSize = 76;
    burst->endSizeFactor = 0.7f;
    burst->endAlpha = 0;
    burst->gravity = 900;
    burst->shapeRadius = 30;
    burst->seed = 7;
    return burst;
}

void BuildBossExp() {
    engine::GameObject* root = Popup("PopBossExp", StagePopupsBuilder::kLevelUpOrder);
    auto* pop = root->addComponent<PopBossExp>();
    engine::GameObject* content = nullptr;
    pop->animatorEventHolder = Opening(root, content);
    Picture(content, "Panel", 540, 960, 720, 640, kPanel);
    Ribbon(content, 540, 1280, 560, 21440, kGold);
    pop->partycle = GemBurst(content, 540, 1090);
    Icon(content, "Box", 540, 1090, 210, "expBoss");
    pop->tmpCount = InkLabel(content, "Count", 540, 900, 600, 120, 96);
    pop->tmpCount->bold = true;
    pop->closeTmpObj =
        Localize(InkLabel(content, "CloseHint", 540, 745, 600, 60, 38), kTapToClose)->gameObject();
    // Over the content, so that a tap anywhere closes the box once it may close.
    auto* back = Box(root, "CloseBack", 540, 960, 1080, 1920)->addComponent<engine::Image>();
    back->color = {0, 0, 0, 0};
    auto* close = back->gameObject()->addComponent<engine::Button>();
    close->onClick.addListener([pop] { pop->OnClickCloseBossExp(); });
    pop->closeBackBtn = close;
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
    BattleHooks* hooks = BattleHooks::Current();
    if (!hooks) return;
    hooks->openLevelUp = [] {
        if (Pop_LevelUp::instance) Pop_LevelUp::instance->ActivePopup();
    };
    hooks->openDefeat = [](const std::string& time, const std::string& kills, std::int32_t stage) {
        if (Pop_Defeat::instance) Pop_Defeat::instance->OpenDefeatPop(time, kills, stage);
    };
    hooks->openVictory = [](const std::string& kills, std::int32_t stage) {
        if (Pop_Victory::instance) Pop_Victory::instance->OpenVictory(kills, stage);
    };
    hooks->openBossExp = [] {
        if (PopBossExp::instance) PopBossExp::instance->OpenBossExp();
    };
}

void StagePopupsBuilder::Build() {
    // The surviving manager of an earlier scene stays; this one then leaves at once.
    engine::GameObject::create("AdManager")->addComponent<AdManager>();
    BuildLevelUp();
    BuildUnlock();
    BuildBossExp();
    BuildVictory();
    BuildDefeat();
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
