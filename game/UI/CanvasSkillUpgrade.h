#pragma once
// The skill upgrade tab: skill levels bought with gold and scrolls, unlocks and the skill
// book. For now a frame that opens and closes with its tab.
#include "engine/core/Component.h"

class CanvasSkillUpgrade : public engine::ComponentT<CanvasSkillUpgrade> {
  public:
    void Init();
    void RefreshUI();
    // Whether some skill can be upgraded now (the bottom bar's badge).
    bool IsUpgradeEnable() const;
};
