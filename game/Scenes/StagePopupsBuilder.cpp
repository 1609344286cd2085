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

namespace {

using namespace UIParts;

constexpr const char* kOpening = "PopupOpen";
constexpr std::int32_t kTapToClose = 21310;

// The opening of a popup: a full-screen layer whose content pops up from the middle while the
// game is frozen; the animation's events reach the popup through the holder. Without the
// animation document the popup has no holder and may be closed at once.
AnimatorEventHolder* Opening(engine::GameObject* root, engine::GameObject*& content) {
    content = Box(root, "Anim", 540, 960, 1080, 1920);
    std::string error;
    std::shared_ptr<const engine::AnimatorController> open =
        engine::AnimatorController::load(kOpening, &error);
    if (!open) {
        engine::Log::warning("Popup opening not loaded: " + error, root->name());
        return nullptr;
    }
    auto* holder = content->addComponent<AnimatorEventHolder>();
    auto* animator = content->addComponent<engine::Animator>();
    animator->controller = std::move(open);
    animator->unscaledTime = true;
    return holder;
}

void BuildLevelUp() {
    engine::GameObject* root = Popup("Pop_LevelUp", StagePopupsBuilder::kLevelUpOrder);
    auto* pop = root->addComponent<Pop_LevelUp>();
    Picture(root, "Panel", 540, 980, 960, 1500, kPanel);
    Label(root, "Title", 540, 1650, 600, 80, 64)->setText("LEVEL UP");
    pop->_tmpLevel = Label(root, "Level", 540, 1570, 300, 60, 48);
    for (int i = 0; i < 5; ++i)
        pop->_elementalImages.push_back(Picture(root, "Spirit", 250 + i * 110.0f, 1470, 90, 90));
    for (int i = 0; i < Constant::MAX_SKILL_COUNT; ++i)
        pop->_skillImges.push_back(Picture(root, "Skill", 210 + i * 110.0f, 1360, 90, 90));
    for (std::size_t card = 0; card < 3; ++card) {
        float y = 1130 - card * 300.0f;
        engine::Button* face = ButtonAt(root, "Card", 540, y, 860, 270, nullptr);
        engine::GameObject* c = face->gameObject();
        pop->icon[card] = Picture(c, "Icon", 110, 135, 160, 160, kSlot);
        pop->tmpName[card] = Label(c, "Name", 420, 205, 400, 60, 46);
        pop->tmpLevel[card] = Label(c, "Level", 740, 205, 180, 60, 40);
        pop->tmpContent[card] = Label(c, "Content", 520, 100, 620, 130, 34);
        pop->_skillBlindObj[card] = Picture(c, "SkillMark", 820, 60, 50, 50)->gameObject();
        pop->_newObj[card] = Label(c, "New", 200, 230, 120, 50, 34)->gameObject();
        Pop_LevelUp* p = pop;
        face->onClick.addListener([p, card] { p->OnClickLevelUp(card); });
    }
    engine::GameObject* unlocks = Box(root, "UnlockImages", 540, 320, 600, 100);
    for (int i = 0; i < 3; ++i)
        Picture(unlocks, "Unlock", 100 + i * 200.0f, 50, 90, 90);
    pop->unlockImageParent = unlocks;
    pop->adBtn = ButtonAt(root, "Redraw", 540, 190, 420, 110, "AD")->gameObject();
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
    element->skillIcon = Picture(card, "Icon", 450, 650, 220, 220, kSlot);
    element->tmpSkillName = Label(card, "Name", 450, 480, 700, 80, 56);
    element->tmpSkillContent = Label(card, "Content", 450, 350, 760, 140, 36);
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject* marker =
            Picture(card, "Element", 170 + i * 140.0f, 160, 100, 100, kSlot)->gameObject();
        element->elements[i] = marker;
        element->txtCount[i] = Label(marker, "Count", 50, -30, 120, 50, 34);
    }
    pop->skillUnlcokElements.push_back(element);
    engine::GameObject* unlocks = Box(root, "UnlockImages", 540, 400, 600, 100);
    for (int i = 0; i < 3; ++i)
        Picture(unlocks, "Unlock", 100 + i * 200.0f, 50, 90, 90);
    pop->unlockImageParent = unlocks;
    root->setActive(false);
}

template <class Pop> void BuildRewardRows(engine::GameObject* root, Pop* pop) {
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* row =
            Picture(root, "Reward", 200 + (i % 4) * 230.0f, 900 - (i / 4) * 230.0f, 200, 200)->gameObject();
        auto* element = row->addComponent<ResultElement>();
        element->_imgFrame = row->getComponent<engine::Image>();
        element->_icon = Picture(row, "Icon", 100, 100, 140, 140);
        element->_tmpCount = Label(row, "Count", 100, 20, 200, 50, 36);
        pop->resultElements.push_back(element);
    }
}

void AddStatisticButton(engine::GameObject* root) {
    ButtonAt(root, "Statistic", 540, 360, 360, 100, "DAMAGE")->onClick.addListener([] {
        if (Pop_Statistic::instance) Pop_Statistic::instance->OpenPopStatistic();
    });
}

void BuildVictory() {
    engine::GameObject* root = Popup("Pop_Victory", StagePopupsBuilder::kResultOrder);
    auto* pop = root->addComponent<Pop_Victory>();
    Picture(root, "Panel", 540, 960, 960, 1200, kPanel);
    Label(root, "Title", 540, 1450, 600, 100, 80)->setText("VICTORY");
    pop->tmpKillCount = Label(root, "Kills", 540, 1250, 500, 70, 52);
    BuildRewardRows(root, pop);
    ButtonAt(root, "Ok", 540, 500, 360, 120, "OK")->onClick.addListener([pop] { pop->OnClickOk(); });
    AddStatisticButton(root);
    root->setActive(false);
}

void BuildDefeat() {
    engine::GameObject* root = Popup("Pop_Defeat", StagePopupsBuilder::kResultOrder);
    auto* pop = root->addComponent<Pop_Defeat>();
    Picture(root, "Panel", 540, 960, 960, 1200, kPanel);
    Label(root, "Title", 540, 1450, 600, 100, 80)->setText("DEFEAT");
    pop->tmpTime = Label(root, "Time", 540, 1320, 500, 70, 52);
    pop->tmpKillCount = Label(root, "Kills", 540, 1230, 500, 70, 52);
    BuildRewardRows(root, pop);
    ButtonAt(root, "Ok", 540, 500, 360, 120, "OK")->onClick.addListener([pop] { pop->OnClickOk(); });
    AddStatisticButton(root);
    root->setActive(false);
}

void BuildBossExp() {
    engine::GameObject* root = Popup("PopBossExp", StagePopupsBuilder::kLevelUpOrder);
    auto* pop = root->addComponent<PopBossExp>();
    engine::GameObject* content = nullptr;
    pop->animatorEventHolder = Opening(root, content);
    Picture(content, "Panel", 540, 960, 700, 600, kInner);
    Picture(content, "Box", 540, 1110, 200, 200)->setSprite(Art(Constant::ATLAS_ICON, "expBoss"));
    pop->tmpCount = Label(content, "Count", 540, 930, 600, 120, 90);
    pop->closeTmpObj =
        Localize(Label(content, "CloseHint", 540, 760, 600, 60, 40), kTapToClose)->gameObject();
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
    Picture(root, "Panel", 540, 960, 960, 1500, kPanel);
    for (int i = 0; i < 17; ++i) {
        engine::GameObject* row = Box(root, "Row", 540, 1620 - i * 75.0f, 880, 70);
        auto* element = row->addComponent<StatisticElement>();
        element->imgIcon = Picture(row, "Icon", 35, 35, 64, 64);
        element->tmpName = Label(row, "Name", 200, 35, 240, 60, 30);
        engine::Image* bar = Picture(row, "Fill", 480, 35, 300, 30, "9Slice_Bar_Fill_Yellow");
        bar->type = engine::Image::Type::Filled;
        element->fillBarImage = bar;
        element->tmpDamage = Label(row, "Damage", 700, 35, 140, 60, 30);
        element->tmpPercent = Label(row, "Percent", 820, 35, 120, 60, 30);
        pop->StatisticElements.push_back(element);
    }
    ButtonAt(root, "Close", 540, 300, 360, 110, "OK")->onClick.addListener([pop] { pop->ClosePop(); });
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
