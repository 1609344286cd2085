#pragma once
// The patrol popup, opened from the stage tab: the two rates per hour, the longest patrol
// that keeps piling up, how long the current patrol has run, what it has gathered so far
// (slot 0 gold, slot 1 skill scrolls; ten slots copied from the first child of
// `itemElementsParent`, the others hidden), and the receive button that pays it
// (PatrolReward).
#include <vector>

#include "Progression/PatrolReward.h"
#include "engine/core/Component.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

class PatrolItemElement;

class Pop_Patrol : public engine::ComponentT<Pop_Patrol>, public engine::IBackHandler {
  public:
    static constexpr int kSlotCount = 10;
    // Slots stand this far apart.
    static constexpr float kSlotStep = 230;

    engine::Ref<engine::Transform> itemElementsParent;
    std::vector<engine::Ref<PatrolItemElement>> _patrolElements;
    engine::Ref<engine::Text> tmpCoinPerHour;
    engine::Ref<engine::Text> tmpRunePerHour;
    engine::Ref<engine::Text> tmpMaxTime;
    engine::Ref<engine::Text> tmpTime; // how long this patrol has run
    engine::Ref<engine::Button> btnReceive;
    engine::RoutineHandle _CorTimer;
    const engine::WaitForSeconds _oneSecondDelay{1};
    engine::TimeSpan _timeSpan; // elapsed patrol time shown

    Pop_Patrol() = default;
    Pop_Patrol(const Pop_Patrol& other) : ComponentT<Pop_Patrol>(other) {}

    // The labels and the slots; once.
    void Init();
    // Shows the popup and starts its timer.
    void OpenPatrol();
    void ClosePop();
    void OnClcikReceive();
    // Not sold: a fast patrol has no price yet.
    void OnClickFastPatrol() {}
    bool OnBack() override;
    void OnDisable() override;

    // Redraws the time and the slots from the clock.
    void Refresh();

  private:
    engine::Routine CorTimer();
    void ShowPayout(const PatrolReward::Payout& payout);
    bool _built = false;
};
