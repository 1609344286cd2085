/*
 * Runs the menu shell: it sets up the canvases and popups, switches between the five tabs, and
 * swaps the menus for the battle HUD when a stage starts. Awake prepares the popups and the tab
 * bar, and Init later fills the canvases and settles the background. A tab press goes through
 * Busy, SelectIcon for the bar and ShowTabs for the canvases, with a refresh of the chosen canvas.
 * The tab bar's state lives in _selectContent and _prev, the tab now drawn big.
 */
#include "UI/UIManager.h"

#include "Battle/CanvasInGame.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_Victory.h"
#include "Battle/Pop_pause.h"
#include "Battle/Player.h"
#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Stage.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/Pop_SkillBook.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include "Progression/CanvasStageSelecter.h"

UIManager* UIManager::instance = nullptr;

namespace {

// The canvas object a component sits on (shown and hidden as a whole).
template <class T> engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
    T* c = ref.get();
    return c ? c->gameObject() : nullptr;
}

// A reference that is not set makes this a no-op, so callers need no check of their own.
template <class T> void Show(const engine::Ref<T>& ref, bool on) {
    if (engine::GameObject* go = ObjectOf(ref)) go->setActive(on);
}

void InitStageTab(const engine::Ref<CanvasStageSelecter>& tab) {
    if (CanvasStageSelecter* stage = tab.get()) stage->Init();
}

void RefreshStageTab([[maybe_unused]] const engine::Ref<CanvasStageSelecter>& tab) {
    if (CanvasStageSelecter* stage = tab.get()) stage->RefreshUI();
}

void ShowStageTab([[maybe_unused]] const engine::Ref<CanvasStageSelecter>& tab, [[maybe_unused]] bool on) {
    Show(tab, on);
}

// The tween is registered under the RectTransform as its target, which is how Tweens::kill finds
// it later. The closures hold a Ref and not the raw pointer, and test it on each step in case the
// object goes away mid-tween.
engine::Tween SizeTo(engine::RectTransform* rt, engine::Vec2 size) {
    engine::Ref<engine::RectTransform> ref(rt);
    return engine::Tweens::to([ref] { return ref ? ref->sizeDelta() : engine::Vec2{}; },
                              [ref](engine::Vec2 v) {
                                  if (ref) ref->setSizeDelta(v);
                              },
                              size, UIManager::kTabSeconds)
        .setTarget(rt);
}

engine::Tween HeightTo(engine::RectTransform* rt, float y) {
    engine::Ref<engine::RectTransform> ref(rt);
    return engine::Tweens::to([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                              [ref](float v) {
                                  // The x is read afresh at each step, so only the height is
                                  // driven and any other change to x survives.
                                  if (ref) ref->setAnchoredPosition({ref->anchoredPosition().x, v});
                              },
                              y, UIManager::kTabSeconds)
        .setTarget(rt);
}

// Colours the Image on the button's own object; a button without one keeps its look.
void Tint(engine::RectTransform* button, engine::Color color) {
    if (auto* image = button->gameObject()->getComponent<engine::Image>()) image->color = color;
}

} // namespace

UIManager::UIManager(const UIManager& other) : ComponentT<UIManager>(other), _tilingBGMaterial(other._tilingBGMaterial) {}

UIManager::~UIManager() {
    // Compared first, so an old manager going away does not clear the pointer of a newer one that
    // has since run Awake.
    if (instance == this) instance = nullptr;
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Creation: the equipment grid, the HUD out of sight, the stage's popups ready, the tab bar.
void UIManager::Awake() {
    instance = this;
    if (CanvasInventory* inventory = _canvasInventory.get()) inventory->Init();
    HideHud();
    if (Pop_LevelUp* p = _popupLevelup.get()) p->Init();
    if (Pop_Unlock* p = _popUnlock.get()) p->Init();
    if (Pop_Defeat* p = _popDefeat.get()) p->Init();
    if (Pop_Victory* p = _popVictory.get()) p->Init();
    if (Pop_SkillBook* p = _popSkillBook.get()) p->Init();
    if (Pop_pause* p = _popPuase.get()) p->Init();
    if (Pop_Statistic* p = _popStatistic.get()) p->Init();
    if (PopBossExp* p = _popBossExp.get()) p->Init();
    // Pairs each tab with its button and icon. SetTabAtOnce and SelectIcon find their parts only
    // through this map, so it must be filled before either is called; a tab not in it is skipped.
    _selectContent = {{SELECT::SHOP, {rectShop, imgShop}},
                      {SELECT::INVENTORY, {rectInventory, imgInventory}},
                      {SELECT::STAGE, {rectStage, imgStage}},
                      {SELECT::STATUPGRADE, {rectStatUpgrade, imgStatUpgrade}},
                      {SELECT::SKILLUPGRADE, {rectSkillUpgrade, imgSkillUpgrade}}};
    // Snaps the bar to its starting state with no animation: the tab in _prev big, the others
    // small.
    for (const auto& [tab, content] : _selectContent) SetTabAtOnce(tab, tab == _prev);
    if (engine::GameObject* back = _canvasMainBackObj.get())
        if (auto* picture = back->getComponent<engine::RawImage>()) {
            // The picture draws with the tiling material itself, so setting a texture on that
            // material later changes the background without touching this component.
            picture->material = _tilingBGMaterial;
            picture->tileSize = {kBackgroundTile, kBackgroundTile};
            // The backdrop takes no pointer hits.
            picture->raycastTarget = false;
        }
}

void UIManager::HideHud() {
    Show(_canvasInGame, false);
    if (engine::GameObject* stick = _joystickObj.get()) stick->setActive(false);
}

void UIManager::Init() {
    if (CanvasPopup* popup = _canvasPopup.get()) popup->Init();
    if (CanvasStatUpgrade* stat = _canvasStatUpgrade.get()) stat->Init();
    if (CanvasInGame* hud = _canvasInGame.get()) hud->Init();
    InitStageTab(_canvasStageSelecter);
    if (CanvasShop* shop = _canvasShop.get()) shop->Init();
    if (CanvasMainTop* top = _canvasMainTop.get()) top->Init();
    if (CanvasSkillUpgrade* skill = _canvasSkillUpgrade.get()) skill->Init();
    if (CanvasMainBottom* bottom = _canvasMainBottom.get()) bottom->RefreshNoti();
    // Comes after the stage tab's Init, because a texture already on the material makes this call
    // do nothing.
    ShowDefaultBackground();
}

// Until the stage tab picks the field of the stage on show, the menus stand on the first one.
void UIManager::ShowDefaultBackground() {
    engine::Material* material = _tilingBGMaterial.get();
    // Headless runs load no pictures at all.
    if (!material || engine::Atlases::all().empty()) return;
    // A picture already chosen is kept.
    if (material->getTexture(material->mainTextureName())) return;
    // Stage 1 names the picture; if the table gives no name, the file is Backgrounds/Field_1.png
    // under the resource root.
    std::string name = Tables::Stage::GetStageBG(1);
    if (name.empty()) name = "Field_1";
    std::string error;
    auto texture = engine::Texture::fromFile(engine::Resources::root() / "Backgrounds" / (name + ".png"),
                                             engine::TextureWrap::Repeat, &error);
    // If the file can't be loaded, the material stays without a texture and a later call tries
    // again.
    if (texture) material->setTexture(material->mainTextureName(), std::move(texture));
}

void UIManager::SetTabAtOnce(SELECT tab, bool big) {
    auto it = _selectContent.find(tab);
    if (it == _selectContent.end()) return;
    engine::RectTransform* button = it->second.Btn.get();
    engine::RectTransform* icon = it->second.image.get();
    if (button) {
        // A tween still running on the button would overwrite the size set here at its next step.
        engine::Tweens::kill(button);
        button->setSizeDelta(big ? engine::Vec2{Constant::BIG_BTN_HEIGHT, Constant::BIG_BTN_WIDTH}
                                 : engine::Vec2{Constant::SMALL_BTN_VALUE, Constant::SMALL_BTN_VALUE});
        Tint(button, big ? Constant::COLOR_ENABLE : Constant::COLOR_DISABLE);
    }
    if (icon) {
        engine::Tweens::kill(icon);
        float side = big ? Constant::BIG_IMG_VALUE : Constant::SMALL_IMG_VALUE;
        icon->setSizeDelta({side, side});
        // The x stays as laid out; the big icon is raised to kBigIconHeight and a small one rests
        // at 0.
        icon->setAnchoredPosition({icon->anchoredPosition().x, big ? kBigIconHeight : 0});
    }
}

void UIManager::SelectIcon(SELECT select) {
    // Pressing the tab already in front leaves the bar alone; the click handlers still show and
    // refresh its canvas.
    if (select == _prev) return;
    // A tab still moving from an earlier press goes on from where it is.
    if (auto it = _selectContent.find(_prev); it != _selectContent.end()) {
        if (engine::RectTransform* button = it->second.Btn.get()) {
            engine::Tweens::kill(button);
            SizeTo(button, {Constant::SMALL_BTN_VALUE, Constant::SMALL_BTN_VALUE});
            Tint(button, Constant::COLOR_DISABLE);
        }
        if (engine::RectTransform* icon = it->second.image.get()) {
            // One kill clears both the size and the height tween, as they share the icon as
            // target. It has to come before both new tweens: a kill between them would stop the
            // first.
            engine::Tweens::kill(icon);
            SizeTo(icon, {Constant::SMALL_IMG_VALUE, Constant::SMALL_IMG_VALUE});
            HeightTo(icon, 0);
        }
    }
    if (auto it = _selectContent.find(select); it != _selectContent.end()) {
        if (engine::RectTransform* icon = it->second.image.get()) {
            engine::Tweens::kill(icon);
            HeightTo(icon, kBigIconHeight);
            SizeTo(icon, {Constant::BIG_IMG_VALUE, Constant::BIG_IMG_VALUE});
        }
        if (engine::RectTransform* button = it->second.Btn.get()) {
            engine::Tweens::kill(button);
            // 300 wide and 190 high: the constants' names are the other way round.
            SizeTo(button, {Constant::BIG_BTN_HEIGHT, Constant::BIG_BTN_WIDTH});
            Tint(button, Constant::COLOR_ENABLE);
        }
    }
    // Set last, because the first half needs the old value to find the tab to shrink.
    _prev = select;
}

// While the stat canvas has isRulet set, the tab handlers return before changing anything, so the
// player stays on the current tab. Without a stat canvas nothing is held back.
bool UIManager::Busy() const {
    const CanvasStatUpgrade* stat = _canvasStatUpgrade.get();
    return stat && stat->isRulet;
}

// Shows one tab's canvas and hides the other four.
void UIManager::ShowTabs(SELECT shown) {
    ShowStageTab(_canvasStageSelecter, shown == SELECT::STAGE);
    Show(_canvasInventory, shown == SELECT::INVENTORY);
    Show(_canvasShop, shown == SELECT::SHOP);
    Show(_canvasStatUpgrade, shown == SELECT::STATUPGRADE);
    Show(_canvasSkillUpgrade, shown == SELECT::SKILLUPGRADE);
}

void UIManager::OnClickShop() {
    if (Busy()) return;
    SelectIcon(SELECT::SHOP);
    ShowTabs(SELECT::SHOP);
    if (CanvasShop* shop = _canvasShop.get()) shop->Refresh(false);
}

void UIManager::OnClickEquipment() {
    if (Busy()) return;
    SelectIcon(SELECT::INVENTORY);
    // The hero, if there is one, has the equipment applied before the canvas is refreshed, so a
    // refresh that reads the hero sees the applied state.
    if (GameManager* gm = GameManager::instance)
        if (Player* hero = gm->GetPlayer()) hero->EquipApply();
    if (CanvasInventory* inventory = _canvasInventory.get()) inventory->RefreshUI();
    ShowTabs(SELECT::INVENTORY);
    // Raised and lowered again: the equipment canvas comes out on top of its equals.
    if (engine::GameObject* go = ObjectOf(_canvasInventory))
        if (auto* canvas = go->getComponent<engine::Canvas>()) {
            canvas->setSortingOrder(canvas->sortingOrder() + 1);
            canvas->setSortingOrder(canvas->sortingOrder() - 1);
        }
}

void UIManager::OnClickStage() {
    if (Busy()) return;
    SelectIcon(SELECT::STAGE);
    ShowTabs(SELECT::STAGE);
    RefreshStageTab(_canvasStageSelecter);
}

void UIManager::OnClickStatUpgrade() {
    if (Busy()) return;
    SelectIcon(SELECT::STATUPGRADE);
    ShowTabs(SELECT::STATUPGRADE);
    if (CanvasStatUpgrade* stat = _canvasStatUpgrade.get()) stat->RefreshUI();
}

void UIManager::OnClickSkillUpgrade() {
    if (Busy()) return;
    SelectIcon(SELECT::SKILLUPGRADE);
    ShowTabs(SELECT::SKILLUPGRADE);
    if (CanvasSkillUpgrade* skill = _canvasSkillUpgrade.get()) skill->RefreshUI();
}

// Reverses HideHud by bringing up the HUD and joystick, then puts away the tab bar, the top bar
// and the tiled background.
void UIManager::StartStage() {
    Show(_canvasInGame, true);
    if (engine::GameObject* stick = _joystickObj.get()) stick->setActive(true);
    ShowStageTab(_canvasStageSelecter, false);
    Show(_canvasInventory, false);
    Show(_canvasStatUpgrade, false);
    Show(_canvasMainBottom, false);
    Show(_canvasMainTop, false);
    if (engine::GameObject* back = _canvasMainBackObj.get()) back->setActive(false);
    // The stage pictures and the equipment icons are the menus' art: their pages go back while
    // a stage runs (a victory's rewards or the menus' return decode them again).
    if (!engine::Atlases::all().empty()) engine::Atlases::release({"BackGround", "Equipment"});
}

void UIManager::LevelUp() {
    if (Pop_LevelUp* popup = _popupLevelup.get()) popup->ActivePopup();
}

void UIManager::AskQuit() {
    CanvasPopup* popup = _canvasPopup.get();
    if (!popup) return;
    using Tables::Lang;
    // The No label goes with the empty callback and the Yes label with the quit request, so the
    // labels and callbacks must be swapped together. Quitting is only requested from here, once
    // the player has answered.
    popup->OpenMessageBox(Lang::Get(LangId::QUIT_TITLE), Lang::Get(LangId::QUIT_TEXT), Lang::Get(LangId::NO),
                          Lang::Get(LangId::YES), nullptr, [] { engine::Engine::requestQuit(); });
}

void UIManager::OnApplicationQuit() {
    // Takes the texture off the tiling material, whether it came from ShowDefaultBackground or was
    // set elsewhere, so the material no longer holds it after quitting.
    if (engine::Material* material = _tilingBGMaterial.get()) material->setTexture(material->mainTextureName(), nullptr);
}
