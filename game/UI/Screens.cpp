#include "UI/Screens.h"

#include <nlohmann/json.hpp>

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
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasTitle.h"
#include "UI/Canvas_Transition.h"
#include "UI/LangTxt.h"
#include "UI/ButtonSfxTarget.h"
#include "UI/CanvasInventory.h"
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
#include "UI/UIManager.h"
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
    std::int32_t id = 0;
    if (value.is_number_integer())
        id = value.get<std::int32_t>();
    else if (value.is_string())
        id = LangId::Find(value.get<std::string>());
    if (id <= 0) {
        problem = "\"lang\" names no text: " + value.dump();
        return 0;
    }
    if (Tables::Lang::isLoaded() && !Tables::Lang::Db().data.find(id))
        problem = "no text " + std::to_string(id) + " in Lang";
    return id;
}

void DefineLang() {
    engine::LayoutProperty lang;
    lang.check = [](const nlohmann::json& value) {
        std::string problem;
        LangIdOf(value, problem);
        return problem;
    };
    lang.apply = [](engine::GameObject& node, const nlohmann::json& value) -> std::string {
        std::string problem;
        std::int32_t id = LangIdOf(value, problem);
        if (!problem.empty()) return problem;
        auto* label = node.getComponent<engine::Text>();
        if (!label) return "\"lang\" needs a \"text\" on the node";
        auto* caption = node.addComponent<UI::LangTxt>();
        caption->textUI = label;
        caption->langID = id;
        return {};
    };
    engine::Layouts::defineProperty("lang", std::move(lang));
}

void DefineStageSelecter() {
    using C = CanvasStageSelecter;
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
    engine::Layouts::define<FadeAuto>("FadeAuto");
    engine::Layouts::define<Canvas_Transition>("Canvas_Transition")
        .field("animObj", &Canvas_Transition::animObj)
        .field("animator", &Canvas_Transition::animator);
}


// ---- the battle HUD and the popups of a stage, and the popup canvas ----
void DefineStageScreens() {
    using engine::Layouts;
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
    Layouts::define<Pop_Victory>("Pop_Victory")
        .field("tmpKillCount", &Pop_Victory::tmpKillCount)
        .field("resultElements", &Pop_Victory::resultElements)
        .handler("OnClickOk", &Pop_Victory::OnClickOk);
    Layouts::define<Pop_Defeat>("Pop_Defeat")
        .field("tmpTime", &Pop_Defeat::tmpTime)
        .field("tmpKillCount", &Pop_Defeat::tmpKillCount)
        .field("resultElements", &Pop_Defeat::resultElements)
        .handler("OnClickOk", &Pop_Defeat::OnClickOk);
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
    Layouts::define<Pop_Setting>("Pop_Setting")
        .field("btnConnect", &Pop_Setting::btnConnect)
        .field("tmpConntet", &Pop_Setting::tmpConntet)
        .field("imgSound", &Pop_Setting::imgSound)
        .handler("OnClickOpenSettingPop", &Pop_Setting::OnClickOpenSettingPop)
        .handler("OnClickSound", &Pop_Setting::OnClickSound)
        .handler("OnClickConnectService", &Pop_Setting::OnClickConnectService)
        .handler("OnClickCloseSettingPop", &Pop_Setting::OnClickCloseSettingPop);
    Layouts::define<CanvasShop>("CanvasShop");
    Layouts::define<CanvasInventory>("CanvasInventory");
    Layouts::define<CanvasStatUpgrade>("CanvasStatUpgrade");
    Layouts::define<UI::ButtonSfxTarget>("ButtonSfxTarget");
    Layouts::define<CustomButton>("CustomButton");
    Layouts::define<engine::RawImage>("RawImage");
    // The main menu's answer to the back button, on the menu background's canvas.
    Layouts::define<MainMenuBack>("MainMenuBack");
}

// The skill tab, its tiles, the skill book and its cards.
void DefineSkillScreens() {
    using engine::Layouts;
    using C = CanvasSkillUpgrade;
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
    Layouts::define<E>("SkillInventoryElement")
        .field("skillIcon", &E::skillIcon)
        .field("selectObj", &E::selectObj)
        .field("tmpLevel", &E::tmpLevel)
        .field("notiObj", &E::notiObj)
        .field("elementIcon", &E::elementIcon)
        .handler("OnCllickSkill", &E::OnCllickSkill);
    Layouts::define<Pop_SkillBook>("Pop_SkillBook")
        .field("_skillListParent", &Pop_SkillBook::_skillListParent)
        .field("tmpDiscovered", &Pop_SkillBook::tmpDiscovered)
        .handler("OpenPopup", &Pop_SkillBook::OpenPopup)
        .handler("OnClickClose", &Pop_SkillBook::OnClickClose);
    using B = SkillBookElement;
    Layouts::define<B>("SkillBookElement")
        .field("skillIcon", &B::skillIcon)
        .field("tmpSkillName", &B::tmpSkillName)
        .field("tmpSkillContent", &B::tmpSkillContent)
        .field("elements", &B::elements)
        .field("txtCount", &B::txtCount)
        .field("lockObj", &B::lockObj);
}

// Engine widgets a document carries as a controller.
void DefineWidgets() {
    engine::Layouts::define<engine::Joystick>("Joystick")
        .field("background", &engine::Joystick::background)
        .field("handle", &engine::Joystick::handle);
    engine::Layouts::define<engine::SafeArea>("SafeArea");
}

} // namespace

void Register() {
    DefineLang();
    DefineWidgets();
    DefineStageSelecter();
    DefineFrontDoor();
    DefineStageScreens();
    DefineMainMenu();
    DefineSkillScreens();
}

std::vector<std::string> CheckAll() {
    Register();
    std::vector<std::string> faults;
    engine::SpriteExists sprites = engine::Layouts::bakedSprites();
    for (const std::string& name : engine::Layouts::documents())
        for (std::string& line : engine::Layouts::check(name, sprites)) faults.push_back(std::move(line));
    return faults;
}

} // namespace Screens
