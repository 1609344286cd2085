#include "UI/Screens.h"

#include <nlohmann/json.hpp>

#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/ButtonSfxTarget.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/CustomButton.h"
#include "UI/LangTxt.h"
#include "UI/Pop_Setting.h"
#include "UI/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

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
    Layouts::define<CanvasSkillUpgrade>("CanvasSkillUpgrade");
    Layouts::define<UI::ButtonSfxTarget>("ButtonSfxTarget");
    Layouts::define<CustomButton>("CustomButton");
    Layouts::define<engine::SafeArea>("SafeArea");
    Layouts::define<engine::RawImage>("RawImage");
}

} // namespace

void Register() {
    DefineLang();
    DefineMainMenu();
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
