/*
 * Runs coroutines and delayed calls in reusable slots. start() runs a routine at once up to its
 * first real wait; run() then files it by the wait left in its promise, and update() resumes it
 * when that wait is over. Handles and queue items name a slot by index and generation, so
 * release() makes them stale without searching for them. Slots with an owner are also chained from
 * the component's _firstRoutine. Resumed routines, actions and frame destructors may call back
 * into the runner, so lists are swapped out or copied before such code runs.
 */
#include "routines/RoutineRunner.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine::detail {

namespace {
// Game time is summed from float frame deltas; a wait of exactly n frames must not slip to
// n + 1 because the sum came out a hair short.
constexpr double kDueSlack = 1e-5;

Component* componentOf(ObjectId id) { return static_cast<Component*>(resolve(id)); }
} // namespace

RoutineRunner& RoutineRunner::get() {
    static RoutineRunner runner;
    return runner;
}

// A reused slot keeps the generation release() gave it, so handles from its earlier use stay
// invalid.
std::uint32_t RoutineRunner::allocate(Kind kind, const Component* owner) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        if (_entries.empty()) _entries.emplace_back(); // index 0 names nothing
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& e = _entries[index];
    e.used = true;
    e.running = false;
    e.stopRequested = false;
    e.kind = kind;
    e.top = e.root = {};
    ++_live;
    if (owner) linkOwner(index, owner);
    return index;
}

// Raising the generation is what ends the old handles: after {3, 1} is released, slot 3 has
// generation 2 and valid(3, 1) is false.
void RoutineRunner::release(std::uint32_t index) {
    Entry& e = _entries[index];
    unlinkOwner(index);
    e.used = false;
    ++e.generation;
    e.top = e.root = {};
    e.action = nullptr;
    e.name.clear();
    --_live;
    _free.push_back(index);
}

// Puts the slot at the front of the owner's doubly linked list, whose links are indices with 0 as
// the end. With 5 first, linking 7 gives 7 -> 5, and 5 points back to 7.
void RoutineRunner::linkOwner(std::uint32_t index, const Component* owner) {
    Component* c = const_cast<Component*>(owner);
    Entry& e = _entries[index];
    e.owner = c->objectId();
    e.prevOwned = 0;
    e.nextOwned = c->_firstRoutine;
    if (c->_firstRoutine) _entries[c->_firstRoutine].prevOwned = index;
    c->_firstRoutine = index;
}

void RoutineRunner::unlinkOwner(std::uint32_t index) {
    Entry& e = _entries[index];
    // Makes a second call harmless: a routine stopped while running is unlinked at once and comes
    // through here again on release.
    if (!e.owner) return;
    // The component may already be gone. Its list head is then left alone, but the neighbouring
    // slots are still joined up.
    Component* c = componentOf(e.owner);
    if (e.prevOwned)
        _entries[e.prevOwned].nextOwned = e.nextOwned;
    else if (c)
        c->_firstRoutine = e.nextOwned;
    if (e.nextOwned) _entries[e.nextOwned].prevOwned = e.prevOwned;
    e.owner = {};
    e.prevOwned = e.nextOwned = 0;
}

void RoutineRunner::stopEntry(std::uint32_t index) {
    Entry& e = _entries[index];
    if (!e.used) return;
    if (e.running) {
        // It is on the call stack: it ends when it next suspends.
        e.stopRequested = true;
        unlinkOwner(index);
        return;
    }
    RoutineCoroutine top = e.top;
    std::function<void()> action = std::move(e.action);
    release(index);
    // Frames go after the slot is free: their destructors may start or stop routines.
    while (top) {
        // Frames go from the innermost outward, and the parent is read first because it is stored
        // in the frame being destroyed.
        RoutineCoroutine parent = top.promise().parent;
        top.destroy();
        top = parent;
    }
}

// Checks the linked owner as well as the owners recorded by the innermost and the started routine,
// which may be different components.
bool RoutineRunner::ownersAlive(const Entry& e) const {
    if (e.owner && !resolve(e.owner)) return false;
    if (e.top) {
        ObjectId self = e.top.promise().owner;
        if (self && !resolve(self)) return false;
        ObjectId rootSelf = e.root.promise().owner;
        if (rootSelf && !resolve(rootSelf)) return false;
    }
    return true;
}

// Takes over the coroutine frame. If its own component is already gone, the frame is destroyed and
// the handle is empty. Without an explicit owner, that component becomes the owner.
RoutineHandle RoutineRunner::start(Routine routine, Kind kind, const Component* owner) {
    RoutineCoroutine h = routine.release();
    if (!h) return {};
    ObjectId self = h.promise().owner;
    if (self && !resolve(self)) {
        h.destroy();
        return {};
    }
    if (!owner && self) owner = componentOf(self);
    std::uint32_t index = allocate(kind, owner);
    Entry& e = _entries[index];
    e.top = e.root = h;
    // Taken before run(), which may finish the routine and release the slot; the caller then gets
    // a handle that is already stale.
    RoutineHandle handle{index, e.generation};
    run(index);
    return handle;
}

RoutineHandle RoutineRunner::call(double seconds, std::function<void()> action, Kind kind,
                                  const Component* owner, std::string name) {
    std::uint32_t index = allocate(kind, owner);
    Entry& e = _entries[index];
    e.action = std::move(action);
    e.name = std::move(name);
    pushTimer(_gameTimers, Time::timeAsDouble() + seconds, index);
    return {index, e.generation};
}

// Resumes the innermost routine until the chain has to wait or ends. If A awaits B, B becomes top
// with A as parent and starts at once; when B finishes, A goes on in the same frame.
void RoutineRunner::run(std::uint32_t index) {
    for (;;) {
        Entry& e = _entries[index];
        if (!ownersAlive(e)) {
            stopEntry(index);
            return;
        }
        RoutineCoroutine h = e.top;
        // Clears the previous wait, so a suspension that sets none is filed as a frame wait.
        h.promise().wait = WaitKind::None;
        e.running = true;
        h.resume();
        e.running = false; // deque entries keep their address
        // stopEntry() could only mark the slot while the routine was on the stack. Now that it is
        // suspended or done, its frames can be destroyed.
        if (e.stopRequested) {
            e.stopRequested = false;
            stopEntry(index);
            return;
        }
        RoutinePromise& p = h.promise();
        if (h.done()) {
            // Read before destroy(), as the promise goes with the frame.
            RoutineCoroutine parent = p.parent;
            h.destroy();
            e.top = parent;
            if (!parent) {
                e.root = {};
                release(index);
                return;
            }
            continue;
        }
        if (p.wait == WaitKind::Nested) {
            RoutineCoroutine child = p.child;
            p.child = {};
            child.promise().parent = h;
            e.top = child;
            continue;
        }
        file(index);
        return;
    }
}

// Stores the current frame with the item, so update() does not resume it again in the frame in
// which it began to wait.
void RoutineRunner::file(std::uint32_t index) {
    Entry& e = _entries[index];
    RoutinePromise& p = e.top.promise();
    switch (p.wait) {
    case WaitKind::GameSeconds:
        pushTimer(_gameTimers, Time::timeAsDouble() + p.seconds, index);
        break;
    case WaitKind::RealSeconds:
        pushTimer(_realTimers, Time::unscaledTimeAsDouble() + p.seconds, index);
        break;
    case WaitKind::Until:
    case WaitKind::Routine:
        _pollWaiters.push_back({Time::frameCount(), index, e.generation});
        break;
    default:
        _frameWaiters.push_back({Time::frameCount(), index, e.generation});
        break;
    }
}

void RoutineRunner::pushTimer(std::vector<Timer>& heap, double due, std::uint32_t index) {
    // The rising sequence number breaks ties, so timers with equal due times fire in the order
    // they were queued.
    heap.push_back({due, ++_sequence, Time::frameCount(), index, _entries[index].generation});
    std::push_heap(heap.begin(), heap.end(), TimerLater{});
}

// Fires what is due, earliest first. With the slack, a timer due at 2.0 fires at 1.999995.
void RoutineRunner::processTimers(std::vector<Timer>& heap, double now) {
    while (!heap.empty() && heap.front().due <= now + kDueSlack) {
        std::pop_heap(heap.begin(), heap.end(), TimerLater{});
        Timer t = heap.back();
        heap.pop_back();
        if (!valid(t.index, t.generation)) continue;
        // A wait of zero seconds queued during this loop is due at once. Setting it aside until
        // the loop ends keeps the routine from being resumed without end in one frame.
        if (t.frame >= _frame) {
            _deferred.push_back(t);
            continue;
        }
        fire(t.index);
    }
    for (const Timer& t : _deferred) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), TimerLater{});
    }
    _deferred.clear();
}

void RoutineRunner::fire(std::uint32_t index) {
    Entry& e = _entries[index];
    if (e.top) {
        run(index);
        return;
    }
    if (!ownersAlive(e)) {
        release(index);
        return;
    }
    // The slot is freed before the action runs, so the action may schedule new calls, even into
    // this slot, and its own handle is already stale.
    std::function<void()> action = std::move(e.action);
    release(index);
    if (action) action();
}

void RoutineRunner::update() {
    _frame = Time::frameCount();
    processTimers(_gameTimers, Time::timeAsDouble());
    processTimers(_realTimers, Time::unscaledTimeAsDouble());

    // Routines resumed below file new waits into _frameWaiters, which would upset a loop over that
    // same list.
    _scratch.swap(_frameWaiters);
    for (const Waiter& w : _scratch) {
        if (!valid(w.index, w.generation)) continue;
        if (w.frame >= _frame)
            _frameWaiters.push_back(w);
        else
            run(w.index);
    }
    _scratch.clear();

    _scratch.swap(_pollWaiters);
    for (const Waiter& w : _scratch) {
        if (!valid(w.index, w.generation)) continue;
        Entry& e = _entries[w.index];
        // Stays true when an owner is gone: the condition is then not called, and run() stops the
        // entry.
        bool ready = true;
        if (w.frame >= _frame) {
            ready = false;
        } else if (ownersAlive(e)) {
            const RoutinePromise& p = e.top.promise();
            if (p.wait == WaitKind::Until)
                ready = (*p.until)() == p.untilValue;
            else
                ready = !isRunning(p.awaited);
        }
        if (ready)
            run(w.index);
        else
            _pollWaiters.push_back(w);
    }
    _scratch.clear();
}

void RoutineRunner::stop(RoutineHandle handle) {
    if (valid(handle.index, handle.generation)) stopEntry(handle.index);
}

void RoutineRunner::stopAll() {
    for (std::uint32_t i = 1; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.used && (e.kind == Kind::Scheduler || e.kind == Kind::SchedulerCall)) stopEntry(i);
    }
}

void RoutineRunner::stopOwned(const Component* owner, StopScope scope) {
    if (!owner->_firstRoutine) return;
    // Stopping unlinks slots and may run destructors that stop others, so the list is copied
    // first. Handles rather than indices let stop() skip those already gone.
    std::vector<RoutineHandle> doomed;
    for (std::uint32_t i = owner->_firstRoutine; i; i = _entries[i].nextOwned) {
        Kind kind = _entries[i].kind;
        bool match = scope == StopAllKinds || (scope == StopOnDeactivate && kind == Kind::Engine) ||
                     (scope == StopSchedulerKinds && (kind == Kind::Scheduler || kind == Kind::SchedulerCall));
        if (match) doomed.push_back({i, _entries[i].generation});
    }
    for (RoutineHandle h : doomed) stop(h);
}

void RoutineRunner::stopInvokes(const Component* owner, std::string_view name, bool anyName) {
    std::vector<RoutineHandle> doomed;
    for (std::uint32_t i = owner->_firstRoutine; i; i = _entries[i].nextOwned) {
        const Entry& e = _entries[i];
        if (e.kind == Kind::Invoke && (anyName || e.name == name)) doomed.push_back({i, e.generation});
    }
    for (RoutineHandle h : doomed) stop(h);
}

bool RoutineRunner::isInvoking(const Component* owner, std::string_view name, bool anyName) const {
    for (std::uint32_t i = owner->_firstRoutine; i; i = _entries[i].nextOwned) {
        const Entry& e = _entries[i];
        if (e.kind == Kind::Invoke && (anyName || e.name == name)) return true;
    }
    return false;
}

bool RoutineRunner::isRunning(RoutineHandle handle) const {
    return valid(handle.index, handle.generation) && !_entries[handle.index].stopRequested;
}

bool RoutineRunner::isOwnedBy(RoutineHandle handle, const Component* owner) const {
    return valid(handle.index, handle.generation) && _entries[handle.index].owner == owner->objectId();
}

void RoutineRunner::clear() {
    for (std::uint32_t i = 1; i < _entries.size(); ++i)
        if (_entries[i].used) {
            // Makes stopEntry() destroy the frames now instead of waiting for a suspension, so no
            // routine may be on the call stack here.
            _entries[i].running = false;
            stopEntry(i);
        }
    _gameTimers.clear();
    _realTimers.clear();
    _frameWaiters.clear();
    _pollWaiters.clear();
}

} // namespace engine::detail
