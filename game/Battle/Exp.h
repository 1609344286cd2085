#pragma once
// An experience gem lying on the battlefield (or the boss's experience box). The hero's
// pickup scan and the magnet pull it in; the experience itself is granted by whoever took it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

class Exp : public engine::ComponentT<Exp> {
  public:
    bool isConsume = false;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Tween tweener;
    engine::Vec2 direction;
    engine::Vec2 pos;
    std::int32_t _exp = 0;
    bool _isBoss = false;

    void SetExp(std::string_view key);
    // Starts the pull to the hero; false when the gem had been taken before.
    bool TweenExp(engine::GameObject* hero);
    std::int32_t GetExp() const { return _exp; }

    void Awake() override;
    void OnEnable() override { isConsume = false; }
    void _TweenKill();

  private:
    void ShowSprite(const char* name);
};
