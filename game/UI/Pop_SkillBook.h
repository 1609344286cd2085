#pragma once
// The skill book: one recipe card per skill in a scrolling list, the skills the player has
// discovered in full colour and the others greyed, with how many are discovered. Opened from
// the skill tab; the close button and the back button close it.
#include <cstdint>
#include <vector>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class SkillBookElement;

class Pop_SkillBook : public engine::ComponentT<Pop_SkillBook>, public engine::IBackHandler {
  public:
    // Room between two cards of the list.
    static constexpr float kCardGap = 20;

    engine::Ref<engine::GameObject> _skillListParent;
    std::vector<engine::Ref<SkillBookElement>> _skillbookElements;
    // "Discovered 3/12".
    engine::Ref<engine::Text> tmpDiscovered;
    std::int32_t _index = 0;
    bool _isunlock = false;
    ATTACK_TYPE _type = ATTACK_TYPE::MAX;

    void Init();
    void OpenPopup();
    void OnClickClose();
    void CreateElement();
    bool OnBack() override;

  private:
    void PlaceCards();
};
