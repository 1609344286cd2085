/*
 * Builds and fills the list of recipe cards. Cards are copies of a template, the first child of
 * the list, and are kept between openings. OpenPopup hides them, creates those still lacking,
 * fills one per usable recipe row, and then has PlaceCards stack the active ones before the popup
 * is shown.
 */
#include "UI/Pop_SkillBook.h"

#include <algorithm>

#include "Game/GameManager.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Skill.h"
#include "Tables/SkillTree.h"
#include "UI/SkillBookElement.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::GameObject* templateOf(const engine::Ref<engine::GameObject>& parent) {
    engine::GameObject* p = parent.get();
    return p && p->transform().childCount() > 0 ? p->transform().getChild(0)->gameObject() : nullptr;
}

} // namespace

void Pop_SkillBook::Init() {
    // The template only serves for copying; CreateElement activates each copy because it starts
    // from this inactive object.
    if (engine::GameObject* card = templateOf(_skillListParent)) card->setActive(false);
    if (_skillbookElements.empty()) CreateElement();
}

void Pop_SkillBook::CreateElement() {
    engine::GameObject* card = templateOf(_skillListParent);
    if (!card) return;
    engine::GameObject* copy = engine::GameObject::instantiate(*card, &_skillListParent->transform());
    copy->setActive(true);
    if (auto* element = copy->getComponent<SkillBookElement>()) _skillbookElements.push_back(element);
}

void Pop_SkillBook::OpenPopup() {
    for (const auto& card : _skillbookElements)
        if (SkillBookElement* c = card.get()) c->gameObject()->setActive(false);
    // One card per skill; a recipe table longer than the skill table still gets its cards.
    const std::size_t wanted = std::max<std::size_t>(std::size_t(Tables::Skill::GetSkillsCount()),
                                                     Tables::SkillTree::Get().size());
    // With 12 skills and 15 recipes, 15 cards are wanted. Cards from an earlier opening count, so
    // only the shortfall is created.
    while (_skillbookElements.size() < wanted) {
        const std::size_t before = _skillbookElements.size();
        CreateElement();
        // CreateElement adds nothing when the template is missing or has no SkillBookElement;
        // without this test the loop would never end.
        if (_skillbookElements.size() == before) break;
    }
    // Static, because the reference below may bind to it and needs a vector that outlives the
    // expression.
    static const std::vector<ATTACK_TYPE> kNone;
    const std::vector<ATTACK_TYPE>& unlocked = GameManager::instance ? GameManager::instance->_saveData.unlockLists : kNone;
    _index = 0;
    std::int32_t discovered = 0;
    for (const auto& [id, row] : Tables::SkillTree::Get()) {
        std::optional<ATTACK_TYPE> kind = ParseAttackType(row.name);
        // A row whose name is no attack type is skipped without advancing _index, so it leaves no
        // gap and is not counted in the total.
        if (!kind || std::size_t(_index) >= _skillbookElements.size()) continue;
        _type = *kind;
        _isunlock = std::find(unlocked.begin(), unlocked.end(), _type) != unlocked.end();
        discovered += _isunlock ? 1 : 0;
        if (SkillBookElement* card = _skillbookElements[std::size_t(_index)].get()) card->SetSkill(_type, _isunlock);
        ++_index;
    }
    if (engine::Text* count = tmpDiscovered.get())
        count->setText(engine::formatText(Tables::Lang::Get(LangId::SKILLS_DISCOVERED), discovered, _index));
    PlaceCards();
    gameObject()->setActive(true);
}

// The cards stand in one column from the top of the list, which grows to hold them.
void Pop_SkillBook::PlaceCards() {
    auto* content = _skillListParent ? _skillListParent->getComponent<engine::RectTransform>() : nullptr;
    if (!content) return;
    // Tracks the top edge of the next card. Two cards of height 100 get centres at -70 and -190,
    // and the list ends at 20 + 120 + 120 = 260 high.
    float y = kCardGap;
    for (const auto& ref : _skillbookElements) {
        SkillBookElement* card = ref.get();
        auto* rt = card ? card->gameObject()->getComponent<engine::RectTransform>() : nullptr;
        if (!rt || !card->gameObject()->activeSelf()) continue;
        const float h = rt->sizeDelta().y;
        // Anchored to the top centre with the pivot in the card's middle, which is why half the
        // height is added to the offset below.
        rt->setAnchorMin({0.5f, 1});
        rt->setAnchorMax({0.5f, 1});
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchoredPosition({0, -(y + h / 2)});
        y += h + kCardGap;
    }
    content->setSizeDelta({content->sizeDelta().x, y});
}

void Pop_SkillBook::OnClickClose() {
    gameObject()->setActive(false);
}

bool Pop_SkillBook::OnBack() {
    // A closed book must not consume the press, so that another handler can answer it.
    if (!gameObject()->activeInHierarchy()) return false;
    OnClickClose();
    return true;
}
