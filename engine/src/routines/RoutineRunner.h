#pragma once
// One runner behind the scheduler (Routines), the engine routines of components
// (StartCoroutine) and delayed calls of both kinds (delayedCall, Invoke). What tells them
// apart is the entry's kind: it decides who may stop it.
//
// Game-time and real-time waits sit in two time-ordered heaps, so a frame touches only the
// routines that are due; frame waits and condition waits sit in plain lists. Entries stopped
// while queued stay in the queues as stale items and are dropped when reached (the slot's
// generation no longer matches).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace engine::detail {

class RoutineRunner {
  public:
    enum class Kind : std::uint8_t { Scheduler, SchedulerCall, Engine, Invoke };
    enum StopScope { StopOnDeactivate, StopAllKinds, StopSchedulerKinds };

    static RoutineRunner& get();

    RoutineHandle start(Routine routine, Kind kind, const Component* owner);
    RoutineHandle call(double seconds, std::function<void()> action, Kind kind, const Component* owner,
                       std::string name);
    void stop(RoutineHandle handle);
    void stopAll(); // scheduler kinds only
    void stopOwned(const Component* owner, StopScope scope);
    void stopInvokes(const Component* owner, std::string_view name, bool anyName);
    bool isInvoking(const Component* owner, std::string_view name, bool anyName) const;
    bool isRunning(RoutineHandle handle) const;
    bool isOwnedBy(RoutineHandle handle, const Component* owner) const;
    std::size_t count() const { return _live; }

    void update(); // the routine phase of a frame
    void clear();

  private:
    struct Entry {
        std::uint32_t generation = 1;
        bool used = false;
        bool running = false;
        bool stopRequested = false;
        Kind kind = Kind::Scheduler;
        RoutineCoroutine top;  // the innermost routine being run
        RoutineCoroutine root; // the routine that was started
        ObjectId owner;        // component whose list holds this entry
        std::uint32_t prevOwned = 0, nextOwned = 0;
        std::function<void()> action; // delayed calls and invokes
        std::string name;             // invokes
    };
    struct Timer {
        double due;
        std::uint64_t sequence;
        std::int64_t frame; // frame in which it was queued: never resumed in that frame
        std::uint32_t index, generation;
    };
    struct Waiter {
        std::int64_t frame;
        std::uint32_t index, generation;
    };
    struct TimerLater {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };

    std::uint32_t allocate(Kind kind, const Component* owner);
    void release(std::uint32_t index);
    void destroyFrames(Entry& e);
    void stopEntry(std::uint32_t index);
    bool valid(std::uint32_t index, std::uint32_t generation) const {
        return index < _entries.size() && _entries[index].used && _entries[index].generation == generation;
    }
    bool ownersAlive(const Entry& e) const;
    void run(std::uint32_t index);
    void file(std::uint32_t index);
    void pushTimer(std::vector<Timer>& heap, double due, std::uint32_t index);
    void processTimers(std::vector<Timer>& heap, double now);
    void fire(std::uint32_t index);
    void linkOwner(std::uint32_t index, const Component* owner);
    void unlinkOwner(std::uint32_t index);

    std::deque<Entry> _entries; // stable addresses: routines start routines while running
    std::vector<std::uint32_t> _free;
    std::vector<Timer> _gameTimers, _realTimers, _deferred;
    std::vector<Waiter> _frameWaiters, _pollWaiters, _scratch;
    std::uint64_t _sequence = 0;
    std::int64_t _frame = 0;
    std::size_t _live = 0;
};

} // namespace engine::detail
