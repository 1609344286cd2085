#pragma once
// What a chest gave: up to ten slots, the pieces first (their icons in their rarity's frame),
// then the skill scrolls, each landing on a random element as it is shown. The popup pops
// open; a tap anywhere closes it once the opening allows.
#include <cstdint>

#include "Progression/InventoryManager.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Transform;
} // namespace engine
class AnimatorEventHolder;

class PopOpenChest : public engine::ComponentT<PopOpenChest>, public engine::IBackHandler {
  public:
    static PopOpenChest* instance;
    static constexpr float kPieceIconSize = 140;
    static constexpr float kScrollIconSize = 100;

    // Its children are the slots; each slot's first child is its icon.
    engine::Ref<engine::Transform> _parent;
    engine::Ref<AnimatorEventHolder> animatorEventHolder;
    engine::Ref<engine::Button> closeBackBtn;

    PopOpenChest() = default;
    PopOpenChest(const PopOpenChest& other) : ComponentT<PopOpenChest>(other) {}
    ~PopOpenChest() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    void OpenChest(const InventoryManager::EquipList& equipLists, std::int32_t scrollCount);
    void DisableChilds();
    void OnClickClosePop();
    void ActiveParticleObjEvent() {}
    void ActiveCloseMessageEvent();
    bool IsOpen() const;
    // Back closes it once closing is on offer, and is ignored before.
    bool OnBack() override;
    // Slots filled by the last opening, in order (tests, tools).
    std::size_t ShownSlots() const;
};
