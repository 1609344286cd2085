/*
 * Gives the layout system the names its documents use: the node properties "lang" and "sfx", and
 * the controller classes with their fields and handlers. Register runs the Define functions and
 * has to come before documents using those names are checked or built. A field or handler pairs a
 * string with a member pointer: the compiler verifies the member, but a wrong string shows up only
 * against a document. CheckAll registers everything and then collects the problems found in the
 * documents.
 */
#include "UI/Screens.h"

#include <nlohmann/json.hpp>

#include "Battle/BossWarning.h"
#include "Battle/CanvasInGame.h"
#include "Battle/ItemInfo.h"
#include "Battle/PauseSkillSlotElement.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_Victory.h"
#include "Battle/Pop_pause.h"
#include "Battle/ResultElement.h"
#include "Battle/SkillUnlcokElement.h"
#include "Battle/StatisticElement.h"
#include "Presentation/AnimatorEventHolder.h"
#include "Presentation/FadeAuto.h"
#include "Presentation/PopupOpening.h"
#include "Progression/CanvasStageSelecter.h"
#include "Progression/PatrolItemElement.h"
#include "Progression/PopOpenChest.h"
#include "Progression/Pop_Account_LevelUp.h"
#include "Progression/Pop_Patrol.h"
#include "Progression/Pop_Quest.h"
#include "Progression/QuestElement.h"
#include "Progression/ShopElement.h"
#include "Services/Pop_HouseAd.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/LangTxt.h"
#include "UI/ButtonSfxTarget.h"
#include "UI/CanvasInventory.h"
#include "UI/EquipmentElement.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/CustomButton.h"
#include "UI/MainMenuBack.h"
#include "UI/Pop_Setting.h"
#include "UI/Pop_SkillBook.h"
#include "UI/SkillBookElement.h"
#include "UI/SkillInventoryElement.h"
#include "UI/StatUpgrageElement.h"
#include "UI/UIManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Graphic.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

namespace Screens {
namespace {

// "lang": a text id by its name in LangId ("LEVEL_UP") or by number.
std::int32_t LangIdOf(const nlohmann::json& value, std::string& problem) {
    // Staying at 0 makes a value that is neither an integer nor a string, such as true or 2.5,
    // fail the test below.
    std::int32_t id = 0;
    if (value.is_number_integer())
        id = value.get<std::int32_t>();
    else if (value.is_string())
        id = LangId::Find(value.get<std::string>());
    // Id 0 means "keep the label's own text" to LangTxt, so it cannot name a text here, and a
    // negative number such as -3 is refused with it.
    if (id <= 0) {
        problem = "\"lang\" names no text: " + value.dump();
        return 0;
    }
    // The lookup needs the Lang table. While it is not loaded, a positive id passes without this
    // test.
    if (Tables::Lang::isLoaded() && !Tables::Lang::Db().data.find(id))
        problem = "no text " + std::to_string(id) + " in Lang";
    // An id missing from the table is still returned, so callers must decide by the problem text
    // and not by the result.
    return id;
}

// Registers the property in two halves that share LangIdOf: check judges the value alone, and
// apply puts a caption on a node. In both, an empty string means success and anything else is the
// message to report.
void DefineLang() {
    engine::LayoutProperty lang;
    lang.check = [](const nlohmann::json& value) {
        std::string problem;
        LangIdOf(value, problem);
        return problem;
    };
    // Receives the raw JSON value, not the id that check worked out, so it resolves the value
    // again and can fail for the same reasons.
    lang.apply = [](engine::GameObject& node, const nlohmann::json& value) -> std::string {
        std::string problem;
        std::int32_t id = LangIdOf(value, problem);
        if (!problem.empty()) return problem;
        // The label must already be on the node when this runs, because the caption only drives an
        // existing text and does not create one.
        auto* label = node.getComponent<engine::Text>();
        if (!label) return "\"lang\" needs a \"text\" on the node";
        auto* caption = node.addComponent<UI::LangTxt>();
        caption->textUI = label;
        // This sets the public langID, which the caption's Start reads to show the text; nothing
        // is written to the label here. isLangSys stays false, so the text comes from Lang, the
        // same table LangIdOf checks against.
        caption->langID = id;
        return {};
    };
    engine::Layouts::defineProperty("lang", std::move(lang));
}

// "sfx": "tap", "close" or "none" on a button: the sound its click plays (ButtonSfxTarget).
void DefineButtonSound() {
    engine::LayoutProperty sfx;
    // Shared by check and apply. Both capture it by value, since this local is gone by the time
    // the layout system calls them.
    auto kindOf = [](const nlohmann::json& value, std::string& problem) {
        // Anything but a string becomes an empty kind, which matches none of the three words and
        // so is reported like a misspelt one.
        std::string kind = value.is_string() ? value.get<std::string>() : "";
        if (kind != "tap" && kind != "close" && kind != "none")
            problem = "\"sfx\" is \"tap\", \"close\" or \"none\", not " + value.dump();
        return kind;
    };
    sfx.check = [kindOf](const nlohmann::json& value) {
        std::string problem;
        kindOf(value, problem);
        return problem;
    };
    sfx.apply = [kindOf](engine::GameObject& node, const nlohmann::json& value) -> std::string {
        std::string problem;
        std::string kind = kindOf(value, problem);
        if (!problem.empty()) return problem;
        auto* target = node.getComponent<UI::ButtonSfxTarget>();
        // A node can already carry this component, as ButtonSfxTarget is also registered as a
        // controller. Reusing it avoids a second one on the same button.
        if (!target) target = node.addComponent<UI::ButtonSfxTarget>();
        // Only "close" selects the Close type. "tap" and "none" both get Button, and what tells
        // them apart is SoundOn below: true for "tap", false for "none".
        target->type = kind == "close" ? UI::BUTTON_SFX_TYPE::Close : UI::BUTTON_SFX_TYPE::Button;
        target->SoundOn = kind != "none";
        return {};
    };
    engine::Layouts::defineProperty("sfx", std::move(sfx));
}

void DefineStageSelecter() {
    using C = CanvasStageSelecter;
    // The strings are the names documents use, and the pointers are the members they reach.
    // Renaming a member needs a change only here, while changing a string also means changing the
    // documents that use it. Strings therefore keep the members' spelling, as in "tmpDifficultly".
    engine::Layouts::define<C>("CanvasStageSelecter")
        .field("btnLeft", &C::btnLeft)
        .field("btnRight", &C::btnRight)
        .field("btnStart", &C::btnStart)
        .field("stageImage", &C::stageImage)
        .field("tmpTitle", &C::tmpTitle)
        .field("tmpContent", &C::tmpContent)
        .field("tmpEnergyCostCount", &C::tmpEnergyCostCount)
        .field("tmpStart", &C::tmpStart)
        .field("energyIconEffect", &C::energyIconEffect)
        .field("tmpChapter", &C::tmpChapter)
        .field("longestSurvivalTextObj", &C::longestSurvivalTextObj)
        .field("tmpSurvivalTime", &C::tmpSurvivalTime)
        .field("tmpDifficultly", &C::tmpDifficultly)
        .field("notice", &C::notice)
        .handler("OnClickLeft", &C::OnClickLeft)
        .handler("OnClickRight", &C::OnClickRight)
        .handler("OnClickStageStart", &C::OnClickStageStart);
}

// The title and the transition.
void DefineFrontDoor() {
    // Names with a leading underscore are registered with it, so a document has to write
    // "_fadeAuto" and "_startBtn" but "tmpLoading".
    engine::Layouts::define<CanvasTitle>("CanvasTitle")
        .field("_fadeAuto", &CanvasTitle::_fadeAuto)
        .field("_startBtn", &CanvasTitle::_startBtn)
        .field("tmpLoading", &CanvasTitle::tmpLoading)
        .field("tmpDot", &CanvasTitle::tmpDot)
        .field("tmpProgress", &CanvasTitle::tmpProgress)
        .field("tmpVersion", &CanvasTitle::tmpVersion)
        .field("loadingObj", &CanvasTitle::loadingObj)
        .field("fillImage", &CanvasTitle::fillImage)
        .handler("OnClickTitle", &CanvasTitle::OnClickTitle);
    // A definition without fields or handlers still makes the class available to documents by
    // name; it just gives them nothing to set.
    engine::Layouts::define<FadeAuto>("FadeAuto");
    // animObj is the object the transition shows and hides, and OnBack swallows the back press
    // only while it is set and active. The methods that start a sequence take a callback, so they
    // are called from code and are not registered as handlers.
    engine::Layouts::define<Canvas_Transition>("Canvas_Transition")
        .field("animObj", &Canvas_Transition::animObj)
        .field("animator", &Canvas_Transition::animator);
}


// ---- the battle HUD and the popups of a stage, and the popup canvas ----
void DefineStageScreens() {
    using engine::Layouts;
    // Only fields, as nothing on this controller is registered for a button to call. The spelling
    // varies between "silderExp", "silderHp", "sliderTime" and "sliderBossHp", and each has to be
    // used exactly as written.
    Layouts::define<CanvasInGame>("CanvasInGame")
        .field("tmpFPS", &CanvasInGame::tmpFPS)
        .field("tmpWave", &CanvasInGame::tmpWave)
        .field("tmpKill", &CanvasInGame::tmpKill)
        .field("tmpCoin", &CanvasInGame::tmpCoin)
        .field("tmpTime", &CanvasInGame::tmpTime)
        .field("tmpLevel", &CanvasInGame::tmpLevel)
        .field("tmpHp", &CanvasInGame::tmpHp)
        .field("sliderTime", &CanvasInGame::sliderTime)
        .field("silderExp", &CanvasInGame::silderExp)
        .field("BossNameObj", &CanvasInGame::BossNameObj)
        .field("tmpBossName", &CanvasInGame::tmpBossName)
        .field("sliderBossHp", &CanvasInGame::sliderBossHp)
        .field("silderHp", &CanvasInGame::silderHp)
        .field("_damageFontparent", &CanvasInGame::_damageFontparent);
    Layouts::define<BossWarning>("BossWarning");
    // Opening and closing are both handlers of the popup's own class, so the button that opens it
    // has to refer to this controller and not to the canvas it sits on.
    Layouts::define<Pop_pause>("Pop_pause")
        .field("elements", &Pop_pause::elements)
        .field("skills", &Pop_pause::skills)
        .field("soundIcon", &Pop_pause::soundIcon)
        .handler("OpenPusePop", &Pop_pause::OpenPusePop)
        .handler("OnClickClose", &Pop_pause::OnClickClose)
        .handler("OnClickSound", &Pop_pause::OnClickSound)
        .handler("OnClickHome", &Pop_pause::OnClickHome);
    Layouts::define<PauseSkillSlotElement>("PauseSkillSlotElement")
        .field("icon", &PauseSkillSlotElement::icon)
        .field("tmpLevel", &PauseSkillSlotElement::tmpLevel);
    // "tmpLevel" and "_tmpLevel" are two different members, and both are registered. A document
    // that swaps them names a field that exists, so the mistake is easy to miss. The level-up
    // handlers are numbered from 1, while those of ShopElement start at 0.
    Layouts::define<Pop_LevelUp>("Pop_LevelUp")
        .field("icon", &Pop_LevelUp::icon)
        .field("tmpName", &Pop_LevelUp::tmpName)
        .field("tmpContent", &Pop_LevelUp::tmpContent)
        .field("tmpLevel", &Pop_LevelUp::tmpLevel)
        .field("unlockImageParent", &Pop_LevelUp::unlockImageParent)
        .field("_skillImges", &Pop_LevelUp::_skillImges)
        .field("_elementalImages", &Pop_LevelUp::_elementalImages)
        .field("_skillBlindObj", &Pop_LevelUp::_skillBlindObj)
        .field("_newObj", &Pop_LevelUp::_newObj)
        .field("_tmpLevel", &Pop_LevelUp::_tmpLevel)
        .field("adBtn", &Pop_LevelUp::adBtn)
        .handler("OnClickLevelUp1", &Pop_LevelUp::OnClickLevelUp1)
        .handler("OnClickLevelUp2", &Pop_LevelUp::OnClickLevelUp2)
        .handler("OnClickLevelUp3", &Pop_LevelUp::OnClickLevelUp3);
    Layouts::define<Pop_Unlock>("Pop_Unlock")
        .field("skillUnlcokElements", &Pop_Unlock::skillUnlcokElements)
        .field("skillemenentsParent", &Pop_Unlock::skillemenentsParent)
        .field("unlockImageParent", &Pop_Unlock::unlockImageParent)
        .field("animatorEventHolder", &Pop_Unlock::animatorEventHolder)
        .handler("ClosePupup", &Pop_Unlock::ClosePupup);
    // The controller name repeats the spelling of the class, and documents have to use
    // "SkillUnlcokElement" in that form. The same goes for the "skillUnlcokElements" field of
    // Pop_Unlock above.
    Layouts::define<SkillUnlcokElement>("SkillUnlcokElement")
        .field("skillIcon", &SkillUnlcokElement::skillIcon)
        .field("tmpSkillName", &SkillUnlcokElement::tmpSkillName)
        .field("tmpSkillContent", &SkillUnlcokElement::tmpSkillContent)
        .field("elements", &SkillUnlcokElement::elements)
        .field("txtCount", &SkillUnlcokElement::txtCount);
    Layouts::define<PopBossExp>("PopBossExp")
        .field("tmpCount", &PopBossExp::tmpCount)
        .field("closeTmpObj", &PopBossExp::closeTmpObj)
        .field("closeBackBtn", &PopBossExp::closeBackBtn)
        .field("partycle", &PopBossExp::partycle)
        .field("animatorEventHolder", &PopBossExp::animatorEventHolder)
        .handler("OnClickCloseBossExp", &PopBossExp::OnClickCloseBossExp);
    // Pop_Victory and Pop_Defeat each register a handler called "OnClickOk". Names belong to their
    // controller, so the two do not collide. Of the pair, only Pop_Defeat has a "tmpTime" field.
    Layouts::define<Pop_Victory>("Pop_Victory")
        .field("tmpKillCount", &Pop_Victory::tmpKillCount)
        .field("resultElements", &Pop_Victory::resultElements)
        .handler("OnClickOk", &Pop_Victory::OnClickOk);
    Layouts::define<Pop_Defeat>("Pop_Defeat")
        .field("tmpTime", &Pop_Defeat::tmpTime)
        .field("tmpKillCount", &Pop_Defeat::tmpKillCount)
        .field("resultElements", &Pop_Defeat::resultElements)
        .handler("OnClickOk", &Pop_Defeat::OnClickOk);
    // The fields here are "_imgFrame", "_icon" and "_tmpCount", whereas ItemInfo below uses
    // "frame", "icon" and "tmpCount". The two cells look alike, but a block of fields copied from
    // one to the other would match nothing.
    Layouts::define<ResultElement>("ResultElement")
        .field("_imgFrame", &ResultElement::_imgFrame)
        .field("_icon", &ResultElement::_icon)
        .field("_tmpCount", &ResultElement::_tmpCount);
    Layouts::define<Pop_Statistic>("Pop_Statistic")
        .field("StatisticElements", &Pop_Statistic::StatisticElements)
        .handler("OpenPopStatistic", &Pop_Statistic::OpenPopStatistic)
        .handler("ClosePop", &Pop_Statistic::ClosePop);
    Layouts::define<StatisticElement>("StatisticElement")
        .field("imgIcon", &StatisticElement::imgIcon)
        .field("fillBarImage", &StatisticElement::fillBarImage)
        .field("tmpName", &StatisticElement::tmpName)
        .field("tmpDamage", &StatisticElement::tmpDamage)
        .field("tmpPercent", &StatisticElement::tmpPercent);
    // Holds only the message box part of this controller. The fields and handlers of the item
    // popup are added in DefineEquipmentScreens, so both places must be read to know what
    // CanvasPopup accepts. "BtnNegative" and "btnNegative" are separate members that differ only
    // in the case of one letter.
    Layouts::define<CanvasPopup>("CanvasPopup")
        .field("bombImage", &CanvasPopup::bombImage)
        .field("messageBoxObj", &CanvasPopup::messageBoxObj)
        .field("tmpMessageBoxTitle", &CanvasPopup::tmpMessageBoxTitle)
        .field("tmpMessageContent", &CanvasPopup::tmpMessageContent)
        .field("ItemParent", &CanvasPopup::ItemParent)
        .field("BtnNegative", &CanvasPopup::BtnNegative)
        .field("btnNegative", &CanvasPopup::btnNegative)
        .field("tmpNegative", &CanvasPopup::tmpNegative)
        .field("btnPositive", &CanvasPopup::btnPositive)
        .field("tmpPositive", &CanvasPopup::tmpPositive);
    Layouts::define<ItemInfo>("ItemInfo")
        .field("frame", &ItemInfo::frame)
        .field("icon", &ItemInfo::icon)
        .field("tmpCount", &ItemInfo::tmpCount);
    // The opening of a popup: the animation's events reach the popup through the holder;
    // PopupOpening replays it at every showing.
    Layouts::define<AnimatorEventHolder>("AnimatorEventHolder");
    Layouts::define<PopupOpening>("PopupOpening");
}

// The main menu frame: the hub with the menu background, the two bars, the settings popup,
// the tab canvases and the small helpers their buttons carry.
void DefineMainMenu() {
    using engine::Layouts;
    // The tab handlers here have the same names as those of CanvasMainBottom below. The handler
    // name alone does not say which class answers a click; the controller it is looked up on does.
    Layouts::define<UIManager>("UIManager")
        .field("_canvasMainBackObj", &UIManager::_canvasMainBackObj)
        .handler("OnClickStage", &UIManager::OnClickStage)
        .handler("OnClickEquipment", &UIManager::OnClickEquipment)
        .handler("OnClickShop", &UIManager::OnClickShop)
        .handler("OnClickStatUpgrade", &UIManager::OnClickStatUpgrade)
        .handler("OnClickSkillUpgrade", &UIManager::OnClickSkillUpgrade);
    Layouts::define<CanvasMainTop>("CanvasMainTop")
        .field("tmpEnergy", &CanvasMainTop::tmpEnergy)
        .field("tmpCoin", &CanvasMainTop::tmpCoin)
        .field("tmpDiamond", &CanvasMainTop::tmpDiamond)
        .field("tmpCount", &CanvasMainTop::tmpCount)
        .field("tmpLevel", &CanvasMainTop::tmpLevel)
        .field("fillExp", &CanvasMainTop::fillExp);
    // "skillUPgradeNoti" has two capitals where "statUpgradeNoti" has one, and the strings must
    // keep that difference because they mirror the members.
    Layouts::define<CanvasMainBottom>("CanvasMainBottom")
        .field("equipmentNoti", &CanvasMainBottom::equipmentNoti)
        .field("statUpgradeNoti", &CanvasMainBottom::statUpgradeNoti)
        .field("skillUPgradeNoti", &CanvasMainBottom::skillUPgradeNoti)
        .field("tabButtons", &CanvasMainBottom::tabButtons)
        .field("tabIcons", &CanvasMainBottom::tabIcons)
        .handler("OnClickStage", &CanvasMainBottom::OnClickStage)
        .handler("OnClickEquipment", &CanvasMainBottom::OnClickEquipment)
        .handler("OnClickShop", &CanvasMainBottom::OnClickShop)
        .handler("OnClickStatUpgrade", &CanvasMainBottom::OnClickStatUpgrade)
        .handler("OnClickSkillUpgrade", &CanvasMainBottom::OnClickSkillUpgrade);
    // The opening handler activates the popup's own object, so the button that calls it has to sit
    // outside the popup. The three fields are tested before use in Pop_Setting, which means a
    // document may leave one out and lose only that control.
    Layouts::define<Pop_Setting>("Pop_Setting")
        .field("btnConnect", &Pop_Setting::btnConnect)
        .field("tmpConntet", &Pop_Setting::tmpConntet)
        .field("imgSound", &Pop_Setting::imgSound)
        .handler("OnClickOpenSettingPop", &Pop_Setting::OnClickOpenSettingPop)
        .handler("OnClickSound", &Pop_Setting::OnClickSound)
        .handler("OnClickConnectService", &Pop_Setting::OnClickConnectService)
        .handler("OnClickCloseSettingPop", &Pop_Setting::OnClickCloseSettingPop);
    // Bare on purpose at this point: it makes the tab's name known together with the rest of the
    // menu, while its fields and handler follow in DefineEquipmentScreens.
    Layouts::define<CanvasInventory>("CanvasInventory");
    // Lets a document name the component directly. The "sfx" property reaches the same class by
    // another way, adding it only when the node has none.
    Layouts::define<UI::ButtonSfxTarget>("ButtonSfxTarget");
    // Nothing to bind, because the constructor itself adds the listener that plays the bounce.
    // Naming the class is enough to get the effect.
    Layouts::define<CustomButton>("CustomButton");
    Layouts::define<engine::RawImage>("RawImage");
    // The main menu's answer to the back button, on the menu background's canvas.
    Layouts::define<MainMenuBack>("MainMenuBack");
}

// The skill tab, its tiles, the skill book and its cards.
void DefineSkillScreens() {
    using engine::Layouts;
    using C = CanvasSkillUpgrade;
    // The alias C stands for a different class in several of these functions. It is local to each,
    // so a block moved to another function needs its alias moved with it.
    Layouts::define<C>("CanvasSkillUpgrade")
        .field("tmpScrollAmounts", &C::tmpScrollAmounts)
        .field("tmpAbilities", &C::tmpAbilities)
        .field("imgSkillIcon", &C::imgSkillIcon)
        .field("tmpSkillInfo", &C::tmpSkillInfo)
        .field("tmpSelectLevel", &C::tmpSelectLevel)
        .field("tmpSkillStat", &C::tmpSkillStat)
        .field("coinCost", &C::coinCost)
        .field("scrollImage", &C::scrollImage)
        .field("scrollCost", &C::scrollCost)
        .field("btnUpgrade", &C::btnUpgrade)
        .field("upgradeUieffect", &C::upgradeUieffect)
        .field("skillElementsParentObj", &C::skillElementsParentObj)
        .field("tmpSkillName", &C::tmpSkillName)
        .field("detailObj", &C::detailObj)
        .field("hintObj", &C::hintObj)
        .handler("OnClickUpgrade", &C::OnClickUpgrade);
    using E = SkillInventoryElement;
    // The handler is spelt "OnCllickSkill", with a double l, and a document has to match that.
    Layouts::define<E>("SkillInventoryElement")
        .field("skillIcon", &E::skillIcon)
        .field("selectObj", &E::selectObj)
        .field("tmpLevel", &E::tmpLevel)
        .field("notiObj", &E::notiObj)
        .field("elementIcon", &E::elementIcon)
        .handler("OnCllickSkill", &E::OnCllickSkill);
    // The card list _skillbookElements is not registered, because the popup fills it itself. What
    // a document must supply is _skillListParent with a template card as its first child; without
    // one no card is created and the count stays at zero.
    Layouts::define<Pop_SkillBook>("Pop_SkillBook")
        .field("_skillListParent", &Pop_SkillBook::_skillListParent)
        .field("tmpDiscovered", &Pop_SkillBook::tmpDiscovered)
        .handler("OpenPopup", &Pop_SkillBook::OpenPopup)
        .handler("OnClickClose", &Pop_SkillBook::OnClickClose);
    using B = SkillBookElement;
    // The template card of the skill book has to carry this controller. Pop_SkillBook looks for it
    // on every copy it makes, and keeps no card when it is missing.
    Layouts::define<B>("SkillBookElement")
        .field("skillIcon", &B::skillIcon)
        .field("tmpSkillName", &B::tmpSkillName)
        .field("tmpSkillContent", &B::tmpSkillContent)
        .field("elements", &B::elements)
        .field("txtCount", &B::txtCount)
        .field("lockObj", &B::lockObj);
}

// The menu's reward popups: daily quests, the account level-up, the patrol.
void DefineRewardPopups() {
    using engine::Layouts;
    // Closing handlers are not named alike across the popups: "ClosePop" here and on Pop_Patrol,
    // "DisActivePop" on Pop_Account_LevelUp, "OnClickClose" on Pop_SkillBook. Look up the name
    // here before wiring a button.
    Layouts::define<Pop_Quest>("Pop_Quest")
        .field("parent", &Pop_Quest::parent)
        .handler("ActiveQuest", &Pop_Quest::ActiveQuest)
        .handler("ClosePop", &Pop_Quest::ClosePop);
    Layouts::define<QuestElement>("QuestElement")
        .field("tmpTitle", &QuestElement::tmpTitle)
        .field("tmpFill", &QuestElement::tmpFill)
        .field("slicedFill", &QuestElement::slicedFill)
        .field("imgRewardIcon", &QuestElement::imgRewardIcon)
        .field("tmpRewardAmount", &QuestElement::tmpRewardAmount)
        .field("tmpAccept", &QuestElement::tmpAccept)
        .field("btnAccept", &QuestElement::btnAccept)
        .handler("OnClickAcceptBtn", &QuestElement::OnClickAcceptBtn);
    Layouts::define<Pop_Account_LevelUp>("Pop_Account_LevelUp")
        .field("tmpLevel", &Pop_Account_LevelUp::tmpLevel)
        .field("tmpEnergyCount", &Pop_Account_LevelUp::tmpEnergyCount)
        .field("tmpGoldCount", &Pop_Account_LevelUp::tmpGoldCount)
        .field("tmpDiamondCount", &Pop_Account_LevelUp::tmpDiamondCount)
        .handler("DisActivePop", &Pop_Account_LevelUp::DisActivePop);
    // Two handlers are spelt normally and the third is "OnClcikReceive", as in the class.
    Layouts::define<Pop_Patrol>("Pop_Patrol")
        .field("itemElementsParent", &Pop_Patrol::itemElementsParent)
        .field("tmpCoinPerHour", &Pop_Patrol::tmpCoinPerHour)
        .field("tmpRunePerHour", &Pop_Patrol::tmpRunePerHour)
        .field("tmpMaxTime", &Pop_Patrol::tmpMaxTime)
        .field("tmpTime", &Pop_Patrol::tmpTime)
        .field("btnReceive", &Pop_Patrol::btnReceive)
        .handler("OpenPatrol", &Pop_Patrol::OpenPatrol)
        .handler("ClosePop", &Pop_Patrol::ClosePop)
        .handler("OnClcikReceive", &Pop_Patrol::OnClcikReceive);
    // Another frame, icon and amount cell with its own names: "imgFrame", "imgIcon" and
    // "tmpAmount" match neither ResultElement nor ItemInfo.
    Layouts::define<PatrolItemElement>("PatrolItemElement")
        .field("imgFrame", &PatrolItemElement::imgFrame)
        .field("imgIcon", &PatrolItemElement::imgIcon)
        .field("tmpAmount", &PatrolItemElement::tmpAmount);
}

// The stat upgrade tab: the roulette's nine tiles and its button.
void DefineStatUpgrade() {
    using engine::Layouts;
    using C = CanvasStatUpgrade;
    // "elements" is a field name on several controllers, among them Pop_pause, SkillUnlcokElement
    // and SkillBookElement. Each is bound to the member of its own class, so the name says nothing
    // about what the entries are.
    Layouts::define<C>("CanvasStatUpgrade")
        .field("elements", &C::elements)
        .field("btnLevelUp", &C::btnLevelUp)
        .field("tmpCost", &C::tmpCost)
        .field("tmpLevelUp", &C::tmpLevelUp)
        .field("coinUieffect", &C::coinUieffect)
        .handler("OnClickLevelUp", &C::OnClickLevelUp);
    using E = StatUpgrageElement;
    // The class and its registered name are both "StatUpgrageElement", while the tab that shows it
    // is "CanvasStatUpgrade". Correcting the string alone would break the documents that use it.
    Layouts::define<E>("StatUpgrageElement")
        .field("selectorObj", &E::selectorObj)
        .field("tmpLevel", &E::tmpLevel)
        .field("tmpContent", &E::tmpContent);
}

// The shop tab, its chest result and our own advertisement.
void DefineShop() {
    using engine::Layouts;
    Layouts::define<CanvasShop>("CanvasShop")
        .field("shopElementParent", &CanvasShop::shopElementParent)
        .field("_shopElement", &CanvasShop::_shopElement);
    using S = ShopElement;
    // One handler per offer button, numbered 0 to 3, because a handler is picked by its name. A
    // fifth button would need a new method and a new line here. The spellings "_chillds" and
    // "_Btn" are part of the names.
    Layouts::define<S>("ShopElement")
        .field("tmpTitle", &S::tmpTitle)
        .field("_chillds", &S::_chillds)
        .field("_titles", &S::_titles)
        .field("_prices", &S::_prices)
        .field("_amount", &S::_amount)
        .field("_imgItem", &S::_imgItem)
        .field("_imgBtnFrames", &S::_imgBtnFrames)
        .field("_imgGoodsIcon", &S::_imgGoodsIcon)
        .field("_Btn", &S::_Btn)
        .handler("OnClickBuy0", &S::OnClickBuy0)
        .handler("OnClickBuy1", &S::OnClickBuy1)
        .handler("OnClickBuy2", &S::OnClickBuy2)
        .handler("OnClickBuy3", &S::OnClickBuy3);
    // The holder and the back button are registered under the same names as on PopBossExp, but the
    // parent is "_parent" here, with an underscore, where Pop_Quest has plain "parent".
    Layouts::define<PopOpenChest>("PopOpenChest")
        .field("_parent", &PopOpenChest::_parent)
        .field("animatorEventHolder", &PopOpenChest::animatorEventHolder)
        .field("closeBackBtn", &PopOpenChest::closeBackBtn)
        .handler("OnClickClosePop", &PopOpenChest::OnClickClosePop);
    using A = Pop_HouseAd;
    // "cardObj" and "card" are separate fields, as are "loadingObj" and "tmpLoading". A document
    // has to set each one it needs, since binding one does not fill the other.
    Layouts::define<A>("Pop_HouseAd")
        .field("loadingObj", &A::loadingObj)
        .field("tmpLoading", &A::tmpLoading)
        .field("cardObj", &A::cardObj)
        .field("card", &A::card)
        .field("catMage", &A::catMage)
        .field("glow", &A::glow)
        .field("chest", &A::chest)
        .field("stars", &A::stars)
        .field("tmpCountdown", &A::tmpCountdown)
        .field("closeBtn", &A::closeBtn)
        .handler("OnClickClose", &A::OnClickClose);
}

// The equipment tab, its cells and the item popup of the popup canvas. Defined after the
// main menu, whose bare definition of the tab this one completes.
void DefineEquipmentScreens() {
    using engine::Layouts;
    Layouts::define<CanvasInventory>("CanvasInventory")
        .field("_parent", &CanvasInventory::_parent)
        .field("_canvas", &CanvasInventory::_canvas)
        .field("_equipmentSlots", &CanvasInventory::_equipmentSlots)
        .field("txtDamage", &CanvasInventory::txtDamage)
        .field("txtHp", &CanvasInventory::txtHp)
        .field("txtCount", &CanvasInventory::txtCount)
        .field("emptyBtnObj", &CanvasInventory::emptyBtnObj)
        .handler("OnClickShop", &CanvasInventory::OnClickShop);
    // Only the references a document can supply are listed. The piece and its inventory index are
    // left out because Init sets them at run time, and OnClickIcon does nothing until a piece has
    // been given.
    Layouts::define<EquipmentElement>("EquipmentElement")
        .field("rarityFrame", &EquipmentElement::rarityFrame)
        .field("iconItem", &EquipmentElement::iconItem)
        .field("typeIconRarityFrame", &EquipmentElement::typeIconRarityFrame)
        .field("typeIcon", &EquipmentElement::typeIcon)
        .field("lockObj", &EquipmentElement::lockObj)
        .field("newObj", &EquipmentElement::newObj)
        .handler("OnClickIcon", &EquipmentElement::OnClickIcon);
    // Continues the definition begun in DefineStageScreens, so a field added to CanvasPopup
    // belongs in the list of the part it serves. "lockObj" exists on EquipmentElement too, as a
    // different member.
    Layouts::define<CanvasPopup>("CanvasPopup")
        .field("_equipmentInfoObj", &CanvasPopup::_equipmentInfoObj)
        .field("_equipElement", &CanvasPopup::_equipElement)
        .field("imgIcon", &CanvasPopup::imgIcon)
        .field("lockObj", &CanvasPopup::lockObj)
        .field("tmpValue", &CanvasPopup::tmpValue)
        .field("tmpItemName", &CanvasPopup::tmpItemName)
        .field("tmpItemDescription", &CanvasPopup::tmpItemDescription)
        .field("tmpEquipBtn", &CanvasPopup::tmpEquipBtn)
        .field("imgLock", &CanvasPopup::imgLock)
        .field("tmpOptions", &CanvasPopup::tmpOptions)
        .field("OptionsObj", &CanvasPopup::OptionsObj)
        .field("deleteBtnObj", &CanvasPopup::deleteBtnObj)
        .field("tmpSellPrice", &CanvasPopup::tmpSellPrice)
        .handler("OnClickEquipUnEquipBtn", &CanvasPopup::OnClickEquipUnEquipBtn)
        .handler("OnClickLockUnlockBtn", &CanvasPopup::OnClickLockUnlockBtn)
        .handler("OnClickDeleteItem", &CanvasPopup::OnClickDeleteItem)
        .handler("OnClickCloseEquipInfo", &CanvasPopup::OnClickCloseEquipInfo);
}

// Engine widgets a document carries as a controller.
void DefineWidgets() {
    // These two are engine classes rather than the game's own, and they are registered in the same
    // way. Without an entry here a document could not name them as controllers, even though the
    // engine provides them.
    engine::Layouts::define<engine::Joystick>("Joystick")
        .field("background", &engine::Joystick::background)
        .field("handle", &engine::Joystick::handle);
    engine::Layouts::define<engine::SafeArea>("SafeArea");
}

} // namespace

// The entry point to call before layouts are used. A new screen needs its Define function added to
// this list, since a function that is not called leaves its names unknown to the documents.
void Register() {
    DefineLang();
    DefineButtonSound();
    DefineWidgets();
    DefineStageSelecter();
    DefineFrontDoor();
    DefineStageScreens();
    DefineMainMenu();
    DefineSkillScreens();
    DefineRewardPopups();
    DefineStatUpgrade();
    DefineShop();
    // Stays after DefineMainMenu and DefineStageScreens, which hold the first parts of
    // CanvasInventory and CanvasPopup, the two controllers defined in more than one place.
    DefineEquipmentScreens();
}

// Registers first, so that the checks know every property and controller, and then returns one
// line per problem, or an empty list when there is none. Load the Lang table beforehand if unknown
// text ids should be reported, because LangIdOf skips that test without it.
std::vector<std::string> CheckAll() {
    Register();
    std::vector<std::string> faults;
    // Fetched once and passed to each check, so all documents are judged against the same set of
    // sprites.
    engine::SpriteExists sprites = engine::Layouts::bakedSprites();
    // A document may contribute several lines or none, and a problem in one does not stop the
    // others from being checked. The lines are moved out of the list returned for that document,
    // which is not used afterwards.
    for (const std::string& name : engine::Layouts::documents())
        for (std::string& line : engine::Layouts::check(name, sprites)) faults.push_back(std::move(line));
    return faults;
}

} // namespace Screens
