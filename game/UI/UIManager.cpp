#include "UI/UIManager.h"

#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/LangIds.h"
#include "Battle/CanvasInGame.h"
#include "Progression/CanvasStageSelecter.h"
#include "UI/CanvasInventory.h"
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
    if (CanvasStageSelecter* stage = _canvasStageSelecter.get()) stage->Init();
    if (CanvasMainTop* top = _canvasMainTop.get()) top->Init();
}

void UIManager::AskQuit() {
    CanvasPopup* popup = _canvasPopup.get();
    if (!popup) return;
    using Tables::Lang;
    popup->OpenMessageBox(Lang::Get(LangId::QUIT_TITLE), Lang::Get(LangId::QUIT_TEXT),
                          Lang::Get(LangId::NO), Lang::Get(LangId::YES), nullptr, [] { engine::Engine::requestQuit(); });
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
