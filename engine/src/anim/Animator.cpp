/*
 * Plays sprite frames, position and scale curves and timed events on a game object, one state at a
 * time. Entering a state sets the clock and shows its pose at once. Update then moves the clock
 * on, fires the events passed, goes on to the following state when a clip that does not loop has
 * ended, and writes the pose. Event handlers may switch the state midway, so the stepping code
 * checks for that before going on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace engine {

// A positive length wins; otherwise the longest part counts: 12 frames at 24 per second with a
// last position key at 0.8 give 0.8. Only each curve's last key is read, so keys must be in time
// order.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float d = 0;
    if (!frames.empty() && frameRate > 0) d = float(frames.size()) / frameRate;
    if (!position.empty()) d = std::max(d, position.back().time);
    if (!scale.empty()) d = std::max(d, scale.back().time);
    return d;
}

int AnimationClip::frameAt(float seconds) const {
    if (frames.empty()) return -1;
    int n = int(frames.size());
    // The small addition absorbs rounding, so 2.99995 frames counts as frame 3; the clamp holds
    // the last frame past the end.
    int i = int(std::floor(seconds * frameRate + 1e-4f));
    return std::clamp(i, 0, n - 1);
}

// Outside the keys the nearest end value holds. Two keys at one time make a jump: the first value
// holds up to that time, the second applies after it.
Vec3 AnimationClip::sample(const std::vector<CurveKey>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return span > 0 ? Vec3::lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

AnimatorState& AnimatorController::addState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.speed = speed;
    _states.push_back(std::move(s));
    return _states.back();
}

const AnimatorState* AnimatorController::find(std::string_view stateName) const {
    for (const AnimatorState& s : _states)
        if (s.name == stateName) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller && controller->find(stateName);
}

void Animator::Play(std::string_view stateName) {
    // Asking for the state already entered does not restart it, even when its clip has ended. The
    // controller is compared too, since a swapped one can have a state of the same name.
    if (_state && _state->name == stateName && _stateOwner == controller) return;
    Play(stateName, 0, 0);
}

void Animator::Play(std::string_view stateName, int, float normalizedTime) {
    const AnimatorState* s = controller ? controller->find(stateName) : nullptr;
    if (!s) {
        // Each missing name is logged once; the current state plays on.
        std::string key(stateName);
        if (std::find(_reportedMissing.begin(), _reportedMissing.end(), key) == _reportedMissing.end()) {
            _reportedMissing.push_back(key);
            Log::warning("Animator has no state \"" + key + "\"", gameObject() ? gameObject()->name() : "");
        }
        return;
    }
    float length = s->clip ? s->clip->duration() : 0;
    enter(s, normalizedTime * length);
}

void Animator::enter(const AnimatorState* state, float seconds) {
    _state = state;
    _stateOwner = controller;
    _time = seconds;
    // Lets the next advance fire events at exactly the starting time, which would otherwise count
    // as already passed.
    _freshStart = true;
    apply();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!_state) return info;
    info.name = _state->name;
    info.speed = _state->speed;
    if (_state->clip) {
        info.length = _state->clip->duration();
        info.loop = _state->clip->loop;
    }
    // Not wrapped or capped: 2.5 is halfway through a loop's third round, and 1 or more means a
    // non-looping clip has ended.
    info.normalizedTime = info.length > 0 ? _time / info.length : 0;
    return info;
}

int Animator::currentFrame() const {
    if (!_state || !_state->clip) return -1;
    const AnimationClip& c = *_state->clip;
    float length = c.duration();
    float t = _time;
    if (length > 0) t = c.loop ? std::fmod(t, length) : std::min(t, length);
    if (!c.loop && length > 0 && _time >= length) return int(c.frames.size()) - 1;
    return c.frameAt(t);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    _bools[std::string(parameter)] = value;
}
bool Animator::GetBool(std::string_view parameter) const {
    auto it = _bools.find(std::string(parameter));
    return it != _bools.end() && it->second;
}

void Animator::Start() {
    if (!_state) Rebind();
}

void Animator::Rebind() {
    if (!controller || controller->states().empty()) return;
    const AnimatorState* s = controller->find(controller->defaultState);
    enter(s ? s : &controller->states().front(), 0);
}

void Animator::Update() {
    advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::advance(float seconds) {
    if (!_state || !_state->clip) return;
    float step = seconds * speed * _state->speed;
    // A state just entered goes through even with a zero step, so that events at its starting time
    // fire.
    if (step <= 0 && !_freshStart) return;
    const AnimatorState* state = _state;
    float from = _time, to = _time + std::max(0.0f, step);
    bool includeFrom = _freshStart;
    _freshStart = false;
    // Set before the events fire: a handler that calls Play sets its own time, which a later write
    // would overwrite.
    _time = to;
    fireEvents(from, to, includeFrom);
    // An event may have switched the state or disabled us; the rest is theirs.
    if (_state != state) return;
    const AnimationClip& clip = *state->clip;
    float length = clip.duration();
    if (!clip.loop && length > 0 && _time >= length && !state->next.empty()) {
        if (const AnimatorState* next = _stateOwner->find(state->next)) {
            float over = _time - length;
            enter(next, 0);
            // The call multiplies by the speeds again, so the division carries over the clip
            // seconds left: 0.6 in a 0.5 clip leaves 0.1, passed as 0.05 when the next state's
            // speed is 2. The floor avoids dividing by zero.
            advance(over / std::max(1e-6f, speed * next->speed));
            return;
        }
    }
    apply();
}

void Animator::fireEvents(float from, float to, bool includeFrom) {
    const AnimationClip& clip = *_state->clip;
    if (clip.events.empty()) return;
    float length = clip.duration();
    const AnimatorState* state = _state;
    auto fireRange = [&](float a, float b, bool inclusiveA) {
        for (const AnimationEvent& e : clip.events) {
            if (_state != state) return;
            bool after = inclusiveA ? e.time >= a : e.time > a;
            if (after && e.time <= b) send(e);
        }
    };
    if (!clip.loop || length <= 0) {
        // A clip that does not loop fires each event once, on its way to the end.
        float last = length;
        // Events placed beyond the clip's length still fire, as the clock runs on past the end.
        for (const AnimationEvent& e : clip.events)
            last = std::max(last, e.time);
        fireRange(from, std::min(to, last), includeFrom);
        return;
    }
    // With length 1, a step from 0.8 to 2.3 covers 0.8 to 1, then 0 to 1, then 0 to 0.3. Rounds
    // after the first include their start, so events at 0 fire there.
    float loopStart = std::floor(from / length) * length;
    float a = from - loopStart;
    bool inclusive = includeFrom;
    float remaining = to - from;
    // Walk loop by loop so a long step fires each loop's events in order.
    while (remaining >= 0 && _state == state) {
        float b = std::min(length, a + remaining);
        fireRange(a, b, inclusive);
        remaining -= (b - a);
        if (remaining <= 0) break;
        a = 0;
        inclusive = true;
    }
}

void Animator::send(const AnimationEvent& e) {
    // Gathered before the calls, so a handler that adds or removes components does not upset the
    // walk over them.
    std::vector<IAnimationEventReceiver*> receivers;
    GameObject* go = gameObject();
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c)) receivers.push_back(r);
    }
    for (IAnimationEventReceiver* r : receivers)
        r->OnAnimationEvent(e);
}

void Animator::apply() {
    if (!_state || !_state->clip || !gameObject()) return;
    const AnimationClip& clip = *_state->clip;
    float length = clip.duration();
    float t = _time;
    if (length > 0) t = clip.loop ? std::fmod(t, length) : std::min(t, length);
    int frame = currentFrame();
    if (frame >= 0)
        if (const Sprite* sprite = clip.frames[std::size_t(frame)]) {
            if (auto* sr = getComponent<SpriteRenderer>())
                sr->sprite = sprite;
            else if (auto* img = getComponent<Image>())
                img->setSprite(sprite);
        }
    Transform& tr = gameObject()->transform();
    // A clip without keys for a curve leaves that part of the Transform to other code.
    if (!clip.position.empty()) tr.setLocalPosition(AnimationClip::sample(clip.position, t));
    if (!clip.scale.empty()) tr.setLocalScale(AnimationClip::sample(clip.scale, t));
}

} // namespace engine
