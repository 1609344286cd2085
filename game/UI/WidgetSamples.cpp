/*
 * Builds a fixed picture of UI widgets for the gallery scene, which gets build as its sample
 * builder through install. build makes a canvas and an inset root, then fills it in columns: the
 * buttons above the bars at the left, the stick next, and the scroll list in the width that
 * remains. The small helpers create an object, place it from its parent's lower-left corner and
 * return the component, so callers can adjust it afterwards. Values and states are set by hand,
 * and the captions are plain text that does not follow the widgets.
 */
#include "UI/WidgetSamples.h"

#include <string>

#include "Scenes/GalleryScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const Sprite* slice(const char* name) {
    return Atlases::sprite("9Slice", name);
}
const Sprite* icon(const char* name) {
    return Atlases::sprite("Icon", name);
}

// A rectangle at (x, y) from the parent's bottom-left corner.
RectTransform* place(GameObject* go, float x, float y, float w, float h) {
    // The result is used unchecked, so the object must already have a RectTransform, as those from
    // createUIObject do. Both anchors sit on one point, which makes the size delta the size
    // itself.
    auto* rt = go->getComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta({w, h});
    rt->setAnchoredPosition({x, y});
    return rt;
}

Image* image(Transform* parent, const char* name, const Sprite* sprite, float x, float y, float w, float h,
             Image::Type type = Image::Type::Sliced) {
    GameObject* go = createUIObject(name, parent);
    place(go, x, y, w, h);
    Image* img = go->addComponent<Image>();
    img->setSprite(sprite);
    img->type = type;
    return img;
}

// The label is stretched over its parent, so the text anchor decides where the words stand.
// Callers then nudge it with an anchored position, or call place to give it a rectangle of its
// own.
Text* label(Transform* parent, const std::string& text, float size,
            TextAnchor anchor = TextAnchor::MiddleCenter, Color color = Color::white(), float outline = 0) {
    GameObject* go = createUIObject("Label", parent);
    go->getComponent<RectTransform>()->stretch();
    Text* t = go->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = anchor;
    t->color = color;
    t->wrap = false;
    t->outlineWidth = outline;
    t->outlineColor = Color{0.16f, 0.1f, 0.25f, 1};
    return t;
}

Button* button(Transform* parent, const char* sprite, const std::string& caption, float x, float y, float w,
               float h) {
    Image* img = image(parent, "Button", slice(sprite), x, y, w, h);
    Button* b = img->gameObject()->addComponent<Button>();
    Text* t =
        label(&img->gameObject()->transform(), caption, 27, TextAnchor::MiddleCenter, Color::white(), 2.5f);
    t->bold = true;
    return b;
}

void buttons(Transform* root) {
    button(root, "9Slice_Button_Green", "시작 Start", 0, 118, 200, 84);
    Button* pressed = button(root, "9Slice_Button_Yellow", "구매 Buy", 212, 118, 200, 84);
    // The tint and scale are applied directly, with no pointer event. The pivot is the lower-left
    // corner, so the button shrinks towards that corner, from 200 by 84 to about 188 by 79.
    pressed->targetGraphic->setTint(pressed->colors.pressed); // how a held button looks
    pressed->gameObject()->transform().setLocalScale({0.94f, 0.94f, 1});

    // The caption is empty because the price is a separate label beside a coin. The coin ends at
    // 14 + 52 = 66, and the price starts at 74, leaving a gap of 8.
    Button* locked = button(root, "9Slice_Button_Grey", "", 424, 118, 196, 84);
    locked->setInteractable(false);
    Transform* lockedT = &locked->gameObject()->transform();
    Image* coin = image(lockedT, "Coin", icon("Icon_Gold"), 14, 16, 52, 52, Image::Type::Simple);
    coin->gameObject()->addComponent<UIEffect>()->setGrayscale(true);
    coin->preserveAspect = true;
    Text* cost = label(lockedT, "1,500", 28, TextAnchor::MiddleLeft, Color{0.5f, 0.5f, 0.5f, 1});
    cost->rectTransform()->setAnchoredPosition({74, 0});
    cost->bold = true;
    Image* lock = image(lockedT, "Lock", icon("pictoicon_lock"), 150, 46, 44, 44, Image::Type::Simple);
    lock->preserveAspect = true;
}

void bars(Transform* root) {
    // A slider as the hero's health bar.
    Image* back = image(root, "HpBar", slice("9Slice_Bar_Back"), 0, 58, 300, 44);
    GameObject* fill = createUIObject("Fill", &back->gameObject()->transform());
    fill->getComponent<RectTransform>()->stretch();
    fill->addComponent<Image>()->setSprite(slice("9Slice_Bar_Fill_Red"));
    fill->getComponent<Image>()->type = Image::Type::Sliced;
    Slider* hp = back->gameObject()->addComponent<Slider>();
    hp->fillRect = fill->getComponent<RectTransform>();
    hp->setInteractable(false);
    // The bar only displays a value, so the slider is given no graphic to tint for its disabled
    // state.
    hp->targetGraphic = nullptr;
    // Matches the "80 / 100" written below; change both together.
    hp->setValue(0.8f);
    label(&back->gameObject()->transform(), "HP 80 / 100", 24, TextAnchor::MiddleCenter, Color::white(), 2);

    // A filled image as the experience bar.
    Image* expBack = image(root, "ExpBar", slice("9Slice_Bar_Back"), 0, 6, 300, 44);
    Image* exp = image(&expBack->gameObject()->transform(), "Fill", slice("9Slice_Bar_Fill_Blue"), 0, 0, 300,
                       44, Image::Type::Filled);
    // Here the image itself is cut to the fill amount, with no slider involved. The 60% in the
    // caption is separate text.
    exp->setFillAmount(0.6f);
    label(&expBack->gameObject()->transform(), "<color=#FFC830>Lv 12</color> 경험치 EXP 60%", 22,
          TextAnchor::MiddleCenter, Color::white(), 2);

    // A slider the thumb can move, with a handle.
    Image* track = image(root, "Slider", slice("9Slice_Bar_Back"), 316, 68, 160, 24);
    GameObject* area = createUIObject("Fill Area", &track->gameObject()->transform());
    area->getComponent<RectTransform>()->stretch();
    GameObject* f = createUIObject("Fill", &area->transform());
    f->getComponent<RectTransform>()->stretch();
    Image* fi = f->addComponent<Image>();
    fi->setSprite(slice("9Slice_Bar_Fill_Green"));
    fi->type = Image::Type::Sliced;
    Image* knob = image(&area->transform(), "Handle", icon("Coin"), 0, 0, 36, 36, Image::Type::Simple);
    auto* krt = knob->rectTransform();
    // image() leaves the pivot in the lower-left corner. The handle needs it in the middle, so
    // that its centre and not its edge marks the value.
    krt->setPivot({0.5f, 0.5f});
    krt->setSizeDelta({36, 36});
    krt->setAnchoredPosition({0, 0});
    Slider* s = track->gameObject()->addComponent<Slider>();
    s->fillRect = f->getComponent<RectTransform>();
    s->handleRect = krt;
    // Set last, once the slider has both the fill and the handle that show the value.
    s->setValue(0.45f);
    Text* caption = label(root, "볼륨 Volume", 20, TextAnchor::LowerLeft, Color{0.85f, 0.85f, 0.95f, 1});
    // Replaces the stretch that label() applied; otherwise the caption would align to the whole
    // root. It now spans heights 20 to 50, under the track, which starts at 68.
    place(caption->gameObject(), 318, 20, 160, 30);

    // A cool-down dial over a skill icon in its slot.
    Image* slot = image(root, "Slot", slice("9Slice_Slot"), 500, 6, 104, 104);
    Image* skill =
        image(&slot->gameObject()->transform(), "Skill", icon("Fire"), 10, 10, 84, 84, Image::Type::Simple);
    skill->preserveAspect = true;
    // Has no sprite, so only its colour shows, as a dark veil. It is created after the skill icon
    // so that it lies over it, and is centred in the slot: 6 + 92 + 6 = 104.
    Image* dial =
        image(&slot->gameObject()->transform(), "Cooldown", nullptr, 6, 6, 92, 92, Image::Type::Filled);
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = Image::FillOrigin::Top;
    dial->color = Color{0.05f, 0.02f, 0.12f, 0.6f};
    // Covers 0.35 of the circle, 126 degrees starting from the top.
    dial->setFillAmount(0.35f);
    label(&slot->gameObject()->transform(), "3.5s", 26, TextAnchor::MiddleCenter, Color::white(), 2.5f);
}

void joystick(Transform* root) {
    GameObject* area = createUIObject("Joystick", root);
    place(area, 640, 10, 180, 200);
    Image* zone = area->addComponent<Image>();
    zone->color = Color{1, 1, 1, 0.05f};
    Image* base = image(&area->transform(), "Background", icon("RuneIcon_Frame_0"), 0, 0, 150, 150,
                        Image::Type::Simple);
    base->color = Color{1, 1, 1, 0.8f};
    auto* brt = base->rectTransform();
    brt->setPivot({0.5f, 0.5f});
    // Centres the base across the 180 wide area. Its 150 units of height run from 17 to 167, which
    // leaves room for the caption at the bottom.
    brt->setAnchoredPosition({90, 92});
    Image* knob = image(&base->gameObject()->transform(), "Handle", Atlases::sprite("Battle", "Glow"), 0, 0,
                        76, 76, Image::Type::Simple);
    knob->color = Color{1, 0.9f, 0.6f, 1};
    auto* krt = knob->rectTransform();
    // Anchored to the middle of the base, so the position set below is an offset from the stick's
    // rest point. Its length is about 40, well inside the base's radius of 75.
    krt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    krt->setPivot({0.5f, 0.5f});
    krt->setAnchoredPosition({34, 22}); // as if held up and to the right
    Joystick* stick = area->addComponent<Joystick>();
    stick->background = brt;
    stick->handle = krt;
    stick->floating = false; // shown for the picture
    Text* t = label(&area->transform(), "조이스틱 Stick", 20, TextAnchor::LowerCenter,
                    Color{0.85f, 0.85f, 0.95f, 1});
    t->rectTransform()->setAnchoredPosition({0, -2});
}

// width is the root's width, and the panel takes what is left after the 836 units of the other
// columns, so it must be larger than that. A root of 1264 gives a panel of 428 and rows of 408.
void scrollList(Transform* root, float width) {
    Image* panel = image(root, "Scroll", slice("9Slice_Panel_Popup"), 836, 0, width - 836, 212);
    GameObject* viewport = createUIObject("Viewport", &panel->gameObject()->transform());
    auto* vrt = viewport->getComponent<RectTransform>();
    vrt->stretch();
    // Makes the viewport 20 smaller than the panel both ways, 192 high. The rows subtract the same
    // 20 from their width, so the two must change together.
    vrt->setSizeDelta({-20, -20});
    viewport->addComponent<RectMask>();
    GameObject* content = createUIObject("Content", &viewport->transform());
    auto* crt = content->getComponent<RectTransform>();
    // Pinned to the viewport's top edge: the width follows the viewport and the height extends
    // downwards. A positive y therefore scrolls the list up.
    crt->setAnchors({0, 1}, {1, 1});
    crt->setPivot({0.5f, 1});
    // Five rows of 58 plus 10 make 300, which exceeds the viewport by 108, so there is something
    // to scroll.
    crt->setSizeDelta({0, 5 * 58.0f + 10});
    ScrollRect* scroll = panel->gameObject()->addComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = vrt;
    scroll->horizontal = false;
    // Names and colours are paired by index. A further row also needs the loop bound and the 5 in
    // both height formulas changed.
    const char* rows[] = {"슬라임 Slime", "박쥐 Bat", "늑대 Wolf", "골렘 Golem", "리치 Lich"};
    const char* colours[] = {"#2E8B57", "#6A4FC8", "#B8860B", "#5A5A66", "#C71585"};
    for (int i = 0; i < 5; ++i) {
        // Counts down from the content's top, because place measures from the bottom. The first
        // row gets 300 - 8 - 58 = 234 and the last gets 2; each is 52 high, which leaves gaps of
        // 6.
        float y = 5 * 58.0f + 10 - 8 - float(i + 1) * 58;
        Image* row =
            image(&content->transform(), "Row", slice("9Slice_Panel_Inner"), 0, y, width - 836 - 20, 52);
        Text* t = label(&row->gameObject()->transform(),
                        std::to_string(i + 1) + ". <color=" + colours[i] + ">" + rows[i] + "</color>", 22,
                        TextAnchor::MiddleLeft, Color{0.2f, 0.12f, 0.3f, 1});
        t->rectTransform()->setAnchoredPosition({12, 0});
    }
    // Scrolled part-way so the clipping shows.
    crt->setAnchoredPosition({0, 26});
}

} // namespace

void WidgetSamples::build(Rect area) {
    Canvas* canvas = Canvas::create("WidgetSamples", 0);
    GameObject* root = createUIObject("Samples", &canvas->gameObject()->transform());
    // The margins are 8 at the sides and 4 above and below. scrollList receives the same reduced
    // width, area.width - 16.
    place(root, area.x + 8, area.y + 4, area.width - 16, area.height - 8);
    Transform* t = &root->transform();
    buttons(t);
    bars(t);
    joystick(t);
    scrollList(t, area.width - 16);
}

void WidgetSamples::install() {
    GalleryScene::setWidgetSampleBuilder(&WidgetSamples::build);
}
