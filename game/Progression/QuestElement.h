#pragma once
// One row of the quest popup: the quest's title, its progress "{0} / {1}" with a bar, the
// reward, and the claim button (Claim, Claimed, or In Progress while the target is not
// reached).
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class QuestElement : public engine::ComponentT<QuestElement> {
  public:
    std::int32_t _questIndex = 0; // the quest id
    engine::Ref<engine::Text> tmpTitle;
    engine::Ref<engine::Text> tmpFill;
    engine::Ref<engine::Image> slicedFill; // a fill bar, 0 to 1
    engine::Ref<engine::Image> imgRewardIcon;
    engine::Ref<engine::Text> tmpRewardAmount;
    engine::Ref<engine::Text> tmpAccept;
    engine::Ref<engine::Button> btnAccept;

    QuestElement() = default;
    // A copy of the row template keeps its parts, pointed at its own children.
    QuestElement(const QuestElement& other) = default;

    void Init(std::int32_t questIndex);
    // Redraws from the save data; the login row also runs the daily reset.
    void Refresh();
    bool IsRewardEnable() const;
    void OnClickAcceptBtn();
};
