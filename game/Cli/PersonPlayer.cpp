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
    _pending.push_back({_clock, _mind.Steer(hero, ScreenView(hero))});
    std::size_t due = 0;
    while (due < _pending.size() && _pending[due].at <= _clock - kReactionSeconds + 1e-5f)
        _acting = _pending[due++].direction;
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(due));
    return _acting;
}
