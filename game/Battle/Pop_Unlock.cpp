/*
 * Presents newly formed skills one card at a time, last one first, while time is frozen.
 * OpenPopup(true) takes the number from the player's _newSkills; each ClosePupup puts that skill's
 * icon in the panel, lowers _count and opens the next card, or after the last one restarts time
 * and calls ExpCheck. _count indexes _newSkills throughout, so that list must not change until the
 * last card is closed. CreateElement has to run beforehand for there to be a card to fill.
 */
#include "Battle/Pop_Unlock.h"

#include "Battle/Player.h"
#include "Battle/SkillUnlcokElement.h"
#include "Game/GameManager.h"
#include "Presentation/AnimatorEventHolder.h"
#include "Presentation/AtlasManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

Pop_Unlock* Pop_Unlock::instance = nullptr;

namespace {

Player* hero() {
    return GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
}

} // namespace

Pop_Unlock::~Pop_Unlock() = default;

void Pop_Unlock::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Pop_Unlock::Init() {
    if (AnimatorEventHolder* holder = animatorEventHolder.get())
        holder->Set(0, [this] { ActiveCloseMessageEvent(); });
    unlockImages.clear();
    if (engine::GameObject* parent = unlockImageParent.get()) {
        for (engine::Transform* child : parent->transform().children())
            if (auto* image = child->gameObject()->getComponent<engine::Image>())
                unlockImages.push_back(image);
        parent->setActive(false);
    }
    if (engine::GameObject* parent = skillemenentsParent.get())
        if (parent->transform().childCount() > 0)
            parent->transform().getChild(0)->gameObject()->setActive(false);
}

// The first child serves as the template, which Init switches off. Without a parent or a child no
// card is made.
void Pop_Unlock::CreateElement() {
    engine::GameObject* parent = skillemenentsParent.get();
    if (!parent || parent->transform().childCount() == 0) return;
    const engine::GameObject& card = *parent->transform().getChild(0)->gameObject();
    engine::GameObject* copy = engine::GameObject::instantiate(card, &parent->transform());
    if (auto* element = copy->getComponent<SkillUnlcokElement>()) skillUnlcokElements.push_back(element);
}

bool Pop_Unlock::IsOpen() const {
    return gameObject()->activeSelf();
}

void Pop_Unlock::OpenPopup(bool isFirstOpen) {
    engine::Time::setTimeScale(0);
    // With an opening animation the card cannot be closed right away; without one it can be closed
    // at once.
    _isClose = !animatorEventHolder;
    Player* h = hero();
    if (isFirstOpen) _count = h ? static_cast<std::int32_t>(h->_newSkills.size()) : 0;
    if (_count > 0 && h && static_cast<std::size_t>(_count) <= h->_newSkills.size()) {
        // _count runs from 1: with two new skills, 2 shows index 1 and then 1 shows index 0.
        ATTACK_TYPE skill = h->_newSkills[_count - 1];
        if (!skillUnlcokElements.empty())
            if (SkillUnlcokElement* card = skillUnlcokElements.front().get()) card->SetSkill(skill);
        // Pop_LevelUp looks in this list to decide whether a skill still needs its card.
        GameManager::instance->_saveData.unlockLists.push_back(skill);
    }
    gameObject()->setActive(true);
    if (AnimatorEventHolder* holder = animatorEventHolder.get()) holder->Replay();
}

void Pop_Unlock::ClosePupup() {
    if (!_isClose) return;
    for (const auto& card : skillUnlcokElements)
        if (SkillUnlcokElement* c = card.get()) c->gameObject()->setActive(false);
    gameObject()->setActive(false);
    if (engine::GameObject* parent = unlockImageParent.get()) parent->setActive(true);
    Player* h = hero();
    // Keeps a _count of 0 from becoming -1, which would turn into a huge index when cast.
    std::size_t shown = static_cast<std::size_t>(_count > 0 ? _count - 1 : 0);
    if (h && _count > 0 && shown < unlockImages.size() && shown < h->_newSkills.size())
        if (engine::Image* image = unlockImages[shown].get()) {
            image->setSprite(AtlasManager::instance
                                 ? AtlasManager::instance->GetSpriteSkillIcon(h->_newSkills[shown], false)
                                 : nullptr);
            image->gameObject()->setActive(true);
        }
    _count -= 1;
    if (_count > 0) {
        // Passing false keeps the lowered _count; true would read the full number again and the
        // cards would never end.
        OpenPopup(false);
        return;
    }
    // Restarted before ExpCheck, so that any time scale set in there is not overwritten.
    engine::Time::setTimeScale(1);
    if (h) h->ExpCheck();
}

bool Pop_Unlock::OnBack() {
    ClosePupup(); // does nothing until the card may close
    return true;
}
