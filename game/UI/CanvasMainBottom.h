#pragma once
// The main menu's bottom bar: the five tab buttons (shop, equipment, stage, stat upgrade,
// skill upgrade) side by side, the highlighted one wider, and the badges that mark work
// waiting in a tab. The buttons call the UI manager's tab handlers.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
} // namespace engine

class CanvasMainBottom : public engine::ComponentT<CanvasMainBottom> {
  public:
    static constexpr int kTabCount = 5;

    engine::Ref<engine::GameObject> equipmentNoti;
    engine::Ref<engine::GameObject> statUpgradeNoti;
    engine::Ref<engine::GameObject> skillUPgradeNoti;
    // In the order of UIManager::SELECT: shop, equipment, stage, stat upgrade, skill upgrade.
    std::array<engine::Ref<engine::RectTransform>, kTabCount> tabButtons;
    std::array<engine::Ref<engine::RectTransform>, kTabCount> tabIcons;

    CanvasMainBottom() = default;
    CanvasMainBottom(const CanvasMainBottom& other) : ComponentT<CanvasMainBottom>(other) {}
    void Awake() override;
    void OnDestroy() override;
    // The tabs follow each other's widths while they grow and shrink.
    void LateUpdate() override;

    void RefreshNoti();
    void OnClickStage();
    void OnClickEquipment();
    void OnClickShop();
    void OnClickStatUpgrade();
    void OnClickSkillUpgrade();

    // Places the tabs side by side, centred, each as wide as it is now.
    void ArrangeTabs();
};
