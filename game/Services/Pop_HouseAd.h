#pragma once
// Our own full-screen advertisement, which the rewarded-ad stand-in shows: an animated
// "Arcane Paws" card with the cat mage, a countdown to the reward and a close button. It
// first waits for the advertisement to load (and says so when a load failed and is being
// tried again); then it plays, and the reward is earned when the countdown has run out.
// Closed before that, it earns nothing. It runs on unscaled time: a stage's level-up choice
// stands still behind it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Image;
} // namespace engine

class Pop_HouseAd : public engine::ComponentT<Pop_HouseAd>, public engine::IBackHandler {
  public:
    enum class STATE { CLOSED, LOADING, PLAYING, EARNED };

    static Pop_HouseAd* instance;
    // Over the menus' popups, under the transition; over a stage's level-up choice when it
    // opens from one.
    static constexpr int kOrder = 35;
    static constexpr int kOrderOverStage = 43;

    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::Text> tmpLoading;
    engine::Ref<engine::GameObject> cardObj;
    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::RectTransform> catMage;
    engine::Ref<engine::RectTransform> glow;
    engine::Ref<engine::RectTransform> chest;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> tmpCountdown;
    engine::Ref<engine::Button> closeBtn;

    Pop_HouseAd() = default;
    Pop_HouseAd(const Pop_HouseAd& other) : ComponentT<Pop_HouseAd>(other) {}
    ~Pop_HouseAd() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Shown, waiting for the advertisement; `overStage` lifts it over the stage's popups.
    void Open(bool overStage);
    // A load failed and another is under way (the `attempt`-th).
    void ShowRetry(std::int32_t attempt);
    // The advertisement plays for `seconds`.
    void Play(float seconds);
    void OnClickClose();
    bool OnBack() override;

    STATE state() const { return _state; }
    bool IsOpen() const { return _state != STATE::CLOSED; }
    bool IsEarned() const { return _state == STATE::EARNED; }
    // Whole seconds left of the countdown.
    std::int32_t SecondsLeft() const;

  private:
    void Animate(float dt);
    void ShowCountdown();

    STATE _state = STATE::CLOSED;
    float _left = 0;
    float _clock = 0;
    std::int32_t _attempt = 0;
};
