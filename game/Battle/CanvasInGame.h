#pragma once
// The in-stage HUD: stage clock and progress bar, kill and coin counters, the hero's level,
// the experience bar, the HP bar with its "current / max" text, the boss's name and HP bar in
// place of the experience bar while a boss is out, and the floating damage numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

class CanvasInGame : public engine::ComponentT<CanvasInGame>, public engine::IBackHandler {
  public:
    // The HUD of the loaded scene (the UI manager's _canvasInGame).
    static CanvasInGame* instance;
    static constexpr const char* kDamageTextName = "DamageText";

    engine::Ref<engine::Text> tmpFPS;
    engine::Ref<engine::Text> tmpWave;
    engine::Ref<engine::Text> tmpKill; // read back as the stage's kill count: a plain integer
    engine::Ref<engine::Text> tmpCoin;
    engine::Ref<engine::Text> tmpTime;
    engine::Ref<engine::Text> tmpLevel;
    engine::Ref<engine::Text> tmpHp;
    engine::Ref<engine::Image> sliderTime;
    engine::Ref<engine::Image> silderExp;
    engine::Ref<engine::GameObject> BossNameObj;
    engine::Ref<engine::Text> tmpBossName;
    engine::Ref<engine::Image> sliderBossHp;
    engine::Ref<engine::Slider> silderHp;
    engine::Ref<engine::GameObject> _damageFontparent;
    std::int32_t _killCount = 0;
    std::int32_t _CoinCount = 0;
    std::int32_t _wave = 0;
    engine::Tween _tween;
    float _totalTime = 0;
    float _time = 0;
    bool _isBoss = false;

    CanvasInGame() = default;
    CanvasInGame(const CanvasInGame& other) = default;
    ~CanvasInGame() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;
    void Update() override;

    void Init();
    // Back in a battle opens the pause menu (the pause closes itself on the next one).
    bool OnBack() override;
    void ShowDamageText(engine::GameObject* monster, float damage, bool isCritical, bool isDecimal);
    void ChangeSliderExp(float current, float max);
    void ChangeSliderBossHp(float current, float max);
    void SetBossName(std::string_view text);
    void SetActiveBossInfo(bool isBoss);
    void ChangeSliderHp(float current, float max);
    void KillCountUp();
    void CoinCountUp(std::int32_t amount);
    void WaveCountUp();
    void LevelRefresh(std::int32_t level);
    // Moves the HP bar and its text from their place under the screen's middle by `shift`
    // (layout units): under the hero when the camera does not follow it.
    void ShiftHpBar(engine::Vec2 shift);
    void StopTime() { _isBoss = true; }
    void ResumeTime() { _isBoss = false; }
    float GetTime() const { return _time; }

    // The clock's text for a number of seconds: "00:15", "01:15", "01:02:05".
    static std::string ClockText(float seconds);

  private:
    static void SetText(const engine::Ref<engine::Text>& label, std::string text);
    std::int64_t _shownSecond = -1;
    bool _hpBarPlaced = false;
    engine::Vec2 _hpBarHome, _hpTextHome;
};
