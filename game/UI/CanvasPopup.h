#pragma once
// The popup canvas, over every screen and popup but the title and the transition. It holds the
// game's one message box (a title, a text or a list of reward rows, and one or two buttons),
// opened by the pause menu, the shop, the stage tab and the equipment sale, and the
// full-screen flash of the bomb pickup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Progression/InventoryManager.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
class Poolable;
class EquipmentElement;

class CanvasPopup : public engine::ComponentT<CanvasPopup>, public engine::IBackHandler {
  public:
    using Callback = std::function<void()>;

    // Each half of the bomb flash: up to white, then back to clear.
    static constexpr float kBombFlashSeconds = 0.2f;
    // The reward rows of the message box: side by side, this far apart, so many to a line.
    static constexpr float kInfoSpacingX = 200;
    static constexpr float kInfoSpacingY = 240;
    static constexpr int kInfosPerLine = 4;

    // ---- the item popup ----
    static constexpr int kOptionLines = 5;
    engine::Ref<engine::GameObject> _equipmentInfoObj;
    engine::Ref<EquipmentElement> _equipElement;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Text> tmpValue;
    engine::Ref<engine::Text> tmpItemName;
    engine::Ref<engine::Text> tmpItemDescription;
    engine::Ref<engine::Text> tmpEquipBtn;
    engine::Ref<engine::Image> imgLock;
    std::vector<engine::Ref<engine::Text>> tmpOptions;
    std::vector<engine::Ref<engine::GameObject>> OptionsObj;
    engine::Ref<engine::GameObject> deleteBtnObj;
    // The sell button's price.
    engine::Ref<engine::Text> tmpSellPrice;

    // ---- the message box ----
    engine::Ref<engine::GameObject> BtnNegative;
    engine::Ref<engine::Transform> ItemParent;
    engine::Ref<engine::GameObject> messageBoxObj;
    engine::Ref<engine::Text> tmpMessageBoxTitle;
    engine::Ref<engine::Text> tmpMessageContent;
    engine::Ref<engine::Text> tmpNegative;
    engine::Ref<engine::Text> tmpPositive;
    engine::Ref<engine::Button> btnNegative;
    engine::Ref<engine::Button> btnPositive;
    engine::Ref<engine::Image> bombImage;

    std::int32_t _inventoryIndex = 0;
    std::shared_ptr<InventoryManager::EQUIPMENT> _equipment;
    bool _lock = false;
    std::int32_t _index = 0;
    engine::Tween _colorTween;
    Callback _clickPositive;
    Callback _clickNegative;
    std::vector<engine::Ref<Poolable>> infoObjs;

    CanvasPopup() = default;
    CanvasPopup(const CanvasPopup& other) : ComponentT<CanvasPopup>(other) {}
    ~CanvasPopup() override;

    // The popup canvas of the loaded scene, held by the UI manager; none without one.
    static CanvasPopup* Get();

    void Init();

    // The item popup on a piece: its cell, name, main stat, options in the player's language,
    // and what may be done with it.
    void OpenEquipmentInfo(const InventoryManager::EquipmentPtr& equipment, std::int32_t inventoryIndex);
    void OnClickEquipUnEquipBtn();
    void OnClickLockUnlockBtn();
    // Asks through the message box; yes sells the piece for its price.
    void OnClickDeleteItem();
    // Closing saves: equipping and locks reach the disk here.
    void OnClickCloseEquipInfo();
    bool IsEquipmentInfoOpen() const;

    // `infoes` null shows the text; a list (even an empty one) shows its rows instead.
    // `isOnBtn` makes a one-button box: only the positive button shows.
    void OpenMessageBox(const std::string& title, const std::string& content, const std::string& negative,
                        const std::string& positive, Callback onClickNegative, Callback onClickPossitive,
                        const std::vector<Constant::ITEM_INFO>* infoes = nullptr, bool isOnBtn = false);
    void OnClickPositive();
    void OnClickNegative();
    bool IsMessageBoxOpen() const;
    // Back answers an open message box with its negative button, or with its only button
    // when it has one; then it closes the item popup; with neither open it passes the press on.
    bool OnBack() override;

    void BombEffect();
    void BombCancle();

  private:
    void ClearOptions();
    void Sell(const InventoryManager::EquipmentPtr& equipment, std::int32_t price);
    void ReturnInfos();
    void ShowInfos(const std::vector<Constant::ITEM_INFO>& infoes);
    void PlaceButtons(bool isOnBtn);
    void Close(Callback action);

    int _negativeListener = 0;
    int _positiveListener = 0;
    // The positive button's place beside the negative one, and alone: midway between the two.
    float _twoButtonX = 0;
    float _oneButtonX = 0;
    bool _buttonPlacesKnown = false;
};
