#include "UI/CanvasStatUpgrade.h"

void CanvasStatUpgrade::Init() {
    isRulet = false;
}

void CanvasStatUpgrade::RefreshUI() {}

// Nothing can be bought until the stat table's levels and costs are read here.
bool CanvasStatUpgrade::CheckMaxLevel() const {
    return false;
}
