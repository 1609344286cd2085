#pragma once
// The daily quest popup, opened from the stage tab: one QuestElement per row of the Quest
// table, copied from the first child of `parent` (the row template, hidden afterwards). It is
// also where the stage tab's quest badge asks whether a reward is waiting.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Transform;
} // namespace engine

class QuestElement;

class Pop_Quest : public engine::ComponentT<Pop_Quest>, public engine::IBackHandler {
  public:
    // Rows stand this far apart, the first at the template's place.
    static constexpr float kRowStep = 196;

    static Pop_Quest* instance;

    engine::Ref<engine::Transform> parent;
    std::vector<engine::Ref<QuestElement>> _questElements;

    void Awake() override;
    void OnDestroy() override;

    // Builds one row per quest; once.
    void Init();
    void ActiveQuest();
    void ClosePop();
    // Refreshes every row; true when some reward can be claimed.
    bool RefreshForNotice();
    // After a claim: the top bar, the bottom bar's badges and the stage tab's quest badge.
    static void RefreshAfterClaim();
    // Back closes the popup.
    bool OnBack() override;

  private:
    void RefreshRows();
    bool _built = false;
};
