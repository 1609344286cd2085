#pragma once
// One section of the shop tab: the entries that share a section title, slot by slot (name,
// icon, amount, price or cool-down, buy button), and their purchase flows: chests and
// bundles for gold or diamonds, and bundles for watching an advertisement, which renew after
// their own cool-down. The cool-downs count down once a second while the tab is shown.
#include <cstdint>
#include <vector>

#include "Progression/InventoryManager.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/datetime/TimeSpan.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class ShopElement : public engine::ComponentT<ShopElement> {
  public:
    engine::Ref<engine::Text> tmpTitle;
    std::vector<engine::Ref<engine::GameObject>> _chillds;
    std::vector<engine::Ref<engine::Text>> _titles;
    std::vector<engine::Ref<engine::Text>> _prices;
    std::vector<engine::Ref<engine::Text>> _amount;
    std::vector<engine::Ref<engine::Image>> _imgItem;
    std::vector<engine::Ref<engine::Image>> _imgBtnFrames;
    std::vector<engine::Ref<engine::Image>> _imgGoodsIcon;
    std::vector<engine::Ref<engine::Button>> _Btn;
    std::vector<std::int32_t> idIndexes;
    engine::RoutineHandle _CorTimer;
    engine::TimeSpan _timespan;
    std::int32_t _index = 0;
    std::vector<Constant::ITEM_INFO> _itemInfos;
    InventoryManager::EquipList _chestEquipmentList;

    ShopElement() = default;
    // A copy of the section template: its handles are pointed at the copy's own objects.
    ShopElement(const ShopElement& other) = default;
    ~ShopElement() override;
    void OnDisable() override;

    void Init(const std::vector<std::int32_t>& ids);
    void Refresh();
    engine::Routine CorTimer(std::int32_t index, engine::TimeSpan timespan);
    void OnClickBuyBtn(std::int32_t ShopIndex);
    void BuyResource(std::int32_t shopIndex, bool isCoin);
    void DelayCall();
    void OnClickConfirm() {}
    void OnClickCancle() {}

    // The buy buttons of the slots, as the layout calls them.
    void OnClickBuy0() { OnClickSlot(0); }
    void OnClickBuy1() { OnClickSlot(1); }
    void OnClickBuy2() { OnClickSlot(2); }
    void OnClickBuy3() { OnClickSlot(3); }

    // The slot of an entry, or -1.
    int SlotOf(std::int32_t shopId) const;
    // Whether the slot's entry is cooling down (its countdown showing).
    bool IsCounting(std::size_t slot) const;

  private:
    void OnClickSlot(std::size_t slot);
    void CentreSlots(std::size_t shown);
    void ShowAvailable(std::size_t slot, bool frameOnly);
    void ShowCooling(std::size_t slot, std::int64_t seconds);
    void BuyChest(std::int32_t shopId);
    void BuyWithAdvertisement(std::int32_t shopId);
    void PayBundle(std::int32_t shopId, bool isCoin);
    void Tick();

    // Seconds left of each counting slot's cool-down; -1 for a slot not counting.
    std::vector<std::int64_t> _left;
};
