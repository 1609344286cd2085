#pragma once
// Presents the skills a level-up choice has just formed, one card at a time from the last
// formed to the first, and records each in the save data's discovered list. The game stays
// paused until the last card is closed.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class AnimatorEventHolder;
class SkillUnlcokElement;

class Pop_Unlock : public engine::ComponentT<Pop_Unlock>, public engine::IBackHandler {
  public:
    static Pop_Unlock* instance;

    std::vector<engine::Ref<SkillUnlcokElement>> skillUnlcokElements;
    engine::Ref<engine::GameObject> skillemenentsParent;
    engine::Ref<engine::GameObject> unlockImageParent;
    std::vector<engine::Ref<engine::Image>> unlockImages;
    // Without an opening animation a card may be closed at once.
    engine::Ref<AnimatorEventHolder> animatorEventHolder;
    bool _isClose = false;
    std::int32_t _count = 0;

    Pop_Unlock() = default;
    Pop_Unlock(const Pop_Unlock& other) : ComponentT<Pop_Unlock>(other) {}
    ~Pop_Unlock() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    void OpenPopup(bool isFirstOpen);
    void ClosePupup();
    // Back closes the card once closing is on offer, and is ignored before.
    bool OnBack() override;
    void ActiveCloseMessageEvent() { _isClose = true; }
    // One more card, copied from the template (the first child of skillemenentsParent).
    void CreateElement();
    bool IsOpen() const;
};
