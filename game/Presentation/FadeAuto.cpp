/*
 * Starts an endless alpha tween when the object is enabled and kills it when disabled. A UIText
 * wrapper is preferred to a plain Text; with neither, no tween is made.
 */
#include "Presentation/FadeAuto.h"

#include "UI/UIText.h"
#include "engine/ui/Text.h"

void FadeAuto::OnEnable() {
    if (auto* wrapper = getComponent<UI::UIText>()) {
        _tween = wrapper->Fade(1, 1);
    } else if (auto* label = getComponent<engine::Text>()) {
        // The callbacks hold a Ref, which they test each time, so they skip a label that is gone.
        engine::Ref<engine::Text> ref(label);
        _tween = engine::Tweens::to([ref] { return ref ? ref->color.a : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->color.a = a;
                                    },
                                    1.0f, 1.0f)
                     .setTarget(label);
    } else {
        return;
    }
    _tween.setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::Linear);
}

void FadeAuto::OnDisable() {
    _tween.kill();
}
