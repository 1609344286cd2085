#pragma once
// One slot of the patrol popup: gold in the yellow frame, or skill scrolls (an element left to
// chance, hence the question mark) in the rune frame, with "x {0}".
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class PatrolItemElement : public engine::ComponentT<PatrolItemElement> {
  public:
    engine::Ref<engine::Image> imgFrame;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> tmpAmount;

    PatrolItemElement() = default;
    // A copy of the slot template keeps its parts, pointed at its own children.
    PatrolItemElement(const PatrolItemElement& other) = default;

    void UpdateData(bool isCoin, std::int32_t amount);
};
