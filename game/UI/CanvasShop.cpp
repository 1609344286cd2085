#include "UI/CanvasShop.h"

void CanvasShop::Init() {
    Refresh(false);
}

void CanvasShop::RefreshUI() {
    Refresh(false);
}

void CanvasShop::Refresh(bool) {}
