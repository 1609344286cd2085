#include "UI/Screens.h"

#include <nlohmann/json.hpp>

#include "Progression/CanvasStageSelecter.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/LangTxt.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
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

} // namespace

void Register() {
    DefineLang();
    DefineStageSelecter();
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
