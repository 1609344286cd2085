#include "UI/CanvasTitle.h"

#include "Game/GameManager.h"
#include "UI/Canvas_Transition.h"

void CanvasTitle::ActiveTitle() {
    gameObject()->setActive(true);
}

bool CanvasTitle::isActive() const {
    return gameObject()->activeInHierarchy();
}

void CanvasTitle::FadeAutoActive() {
    StartCoroutine(CheckForUpdate());
}

engine::Routine CanvasTitle::CheckForUpdate() {
    // No update service answers yet: the check ends after one frame, as "no update" does.
    co_await engine::WaitForFrame();
    EndCheck();
}

void CanvasTitle::EndCheck() {
    _fadeAutoShown = true;
    _startBtnInteractable = true;
    tmpLoadingShown = false;
}

void CanvasTitle::OnClickTitle() {
    GameManager* gm = GameManager::instance;
    Canvas_Transition* transition = gm ? gm->canvas_Transition.get() : nullptr;
    engine::Ref<CanvasTitle> self(this);
    auto hide = [self] {
        if (CanvasTitle* title = self.get()) title->gameObject()->setActive(false);
    };
    if (transition)
        transition->PlayAnimationTItle(hide);
    else
        hide();
}
