#include "Scenes/BattleHudBuilder.h"

#include "Battle/CanvasInGame.h"
#include "Battle/PauseSkillSlotElement.h"
#include "Battle/Pop_pause.h"
#include "Scenes/UIParts.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using UIParts::Art;
using UIParts::Box; // placed by its centre, from the parent's bottom-left corner

engine::Image* Picture(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                       const char* atlas, const char* sprite) {
    auto* image = Box(parent, name, x, y, w, h)->addComponent<engine::Image>();
    image->setSprite(sprite ? Art(atlas, sprite) : nullptr);
    if (image->sprite() && std::string_view(atlas) == Constant::ATLAS_9SLICE)
        image->type = engine::Image::Type::Sliced;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                    float size, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = Box(parent, name, x, y, w, h)->addComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = anchor;
    text->outlineWidth = 2;
    text->wrap = false;
    return text;
}

// A horizontal fill image in a rectangle, drawn over whatever lies under it.
engine::Image* Fill(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                    const char* fill) {
    engine::Image* bar = Picture(parent, name, x, y, w, h, Constant::ATLAS_9SLICE, fill);
    bar->type = engine::Image::Type::Filled;
    return bar;
}

// A bar: the track, then the fill over it as a sibling, so that hiding the fill keeps the track.
engine::Image* Bar(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                   const char* fill) {
    Picture(parent, "Track", x, y, w, h, Constant::ATLAS_9SLICE, "9Slice_Bar_Back");
    return Fill(parent, name, x, y, w, h, fill);
}

engine::Button* ButtonAt(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                         const char* atlas, const char* sprite) {
    engine::Image* face = Picture(parent, name, x, y, w, h, atlas, sprite);
    face->raycastTarget = true;
    auto* button = face->gameObject()->addComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

void BuildTop(CanvasInGame& hud, engine::GameObject* root) {
    using engine::TextAnchor;
    constexpr float top = 1920;
    Picture(root, "TimerIcon", 470, top - 70, 56, 56, Constant::ATLAS_ICON, "Icon_Timer");
    hud.tmpTime = Label(root, "Time", 580, top - 70, 180, 64, 52, TextAnchor::MiddleLeft);
    hud.sliderTime = Bar(root, "TimeBar", 540, top - 130, 420, 22, "9Slice_Bar_Fill_Green");
    hud.sliderTime->setFillAmount(0);
    Picture(root, "KillIcon", 60, top - 70, 56, 56, Constant::ATLAS_ICON, "Icon_Skull");
    hud.tmpKill = Label(root, "Kill", 190, top - 70, 200, 60, 44, TextAnchor::MiddleLeft);
    Picture(root, "CoinIcon", 60, top - 140, 56, 56, Constant::ATLAS_ICON, "Icon_Gold");
    hud.tmpCoin = Label(root, "Coin", 190, top - 140, 200, 60, 44, TextAnchor::MiddleLeft);
    hud.tmpWave = Label(root, "Wave", 540, top - 180, 300, 50, 36);
    hud.tmpWave->text.clear();
    hud.tmpLevel = Label(root, "Level", 950, top - 140, 160, 60, 44);
    hud.tmpFPS = Label(root, "FPS", 1000, 30, 140, 40, 24);

    hud.silderExp = Bar(root, "ExpBar", 540, top - 215, 1000, 34, "9Slice_Bar_Fill_Blue");
    hud.silderExp->setFillAmount(0);
    engine::GameObject* boss = Box(root, "BossName", 540, top - 260, 700, 50);
    hud.BossNameObj = boss;
    hud.tmpBossName = Label(boss, "Name", 350, 25, 700, 50, 40);
    // The boss bar takes the experience bar's place and track; only one of them shows.
    hud.sliderBossHp = Fill(root, "BossHpBar", 540, top - 215, 1000, 34, "9Slice_Bar_Fill_Red");
}

void BuildHeroBar(CanvasInGame& hud, engine::GameObject* root) {
    // Just under the hero, whom the camera keeps in the middle of the screen.
    engine::Image* track =
        Picture(root, "HpBar", 540, 880, 150, 20, Constant::ATLAS_9SLICE, "9Slice_Bar_Back");
    engine::GameObject* fill = engine::createUIObject("Fill", &track->gameObject()->transform());
    fill->getComponent<engine::RectTransform>()->stretch();
    auto* fillImage = fill->addComponent<engine::Image>();
    fillImage->setSprite(Art(Constant::ATLAS_9SLICE, "9Slice_Bar_Fill_Red"));
    if (fillImage->sprite()) fillImage->type = engine::Image::Type::Sliced;
    auto* slider = track->gameObject()->addComponent<engine::Slider>();
    slider->fillRect = fill->getComponent<engine::RectTransform>();
    slider->setInteractable(false);
    slider->targetGraphic = nullptr;
    slider->setValue(1);
    hud.silderHp = slider;
    hud.tmpHp = Label(root, "Hp", 540, 850, 300, 36, 26);
}

engine::Ref<PauseSkillSlotElement> Slot(engine::GameObject* parent, const char* name, float x, float y) {
    engine::GameObject* frame =
        Picture(parent, name, x, y, 130, 130, Constant::ATLAS_9SLICE, "9Slice_Slot")->gameObject();
    auto* slot = frame->addComponent<PauseSkillSlotElement>();
    slot->icon = Picture(frame, "Icon", 65, 65, 110, 110, Constant::ATLAS_ICON, nullptr);
    slot->tmpLevel = UIParts::InkLabel(frame, "Level", 65, -22, 130, 36, 28);
    return slot;
}

Pop_pause* BuildPause(CanvasInGame& hud, engine::GameObject* hudRoot) {
    engine::Canvas* canvas = engine::Canvas::create("PopPause", BattleHudBuilder::kPauseOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* dim = engine::createUIObject("Dim", &root->transform())->addComponent<engine::Image>();
    dim->getComponent<engine::RectTransform>()->stretch();
    dim->color = {0, 0, 0, 0.6f};
    engine::GameObject* panel =
        Picture(root, "Panel", 540, 960, 900, 1000, Constant::ATLAS_9SLICE, "9Slice_Panel_Popup")
            ->gameObject();
    auto* pause = root->addComponent<Pop_pause>();
    UIParts::Ribbon(panel, 450, 1000, 560, 21120, UIParts::kGold);
    // The spirits over the skills, as the level-up choice shows them.
    for (int i = 0; i < 5; ++i)
        pause->elements.push_back(Slot(panel, "Element", 450 + 150 * (float(i) - 2), 760));
    for (int i = 0; i < Constant::MAX_SKILL_COUNT; ++i)
        pause->skills.push_back(Slot(panel, "Skill", 450 + 140 * (float(i) - 2.5f), 520));
    engine::Ref<Pop_pause> ref(pause);
    ButtonAt(panel, "Close", 840, 940, 90, 90, Constant::ATLAS_ICON, "Icon_Close")
        ->onClick.addListener([ref] {
            if (ref) ref->OnClickClose();
        });
    engine::Button* sound =
        ButtonAt(panel, "Sound", 250, 110, 160, 130, Constant::ATLAS_9SLICE, "9Slice_Button_Blue");
    pause->soundIcon =
        Picture(sound->gameObject(), "Icon", 80, 65, 100, 100, Constant::ATLAS_ICON, "SoundOn");
    sound->onClick.addListener([ref] {
        if (ref) ref->OnClickSound();
    });
    engine::Button* home =
        ButtonAt(panel, "Home", 650, 110, 260, 130, Constant::ATLAS_9SLICE, "9Slice_Button_Red");
    UIParts::Localize(Label(home->gameObject(), "Text", 130, 65, 240, 100, 44), 21420);
    home->onClick.addListener([ref] {
        if (ref) ref->OnClickHome();
    });
    engine::Button* open =
        ButtonAt(hudRoot, "Pause", 1010, 1850, 100, 100, Constant::ATLAS_ICON, "Icon_Pause");
    open->onClick.addListener([ref] {
        if (ref) ref->OpenPusePop();
    });
    (void)hud;
    return pause;
}

} // namespace

BattleHudBuilder::Result BattleHudBuilder::Build() {
    engine::Canvas* canvas = engine::Canvas::create("CanvasInGame", kHudOrder);
    engine::GameObject* root = canvas->gameObject();
    auto* hud = root->addComponent<CanvasInGame>();
    // The damage numbers: a full-canvas layer under the counters.
    engine::GameObject* numbers = engine::createUIObject("DamageFont", &root->transform());
    numbers->getComponent<engine::RectTransform>()->stretch();
    hud->_damageFontparent = numbers;
    BuildTop(*hud, root);
    BuildHeroBar(*hud, root);
    Result result;
    result.hud = hud;
    result.pause = BuildPause(*hud, root);
    return result;
}
