/*
 * Plays acting states on a monster's animator and builds the controller that holds them.
 * BuildController names each clip with StateName and SetAnimation plays by the same names, so the
 * two stay matched. One-shot clips end in an event that the base class turns into a request for
 * idle.
 */
#include "Presentation/MonsterAnimation.h"

#include <string>

#include "Tables/Constant.h"
#include "engine/render/SpriteAtlas.h"

void MonsterAnimation::SetAnimation(MonsterActing kind) {
    // After IsDead is set even Die is dropped, so the death animation has to be requested first.
    if (IsDead) return;
    monsterActing = kind;
    std::string_view state = StateName(kind);
    if (state.empty()) return;
    if (engine::Animator* a = Animator.get()) a->Play(state, 0, 0);
}

namespace {

// Hold shows one frame, Cycle loops the walk frames, Once plays through and fires an end event,
// OnceHold plays through without one.
enum class Shape { Hold, Cycle, Once, OnceHold };

Shape shapeOf(MonsterActing kind) {
    switch (kind) {
    case MonsterActing::Attack:
    case MonsterActing::Bow:
    case MonsterActing::Smash:
    case MonsterActing::Stab:
    case MonsterActing::Swing:
    case MonsterActing::Hurt:
        return Shape::Once;
    case MonsterActing::Die:
        return Shape::OnceHold;
    case MonsterActing::Walk:
    case MonsterActing::Run:
    case MonsterActing::Fly:
    case MonsterActing::Jump:
    case MonsterActing::Leap:
    case MonsterActing::Roll:
    case MonsterActing::Slide:
    case MonsterActing::Spring:
    case MonsterActing::Dance1:
    case MonsterActing::Dance2:
    case MonsterActing::Dance3:
        return Shape::Cycle;
    // Kinds not listed, such as Idle, Sit or Sleep, stand still.
    default:
        return Shape::Hold;
    }
}

} // namespace

std::shared_ptr<engine::AnimatorController> MonsterAnimation::BuildController(std::string_view resource) {
    std::vector<const engine::Sprite*> cycle;
    for (int i = 0; i < 4; ++i)
        cycle.push_back(
            engine::Atlases::sprite(Constant::ATLAS_ENEMY, std::string(resource) + "_" + std::to_string(i)));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = std::string(resource);
    controller->defaultState = "idle";
    // The limits follow the enum, Attack = 0 to Walk = 30. A new kind needs this bound, the name
    // tables and their bounds extended, and a case in shapeOf if it should move.
    for (std::int32_t i = 0; i <= 30; ++i) {
        auto kind = static_cast<MonsterActing>(i);
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = std::string(StateName(kind));
        switch (shapeOf(kind)) {
        case Shape::Hold:
            clip->frames = {cycle[0]};
            break;
        case Shape::Cycle:
            clip->frames = cycle;
            clip->frameRate = kind == MonsterActing::Run ? 12.0f : 8.0f;
            break;
        case Shape::Once:
        case Shape::OnceHold:
            // Hurt is a short flinch, frame 1 then back to 0; the others run all four frames,
            // about 0.4 seconds at 10 a second.
            clip->frames =
                kind == MonsterActing::Hurt ? std::vector<const engine::Sprite*>{cycle[1], cycle[0]} : cycle;
            clip->frameRate = 10;
            clip->loop = false;
            break;
        }
        // Die gets no end event, because PlayAnimationComplete would ask for idle.
        if (shapeOf(kind) == Shape::Once) {
            engine::AnimationEvent done;
            // Placed at the clip's full length, so the last frame gets its time before idle takes
            // over.
            done.time = clip->duration();
            done.functionName = "PlayAnimationComplete";
            clip->events.push_back(done);
        }
        controller->addState(clip->name, clip);
    }
    return controller;
}
