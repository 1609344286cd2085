#pragma once
// One row of the damage statistics: a kind's icon, name, amount and share of the total.
#include <cstdint>
#include <string>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class StatisticElement : public engine::ComponentT<StatisticElement> {
  public:
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Image> fillBarImage;
    engine::Ref<engine::Text> tmpName;
    engine::Ref<engine::Text> tmpDamage;
    engine::Ref<engine::Text> tmpPercent;

    StatisticElement() = default;
    StatisticElement(const StatisticElement& other) : ComponentT<StatisticElement>(other) {}

    void Init();
    // A line of text in place of a kind (the page while nothing has been dealt yet).
    void SetNote(const std::string& text);
    void SetInfo(ATTACK_TYPE type, std::int32_t level, double damage, double total);
};
