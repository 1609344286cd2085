#include "UI/UIManager.h"

#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/LangIds.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "engine/time/Engine.h"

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

void UIManager::AskQuit() {
    CanvasPopup* popup = _canvasPopup.get();
    if (!popup) return;
    using Tables::Lang;
    popup->OpenMessageBox(Lang::Get(LangId::QUIT_TITLE), Lang::Get(LangId::QUIT_TEXT),
                          Lang::Get(21030), Lang::Get(21020), nullptr, [] { engine::Engine::requestQuit(); });
}
