/*
 * Connects the public routine calls to the shared runner and manages who owns a coroutine frame: a
 * Routine owns it until the runner or an awaiting routine takes it over.
 */
#include "engine/routines/Routines.h"

#include "engine/log/Log.h"
#include "routines/RoutineRunner.h"

namespace engine {

using detail::RoutineRunner;

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Leaves the child in the awaiting promise; the runner's loop picks it up after this suspension
// and starts it.
void Routine::await_suspend(detail::RoutineCoroutine awaiting) noexcept {
    awaiting.promise().wait = detail::WaitKind::Nested;
    awaiting.promise().child = release();
}

// Returning lets the coroutine go on to its final suspension, so an awaiting parent resumes as
// after a normal end.
void detail::RoutinePromise::unhandled_exception() noexcept { Log::error("a routine ended with an exception"); }

RoutineHandle Routines::start(Routine routine) {
    return RoutineRunner::get().start(std::move(routine), RoutineRunner::Kind::Scheduler, nullptr);
}

void Routines::stop(RoutineHandle handle) { RoutineRunner::get().stop(handle); }
void Routines::stopAll() { RoutineRunner::get().stopAll(); }
bool Routines::isRunning(RoutineHandle handle) { return RoutineRunner::get().isRunning(handle); }

RoutineHandle Routines::delayedCall(float seconds, std::function<void()> action, const Component* owner) {
    return RoutineRunner::get().call(seconds, std::move(action), RoutineRunner::Kind::SchedulerCall, owner, {});
}

// The null check is needed because stopOwned() reads the owner's list directly.
void Routines::stopOwnedBy(const Component* owner) {
    if (owner) RoutineRunner::get().stopOwned(owner, RoutineRunner::StopSchedulerKinds);
}

std::size_t Routines::count() { return RoutineRunner::get().count(); }

} // namespace engine
