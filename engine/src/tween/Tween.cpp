/*
 * Animates values over time. Each tween lives in a reusable slot, and a handle names it by index
 * and generation, so a handle to an ended tween simply stops matching. Tweens::update steps the
 * active slots in creation order: the delay runs out, the start value is read, time advances, the
 * value is written, then the callbacks run. Ending a tween only marks its slot; compact(), at the
 * start of the next update, frees its functions and allows reuse. The shared tables have no lock,
 * so calls must not overlap across threads.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Floats, vectors and colours all fit in four lanes, so one slot layout serves every kind.
struct Lanes {
    float v[4] = {0, 0, 0, 0};
};

enum class Kind : std::uint8_t { Float, Vec2, Vec3, Color, Punch };

struct Slot {
    // Goes up when the tween ends and survives reuse of the slot, which is what makes old handles
    // stale.
    std::uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    Kind kind = Kind::Float;
    Ease ease = DefaultEase;
    LoopType loopType = LoopType::Restart;
    float overshoot = DefaultOvershoot;
    float duration = 0;
    float delay = 0;
    float time = 0; // within the current loop
    int loops = 1;  // -1: for ever
    // For an endless tween this is only 0 or 1, enough to tell the direction of a yoyo loop.
    int loopsDone = 0;
    // Swings per second of a punch; 10 over half a second makes 5 swings.
    int vibrato = 10;
    // From 0 to 1: how far a punch swings back past its start, where 0 means not at all.
    float elasticity = 1;
    Lanes start, end; // a punch keeps its direction in `end`
    const void* target = nullptr;
    std::uint64_t serial = 0;    // creation order, the order of g_active
    std::function<Lanes()> read; // empty when the start is given
    std::function<void(const Lanes&)> write;
    std::function<void()> onUpdate, onComplete;
};

// Slots stay in place while callbacks start new tweens (and grow the table).
std::vector<std::unique_ptr<Slot>> g_slots;
std::vector<std::uint32_t> g_active; // in order of creation; may hold dead slots until compacted
std::vector<std::uint32_t> g_free;
std::vector<std::uint32_t> g_dead; // scratch of compact()
bool g_updating = false;
// Lets compact() return at once when no tween has ended since its last pass.
bool g_anyRetired = false;
std::uint64_t g_serial = 0;
// The slots carrying each target, so that ending a target's tweens (every damage number and
// flinching monster does) costs no sweep over all of them. A slot stays listed under its target
// until compact() frees it.
std::unordered_map<const void*, std::vector<std::uint32_t>> g_byTarget;

// Fills the gap with the last entry instead of shifting the rest, so a target's list loses its
// creation order; Tweens::kill sorts by serial for that reason. An emptied list leaves the map,
// which otherwise would keep an entry for each target ever used.
void unlist(const void* target, std::uint32_t index) {
    auto found = g_byTarget.find(target);
    if (found == g_byTarget.end()) return;
    std::vector<std::uint32_t>& list = found->second;
    auto at = std::find(list.begin(), list.end(), index);
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
    if (list.empty()) g_byTarget.erase(found);
}

Lanes toLanes(float f) {
    return {{f, 0, 0, 0}};
}
Lanes toLanes(Vec2 v) {
    return {{v.x, v.y, 0, 0}};
}
Lanes toLanes(Vec3 v) {
    return {{v.x, v.y, v.z, 0}};
}
Lanes toLanes(Color c) {
    return {{c.r, c.g, c.b, c.a}};
}
Vec3 toVec3(const Lanes& l) {
    return {l.v[0], l.v[1], l.v[2]};
}

// Handle methods reach their slot through this check. A null result means the tween has ended, and
// the callers then do nothing.
Slot* live(std::uint32_t index, std::uint32_t generation) {
    if (index >= g_slots.size()) return nullptr;
    Slot& s = *g_slots[index];
    return s.alive && s.generation == generation ? &s : nullptr;
}

std::uint32_t create(Kind kind, float duration) {
    std::uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = std::uint32_t(g_slots.size());
        g_slots.push_back(std::make_unique<Slot>());
    }
    Slot& s = *g_slots[index];
    std::uint32_t generation = s.generation;
    // Clears whatever the last tween left behind. The generation must be carried over, or handles
    // from an earlier use of the slot could match again.
    s = Slot{};
    s.generation = generation;
    s.alive = true;
    s.kind = kind;
    s.duration = duration > 0 ? duration : 0;
    s.serial = ++g_serial;
    g_active.push_back(index);
    return index;
}

// Handles go stale at once; the slot's functions are released by compact(), never while one of
// them may still be running.
void retire(Slot& s) {
    s.alive = false;
    ++s.generation;
    g_anyRetired = true;
}

void compact() {
    if (!g_anyRetired) return;
    // Cleared before the work, so that a tween retired while functions are being released below
    // sets it again for the next pass.
    g_anyRetired = false;
    std::size_t kept = 0;
    g_dead.clear();
    for (std::uint32_t index : g_active) {
        if (g_slots[index]->alive)
            g_active[kept++] = index;
        else
            g_dead.push_back(index);
    }
    g_active.resize(kept);
    // The active list is complete before this loop starts, because releasing a function destroys
    // what it captured, and such a destructor may itself start or end tweens.
    for (std::uint32_t index : g_dead) {
        Slot& s = *g_slots[index];
        s.read = nullptr;
        s.write = nullptr;
        s.onUpdate = nullptr;
        s.onComplete = nullptr;
        // Must come before the slot is offered for reuse, or the next tween in it would be found
        // under the old target.
        if (s.target) unlist(s.target, index);
        s.target = nullptr;
        g_free.push_back(index);
    }
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

// At least two swings, one out and one back: vibrato 10 over 0.1 s would give 1 and is raised to
// 2.
int punchSegments(const Slot& s) {
    // Capped so that an absurd duration cannot overflow the count.
    float n = math::clamp(float(s.vibrato) * s.duration, 2, 100000);
    return int(n);
}

// Where the punch is, relative to its start, at the end of swing i of n.
Vec3 punchWaypoint(const Slot& s, int i, int n) {
    if (i >= n - 1) return {};
    Vec3 direction = toVec3(s.end);
    float strength = direction.magnitude() * (1 - float(i) / float(n));
    if (i == 0) return direction;
    if (i % 2 != 0) return -clampMagnitude(direction, strength * s.elasticity);
    return clampMagnitude(direction, strength);
}

// Swings get longer as they shrink: swing i takes (i + 1) of the n (n + 1) / 2 equal parts, so
// it starts at progress i (i + 1) / (n (n + 1)).
double swingStart(int i, int n) {
    return double(i) * double(i + 1) / (double(n) * double(n + 1));
}

// Solves i (i + 1) = p n (n + 1) for the swing that holds p. With 5 swings and p at 0.5, the root
// gives 3.4, so swing 3, which spans 0.4 to 0.667, and the local progress is 0.375. The ease
// applies to each swing by itself, not to the whole punch.
Vec3 punchOffset(const Slot& s, float p) {
    int n = punchSegments(s);
    double whole = double(n) * double(n + 1);
    int i = int((std::sqrt(1 + 4 * double(p) * whole) - 1) / 2);
    i = i < 0 ? 0 : (i > n - 1 ? n - 1 : i);
    // The root can round to a neighbouring swing right at a border, so the index is corrected
    // against the same swingStart that gives the bounds below.
    while (i > 0 && swingStart(i, n) > p)
        --i;
    while (i < n - 1 && swingStart(i + 1, n) <= p)
        ++i;
    double a = swingStart(i, n), b = swingStart(i + 1, n);
    float local = math::clamp01(float((p - a) / (b - a)));
    Vec3 from = i == 0 ? Vec3{} : punchWaypoint(s, i - 1, n);
    return Vec3::lerp(from, punchWaypoint(s, i, n), evaluateEase(s.ease, local, s.overshoot));
}

// The eased fraction is not clamped, so a Back ease carries the value past its start or end. A
// punch adds its offset to the start and leaves the fourth lane alone.
Lanes valueAt(const Slot& s, float p) {
    Lanes out;
    if (s.kind == Kind::Punch) {
        Vec3 offset = punchOffset(s, p);
        out = s.start;
        out.v[0] += offset.x;
        out.v[1] += offset.y;
        out.v[2] += offset.z;
        return out;
    }
    float e = evaluateEase(s.ease, p, s.overshoot);
    for (int i = 0; i < 4; ++i)
        out.v[i] = s.start.v[i] + (s.end.v[i] - s.start.v[i]) * e;
    return out;
}

bool reversed(const Slot& s, int loop) {
    return s.loopType == LoopType::Yoyo && loop % 2 != 0;
}

// A tween without duration counts as fully played. Odd yoyo loops run from 1 down to 0, so a yoyo
// of two loops ends on its start value.
float progress(const Slot& s) {
    float p = s.duration > 0 ? math::clamp01(s.time / s.duration) : 1;
    return reversed(s, s.loopsDone) ? 1 - p : p;
}

bool onLastLoop(const Slot& s) {
    return s.loops >= 0 && s.loopsDone >= s.loops - 1;
}

bool finished(const Slot& s) {
    return s.time >= s.duration && onLastLoop(s);
}

// The start is read at the first step after the delay, not at creation, so the tween sets out from
// wherever the value is by then.
void ensureStarted(Slot& s) {
    if (s.started) return;
    s.started = true;
    if (s.read) s.start = s.read();
}

// The callback is moved out while it runs so that it may replace itself or end its tween.
void callUpdate(std::uint32_t index, std::uint32_t generation) {
    Slot& s = *g_slots[index];
    if (!s.onUpdate) return;
    std::function<void()> callback = std::move(s.onUpdate);
    // A moved-from function may still hold something; the test after the call relies on this one
    // being empty unless the callback set a new one.
    s.onUpdate = nullptr;
    callback();
    if (live(index, generation) && !s.onUpdate) s.onUpdate = std::move(callback);
}

void apply(std::uint32_t index, std::uint32_t generation, float p) {
    Slot& s = *g_slots[index];
    if (s.write) s.write(valueAt(s, p));
    // The setter may have ended the tween, in which case its update callback must not run.
    if (live(index, generation)) callUpdate(index, generation);
}

void finish(std::uint32_t index) {
    Slot& s = *g_slots[index];
    std::function<void()> callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    // The tween is retired before its callback runs, so the callback already sees the handle as
    // inactive and the same tween cannot finish twice.
    retire(s);
    if (callback) callback();
}

// Skips any remaining delay and goes to the end of the last loop, so a yoyo lands on the side
// where it would have stopped. An endless tween has no last loop and finishes the one it is in.
void completeSlot(std::uint32_t index) {
    Slot& s = *g_slots[index];
    std::uint32_t generation = s.generation;
    ensureStarted(s);
    if (s.loops >= 0) s.loopsDone = s.loops - 1;
    s.time = s.duration;
    apply(index, generation, progress(s));
    if (live(index, generation)) finish(index);
}

// Moves time forward over loop ends; stops at the very end of the last loop.
void advanceTime(Slot& s, float dt) {
    s.time += dt;
    if (s.time < s.duration) return;
    // Avoids dividing by zero below; the tween goes straight to its last loop.
    if (s.duration <= 0) {
        if (s.loops >= 0) s.loopsDone = s.loops - 1;
        return;
    }
    float whole = std::floor(s.time / s.duration);
    int loopsLeft = s.loops < 0 ? INT32_MAX : s.loops - 1 - s.loopsDone;
    if (whole > float(loopsLeft)) {
        // If setLoops lowered the count below the loops already done, loopsLeft is negative and
        // this brings loopsDone back to the last valid loop.
        s.loopsDone += loopsLeft;
        s.time = s.duration;
        return;
    }
    // An endless tween counts loops modulo 2 so the counter never overflows; only odd/even matters.
    if (s.loops < 0)
        s.loopsDone = (s.loopsDone + int(std::fmod(whole, 2.0f))) % 2;
    else
        s.loopsDone += int(whole);
    s.time -= whole * s.duration;
    // Rounding in the subtraction can leave a full duration behind, which would look like the end
    // of the new loop.
    if (s.time >= s.duration) s.time = 0;
}

void step(std::uint32_t index, float gameDelta, float unscaledDelta) {
    Slot& s = *g_slots[index];
    if (!s.alive || s.paused) return;
    std::uint32_t generation = s.generation;
    float dt = s.unscaled ? unscaledDelta : gameDelta;
    // Frozen time changes nothing, so nothing is written and no callback runs.
    if (dt <= 0) return;
    if (s.delay > 0) {
        s.delay -= dt;
        if (s.delay > 0) return;
        // The part of the step beyond the delay goes to the tween: a delay of 0.1 and a step of
        // 0.25 leave 0.15.
        dt = -s.delay;
        s.delay = 0;
    }
    ensureStarted(s);
    advanceTime(s, dt);
    apply(index, generation, progress(s));
    // A callback may have restarted the tween (changeEndValue), so the end is checked afterwards.
    if (live(index, generation) && finished(s)) finish(index);
}

// Ends one live tween, at its end value or where it stands.
void endSlot(std::uint32_t index, bool complete) {
    if (complete)
        completeSlot(index);
    else
        retire(*g_slots[index]);
}

// Walks by index because callbacks may start tweens, and growing g_active would invalidate
// iterators. Slots retired on the way stay in the list, so positions hold; the result counts only
// tweens this sweep ended itself.
template <typename Fn> int endMatching(Fn matches, bool complete) {
    int ended = 0;
    // Tweens started by the callbacks below are not part of this sweep.
    std::size_t count = g_active.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = g_active[i];
        Slot& s = *g_slots[index];
        if (!s.alive || !matches(s)) continue;
        ++ended;
        endSlot(index, complete);
    }
    return ended;
}

template <typename T>
void setEnd(std::uint32_t index, std::uint32_t generation, Kind kind, T end, bool restart) {
    Slot* s = live(index, generation);
    if (!s) return;
    // No changeEndValue overload passes Kind::Punch, so a punch keeps its direction and only the
    // warning is logged.
    if (s->kind != kind) {
        Log::warning("Tween.changeEndValue: the value is not of the tween's kind; ignored");
        return;
    }
    s->end = toLanes(end);
    // Before the first step there is nothing to rewind: time is still 0 and the new end is enough.
    if (!restart || !s->started) return;
    s->start = s->read ? s->read() : valueAt(*s, progress(*s));
    s->time = 0;
    s->loopsDone = 0;
}

// An empty getter stays empty instead of being wrapped, so ensureStarted can test for it; calling
// a wrapped empty std::function would throw. The writers below do the same for apply().
template <typename T> std::function<Lanes()> reader(std::function<T()> getter) {
    if (!getter) return {};
    return [get = std::move(getter)] { return toLanes(get()); };
}

std::function<void(const Lanes&)> writer(std::function<void(float)> setter) {
    if (!setter) return {};
    return [set = std::move(setter)](const Lanes& l) { set(l.v[0]); };
}
std::function<void(const Lanes&)> writer(std::function<void(Vec2)> setter) {
    if (!setter) return {};
    return [set = std::move(setter)](const Lanes& l) { set(Vec2{l.v[0], l.v[1]}); };
}
std::function<void(const Lanes&)> writer(std::function<void(Vec3)> setter) {
    if (!setter) return {};
    return [set = std::move(setter)](const Lanes& l) { set(toVec3(l)); };
}
std::function<void(const Lanes&)> writer(std::function<void(Color)> setter) {
    if (!setter) return {};
    return [set = std::move(setter)](const Lanes& l) { set(Color{l.v[0], l.v[1], l.v[2], l.v[3]}); };
}

template <typename T, typename Getter, typename Setter>
std::uint32_t makeTo(Kind kind, Getter getter, Setter setter, T end, float duration) {
    std::uint32_t index = create(kind, duration);
    Slot& s = *g_slots[index];
    s.read = reader(std::move(getter));
    s.write = writer(std::move(setter));
    s.end = toLanes(end);
    return index;
}

// Unlike makeTo, this leaves read empty, so the given start stands.
template <typename T, typename Setter>
std::uint32_t makeValue(Kind kind, T from, T to, float duration, Setter setter) {
    std::uint32_t index = create(kind, duration);
    Slot& s = *g_slots[index];
    s.write = writer(std::move(setter));
    s.start = toLanes(from);
    s.end = toLanes(to);
    return index;
}

} // namespace

// ---- Tween handle ----

Tween& Tween::setEase(Ease ease) {
    return setEase(ease, DefaultOvershoot);
}

Tween& Tween::setEase(Ease ease, float overshoot) {
    if (Slot* s = live(_slot, _generation)) {
        s->ease = ease;
        s->overshoot = overshoot;
    }
    return *this;
}

// Picks which of the two deltas given to Tweens::update drives the tween. An unscaled one keeps
// moving while the game's time scale is 0.
Tween& Tween::setUpdate(bool unscaled) {
    if (Slot* s = live(_slot, _generation)) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    Slot* s = live(_slot, _generation);
    // A call during the delay replaces what is left of it; once the tween has started it has no
    // effect.
    if (s && !s->started) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (Slot* s = live(_slot, _generation)) {
        // Only -1 means endless; 0 and other negative counts become a single loop.
        s->loops = count == -1 ? -1 : (count < 1 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::setTarget(const void* target) {
    Slot* s = live(_slot, _generation);
    // Setting the same target again must not list the slot twice, since unlist() removes only one
    // entry.
    if (!s || s->target == target) return *this;
    if (s->target) unlist(s->target, _slot);
    s->target = target;
    if (target) g_byTarget[target].push_back(_slot);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (Slot* s = live(_slot, _generation)) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (Slot* s = live(_slot, _generation)) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::changeEndValue(float end, bool restart) {
    setEnd(_slot, _generation, Kind::Float, end, restart);
    return *this;
}

Tween& Tween::changeEndValue(Vec2 end, bool restart) {
    setEnd(_slot, _generation, Kind::Vec2, end, restart);
    return *this;
}

Tween& Tween::changeEndValue(Vec3 end, bool restart) {
    setEnd(_slot, _generation, Kind::Vec3, end, restart);
    return *this;
}

Tween& Tween::changeEndValue(Color end, bool restart) {
    setEnd(_slot, _generation, Kind::Color, end, restart);
    return *this;
}

// Without complete the value stays where it is and no callback runs; with it, the end value is
// written and both callbacks run first.
void Tween::kill(bool complete) {
    Slot* s = live(_slot, _generation);
    if (!s) return;
    if (complete)
        completeSlot(_slot);
    else
        retire(*s);
}

void Tween::complete() {
    kill(true);
}

// The delay stands still as well, since step() leaves before touching it.
void Tween::pause() {
    if (Slot* s = live(_slot, _generation)) s->paused = true;
}

void Tween::play() {
    if (Slot* s = live(_slot, _generation)) s->paused = false;
}

bool Tween::isActive() const {
    return live(_slot, _generation) != nullptr;
}

// Also true while the tween waits out its delay.
bool Tween::isPlaying() const {
    const Slot* s = live(_slot, _generation);
    return s && !s->paused;
}

// ---- Tweens ----

Tween Tweens::handle(std::uint32_t slot) {
    return {slot, g_slots[slot]->generation};
}

void Tweens::update(float gameDelta, float unscaledDelta) {
    // A nested update would step tweens twice, and its compact() could release a function that is
    // still running.
    if (g_updating) {
        Log::warning("Tweens.update called from inside a tween callback; ignored");
        return;
    }
    g_updating = true;
    compact();
    // Tweens started by callbacks during this pass lie beyond count and take their first step in
    // the next update.
    std::size_t count = g_active.size();
    for (std::size_t i = 0; i < count; ++i)
        step(g_active[i], gameDelta, unscaledDelta);
    g_updating = false;
}

Tween Tweens::to(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return handle(makeTo(Kind::Float, std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return handle(makeTo(Kind::Vec2, std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return handle(makeTo(Kind::Vec3, std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::to(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return handle(makeTo(Kind::Color, std::move(getter), std::move(setter), end, duration));
}

// The callback here becomes the slot's writer and receives the value, which leaves the separate
// Tween::onUpdate callback free.
Tween Tweens::value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return handle(makeValue(Kind::Float, from, to, duration, std::move(onUpdate)));
}

Tween Tweens::value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onUpdate) {
    return handle(makeValue(Kind::Vec2, from, to, duration, std::move(onUpdate)));
}

Tween Tweens::value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate) {
    return handle(makeValue(Kind::Vec3, from, to, duration, std::move(onUpdate)));
}

Tween Tweens::value(Color from, Color to, float duration, std::function<void(Color)> onUpdate) {
    return handle(makeValue(Kind::Color, from, to, duration, std::move(onUpdate)));
}

Tween Tweens::punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                    float duration, int vibrato, float elasticity) {
    // The punch vector goes in as the end value, where punchWaypoint reads it as the direction of
    // the first swing.
    std::uint32_t index = makeTo(Kind::Punch, std::move(getter), std::move(setter), punch, duration);
    Slot& s = *g_slots[index];
    s.vibrato = vibrato;
    s.elasticity = math::clamp01(elasticity);
    return handle(index);
}

int Tweens::kill(const void* target, bool complete) {
    // Untargeted tweens are not listed.
    if (!target) return endMatching([](const Slot& s) { return s.target == nullptr; }, complete);
    auto found = g_byTarget.find(target);
    if (found == g_byTarget.end()) return 0;
    // In creation order, as a sweep would meet them; tweens the callbacks start are left out.
    std::vector<std::uint32_t> matched;
    for (std::uint32_t index : found->second)
        if (g_slots[index]->alive) matched.push_back(index);
    std::sort(matched.begin(), matched.end(),
              [](std::uint32_t a, std::uint32_t b) { return g_slots[a]->serial < g_slots[b]->serial; });
    int ended = 0;
    for (std::uint32_t index : matched) {
        Slot& s = *g_slots[index];
        // An earlier callback may have ended this tween or given it another target.
        if (!s.alive || s.target != target) continue;
        ++ended;
        endSlot(index, complete);
    }
    return ended;
}

int Tweens::complete(const void* target) {
    return kill(target, true);
}

int Tweens::killAll(bool complete) {
    return endMatching([](const Slot&) { return true; }, complete);
}

// Counts paused and delayed tweens too, but not ended ones still waiting for compact().
int Tweens::activeCount() {
    int count = 0;
    for (std::uint32_t index : g_active)
        count += g_slots[index]->alive ? 1 : 0;
    return count;
}

bool Tweens::isTweening(const void* target) {
    if (!target) {
        for (std::uint32_t index : g_active)
            if (g_slots[index]->alive && !g_slots[index]->target) return true;
        return false;
    }
    auto found = g_byTarget.find(target);
    if (found == g_byTarget.end()) return false;
    // The list can still hold ended tweens, so finding the target in the map is not enough.
    for (std::uint32_t index : found->second)
        if (g_slots[index]->alive && g_slots[index]->target == target) return true;
    return false;
}

} // namespace engine
