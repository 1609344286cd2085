#pragma once
// The routine scheduler: routines and delayed calls that belong to the game as a whole.
// `stopAll()` ends every one of them at once (the hero's death and the end of a stage use it)
// but leaves alone the engine routines that components run on themselves
// (Component::StartCoroutine) and the delayed method calls of components
// (Component::Invoke); those end with their object instead.
//
// Everything here runs on the main thread, in the routine phase of the frame (after Update).
#include <cstddef>
#include <functional>

#include "engine/routines/Routine.h"

namespace engine {

class Component;

class Routines {
  public:
    // Runs the routine at once up to its first wait. A member coroutine of a component is
    // owned by it: stopped when the component is destroyed.
    static RoutineHandle start(Routine routine);
    // Stops the routine, delayed call or invoke the handle names, whoever started it. A
    // routine that stops itself ends at its next wait.
    static void stop(RoutineHandle handle);
    // Stops every scheduler routine and delayed call.
    static void stopAll();
    static bool isRunning(RoutineHandle handle);

    // Calls `action` after `seconds` of game time. With an owner, the call is dropped when
    // the owner is destroyed first.
    static RoutineHandle delayedCall(float seconds, std::function<void()> action,
                                     const Component* owner = nullptr);

    // Stops the scheduler routines and delayed calls owned by one component (the routines
    // of an object that wants them gone when it is disabled).
    static void stopOwnedBy(const Component* owner);

    // Live routines, delayed calls and invokes of every kind.
    static std::size_t count();
};

} // namespace engine
