/*
 * Builds small UI objects in layers: Box makes and places a bare rectangle, Picture and Label put
 * an image or text on one, and the button, ribbon, icon and popup helpers combine those. Each call
 * creates new objects under the parent it is given and returns the part a caller is likely to
 * adjust further. Nothing is kept between calls, so a popup is built by calling these from the
 * outside in, parent first.
 */
#include "Scenes/UIParts.h"

#include "Tables/Constant.h"
#include "UI/LangTxt.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace UIParts {

// Asks for the sprite only once the atlas is known to be loaded; callers must accept null.
const engine::Sprite* Art(const char* atlas, const char* name) {
    return engine::Atlases::get(atlas) ? engine::Atlases::sprite(atlas, name) : nullptr;
}

engine::GameObject* Box(engine::GameObject* parent, const char* name, float x, float y, float w, float h) {
    engine::GameObject* go = engine::createUIObject(name, &parent->transform());
    auto* rect = go->getComponent<engine::RectTransform>();
    // With the pivot in the middle, (x, y) is the centre: a child at (w / 2, h / 2) of its
    // parent's size covers it exactly.
    rect->pin({0, 0}, {w, h}, {x, y});
    rect->setPivot({0.5f, 0.5f});
    return go;
}

engine::Image* Picture(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                       const char* sprite) {
    auto* image = Box(parent, name, x, y, w, h)->addComponent<engine::Image>();
    if (sprite) {
        image->setSprite(Art(Constant::ATLAS_9SLICE, sprite));
        // Slicing needs a sprite's borders, so an image whose art was not found keeps its default
        // type.
        if (image->sprite()) image->type = engine::Image::Type::Sliced;
    }
    // Decoration must not swallow taps; ButtonAt and Popup switch this back on for their own
    // images.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                    float size) {
    auto* text = Box(parent, name, x, y, w, h)->addComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outlineWidth = 2;
    return text;
}

engine::Text* Localize(engine::Text* label, std::int32_t langId) {
    auto* lang = label->gameObject()->addComponent<UI::LangTxt>();
    lang->textUI = label;
    lang->langID = langId;
    return label;
}

engine::Button* ButtonAt(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                         const char* caption, const char* sprite) {
    engine::Image* face = Picture(parent, name, x, y, w, h, sprite);
    face->raycastTarget = true;
    auto* button = face->gameObject()->addComponent<engine::Button>();
    button->targetGraphic = face;
    // The caption's position counts from the button's own corner: on a 300 by 100 button it sits
    // at (150, 50). A null caption adds no label, which lets LangButton add its own.
    if (caption) Label(face->gameObject(), "Caption", w / 2, h / 2, w, h, 44)->setText(caption);
    return button;
}

engine::Text* InkLabel(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                       float size) {
    engine::Text* text = Label(parent, name, x, y, w, h, size);
    text->color = kInk;
    text->outlineWidth = 0;
    return text;
}

engine::Button* LangButton(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                           std::int32_t captionId, const char* sprite) {
    engine::Button* button = ButtonAt(parent, name, x, y, w, h, nullptr, sprite);
    // The label is 40 narrower than the button, leaving 20 free on either side.
    Localize(Label(button->gameObject(), "Caption", w / 2, h / 2 + 4, w - 40, h, 46), captionId);
    return button;
}

engine::Text* Ribbon(engine::GameObject* parent, float x, float y, float w, std::int32_t langId,
                     engine::Color fill) {
    engine::GameObject* band = Picture(parent, "Ribbon", x, y, w, 130, kTitleBar)->gameObject();
    // The band is 130 high, so a centre at 70 puts the title 5 above its middle.
    engine::Text* title = Label(band, "Title", w / 2, 70, w - 60, 110, 72);
    title->color = fill;
    title->outlineColor = kOutline;
    title->outlineWidth = 4;
    title->wrap = false;
    return Localize(title, langId);
}

engine::Image* Icon(engine::GameObject* parent, const char* name, float x, float y, float side,
                    const char* sprite) {
    // Made without a sprite because Picture looks only in the nine-slice atlas and would slice the
    // icon.
    engine::Image* image = Picture(parent, name, x, y, side, side);
    image->setSprite(Art(Constant::ATLAS_ICON, sprite));
    image->preserveAspect = true;
    return image;
}

engine::GameObject* Popup(const char* name, int order) {
    engine::Canvas* canvas = engine::Canvas::create(name, order);
    // Centred at (540, 960), the layer covers a 1080 by 1920 canvas. Callers get the canvas
    // object, so their panels become siblings of the layer and are not tinted by it.
    engine::Image* dim = Picture(canvas->gameObject(), "Dim", 540, 960, 1080, 1920);
    dim->color = {0, 0, 0, 0.6f};
    // An open popup takes every tap meant for what lies beneath it.
    dim->raycastTarget = true;
    return canvas->gameObject();
}

} // namespace UIParts
