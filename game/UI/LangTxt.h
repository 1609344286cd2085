#pragma once
// A localized caption: drives a rich-text label and, when it starts, shows the text of its
// id from Lang (or SysLang for system texts). Id 0 keeps the label's own text.
#include "UI/UIText.h"
#include "engine/ui/Text.h"

namespace UI {

class LangTxt : public engine::ComponentT<LangTxt, UIText> {
  public:
    engine::Ref<engine::Text> textUI;
    std::int32_t langID = 0;
    bool isLangSys = false;

    engine::RectTransform* rt() const override;
    std::string text() const override;
    void text(std::string_view value) override;
    std::int32_t langId() const override { return _langId; }
    void langId(std::int32_t id) override;
    engine::Color color() const override;
    void color(engine::Color value) override;
    float alpha() const override;
    void alpha(float value) override;
    UIText& SetActive(bool isOn) override;
    UIText& SetEnable(bool isOn) override;
    bool GetEnable() const override;
    engine::Tween Fade(float endValue, float duration) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Labels use the game's one face for both languages.
    virtual void SetFont() {}
    virtual void ApplyLang(std::int32_t langId);
    // Shows langID again (after the language changed).
    void ResetLang() { langId(langID); }

    void Awake() override;
    void Start() override;

  private:
    void killLabelTweens();
    std::int32_t _langId = 0;
};

} // namespace UI
