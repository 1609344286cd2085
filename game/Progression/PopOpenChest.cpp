/*
 * Shows what a chest held and credits its scrolls. OpenChest locks the close button, hides the
 * slots, fills them with the pieces and then the scrolls it rolls, saves, activates the object and
 * replays the animation. Animation event 1 then unlocks closing through ActiveCloseMessageEvent,
 * so Init has to register the handlers before the first opening. The pieces are only drawn here,
 * while the scrolls are written into the save data.
 */
#include "Progression/PopOpenChest.h"

#include <string>

#include "Game/GameManager.h"
#include "Presentation/AnimatorEventHolder.h"
#include "Presentation/AtlasManager.h"
#include "Progression/ShopOffer.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

PopOpenChest* PopOpenChest::instance = nullptr;

namespace {

const engine::Sprite* Sprite(std::string_view atlas, std::string_view name) {
    AtlasManager* atlases = AtlasManager::instance;
    return atlases ? atlases->GetSprite(atlas, name) : nullptr;
}

// A slot: its own image is the frame, its first child's image the icon.
void FillSlot(engine::Transform& slot, const engine::Sprite* frame, const engine::Sprite* icon, float side) {
    if (auto* image = slot.gameObject()->getComponent<engine::Image>()) image->setSprite(frame);
    if (slot.childCount() > 0) {
        engine::GameObject* child = slot.getChild(0)->gameObject();
        if (auto* image = child->getComponent<engine::Image>()) image->setSprite(icon);
        // The side is set on every fill, because a slot that held a piece (140) may hold a scroll
        // (100) at the next opening.
        if (auto* rect = child->getComponent<engine::RectTransform>()) rect->setSizeDelta({side, side});
    }
    slot.gameObject()->setActive(true);
}

} // namespace

PopOpenChest::~PopOpenChest() = default;

void PopOpenChest::OnDestroy() {
    // Only the registered popup clears the pointer, so destroying another one leaves it in place.
    if (instance == this) instance = nullptr;
}

void PopOpenChest::Init() {
    if (AnimatorEventHolder* holder = animatorEventHolder.get()) {
        holder->Set(0, [this] { ActiveParticleObjEvent(); });
        holder->Set(1, [this] { ActiveCloseMessageEvent(); });
    }
    DisableChilds();
    gameObject()->setActive(false);
}

void PopOpenChest::DisableChilds() {
    engine::Transform* parent = _parent.get();
    if (!parent) return;
    for (engine::Transform* slot : parent->children())
        slot->gameObject()->setActive(false);
}

void PopOpenChest::OpenChest(const InventoryManager::EquipList& equipLists, std::int32_t scrollCount) {
    if (engine::Button* close = closeBackBtn.get()) close->setInteractable(false);
    DisableChilds();
    GameManager* gm = GameManager::instance;
    engine::Transform* parent = _parent.get();
    // Without a parent there are no slots: nothing is drawn, but the scrolls below are still
    // rolled and credited.
    std::size_t slots = parent ? std::size_t(parent->childCount()) : 0;
    std::size_t next = 0;
    for (const auto& piece : equipLists) {
        // A null piece uses up no slot. A piece past the last slot is merely not drawn;
        // ShopElement::BuyChest has already put it in the bag.
        if (!piece || next >= slots) continue;
        // The frame follows the rarity's number: rarity 3 asks for "Frame_3".
        std::string frame = "Frame_" + std::to_string(static_cast<int>(piece->rarity));
        FillSlot(*parent->getChild(int(next++)), Sprite("Equipment", frame), Sprite("Equipment", piece->resourceName.value_or(std::string())),
                 kPieceIconSize);
    }
    for (std::int32_t i = 0; i < scrollCount; ++i) {
        ATTACK_TYPE element = ShopOffer::ScrollElement(engine::Random::range(0.0f, 100.0f));
        // Every scroll is the player's, shown or not.
        if (gm) gm->_saveData.skillScroll[element] += 1;
        if (gm) gm->_RewardScrollList.push_back(element);
        // With ten slots, eight pieces and five scrolls, two scrolls are drawn and the other three
        // are only credited.
        if (next >= slots) continue;
        AtlasManager* atlases = AtlasManager::instance;
        FillSlot(*parent->getChild(int(next++)), Sprite("Icon", "RuneIcon_Frame_0"),
                 atlases ? atlases->GetSpriteSkillIcon(element, false) : nullptr, kScrollIconSize);
    }
    // Saved before the animation starts, so the scrolls do not depend on the player watching it to
    // the end.
    if (gm) gm->SaveData();
    gameObject()->setActive(true);
    // Without a holder no event would ever unlock the button, so closing is allowed at once.
    if (AnimatorEventHolder* holder = animatorEventHolder.get())
        holder->Replay();
    else
        ActiveCloseMessageEvent();
}

void PopOpenChest::ActiveCloseMessageEvent() {
    if (engine::Button* close = closeBackBtn.get()) close->setInteractable(true);
}

void PopOpenChest::OnClickClosePop() {
    gameObject()->setActive(false);
}

bool PopOpenChest::IsOpen() const {
    return gameObject()->activeSelf();
}

bool PopOpenChest::OnBack() {
    if (!IsOpen()) return false;
    engine::Button* close = closeBackBtn.get();
    if (!close || close->interactable()) OnClickClosePop();
    // True even while closing is locked: the open popup takes the press without acting on it.
    return true;
}

std::size_t PopOpenChest::ShownSlots() const {
    engine::Transform* parent = _parent.get();
    std::size_t shown = 0;
    if (parent)
        for (engine::Transform* slot : parent->children())
            if (slot->gameObject()->activeSelf()) ++shown;
    return shown;
}
