#include "UI/CanvasSkillUpgrade.h"

void CanvasSkillUpgrade::Init() {}

void CanvasSkillUpgrade::RefreshUI() {}

// Nothing can be upgraded until the skill tables' costs are read here.
bool CanvasSkillUpgrade::IsUpgradeEnable() const {
    return false;
}
