#pragma once
// The level-up choice: game time stands still while three offers are shown, each a spirit,
// a skill or the meat; the held spirits and skills line a panel, and the offers can be
// drawn again by watching an advertisement a limited number of times per stage.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine
class Player;

class Pop_LevelUp : public engine::ComponentT<Pop_LevelUp>, public engine::IBackHandler {
  public:
    // The choice of the loaded scene (the UI manager's _popupLevelup).
    static Pop_LevelUp* instance;

    // ---- set by the scene builder ----
    const engine::Sprite* iconCatMage = nullptr;
    std::array<engine::Ref<engine::Image>, 3> icon;
    std::array<engine::Ref<engine::Text>, 3> tmpName;
    std::array<engine::Ref<engine::Text>, 3> tmpContent;
    std::array<engine::Ref<engine::Text>, 3> tmpLevel;
    engine::Ref<engine::GameObject> unlockImageParent;
    std::vector<engine::Ref<engine::Image>> unlockImages;
    std::vector<engine::Ref<engine::Image>> _skillImges;
    std::vector<engine::Ref<engine::Image>> _elementalImages;
    std::vector<ATTACK_TYPE> _skillList;
    std::array<engine::Ref<engine::GameObject>, 3> _skillBlindObj;
    std::array<engine::Ref<engine::GameObject>, 3> _newObj;
    std::vector<engine::Ref<engine::GameObject>> _unlockableObj;
    engine::Ref<engine::Text> _tmpLevel;
    std::int32_t _skillCount = 0;
    engine::Ref<engine::GameObject> adBtn;
    bool _isUnlock = false;

    Pop_LevelUp() = default;
    Pop_LevelUp(const Pop_LevelUp& other);
    ~Pop_LevelUp() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    // Opens over the frozen game with a first draw.
    void ActivePopup();
    // isRewardedAdCheck: the re-draw button, which first asks for an advertisement;
    // isFuction: the first draw of an opening, which is no re-draw.
    void ResetList(bool isRewardedAdCheck, bool isFuction);
    static std::string GetName(ATTACK_TYPE type);
    static std::string GetContent(ATTACK_TYPE type, std::int32_t level);
    static void ShuffleList(std::vector<ATTACK_TYPE>& list);
    void OnClickLevelUp1() { OnClickLevelUp(0); }
    void OnClickLevelUp2() { OnClickLevelUp(1); }
    void OnClickLevelUp3() { OnClickLevelUp(2); }
    // Takes the offer on card `card` (0 to 2).
    void OnClickLevelUp(std::size_t card);
    // Back does nothing: the stage goes on only once an offer is taken.
    bool OnBack() override { return true; }
    bool IsOpen() const;
    // True while the re-draw button is on offer.
    bool CanRedraw() const;

  private:
    void ShowHeldKinds(Player& hero);
    void DrawOffers(Player& hero);
    void PlaceNewSkills(Player& hero);
    void FillCard(std::size_t card, ATTACK_TYPE type, std::int32_t level);
    void HideAdButtonWhenSpent();
};
