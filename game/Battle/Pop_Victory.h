#pragma once
// The end of a cleared stage: the kills, the gold payout and what was won; its OK button
// leads back to the menus.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Text;
}
class ResultElement;

class Pop_Victory : public engine::ComponentT<Pop_Victory>, public engine::IBackHandler {
  public:
    static Pop_Victory* instance;

    engine::Ref<engine::Text> tmpKillCount;
    std::vector<engine::Ref<ResultElement>> resultElements;

    Pop_Victory() = default;
    Pop_Victory(const Pop_Victory& other) : ComponentT<Pop_Victory>(other) {}
    ~Pop_Victory() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    void OpenVictory(const std::string& killCount, std::int32_t stageIndex);
    void OnClickOk();
    // Back is the OK button.
    bool OnBack() override;
    bool IsOpen() const;
};
