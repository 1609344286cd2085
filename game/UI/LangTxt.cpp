/*
 * Connects the caption interface of UIText to a text label. Awake finds the label, Start shows the
 * text of langID, and later changes go through the text and langId setters. The accessors tolerate
 * a missing label: getters return a default and setters do nothing. Fade registers its tween under
 * the label, which is how killLabelTweens finds it when the caption is disabled or destroyed.
 */
#include "UI/LangTxt.h"

#include "Tables/Lang.h"
#include "Tables/SysLang.h"
#include "engine/core/GameObject.h"

namespace UI {

void LangTxt::Awake() {
    // A label assigned beforehand is kept, as when the "lang" layout property sets it.
    if (!textUI) textUI = getComponent<engine::Text>();
}

void LangTxt::Start() {
    SetFont();
    langId(langID);
}

engine::RectTransform* LangTxt::rt() const {
    engine::Text* label = textUI.get();
    return label ? label->getComponent<engine::RectTransform>() : nullptr;
}

std::string LangTxt::text() const {
    engine::Text* label = textUI.get();
    return label ? label->text : std::string();
}

void LangTxt::text(std::string_view value) {
    _langId = 0;
    if (engine::Text* label = textUI.get()) label->text = std::string(value);
}

void LangTxt::langId(std::int32_t id) {
    _langId = id;
    ApplyLang(id);
}

void LangTxt::ApplyLang(std::int32_t id) {
    // Returning here leaves the label untouched, so a caption without an id keeps the text it was
    // laid out with.
    if (id == 0) return;
    text(isLangSys ? Tables::SysLang::Get(id) : Tables::Lang::Get(id));
}

engine::Color LangTxt::color() const {
    engine::Text* label = textUI.get();
    return label ? label->color : engine::Color::white();
}

void LangTxt::color(engine::Color value) {
    if (engine::Text* label = textUI.get()) label->color = value;
}

float LangTxt::alpha() const {
    return color().a;
}

void LangTxt::alpha(float value) {
    // Read, change and write back, so that red, green and blue survive. Without a label this edits
    // a white default that the setter then drops.
    engine::Color c = color();
    c.a = value;
    color(c);
}

UIText& LangTxt::SetActive(bool isOn) {
    if (engine::Text* label = textUI.get()) label->gameObject()->setActive(isOn);
    return *this;
}

UIText& LangTxt::SetEnable(bool isOn) {
    if (engine::Text* label = textUI.get()) label->setEnabled(isOn);
    return *this;
}

bool LangTxt::GetEnable() const {
    engine::Text* label = textUI.get();
    return label && label->enabled();
}

engine::Tween LangTxt::Fade(float endValue, float duration) {
    // The lambdas capture this copy and not the caption itself, so they touch only the label and
    // stop doing so once the reference is empty.
    engine::Ref<engine::Text> label = textUI;
    return engine::Tweens::to([label] { return label ? label->color.a : 0.0f; },
                              [label](float a) {
                                  if (label) label->color.a = a;
                              },
                              endValue, duration)
        .setTarget(textUI.get());
}

void LangTxt::killLabelTweens() {
    if (engine::Text* label = textUI.get()) engine::Tweens::kill(label);
}

void LangTxt::OnDisable() {
    killLabelTweens();
    UIText::OnDisable();
}

void LangTxt::OnDestroy() {
    killLabelTweens();
    UIText::OnDestroy();
}

} // namespace UI
