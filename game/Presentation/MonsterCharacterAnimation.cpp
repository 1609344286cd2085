/*
 * Translates between acting kinds, animator states and event method names through two tables
 * indexed by the enum's value. An animation event arrives by name, KindOfMethod finds its kind,
 * and the subclass's SetAnimation acts on it.
 */
#include "Presentation/MonsterCharacterAnimation.h"

namespace {
// Indexed by the acting kind's value.
constexpr std::string_view kStates[] = {
    "attack", "attack-bow", "attack-smash", "attack-stab", "attack-swing", "buff-down", "buff-up", "dance1",
    "dance2", "dance3",     "die",          "duck",        "fall",         "fly",       "ground",  "happy",
    "hurt",   "idle",       "jump",         "laugh",       "leap",         "pull",      "push",    "roll",
    "run",    "sad",        "sit",          "slide-down",  "spring",       "sleep",     "walk",
};
// Same order as the enum, but spelt like the methods: entry 27 is "Slide" here and "slide-down" in
// kStates.
constexpr std::string_view kMethods[] = {
    "Attack", "Bow",  "Smash", "Stab",   "Swing", "Buffdown", "Buffup", "Dance1", "Dance2", "Dance3", "Die",
    "Duck",   "Fall", "Fly",   "Ground", "Happy", "Hurt",     "Idle",   "Jump",   "Laugh",  "Leap",   "Pull",
    "Push",   "Roll", "Run",   "Sad",    "Sit",   "Slide",    "Spring", "Sleep",  "Walk",
};
} // namespace

std::string_view MonsterCharacterAnimation::StateName(MonsterActing kind) {
    auto i = static_cast<std::int32_t>(kind);
    // The range check keeps a number cast to the enum from reading outside the table.
    return i >= 0 && i <= 30 ? kStates[i] : std::string_view();
}

bool MonsterCharacterAnimation::KindOfMethod(std::string_view method, MonsterActing& out) {
    // Handled apart from the table, as it has no acting kind of its own.
    if (method == "PlayAnimationComplete") {
        out = MonsterActing::Idle;
        return true;
    }
    for (std::int32_t i = 0; i <= 30; ++i)
        if (kMethods[i] == method) {
            out = static_cast<MonsterActing>(i);
            return true;
        }
    // out is left untouched here, so callers must check the result before using it.
    return false;
}

void MonsterCharacterAnimation::Start() {
    // Fetched before the idle request, which needs an animator to play on.
    Animator = getComponent<engine::Animator>();
    SetAnimation(MonsterActing::Idle);
}

void MonsterCharacterAnimation::OnAnimationEvent(const engine::AnimationEvent& e) {
    MonsterActing kind;
    if (KindOfMethod(e.functionName, kind)) SetAnimation(kind);
}
