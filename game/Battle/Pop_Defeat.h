#pragma once
// The end of a stage the hero did not survive: the time survived, the kills, the gold
// payout and what was won; its OK button leads back to the menus.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Text;
}
class ResultElement;

class Pop_Defeat : public engine::ComponentT<Pop_Defeat>, public engine::IBackHandler {
  public:
    static Pop_Defeat* instance;

    engine::Ref<engine::Text> tmpTime;
    engine::Ref<engine::Text> tmpKillCount;
    std::vector<engine::Ref<ResultElement>> resultElements;

    Pop_Defeat() = default;
    Pop_Defeat(const Pop_Defeat& other) : ComponentT<Pop_Defeat>(other) {}
    ~Pop_Defeat() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    // A second call while shown pays nothing more.
    void OpenDefeatPop(const std::string& time, const std::string& killCount, std::int32_t stageIndex);
    void OnClickOk();
    // Back is the OK button.
    bool OnBack() override;
    bool IsOpen() const;
};
