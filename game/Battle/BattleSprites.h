#pragma once
// Sprite lookups of the battle by atlas and name, and the icon of each attack kind: the scene's
// atlas manager when there is one, the loaded atlases directly otherwise (tests, tools).
#include <string_view>

#include "Tables/AttackType.h"

namespace engine {
struct Sprite;
}

class BattleSprites {
  public:
    // Null (logged once by the atlas) for a missing atlas or sprite.
    static const engine::Sprite* GetSprite(std::string_view atlas, std::string_view name);
    // The spirit's ordinary or max-level icon, the meat icon, or the skill's icon, all from
    // the "Icon" atlas.
    static const engine::Sprite* GetSpriteSkillIcon(ATTACK_TYPE kind, bool isMax);
    // A sprite found by name alone, in the icon atlas, then the equipment atlas, then any.
    static const engine::Sprite* FindAnywhere(std::string_view name);
};
