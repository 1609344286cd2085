#include "UI/UIManager.h"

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
    if (CanvasMainTop* top = _canvasMainTop.get()) top->Init();
}
