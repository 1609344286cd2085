#include "UI/UIManager.h"

#include "Battle/CanvasInGame.h"
#include "Progression/CanvasStageSelecter.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
    if (instance == this) instance = nullptr;
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManager::Init() {
    if (CanvasPopup* popup = _canvasPopup.get()) popup->Init();
    if (CanvasStageSelecter* stage = _canvasStageSelecter.get()) stage->Init();
    if (CanvasMainTop* top = _canvasMainTop.get()) top->Init();
}

namespace {
template <class T> void Show(const engine::Ref<T>& canvas, bool shown) {
    if (T* c = canvas.get()) c->gameObject()->setActive(shown);
}
} // namespace

void UIManager::StartStage() {
    Show(_canvasInGame, true);
    Show(_canvasStageSelecter, false);
    Show(_canvasInventory, false);
    Show(_canvasMainTop, false);
}
