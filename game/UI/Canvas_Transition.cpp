#include "UI/Canvas_Transition.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
// A clip counts as played once this share of it has run.
constexpr float kPlayed = 0.99f;
} // namespace

void Canvas_Transition::ShowVisuals(bool shown) {
    if (engine::GameObject* visuals = animObj.get()) visuals->setActive(shown);
}

void Canvas_Transition::Begin(Action callback) {
    ShowVisuals(true);
    _callBack = std::move(callback);
}

void Canvas_Transition::RunCallback() {
    Action callback = std::move(_callBack);
    _callBack = nullptr;
    if (callback) callback();
}

bool Canvas_Transition::StateDone(std::string_view state) const {
    const engine::Animator* a = animator.get();
    if (!a) return false;
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.IsName(state) && info.normalizedTime >= kPlayed;
}

engine::Routine Canvas_Transition::PlayClip(std::string_view state) {
    std::string name(state);
    engine::Animator* a = animator.get();
    // Without visuals (a bare transition) each clip lasts a frame, so the game goes on.
    if (!a) {
        co_await engine::WaitForFrame();
        co_return;
    }
    a->Play(name);
    // In a state it never reaches the sequence waits here, and its callback is not run.
    while (!StateDone(name)) co_await engine::WaitForFrame();
}

void Canvas_Transition::PlayerAnimationStart(Action callback) {
    Begin(std::move(callback));
    StartCoroutine(CorAnimStart());
}

void Canvas_Transition::PlayAnimationEnd(Action callback) {
    StopAllCoroutines();
    Begin(std::move(callback));
    StartCoroutine(CorAnimEnd());
}

void Canvas_Transition::PlayAnimationTItle(Action callback) {
    Begin(std::move(callback));
    StartCoroutine(CorAnimTitle());
}

engine::Routine Canvas_Transition::CorAnimStart() {
    co_await PlayClip("Transition");
    co_await PlayClip("Transition_Loading");
    RunCallback();
}

engine::Routine Canvas_Transition::CorAnimEnd() {
    co_await PlayClip("Transition_Loading");
    co_await PlayClip("Transition_End");
    RunCallback();
    ShowVisuals(false);
}

engine::Routine Canvas_Transition::CorAnimTitle() {
    co_await PlayClip("Transition");
    co_await PlayClip("Transition_Loading");
    RunCallback();
    co_await PlayClip("Transition_End");
    ShowVisuals(false);
}

bool Canvas_Transition::OnBack() {
    engine::GameObject* visuals = animObj.get();
    return visuals && visuals->activeSelf();
}

Canvas_Transition* Canvas_Transition::CreateBare(int sortingOrder) {
    engine::Canvas* canvas = engine::Canvas::create("Canvas_Transition", sortingOrder);
    auto* cover = canvas->gameObject()->addComponent<Canvas_Transition>();
    engine::GameObject* visuals = engine::GameObject::create("AnimObj", &canvas->gameObject()->transform());
    visuals->addComponent<engine::RectTransform>()->stretch();
    visuals->setActive(false);
    cover->animObj = visuals;
    return cover;
}
