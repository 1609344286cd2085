/*
 * Runs the advertisement as a small state machine: Open starts loading, Play starts the countdown,
 * Update turns a finished countdown into an earned reward, and closing ends it from any state. It
 * pays nothing itself; AdManager's routine opens it, starts it and polls its state each frame to
 * decide on the reward. Open must come before Play, which does nothing while the popup is closed.
 */
#include "Services/Pop_HouseAd.h"

#include <cmath>

#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

Pop_HouseAd* Pop_HouseAd::instance = nullptr;

namespace {

constexpr float kPi = 3.14159265f;
// The card pops in over this long, the cat bobs and the glow turns at these paces.
constexpr float kPopSeconds = 0.35f;
constexpr float kBobHeight = 18;
// Multiplied by pi in Animate, so 2.4 gives 1.2 full bobs a second.
constexpr float kBobPace = 2.4f;
constexpr float kGlowDegreesPerSecond = 40;
constexpr float kChestPace = 5.0f;

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->setActive(on);
}

// The card overshoots a little and settles.
float PopScale(float t) {
    // Here t is the share of the pop-in done: 0 gives scale 0, 0.5 gives about 1.09, and from 1 on
    // the scale stays at 1.
    if (t >= 1) return 1;
    float s = 1.7f;
    float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}

} // namespace

Pop_HouseAd::~Pop_HouseAd() = default;

void Pop_HouseAd::Awake() {
    instance = this;
}

void Pop_HouseAd::OnDestroy() {
    // Clears the pointer only if it is still this one, so a newer popup stays registered.
    if (instance == this) instance = nullptr;
}

void Pop_HouseAd::Open(bool overStage) {
    if (auto* canvas = gameObject()->getComponent<engine::Canvas>())
        canvas->setSortingOrder(overStage ? kOrderOverStage : kOrder);
    // Everything left from an earlier showing is reset, so the popup can be opened again from any
    // state.
    _state = STATE::LOADING;
    _attempt = 0;
    _clock = 0;
    gameObject()->setActive(true);
    SetActive(loadingObj, true);
    SetActive(cardObj, false);
    if (engine::Text* label = tmpLoading.get()) label->setText(Tables::Lang::Get(LangId::AD_LOADING));
    // The countdown shows once the advertisement plays.
    if (engine::Text* label = tmpCountdown.get()) label->setText(std::string());
    // Closing is allowed while loading too; AdManager's routine notices and stops without paying.
    if (engine::Button* close = closeBtn.get()) close->setInteractable(true);
}

void Pop_HouseAd::ShowRetry(std::int32_t attempt) {
    if (_state != STATE::LOADING) return;
    // A nonzero attempt also stops Update's dots from overwriting the retry text.
    _attempt = attempt;
    if (engine::Text* label = tmpLoading.get())
        label->setText(engine::formatText(Tables::Lang::Get(LangId::AD_RETRYING), attempt));
}

void Pop_HouseAd::Play(float seconds) {
    if (!IsOpen()) return;
    _state = STATE::PLAYING;
    _left = seconds > 0 ? seconds : 0;
    // The clock restarts so that the card pops in from nothing, however long the loading took.
    _clock = 0;
    SetActive(loadingObj, false);
    SetActive(cardObj, true);
    // Poses the card at once, so it doesn't appear at a previous size before the next Update.
    Animate(0);
    ShowCountdown();
    // With nothing to count down, the reward is earned before Play returns, and a caller polling
    // for PLAYING goes straight on.
    if (_left > 0) return;
    _state = STATE::EARNED;
    ShowCountdown();
}

std::int32_t Pop_HouseAd::SecondsLeft() const {
    // Rounds up, so 2.1 shows as 3 and 0.2 as 1; zero is reached only when the time is really
    // over.
    return static_cast<std::int32_t>(std::ceil(_left));
}

void Pop_HouseAd::ShowCountdown() {
    engine::Text* label = tmpCountdown.get();
    if (!label) return;
    if (_state == STATE::EARNED)
        label->setText(Tables::Lang::Get(LangId::AD_REWARD_EARNED));
    else
        label->setText(engine::formatText(Tables::Lang::Get(LangId::AD_REWARD_IN), SecondsLeft()));
}

void Pop_HouseAd::Update() {
    if (_state == STATE::CLOSED) return;
    float dt = engine::Time::unscaledDeltaTime();
    _clock += dt;
    if (_state == STATE::LOADING) {
        // Dots that come and go while it waits.
        if (engine::Text* label = tmpLoading.get(); label && _attempt == 0) {
            // Three steps a second, wrapping after three dots: at 0.5 seconds there is one dot, at
            // 1.4 seconds none again.
            int dots = int(_clock * 3) % 4;
            label->setText(Tables::Lang::Get(LangId::AD_LOADING) + std::string(std::size_t(dots), '.'));
        }
        return;
    }
    Animate(dt);
    if (_state != STATE::PLAYING) return;
    // The text is rebuilt only when the whole second changes, as when 2.01 drops to 1.99 and 3
    // becomes 2.
    std::int32_t before = SecondsLeft();
    _left -= dt;
    if (_left <= 0) {
        _left = 0;
        _state = STATE::EARNED;
        ShowCountdown();
    } else if (SecondsLeft() != before) {
        ShowCountdown();
    }
}

void Pop_HouseAd::Animate(float) {
    // Every pose is computed from the clock rather than added up frame by frame, so uneven frames
    // cause no drift.
    float t = _clock;
    if (engine::RectTransform* rect = card.get()) {
        float s = PopScale(t / kPopSeconds);
        rect->transform()->setLocalScale({s, s, 1});
    }
    if (engine::RectTransform* rect = catMage.get()) {
        engine::Vec2 at = rect->anchoredPosition();
        // Keeps the x the scene gave it and swings y 18 either way around zero.
        rect->setAnchoredPosition({at.x, kBobHeight * std::sin(t * kBobPace * kPi)});
    }
    if (engine::RectTransform* rect = glow.get()) rect->transform()->setLocalRotation(t * kGlowDegreesPerSecond);
    if (engine::RectTransform* rect = chest.get()) rect->transform()->setLocalRotation(6 * std::sin(t * kChestPace));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* star = stars[i].get()) {
            // Maps the sine to an opacity from 0 to 1; the 1.3 offset per star keeps them from
            // twinkling together.
            float a = 0.5f + 0.5f * std::sin(t * 3 + float(i) * 1.3f);
            engine::Color c = star->color;
            c.a = a;
            star->color = c;
        }
}

void Pop_HouseAd::OnClickClose() {
    if (_state == STATE::CLOSED) return;
    // Before the countdown has run out this is the end of the advertisement, unpaid.
    _state = STATE::CLOSED;
    gameObject()->setActive(false);
}

bool Pop_HouseAd::OnBack() {
    // False tells the caller that the back press was not used here.
    if (!IsOpen()) return false;
    OnClickClose();
    return true;
}
