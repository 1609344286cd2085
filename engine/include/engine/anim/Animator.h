#pragma once
// Animator state machines played by state name. A clip is a sprite-frame track (frames at a
// frame rate), optional local position and scale curves, a loop flag and events at clip
// times. A controller names states, each playing one clip at a speed and, for a clip that
// does not loop, optionally moving on to a next state when it ends. Controllers come from data
// (JSON documents under the resource folder "Anim") or are built in code.
//
// Events call every component on the animator's object that implements
// IAnimationEventReceiver, with the event's function name and parameters (an int id for
// "_InvokeEvent", a method name such as "PlayAnimationComplete").
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct Sprite;

struct AnimationEvent {
    float time = 0; // seconds into the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct CurveKey {
    float time = 0;
    Vec3 value;
};

struct AnimationClip {
    std::string name;
    float frameRate = 12;
    bool loop = true;
    std::vector<const Sprite*> frames; // null entries keep the sprite unchanged
    std::vector<CurveKey> position;    // local position, linear between keys
    std::vector<CurveKey> scale;       // local scale, linear between keys
    std::vector<AnimationEvent> events;
    // Seconds; 0 means "from the content": the frames at the frame rate, or the last key.
    float length = 0;

    float duration() const;
    int frameAt(float seconds) const; // -1 without frames
    static Vec3 sample(const std::vector<CurveKey>& keys, float seconds);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string next; // state to go to when a non-looping clip ends; empty stays at the end
};

class AnimatorController {
  public:
    std::string name;
    std::string defaultState; // the first state when empty

    AnimatorState& addState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1);
    const AnimatorState* find(std::string_view stateName) const;
    const std::vector<AnimatorState>& states() const { return _states; }

    // Reads a controller document; sprite frames are looked up in the loaded atlases. Nothing,
    // and a message naming the document and the member, when it is malformed.
    static std::shared_ptr<AnimatorController> parse(std::string_view json, std::string_view source,
                                                     std::string* error);
    // "Anim/<name>" from the resources, read once and shared.
    static std::shared_ptr<const AnimatorController> load(std::string_view name, std::string* error);

  private:
    std::vector<AnimatorState> _states;
};

struct AnimatorStateInfo {
    std::string name;
    // Loops so far plus the share of the current one (a non-looping state goes past 1 and
    // holds its last pose).
    float normalizedTime = 0;
    float length = 0; // seconds of the clip
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct IAnimationEventReceiver {
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;

  protected:
    ~IAnimationEventReceiver() = default;
};

class Animator : public ComponentT<Animator> {
  public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    // Plays on unscaled time (popup animations while the game is frozen).
    bool unscaledTime = false;

    // Switches to the state from `normalizedTime` (0 = its start). An unknown name logs a
    // warning once per name and changes nothing. Without a time, a state that is already
    // playing goes on where it is.
    void Play(std::string_view stateName, int layer, float normalizedTime);
    void Play(std::string_view stateName);
    // Back to the controller's default state from its start, events at time 0 included: an
    // object shown again replays its animation from the beginning.
    void Rebind();
    bool HasState(std::string_view stateName) const;
    // Only layer 0 exists.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    const AnimatorState* currentState() const { return _state; }
    int currentFrame() const;

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    // Advances by seconds (the Update step; tests call it directly).
    void advance(float seconds);

    void Start() override;
    void Update() override;

  private:
    void enter(const AnimatorState* state, float seconds);
    void apply();
    void fireEvents(float from, float to, bool includeFrom);
    void send(const AnimationEvent& e);

    const AnimatorState* _state = nullptr;
    std::shared_ptr<const AnimatorController> _stateOwner; // keeps _state alive
    float _time = 0;                                       // seconds into the state, unwrapped
    bool _freshStart = false;                              // events at the very start still to fire
    std::unordered_map<std::string, bool> _bools;
    std::vector<std::string> _reportedMissing;
};

} // namespace engine
