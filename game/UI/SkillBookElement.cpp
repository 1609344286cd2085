/*
 * Fills one skill book card from the tables for a given attack type. SetSkill greys the icon,
 * looks up the type's recipe, writes the texts and spirit counts and switches the markers;
 * PlaceMarkers then closes the gaps between those left on. The marker positions are read once and
 * kept in the card, so every later layout starts from them.
 */
#include "UI/SkillBookElement.h"

#include "Presentation/AtlasManager.h"
#include "Progression/SkillUpgradeRules.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/Skill.h"
#include "Tables/SkillTree.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Colour and grey scale together: the darkening alone would keep the art's hues.
void paint(engine::Image& image, bool isUnlock) {
    image.color = isUnlock ? Constant::COLOR_WHITE : Constant::COLOR_LOCK;
    if (auto* effect = image.getComponent<engine::UIEffect>()) effect->setGrayscale(!isUnlock);
}

// The rows are matched by parsing their names, as the attack type is not the table's key. The
// first match wins; null means no recipe.
const Tables::SkillTree::Data* recipeOf(ATTACK_TYPE type) {
    for (const auto& [id, row] : Tables::SkillTree::Get())
        if (ParseAttackType(row.name) == type) return &row;
    return nullptr;
}

} // namespace

void SkillBookElement::SetSkill(ATTACK_TYPE type, bool isUnlock) {
    if (engine::Image* icon = skillIcon.get()) paint(*icon, isUnlock);
    // Cleared ahead of the recipe lookup, so a card reused for a type without a recipe does not
    // keep the previous skill's markers.
    for (const auto& marker : elements)
        if (engine::Image* m = marker.get()) m->gameObject()->setActive(false);
    if (engine::GameObject* tag = lockObj.get()) tag->setActive(!isUnlock);
    const Tables::SkillTree::Data* recipe = recipeOf(type);
    if (!recipe) return;
    if (engine::Text* name = tmpSkillName.get()) name->setText(SkillUpgradeRules::SkillName(type));
    const Tables::Skill::Data* skill = Tables::Skill::Get(AttackTypeName(type));
    if (engine::Text* content = tmpSkillContent.get())
        content->setText(skill ? Tables::Lang::Get(skill->contentId) : "");
    if (engine::Image* icon = skillIcon.get())
        icon->setSprite(AtlasManager::instance ? AtlasManager::instance->GetSpriteSkillIcon(type, false) : nullptr);
    // Same order as elements and txtCount, since one index runs through all three.
    const std::array<std::int32_t, 5> levels{recipe->fireLevel, recipe->earthLevel, recipe->lightningLevel,
                                             recipe->waterLevel, recipe->airLevel};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (engine::Image* m = elements[i].get()) {
            m->gameObject()->setActive(levels[i] > 0);
            paint(*m, isUnlock);
        }
        if (engine::Text* count = txtCount[i].get()) count->setText(engine::formatText("x {0}", levels[i]));
    }
    PlaceMarkers();
    gameObject()->setActive(true);
}

void SkillBookElement::PlaceMarkers() {
    auto rectOf = [](const engine::Ref<engine::Image>& marker) {
        return marker ? marker->gameObject()->getComponent<engine::RectTransform>() : nullptr;
    };
    // Read before any marker is moved; a later read would take shifted positions for the
    // document's own.
    if (!_markerPlacesRead) {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (engine::RectTransform* rt = rectOf(elements[i])) _markerPlaces[i] = rt->anchoredPosition();
        _markerPlacesRead = true;
    }
    // With only earth and water active, earth takes place 0 and water place 1.
    std::size_t next = 0;
    for (const auto& marker : elements)
        if (engine::RectTransform* rt = rectOf(marker); rt && marker->gameObject()->activeSelf())
            rt->setAnchoredPosition(_markerPlaces[next++]);
}
