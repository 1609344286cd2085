/*
 * Passes a back press to the UIManager, or leaves it unhandled without one.
 */
#include "UI/MainMenuBack.h"

#include "UI/UIManager.h"

bool MainMenuBack::OnBack() {
    UIManager* ui = UIManager::instance;
    if (!ui) return false;
    ui->AskQuit();
    return true;
}
