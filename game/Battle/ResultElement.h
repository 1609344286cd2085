#pragma once
// One reward row of the victory and defeat popups: a frame, an icon and an amount.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

class ResultElement : public engine::ComponentT<ResultElement> {
  public:
    engine::Ref<engine::Image> _imgFrame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _tmpCount;

    ResultElement() = default;
    ResultElement(const ResultElement& other) : ComponentT<ResultElement>(other) {}

    // Scroll icons are drawn smaller than gold and equipment; a count of 0 shows no amount.
    void SetInfo(const engine::Sprite* frame, const engine::Sprite* icon, std::int32_t count,
                 bool isElemental);
    // The row that stands for the rewards that did not fit: "+n" on a plain frame.
    void SetMore(const engine::Sprite* frame, std::int32_t hidden);
};
