#pragma once
// Tweens: a value driven from where it is to an end over a duration, through a setter.
//
// - `Tweens::update(gameDelta, unscaledDelta)` advances every tween once per frame; a tween runs
//   on game time (stands still at time scale 0) unless `setUpdate(true)` puts it on unscaled time.
// - A tween reads its start value through the getter when it starts playing (after its delay),
//   so a tween started in the same frame as another one ends picks up where that one left.
// - The ease is `DefaultEase` (OutQuad) unless set.
// - `Tween` is a weak handle: once the tween has ended (completed or killed) every call on it
//   does nothing and `isActive()` is false. Handles are cheap to copy.
// - Callbacks and setters may start, kill or complete any tween, the running one included.
//   Tweens started during an update first move in the next one.
// - Every tween may carry a target key (any address, usually the object it moves) so that all
//   tweens of one object can be killed or completed together.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart, // every loop runs from the start to the end
    Yoyo,    // every second loop runs back from the end to the start
};

class Tween {
  public:
    Tween() = default;

    Tween& setEase(Ease ease);
    // The overshoot shapes the Back curves only (DefaultOvershoot = 1.70158); others ignore it.
    Tween& setEase(Ease ease, float overshoot);
    // true: runs on unscaled time, so it also plays while the game is frozen.
    Tween& setUpdate(bool unscaled);
    Tween& setUnscaled(bool unscaled = true) { return setUpdate(unscaled); }
    // Seconds (of the tween's own time) before it starts; ignored once it has started.
    Tween& setDelay(float seconds);
    // count -1 loops for ever; a count below 1 plays once.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    Tween& setTarget(const void* target);
    // Called after every change of the value, the last one included.
    Tween& onUpdate(std::function<void()> callback);
    // Called once when the tween reaches its end or is completed; not when it is killed.
    Tween& onComplete(std::function<void()> callback);

    // Moves the end of a float, vector or colour tween. Without `restart` the tween keeps its
    // start and its time and arrives on time at the new end; with `restart` the start becomes the
    // current value and the time starts again from 0. A value of the wrong kind is ignored.
    Tween& changeEndValue(float end, bool restart = false);
    Tween& changeEndValue(Vec2 end, bool restart = false);
    Tween& changeEndValue(Vec3 end, bool restart = false);
    Tween& changeEndValue(Color end, bool restart = false);

    // complete = true jumps to the end and calls onComplete before the tween goes.
    void kill(bool complete = false);
    void complete();
    void pause();
    void play();

    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;

    bool operator==(const Tween&) const = default;

  private:
    friend class Tweens;
    Tween(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
    std::uint32_t _slot = UINT32_MAX;
    std::uint32_t _generation = 0;
};

class Tweens {
  public:
    // Once per frame, from the frame loop. gameDelta is already scaled by the time scale.
    static void update(float gameDelta, float unscaledDelta);

    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween to(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    // A value from `from` to `to`, handed to `onUpdate` on every change.
    static Tween value(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Tween value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onUpdate);
    static Tween value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate);
    static Tween value(Color from, Color to, float duration, std::function<void(Color)> onUpdate);

    // Shakes a vector around its start: first out to start + punch, then back and forth with
    // swings that shrink to nothing, ending exactly at the start. `vibrato` is the number of
    // swings per second; `elasticity` (0..1) is how far the swings go back past the start.
    static Tween punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                       float duration, int vibrato = 10, float elasticity = 1);

    // Each returns the number of tweens it ended.
    static int kill(const void* target, bool complete = false);
    static int complete(const void* target);
    static int killAll(bool complete = false);

    static int activeCount();
    static bool isTweening(const void* target);

  private:
    static Tween handle(std::uint32_t slot);
};

} // namespace engine
