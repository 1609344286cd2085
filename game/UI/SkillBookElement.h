#pragma once
// One recipe card of the skill book: the skill's icon, name and description and the spirit
// levels that form it. A skill not yet discovered is shown greyed: its icon and spirit
// markers darkened and in grey scale, with an "Undiscovered" tag.
#include <array>
#include <cstdint>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class SkillBookElement : public engine::ComponentT<SkillBookElement> {
  public:
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> tmpSkillName;
    engine::Ref<engine::Text> tmpSkillContent;
    // Fire, earth, lightning, water, air.
    std::array<engine::Ref<engine::Image>, 5> elements;
    std::array<engine::Ref<engine::Text>, 5> txtCount;
    // The tag on a card not yet discovered.
    engine::Ref<engine::GameObject> lockObj;
    std::int32_t _count = 0;
    // Where the markers stand in the document: the shown ones take these places in order,
    // so a recipe of two spirits reads as two markers side by side.
    std::array<engine::Vec2, 5> _markerPlaces{};
    bool _markerPlacesRead = false;

    SkillBookElement() = default;
    // A copy of the card template keeps its parts, pointed at its own children.
    SkillBookElement(const SkillBookElement& other) = default;

    void SetSkill(ATTACK_TYPE type, bool isUnlock);

  private:
    void PlaceMarkers();
};
