#include "UI/CanvasPopup.h"

#include "Battle/ItemInfo.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kItemInfo = "ItemInfo"; // the pool's reward row

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->getComponent<engine::RectTransform>() : nullptr;
}

// The flash runs on unscaled time: a bomb picked up just before a pause still fades.
engine::Tween FadeTo(engine::Image* image, engine::Color end) {
    engine::Ref<engine::Image> ref(image);
    return engine::Tweens::to([ref] { return ref ? ref->color : engine::Color::clear(); },
                              [ref](engine::Color c) {
                                  if (ref) ref->color = c;
                              },
                              end, CanvasPopup::kBombFlashSeconds)
        .setUnscaled()
        .setTarget(image);
}

} // namespace

CanvasPopup::~CanvasPopup() = default;

CanvasPopup* CanvasPopup::Get() {
    return UIManager::instance ? UIManager::instance->_canvasPopup.get() : nullptr;
}

void CanvasPopup::Init() {
    engine::Ref<CanvasPopup> self(this);
    // A second start-up (a save loaded again) binds the buttons once all the same.
    if (engine::Button* button = btnNegative.get()) {
        button->onClick.removeListener(_negativeListener);
        _negativeListener = button->onClick.addListener([self] {
            if (self) self->OnClickNegative();
        });
    }
    if (engine::Button* button = btnPositive.get()) {
        button->onClick.removeListener(_positiveListener);
        _positiveListener = button->onClick.addListener([self] {
            if (self) self->OnClickPositive();
        });
    }
    engine::RectTransform* negative = RectOf(btnNegative.get());
    engine::RectTransform* positive = RectOf(btnPositive.get());
    if (negative && positive && !_buttonPlacesKnown) {
        _twoButtonX = positive->anchoredPosition().x;
        _oneButtonX = (negative->anchoredPosition().x + _twoButtonX) / 2;
        _buttonPlacesKnown = true;
    }
}

void CanvasPopup::OpenMessageBox(const std::string& title, const std::string& content,
                                 const std::string& negative, const std::string& positive,
                                 Callback onClickNegative, Callback onClickPossitive,
                                 const std::vector<Constant::ITEM_INFO>* infoes, bool isOnBtn) {
    ReturnInfos();
    SetActive(BtnNegative.get(), !isOnBtn);
    PlaceButtons(isOnBtn);
    gameObject()->setActive(true);
    _clickNegative = std::move(onClickNegative);
    _clickPositive = std::move(onClickPossitive);
    SetText(tmpMessageBoxTitle.get(), title);
    if (infoes) ShowInfos(*infoes);
    if (engine::Text* label = tmpMessageContent.get()) label->gameObject()->setActive(!infoes);
    SetText(tmpMessageContent.get(), content);
    SetText(tmpNegative.get(), negative);
    SetText(tmpPositive.get(), positive);
    SetActive(messageBoxObj.get(), true);
}

bool CanvasPopup::IsMessageBoxOpen() const {
    engine::GameObject* box = messageBoxObj.get();
    return box && box->activeInHierarchy();
}

void CanvasPopup::OnClickPositive() {
    Close(_clickPositive);
}

void CanvasPopup::OnClickNegative() {
    Close(_clickNegative);
}

bool CanvasPopup::OnBack() {
    if (!IsMessageBoxOpen()) return false;
    engine::GameObject* negative = BtnNegative.get();
    if (negative && negative->activeSelf())
        OnClickNegative();
    else
        OnClickPositive();
    return true;
}

void CanvasPopup::Close(Callback action) {
    // Hidden before the action runs, so that an action opening the next box keeps it open.
    SetActive(messageBoxObj.get(), false);
    if (action) action();
}

void CanvasPopup::ReturnInfos() {
    PoolManager* pool = PoolManager::instance;
    for (const engine::Ref<Poolable>& row : infoObjs)
        if (Poolable* p = row.get()) {
            if (pool)
                pool->ReturnPoolableObject(p);
            else
                p->gameObject()->setActive(false);
        }
    infoObjs.clear();
}

void CanvasPopup::ShowInfos(const std::vector<Constant::ITEM_INFO>& infoes) {
    PoolManager* pool = PoolManager::instance;
    if (!pool) return;
    const int count = static_cast<int>(infoes.size());
    const int lines = (count + kInfosPerLine - 1) / kInfosPerLine;
    for (int i = 0; i < count; ++i) {
        Poolable* row = pool->GetPoolableObject(kItemInfo, ItemParent.get());
        if (!row) return;
        if (ItemInfo* info = row->getComponent<ItemInfo>()) info->SetInfo(infoes[std::size_t(i)]);
        // Centred line by line, the last line holding what is left.
        int line = i / kInfosPerLine;
        int onLine = line < lines - 1 ? kInfosPerLine : count - line * kInfosPerLine;
        float x = (float(i % kInfosPerLine) - float(onLine - 1) / 2) * kInfoSpacingX;
        float y = (float(lines - 1) / 2 - float(line)) * kInfoSpacingY;
        if (engine::RectTransform* rect = RectOf(row)) rect->setAnchoredPosition({x, y});
        row->gameObject()->setActive(true);
        infoObjs.push_back(row);
    }
}

void CanvasPopup::PlaceButtons(bool isOnBtn) {
    engine::RectTransform* positive = RectOf(btnPositive.get());
    if (!positive || !_buttonPlacesKnown) return;
    engine::Vec2 at = positive->anchoredPosition();
    at.x = isOnBtn ? _oneButtonX : _twoButtonX;
    positive->setAnchoredPosition(at);
}

void CanvasPopup::BombEffect() {
    engine::Image* image = bombImage.get();
    if (!image) return;
    // A second bomb during a flash starts the flash again from where it is.
    _colorTween.kill();
    engine::Ref<CanvasPopup> self(this);
    _colorTween = FadeTo(image, Constant::COLOR_WHITE).onComplete([self] {
        if (engine::Image* flash = self ? self->bombImage.get() : nullptr)
            self->_colorTween = FadeTo(flash, Constant::COLOR_ALPHA_ZERO);
    });
}

void CanvasPopup::BombCancle() {
    _colorTween.kill();
    if (engine::Image* image = bombImage.get()) image->color = Constant::COLOR_ALPHA_ZERO;
}
