#pragma once
// The full-screen transition between title, menus and stages: closing, a loading loop and
// opening on its animator ("Transition", "Transition_Loading", "Transition_End"), with a
// callback where the screen is covered. Its visuals take every tap while they are shown.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
}

class Canvas_Transition : public engine::ComponentT<Canvas_Transition>, public engine::IBackHandler {
  public:
    using Action = std::function<void()>;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> animObj;

    // A transition without visuals, for a scene whose layout document is missing: each of its
    // clips lasts one frame.
    static Canvas_Transition* CreateBare(int sortingOrder);

    // Covers the screen; the callback runs once it is covered, and the screen stays covered.
    void PlayerAnimationStart(Action callback);
    // Stops a sequence in progress (its callback is dropped) and uncovers the screen.
    void PlayAnimationEnd(Action callback);
    // Covers, runs the callback, uncovers.
    void PlayAnimationTItle(Action callback);
    // While the screen is covered or changing, back presses are swallowed: the screen
    // beneath is on its way out.
    bool OnBack() override;

  private:
    engine::Routine CorAnimStart();
    engine::Routine CorAnimEnd();
    engine::Routine CorAnimTitle();
    // Plays a state and waits until it is current and has played to its end.
    engine::Routine PlayClip(std::string_view state);
    void Begin(Action callback);
    void RunCallback();
    void ShowVisuals(bool shown);
    bool StateDone(std::string_view state) const;

    Action _callBack;
};
