/*
 * Plays the transition as coroutines. Each entry point goes through Begin, which shows the visuals
 * and stores the callback, then starts one sequence that awaits its clips and calls RunCallback.
 * The sequences share a single callback slot, so a later Begin replaces a callback that has not
 * run yet.
 */
#include "UI/Canvas_Transition.h"

#include "engine/core/GameObject.h"

void Canvas_Transition::ShowVisuals(bool shown) {
    if (engine::GameObject* visuals = animObj.get()) visuals->setActive(shown);
}

void Canvas_Transition::Begin(Action callback) {
    ShowVisuals(true);
    _callBack = std::move(callback);
}

void Canvas_Transition::RunCallback() {
    Action callback = std::move(_callBack);
    // A moved-from std::function may still hold something, so the slot is cleared explicitly. This
    // comes before the call because the callback may start another transition and store its own.
    _callBack = nullptr;
    if (callback) callback();
}

engine::Routine Canvas_Transition::PlayClip() {
    co_await engine::WaitForFrame();
}

void Canvas_Transition::PlayerAnimationStart(Action callback) {
    Begin(std::move(callback));
    StartCoroutine(CorAnimStart());
}

void Canvas_Transition::PlayAnimationEnd(Action callback) {
    // Must come before Begin: a sequence still waiting on a clip would otherwise reach RunCallback
    // and take the callback stored below.
    StopAllCoroutines();
    Begin(std::move(callback));
    StartCoroutine(CorAnimEnd());
}

void Canvas_Transition::PlayAnimationTItle(Action callback) {
    Begin(std::move(callback));
    StartCoroutine(CorAnimTitle());
}

engine::Routine Canvas_Transition::CorAnimStart() {
    co_await PlayClip(); // "Transition"
    co_await PlayClip(); // "Transition_Loading"
    RunCallback();
}

engine::Routine Canvas_Transition::CorAnimEnd() {
    co_await PlayClip(); // "Transition_Loading"
    co_await PlayClip(); // "Transition_End"
    RunCallback();
    // Runs after the callback, so OnBack still swallows back presses while the callback works.
    ShowVisuals(false);
}

engine::Routine Canvas_Transition::CorAnimTitle() {
    co_await PlayClip(); // "Transition"
    co_await PlayClip(); // "Transition_Loading"
    RunCallback();
    co_await PlayClip(); // "Transition_End"
    ShowVisuals(false);
}

bool Canvas_Transition::OnBack() {
    engine::GameObject* visuals = animObj.get();
    return visuals && visuals->activeSelf();
}
