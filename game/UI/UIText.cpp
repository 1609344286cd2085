/*
 * Text goes through the concrete label's virtual text(), while the pop animates the scale of its
 * rt(). That rectangle is also the tween's target, which is how a new pop, StopPlayPop, disabling
 * and destruction each find the running one.
 */
#include "UI/UIText.h"

#include "Utils/StringTools.h"

namespace UI {

UIText& UIText::SetText(std::string_view str) {
    text(str);
    return *this;
}

UIText& UIText::SetFormat(std::string_view format, std::span<const engine::FormatArg> args) {
    return SetText(engine::formatArgs(format, args));
}

UIText& UIText::SetTextPop(std::string_view str, bool changedOnly) {
    if (!changedOnly || StringTools::NotEqual(text(), str)) {
        text(str);
        PlayPop();
    }
    return *this;
}

UIText& UIText::PlayPop() {
    engine::RectTransform* r = rt();
    if (!r) return *this;
    // A pop still running ends first, so two quick pops never grow the label.
    engine::Tweens::complete(r);
    engine::Transform* t = &r->gameObject()->transform();
    // The tween outlives this call, so its lambdas hold a Ref and test it at each use.
    engine::Ref<engine::Transform> ref(t);
    engine::Tweens::punch(
        [ref] {
            return ref ? ref->localScale() : engine::Vec3{1, 1, 1};
        },
        [ref](engine::Vec3 s) {
            if (ref) ref->setLocalScale(s);
        },
        {0.3f, 0.3f, 0}, 0.2f, 5, 0.4f)
        .setTarget(r);
    return *this;
}

void UIText::StopPlayPop() {
    killRtTweens();
}

void UIText::killRtTweens() {
    // Kills by target, so other tweens set to this rectangle stop too.
    if (engine::RectTransform* r = rt()) engine::Tweens::kill(r);
}

void UIText::OnDisable() {
    killRtTweens();
}
void UIText::OnDestroy() {
    killRtTweens();
}

} // namespace UI
