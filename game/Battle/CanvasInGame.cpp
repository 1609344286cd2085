/*
 * Turns battle events into label texts, bar fills and pooled damage numbers, and runs the stage
 * clock. Init sets the starting display and sums the stage timeline, which Update needs before it
 * can fill the progress bar. The counters live here as numbers and are written to their labels on
 * each change, while the clock's label changes once per whole second. _isBoss stops the clock
 * only; swapping the bars for a boss is a separate call.
 */
#include "Battle/CanvasInGame.h"

#include <algorithm>

#include "Battle/DamageText.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Pop_pause.h"
#include "Tables/Constant.h"
#include "Tables/StageRule.h"
#include "Utils/TimeTools.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

CanvasInGame* CanvasInGame::instance = nullptr;

CanvasInGame::~CanvasInGame() {
    // A newer HUD may already have registered itself, and its pointer must survive the old one's
    // end.
    if (instance == this) instance = nullptr;
}

void CanvasInGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasInGame::SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

void CanvasInGame::Init() {
    if (engine::GameObject* holder = BossNameObj.get()) holder->setActive(false);
    if (engine::Image* bar = sliderBossHp.get()) bar->gameObject()->setActive(false);
    SetText(tmpKill, engine::formatText("{0}", 0));
    SetText(tmpCoin, engine::formatText("{0}", 0));
    SetText(tmpLevel, engine::formatText("{0}", 0));
    // A maximum of 1 makes the target 0 / 1, an empty bar, without dividing by zero.
    ChangeSliderExp(0, 1);
    // Each number places itself on the canvas every frame: the HUD's layout passes them by.
    if (engine::GameObject* holder = _damageFontparent.get())
        if (auto* rect = holder->getComponent<engine::RectTransform>()) rect->childrenPlaceThemselves = true;
    // Starts from zero so that a repeated Init does not add the timeline to itself. With rows of
    // 60 and 90 seconds the total is 150, and the bar is half full at 75.
    _totalTime = 0;
    for (const auto& row : Tables::StageRule::Get())
        _totalTime += row.second.time;
}

std::string CanvasInGame::ClockText(float seconds) {
    return TimeTools::MakeTimeText(static_cast<std::int64_t>(seconds), 0);
}

// Game time: the clock stands still while the game is frozen, and while a boss is out.
void CanvasInGame::Update() {
    if (!_isBoss) _time += engine::Time::deltaTime();
    // A timeline without rows has no length to measure the clock against.
    if (engine::Image* bar = sliderTime.get(); bar && _totalTime > 0) bar->setFillAmount(_time / _totalTime);
    // The text is rebuilt only when the whole second changes: 15.2 and 15.9 both give 15.
    // _shownSecond begins at -1, so the first frame writes the clock too.
    auto second = static_cast<std::int64_t>(_time);
    if (second == _shownSecond) return;
    _shownSecond = second;
    SetText(tmpTime, ClockText(_time));
}

void CanvasInGame::ShowDamageText(engine::GameObject* monster, float damage, bool isCritical,
                                  bool isDecimal) {
    PoolManager* pool = PoolManager::instance;
    if (!pool || !monster) return;
    engine::GameObject* parent = _damageFontparent.get();
    Poolable* number = pool->GetPoolableObject(kDamageTextName, parent ? &parent->transform() : nullptr);
    if (!number) return;
    // Value and position must be set before the activation below: DamageText::OnEnable starts
    // nothing until SetDamage has marked the number active, and it takes its starting point from
    // the position stored here.
    if (DamageText* text = number->getComponent<DamageText>()) {
        text->SetDamage(damage, isCritical, isDecimal);
        text->SetWorldPosition(monster->transform().position());
    }
    number->gameObject()->setActive(true);
}

void CanvasInGame::ChangeSliderExp(float current, float max) {
    // The previous tween goes first, or two of them would drive the same bar towards different
    // fills.
    _tween.kill();
    engine::Image* bar = silderExp.get();
    if (!bar) return;
    // The callbacks hold a Ref instead of the raw pointer, so if the bar is destroyed during the
    // tween they read 0 and write nothing.
    engine::Ref<engine::Image> ref(bar);
    _tween = engine::Tweens::to([ref] { return ref ? ref->fillAmount() : 0.0f; },
                                [ref](float v) {
                                    if (ref) ref->setFillAmount(v);
                                },
                                current / max, Constant::EXP_SILDER_TIME)
                 .setTarget(bar);
}

void CanvasInGame::ChangeSliderBossHp(float current, float max) {
    if (engine::Image* bar = sliderBossHp.get()) bar->setFillAmount(current / max);
}

void CanvasInGame::SetBossName(std::string_view text) {
    SetText(tmpBossName, std::string(text));
}

// Swaps the experience bar for the boss's name and HP bar, or back. The parameter does not touch
// the _isBoss member, so the clock needs its own StopTime or ResumeTime.
void CanvasInGame::SetActiveBossInfo(bool isBoss) {
    if (engine::Image* bar = silderExp.get()) bar->gameObject()->setActive(!isBoss);
    if (engine::Image* bar = sliderBossHp.get()) bar->gameObject()->setActive(isBoss);
    if (engine::GameObject* holder = BossNameObj.get()) holder->setActive(isBoss);
}

void CanvasInGame::ChangeSliderHp(float current, float max) {
    // An overkill blow reads as empty, never as a bar or a count below zero.
    current = std::max(0.0f, current);
    // A maximum of 0 or less gives an empty bar instead of a division by zero, and HP above the
    // maximum stops at a full bar.
    if (engine::Slider* slider = silderHp.get()) slider->setValue(max > 0 ? std::min(1.0f, current / max) : 0);
    // Whole points, as the water spirit's refresh shows them; a hero still standing never reads 0.
    const long shown = current > 0 && current < 1 ? 1 : long(current);
    // Both numbers drop their fraction: 57.9 of 100 reads "57 / 100", 0.4 reads "1 / 100", and a
    // blow down to -12 reads "0 / 100".
    SetText(tmpHp, engine::formatText("{0} / {1}", shown, long(max)));
}

void CanvasInGame::ShiftHpBar(engine::Vec2 shift) {
    engine::Slider* slider = silderHp.get();
    engine::Text* text = tmpHp.get();
    engine::RectTransform* bar =
        slider ? slider->gameObject()->getComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform* label = text ? text->rectTransform() : nullptr;
    // Nothing moves unless both are present, so the bar and its text cannot drift apart.
    if (!bar || !label) return;
    // The home positions are taken once, before the first shift. Later shifts are measured from
    // them and do not add up: a shift of 40 passed twice leaves the bar 40 from home, and a zero
    // shift puts it back.
    if (!_hpBarPlaced) {
        _hpBarPlaced = true;
        _hpBarHome = bar->anchoredPosition();
        _hpTextHome = label->anchoredPosition();
    }
    bar->setAnchoredPosition(_hpBarHome + shift);
    label->setAnchoredPosition(_hpTextHome + shift);
}

void CanvasInGame::KillCountUp() {
    ++_killCount;
    SetText(tmpKill, engine::formatText("{0}", _killCount));
}

void CanvasInGame::CoinCountUp(std::int32_t amount) {
    _CoinCount += amount;
    SetText(tmpCoin, engine::formatText("{0}", _CoinCount));
}

// _wave begins at 0, so the first call shows "Wave 1".
void CanvasInGame::WaveCountUp() {
    ++_wave;
    SetText(tmpWave, "Wave " + std::to_string(_wave));
}

void CanvasInGame::LevelRefresh(std::int32_t level) {
    SetText(tmpLevel, engine::formatText("{0}", level));
}

// Answers true when the pause menu is already open as well, without opening it again; false means
// that there is no pause menu.
bool CanvasInGame::OnBack() {
    Pop_pause* pause = Pop_pause::instance;
    if (!pause) return false;
    if (!pause->gameObject()->activeSelf()) pause->OpenPusePop();
    return true;
}
