#pragma once
// The full-screen transition between title, menus and stages: closing, a loading loop and
// opening, with a callback where the screen is covered. Until the animator lands each clip
// lasts one frame.
#include <functional>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventSystem.h"

class Canvas_Transition : public engine::ComponentT<Canvas_Transition>, public engine::IBackHandler {
  public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> animObj;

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
    engine::Routine PlayClip();
    void Begin(Action callback);
    void RunCallback();
    void ShowVisuals(bool shown);

    Action _callBack;
};
