#pragma once
// Base of the label wrappers: a small interface over a rich-text label (text, text id,
// colour, alpha, visibility, fade) and chainable helpers to set, format and "pop" a text with
// a short punch of its scale.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace UI {

class UIText : public engine::Component {
  public:
    enum class Option { None = 0, PlayAni = 1, PlayAniOnChanged = 2 };

    virtual engine::RectTransform* rt() const = 0;
    virtual std::string text() const = 0;
    virtual void text(std::string_view value) = 0;
    virtual std::int32_t langId() const = 0;
    virtual void langId(std::int32_t id) = 0;
    virtual engine::Color color() const = 0;
    virtual void color(engine::Color value) = 0;
    virtual float alpha() const = 0;
    virtual void alpha(float value) = 0;
    virtual UIText& SetActive(bool isOn) = 0;
    virtual UIText& SetEnable(bool isOn) = 0;
    virtual bool GetEnable() const = 0;
    virtual engine::Tween Fade(float endValue, float duration) = 0;
    void OnDisable() override;
    void OnDestroy() override;

    UIText& SetText(std::string_view str);
    // "{0}" is the first argument.
    UIText& SetFormat(std::string_view format, std::span<const engine::FormatArg> args);
    template <class... A> UIText& SetFormat(std::string_view format, const A&... args) {
        return SetText(engine::formatText(format, args...));
    }
    // Sets the text and pops it; with changedOnly, only when the text differs.
    UIText& SetTextPop(std::string_view str, bool changedOnly);
    UIText& PlayPop(std::string_view str, bool changedOnly) { return SetTextPop(str, changedOnly); }
    UIText& PlayPop();
    // Stops the pop where it is (no completion).
    void StopPlayPop();

  private:
    void killRtTweens();
};

} // namespace UI
