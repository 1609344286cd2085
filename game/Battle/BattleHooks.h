#pragma once
// What the battle asks of the screens and the inventory around it: the popups it opens, the
// message box and the bomb flash, the boss's equipment drop and the list of equipment won.
// One value per scene: the scene's builder makes it first (a component on the object
// "BattleHooks"), the popups and the inventory fill it as they are built, and it goes with
// the scene, so no hook outlives the screens it reaches. A hook left empty is skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "Progression/InventoryManager.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"

class BattleHooks : public engine::ComponentT<BattleHooks> {
  public:
    using Action = std::function<void()>;

    // The level-up choice; time is already frozen. Without it the choice is skipped and time
    // runs again at once.
    std::function<void()> openLevelUp;
    // The defeat popup, with the HUD's clock and kill texts and the stage index.
    std::function<void(const std::string& timeText, const std::string& killText, std::int32_t stage)>
        openDefeat;
    // The victory popup, with the HUD's kill text and the stage index.
    std::function<void(const std::string& killText, std::int32_t stage)> openVictory;
    // The boss's experience box, when it reaches the hero.
    std::function<void()> openBossExp;
    // The general message box: title, content, negative and positive button texts and
    // actions.
    std::function<void(const std::string& title, const std::string& content, const std::string& negative,
                       const std::string& positive, Action onNegative, Action onPositive)>
        openMessageBox;
    // The screen's flash when a bomb goes off.
    std::function<void()> bombEffect;
    // A boss's equipment drop, made by the inventory; it answers the piece's rarity and
    // sprite name, or false when it made none.
    std::function<bool(Constant::RARITY& rarity, std::string& resourceName)> createBossEquipment;
    // The equipment won in the stage, where the inventory keeps it.
    std::function<const InventoryManager::EquipList*()> rewardEquipment;

    BattleHooks() = default;
    BattleHooks(const BattleHooks& other) : ComponentT<BattleHooks>(other) {}
    // Empties every hook.
    void Clear();
    void Awake() override;
    void OnDestroy() override;

    // The hooks of the loaded scene; none while no scene has made them.
    static BattleHooks* Current() { return _current; }
    // Makes the scene's hooks; the scene's builder calls it before anything fills them.
    static BattleHooks* Create();

  private:
    static BattleHooks* _current;
};
