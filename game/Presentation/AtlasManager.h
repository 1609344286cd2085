#pragma once
// The one way screens find a sprite: by atlas name and sprite name, and the skill icons by
// kind. A missing atlas or sprite gives no sprite (logged once per name); callers then show
// an empty image.
#include <map>
#include <string>
#include <string_view>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteAtlas;
struct Sprite;
} // namespace engine

class AtlasManager : public engine::ComponentT<AtlasManager> {
  public:
    static inline AtlasManager* instance = nullptr;
    // Every atlas under "Atlas", by its name.
    std::map<std::string, const engine::SpriteAtlas*, std::less<>> resources;

    const engine::Sprite* GetSprite(std::string_view atlas, std::string_view sprite) const;
    const engine::Sprite* GetSpriteSkillIcon(ATTACK_TYPE kind, bool isMax) const;
    // The icon's sprite name in the "Icon" atlas; empty for a skill without a Skill row.
    static std::string SkillIconName(ATTACK_TYPE kind, bool isMax);

    void Awake() override;
    void OnDestroy() override;
};
