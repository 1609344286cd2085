#pragma once
// Maps what a monster is doing to its animator state. Animation events and object templates
// call the methods named after the acting kinds; PlayAnimationComplete goes back to idle.
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"

enum class MonsterActing : std::int32_t {
    Attack = 0,
    Bow = 1,
    Smash = 2,
    Stab = 3,
    Swing = 4,
    Buffdown = 5,
    Buffup = 6,
    Dance1 = 7,
    Dance2 = 8,
    Dance3 = 9,
    Die = 10,
    Duck = 11,
    Fall = 12,
    Fly = 13,
    Ground = 14,
    Happy = 15,
    Hurt = 16,
    Idle = 17,
    Jump = 18,
    Laugh = 19,
    Leap = 20,
    Pull = 21,
    Push = 22,
    Roll = 23,
    Run = 24,
    Sad = 25,
    Sit = 26,
    Slide = 27,
    Spring = 28,
    Sleep = 29,
    Walk = 30,
};

class MonsterCharacterAnimation : public engine::Component, public engine::IAnimationEventReceiver {
  public:
    // While set, no animation starts.
    bool IsDead = false;
    engine::Ref<engine::Animator> Animator;
    // The acting kind last requested (C++ cannot give a member its type's name).
    MonsterActing monsterActing = MonsterActing::Idle;

    // The animator state of an acting kind ("attack", "slide-down" ...); empty past Walk.
    static std::string_view StateName(MonsterActing kind);
    // The method an animation event names ("PlayAnimationComplete", "Attack", "Hurt" ...).
    static bool KindOfMethod(std::string_view method, MonsterActing& out);

    virtual void SetAnimation(MonsterActing kind) = 0;

    void Attack() { SetAnimation(MonsterActing::Attack); }
    void Bow() { SetAnimation(MonsterActing::Bow); }
    void Smash() { SetAnimation(MonsterActing::Smash); }
    void Stab() { SetAnimation(MonsterActing::Stab); }
    void Swing() { SetAnimation(MonsterActing::Swing); }
    void Buffdown() { SetAnimation(MonsterActing::Buffdown); }
    void Buffup() { SetAnimation(MonsterActing::Buffup); }
    void Dance1() { SetAnimation(MonsterActing::Dance1); }
    void Dance2() { SetAnimation(MonsterActing::Dance2); }
    void Dance3() { SetAnimation(MonsterActing::Dance3); }
    void Die() { SetAnimation(MonsterActing::Die); }
    void Duck() { SetAnimation(MonsterActing::Duck); }
    void Fall() { SetAnimation(MonsterActing::Fall); }
    void Fly() { SetAnimation(MonsterActing::Fly); }
    void Ground() { SetAnimation(MonsterActing::Ground); }
    void Happy() { SetAnimation(MonsterActing::Happy); }
    void Hurt() { SetAnimation(MonsterActing::Hurt); }
    void Idle() { SetAnimation(MonsterActing::Idle); }
    void Jump() { SetAnimation(MonsterActing::Jump); }
    void Laugh() { SetAnimation(MonsterActing::Laugh); }
    void Leap() { SetAnimation(MonsterActing::Leap); }
    void Pull() { SetAnimation(MonsterActing::Pull); }
    void Push() { SetAnimation(MonsterActing::Push); }
    void Roll() { SetAnimation(MonsterActing::Roll); }
    void Run() { SetAnimation(MonsterActing::Run); }
    void Sad() { SetAnimation(MonsterActing::Sad); }
    void Sit() { SetAnimation(MonsterActing::Sit); }
    void Slide() { SetAnimation(MonsterActing::Slide); }
    void Spring() { SetAnimation(MonsterActing::Spring); }
    void Sleep() { SetAnimation(MonsterActing::Sleep); }
    void Walk() { SetAnimation(MonsterActing::Walk); }
    void PlayAnimationComplete() { SetAnimation(MonsterActing::Idle); }

    void Start() override;
    void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
