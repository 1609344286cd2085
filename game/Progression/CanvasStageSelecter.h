#pragma once
// The stage tab: pages through the stages one at a time (picture, name, description, chapter,
// difficulty, best survival time, energy price), locks the stages past the next one to clear,
// and starts the shown stage: energy and bag room checked, the screen covered, the energy
// spent (it is also account experience), saved, and the stage handed to the game manager.
// The page after the last stage is the "under construction" page.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture;
class UIEffect;
} // namespace engine

class CanvasStageSelecter : public engine::ComponentT<CanvasStageSelecter> {
  public:
    static constexpr const char* kQuestType = "enterChapter";
    static constexpr const char* kUnderConstruction = "IMG_Stage_UnderConstruction";
    // A bag with this many free places or fewer cannot take a stage's drops.
    static constexpr std::int32_t kBagReserve = 10;

    engine::Ref<engine::Button> btnLeft;
    engine::Ref<engine::Button> btnRight;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Image> stageImage;
    engine::Ref<engine::Text> tmpTitle;
    engine::Ref<engine::Text> tmpContent;
    engine::Ref<engine::Text> tmpEnergyCostCount;
    engine::Ref<engine::Text> tmpStart;
    engine::Ref<engine::UIEffect> energyIconEffect;
    engine::Ref<engine::Text> tmpChapter;
    engine::Ref<engine::GameObject> longestSurvivalTextObj;
    engine::Ref<engine::Text> tmpSurvivalTime;
    engine::Ref<engine::Text> tmpDifficultly;
    engine::Ref<engine::GameObject> notice;
    std::int32_t _currentStageIndex = 1;

    // Whether a quest reward is waiting (the quest popup's RefreshForNotice). Until the quest
    // popup sets it the badge stays hidden.
    static std::function<bool()> questNotice;

    // Opens on the next stage to clear; the price label is written once.
    void Init();
    void RefreshUI();
    void OnClickLeft();
    void OnClickRight();
    void OnClickStageStart();

    // Stages in the table (S); page S + 1 is the under-construction page.
    static std::int32_t StageCount();
    // The ENERGY rule's entry price, as stored.
    static float EnergyPrice();

  private:
    bool IsUnderConstruction() const { return _currentStageIndex == StageCount() + 1; }
    void ShowNotice();
    void ShowSurvivalTime();
    void ShowUnderConstruction();
    void ShowChapterAndDifficulty();
    void ShowLock();
    void ShowPictures();
    void SetStartLook(bool startable);
    void OpenRefusal(std::int32_t textId);
    void BeginStage(std::int32_t stage);
    void SpendAndStart(std::int32_t stage);

    // The menu's repeating background per field, loaded once per scene.
    std::map<std::string, std::shared_ptr<engine::Texture>> _tilingTextures;
};
