#pragma once
// The coroutine type of the game's routines and the things a routine can wait on.
//
//   engine::Routine Blink() {
//       while (t < 0.15f) { ...; co_await engine::WaitForFrame(); }
//       co_await engine::WaitForSeconds(1);   // game time: stands still at time scale 0
//   }
//
// A routine does nothing until it is started (Routines::start or Component::StartCoroutine);
// starting runs it at once up to its first wait. When the coroutine is a member function of a
// component, that component becomes its owner: once the component is destroyed the routine is
// never resumed again, whichever runner started it.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::detail {
namespace coro = std;
}
#else
// libc++ 13 (the browser build) still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace engine::detail {
namespace coro = std::experimental;
}
#endif
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Names one started routine, delayed call or invoke. Stays valid (answers "not running")
// after the routine has ended.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, Routine, Nested };

struct RoutinePromise;
using RoutineCoroutine = coro::coroutine_handle<RoutinePromise>;

} // namespace detail

class [[nodiscard]] Routine {
  public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoroutine handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    detail::RoutineCoroutine release() {
        auto h = _handle;
        _handle = {};
        return h;
    }

    // co_await on a routine runs it inside the awaiting one, from its first step, and goes
    // on when it ends. Stopping the outer routine stops both.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(detail::RoutineCoroutine awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    detail::RoutineCoroutine _handle;
};

namespace detail {

struct RoutinePromise {
    RoutinePromise() = default;
    // Called with the coroutine's own arguments; for a member function the first one is
    // the object, which becomes the owner when it is a component.
    template <class Self, class... Rest> explicit RoutinePromise(Self& self, Rest&...) {
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) owner = self.objectId();
    }

    Routine get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitKind wait = WaitKind::None;
    double seconds = 0;
    const std::function<bool()>* until = nullptr;
    bool untilValue = true; // WaitWhile waits for the predicate to turn false
    RoutineHandle awaited;
    RoutineCoroutine child;
    RoutineCoroutine parent;
    ObjectId owner;
};

} // namespace detail

// Seconds of game time: frozen while the time scale is 0. Reusable; keep one as a constant
// and await it as often as needed.
class WaitForSeconds {
  public:
    constexpr explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const noexcept {
        h.promise().wait = detail::WaitKind::GameSeconds;
        h.promise().seconds = _seconds;
    }
    void await_resume() const noexcept {}

  private:
    float _seconds;
};

// Seconds of real (unscaled) time: goes on while the game is paused.
class WaitForSecondsRealtime {
  public:
    constexpr explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const noexcept {
        h.promise().wait = detail::WaitKind::RealSeconds;
        h.promise().seconds = _seconds;
    }
    void await_resume() const noexcept {}

  private:
    float _seconds;
};

// Resumes in the routine phase of the next frame (also while paused).
class WaitForFrame {
  public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const noexcept {
        h.promise().wait = detail::WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase, from the next frame on.
class WaitUntil {
  public:
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const noexcept {
        h.promise().wait = detail::WaitKind::Until;
        h.promise().until = &_condition;
        h.promise().untilValue = true;
    }
    void await_resume() const noexcept {}

  private:
    std::function<bool()> _condition;
};

class WaitWhile {
  public:
    explicit WaitWhile(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const noexcept {
        h.promise().wait = detail::WaitKind::Until;
        h.promise().until = &_condition;
        h.promise().untilValue = false;
    }
    void await_resume() const noexcept {}

  private:
    std::function<bool()> _condition;
};

// Waits until another started routine has ended (or was stopped).
class WaitForRoutine {
  public:
    explicit WaitForRoutine(RoutineHandle routine) : _routine(routine) {}
    bool await_ready() const noexcept { return !_routine; }
    void await_suspend(detail::RoutineCoroutine h) const noexcept {
        h.promise().wait = detail::WaitKind::Routine;
        h.promise().awaited = _routine;
    }
    void await_resume() const noexcept {}

  private:
    RoutineHandle _routine;
};

} // namespace engine
