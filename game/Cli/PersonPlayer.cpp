#include "Cli/PersonPlayer.h"

#include "Battle/Player.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {
// The layout's half extents in world units (1080x1920 at 100 units a world unit).
constexpr engine::Vec2 kLayoutHalf{5.4f, 9.6f};
} // namespace

AutoPlayer::View PersonPlayer::ScreenView(const Player& hero) {
    AutoPlayer::View view;
    view.everything = false;
    if (const engine::Camera* camera = engine::Camera::main()) {
        view.centre = camera->transform()->position().xy();
        view.half = {camera->halfWidth(), camera->orthographicSize};
    } else {
        view.centre = hero.transform()->position().xy();
        view.half = kLayoutHalf;
    }
    return view;
}

engine::Vec2 PersonPlayer::Steer(const Player& hero, float dt) {
    _clock += dt;
    _seen.push_back({_clock, {}});
    AutoPlayer::Look(hero, ScreenView(hero), _seen.back().sight);
    const float due = _clock - kReactionSeconds + 1e-5f;
    // The newest sight old enough to act on; the ones before it are past.
    while (_seen.size() > 1 && _seen[1].at <= due)
        _seen.pop_front();
    if (_seen.front().at > due) return {};
    return _mind.Decide(_seen.front().sight, hero.transform()->position().xy());
}
