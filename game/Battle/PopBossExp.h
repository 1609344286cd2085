#pragma once
// The boss's experience box: the game pauses while a roll decides how many gems the box
// holds; closing it scatters them around the hero.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UIParticles;
} // namespace engine
class AnimatorEventHolder;

class PopBossExp : public engine::ComponentT<PopBossExp>, public engine::IBackHandler {
  public:
    static PopBossExp* instance;

    engine::Ref<engine::Text> tmpCount;
    engine::Ref<engine::GameObject> closeTmpObj;
    engine::Ref<engine::Button> closeBackBtn;
    engine::Ref<engine::UIParticles> partycle;
    // Without an opening animation the box may be closed at once.
    engine::Ref<AnimatorEventHolder> animatorEventHolder;
    std::int32_t _count = 0;

    PopBossExp() = default;
    PopBossExp(const PopBossExp& other) : ComponentT<PopBossExp>(other) {}
    ~PopBossExp() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    void OpenBossExp();
    void OnClickCloseBossExp();
    void ActiveParticleObjEvent();
    void ActiveCloseMessageEvent();
    bool IsOpen() const;
    bool CanClose() const;
    // Back closes the box once closing is on offer, and is ignored before.
    bool OnBack() override;
    // How many gems a draw r in [0, 1] gives.
    static std::int32_t GemCount(float r);
};
