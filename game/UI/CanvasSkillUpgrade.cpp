/*
 * Paints the skill tab from the save and sells skill levels. Init copies one tile per skill and
 * paints everything; after that a tile click or a purchase ends in RefreshUI, which redraws the
 * scroll counts, the tiles and, with a selection, the detail part. _SelectedSkill ties these steps
 * together, and ATTACK_TYPE::MAX in it means that nothing is selected. Prices, refusals and the
 * purchase itself come from the rules class, so this code only shows their answers, saves after a
 * successful purchase and tells the top bar.
 */
#include "UI/CanvasSkillUpgrade.h"

#include <cmath>

#include "Game/GameManager.h"
#include "Presentation/AtlasManager.h"
#include "Progression/SkillUpgradeRules.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Skill.h"
#include "Tables/SkillLevelUpCost.h"
#include "Tables/SkillUpgrade.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/SkillInventoryElement.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using Rules = SkillUpgradeRules;

constexpr engine::Color kActive{1, 1, 1, 1};
constexpr engine::Color kInactive{0.5f, 0.5f, 0.5f, 1};
// A price the player cannot pay yet.
constexpr engine::Color kShort{1, 0.42f, 0.38f, 1};

// The scroll labels' order.
constexpr ATTACK_TYPE kScrollOrder[5] = {ATTACK_TYPE::EARTH, ATTACK_TYPE::FIRE, ATTACK_TYPE::LIGHTNING,
                                         ATTACK_TYPE::WATER, ATTACK_TYPE::AIR};

// An unset label is skipped, here and in the two helpers below, so a layout that lacks some part
// still gets the rest painted.
void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

void setColor(const engine::Ref<engine::Text>& label, engine::Color color) {
    if (engine::Text* t = label.get()) t->color = color;
}

void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->setActive(on);
}

const engine::Sprite* iconOf(ATTACK_TYPE kind) {
    return AtlasManager::instance ? AtlasManager::instance->GetSpriteSkillIcon(kind, false) : nullptr;
}

// Points into the manager's live save, so a refresh after a purchase reads the new values. It is
// null without a manager, and the callers then show zeros or dashes.
GameManager::DATA* save() {
    return GameManager::instance ? &GameManager::instance->_saveData : nullptr;
}

// A fraction as a percentage, rounded so that float noise (0.15 × 100 = 15.000001) stays off
// the screen.
float percent(float value) {
    // Rounding happens on hundredths of a percent, in double: 0.15 becomes 1500 and then 15, and
    // 0.0125 becomes 125 and then 1.25.
    return static_cast<float>(std::round(double(value) * 10000.0) / 100.0);
}

// One ability of a skill: its name, its strength and the skill level that unlocks it. The table
// row keeps these as separate columns per ability.
struct Option {
    std::int32_t nameId;
    float value;
    std::int32_t level;
};

Option optionOf(const Tables::SkillUpgradeRow& row, int k) {
    switch (k) {
    case 1:
        return {row.option1NameId, row.option1Value, row.option1Level};
    case 2:
        return {row.option2NameId, row.option2Value, row.option2Level};
    case 3:
        return {row.option3NameId, row.option3Value, row.option3Level};
    case 4:
        return {row.option4NameId, row.option4Value, row.option4Level};
    // Any k outside 1 to 4 lands here, so a wrong k reads the fifth ability instead of failing.
    default:
        return {row.option5NameId, row.option5Value, row.option5Level};
    }
}

// The abilities of the fourth line that are counts or switches, not percentages.
bool plainFourth(std::int32_t nameId) {
    for (std::int32_t id : {LangId::MILESTONE_AIMED, LangId::MILESTONE_ARROWS, LangId::MILESTONE_HITS,
                            LangId::MILESTONE_STUN, LangId::MILESTONE_PUSH, LangId::MILESTONE_SHIELD_PUSH})
        if (nameId == id) return true;
    return false;
}

std::string valuePart(int k, const Option& o) {
    const std::string asPercent = engine::formatText(" {0}%", percent(o.value));
    const std::string plain = engine::formatText(" {0}", o.value);
    switch (k) {
    case 1:
        return o.nameId == LangId::MILESTONE_SHIELD_TIME ? plain : asPercent;
    case 2:
    case 3:
        return o.nameId == LangId::MILESTONE_MAX_HP ? plain : asPercent;
    case 4:
        if (!plainFourth(o.nameId)) return asPercent;
        // A value of 0 marks an ability that is simply on once unlocked, so only its name is
        // shown.
        return o.value == 0 ? std::string() : plain;
    default:
        return engine::formatText(" {0} LV", o.value);
    }
}

} // namespace

// For an unlock level of 10 and a value of 0.15 shown as a percentage, the parts join as "LV 10",
// the name and "15%".
std::string CanvasSkillUpgrade::AbilityLine(const Tables::SkillUpgradeRow& row, int k) {
    const Option o = optionOf(row, k);
    return engine::formatText("LV {0} {1}", o.level, Tables::Lang::Get(o.nameId)) + valuePart(k, o);
}

void CanvasSkillUpgrade::Init() {
    // The tiles have to exist before the refresh, which walks over them to paint the selection and
    // the marks.
    BuildTiles();
    RefreshUI();
}

// One tile per Skill row, in table order, copied from the first child of the grid.
void CanvasSkillUpgrade::BuildTiles() {
    engine::GameObject* parent = skillElementsParentObj.get();
    // The last test makes a repeated Init harmless: tiles already built are kept, and no second
    // set is copied.
    if (!parent || parent->transform().childCount() == 0 || !_skillInventoryElements.empty()) return;
    engine::GameObject* tile = parent->transform().getChild(0)->gameObject();
    // The template is on while it is copied and goes off after the loop, so that it does not show
    // as an extra tile among the copies.
    tile->setActive(true);
    // The click callbacks outlive this call, so they hold a reference they can test rather than a
    // bare pointer to the canvas.
    engine::Ref<CanvasSkillUpgrade> self(this);
    for (const auto& [id, row] : Tables::Skill::Get()) {
        std::optional<ATTACK_TYPE> kind = ParseAttackType(row.id);
        // A row whose id names no attack type gets no tile, and the tiles after it close up, since
        // places are counted from the list and not from the table.
        if (!kind) continue;
        engine::GameObject* copy = engine::GameObject::instantiate(*tile, &parent->transform());
        auto* element = copy->getComponent<SkillInventoryElement>();
        if (!element) continue;
        element->InitInfo(*kind, [self](ATTACK_TYPE chosen) {
            if (self) self->OnClickSkill(chosen);
        });
        _skillInventoryElements.push_back(element);
    }
    tile->setActive(false);
    PlaceTiles();
}

// The engine has no grid layout: the tiles go in rows of kColumns from the top, and the
// content grows to hold them so that the view scrolls over all of them.
void CanvasSkillUpgrade::PlaceTiles() {
    auto* content = skillElementsParentObj ? skillElementsParentObj->getComponent<engine::RectTransform>() : nullptr;
    if (!content) return;
    // The copies share one template, so the first live tile gives the size for all of them.
    float tileW = 0, tileH = 0;
    for (const auto& ref : _skillInventoryElements)
        if (auto* rt = ref ? ref->gameObject()->getComponent<engine::RectTransform>() : nullptr) {
            tileW = rt->sizeDelta().x;
            tileH = rt->sizeDelta().y;
            break;
        }
    const float stepX = tileW + kTileGap, stepY = tileH + kTileGap;
    // Division rounded up: 8 tiles give 11 / 4 = 2 rows, and 9 tiles give 12 / 4 = 3.
    const int rows = (int(_skillInventoryElements.size()) + kColumns - 1) / kColumns;
    // One gap above the first row and one below each row. With tiles 100 high, 3 rows need 3 × 116
    // + 16 = 364. The width is left as it was.
    content->setSizeDelta({content->sizeDelta().x, rows * stepY + kTileGap});
    for (std::size_t i = 0; i < _skillInventoryElements.size(); ++i) {
        auto* rt = _skillInventoryElements[i] ? _skillInventoryElements[i]->gameObject()->getComponent<engine::RectTransform>()
                                              : nullptr;
        if (!rt) continue;
        // Tiles fill a row from left to right before the next begins: index 6 goes to column 2 of
        // row 1, both counted from 0.
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        // Anchored at the content's top centre.
        rt->setAnchorMin({0.5f, 1});
        rt->setAnchorMax({0.5f, 1});
        rt->setPivot({0.5f, 0.5f});
        // The four columns sit at -1.5, -0.5, 0.5 and 1.5 steps, which centres the row on the
        // anchor. Going down is negative: with tiles 100 high, the first row's centre is at -(16 +
        // 50) = -66 and the second's at -182.
        rt->setAnchoredPosition({(float(column) - (kColumns - 1) / 2.0f) * stepX,
                                 -(kTileGap + tileH / 2 + float(row) * stepY)});
    }
}

void CanvasSkillUpgrade::RefreshUI() {
    RefreshScrolls();
    for (const auto& tile : _skillInventoryElements)
        if (SkillInventoryElement* t = tile.get()) {
            t->Refresh(_SelectedSkill);
            // The answer is dropped on purpose: the call is made to bring the tile's own mark up
            // to date.
            t->IsUpgradable();
        }
    const bool selected = _SelectedSkill != ATTACK_TYPE::MAX;
    show(detailObj, selected);
    show(hintObj, !selected);
    // The hidden detail part keeps its old contents; they are rewritten when a skill is selected.
    if (!selected) return;
    RefreshSelected();
}

void CanvasSkillUpgrade::RefreshScrolls() {
    const GameManager::DATA* data = save();
    // Label i belongs to entry i of kScrollOrder, so the two must keep the same order and length.
    // Without a save the counts show 0.
    for (std::size_t i = 0; i < tmpScrollAmounts.size(); ++i)
        setText(tmpScrollAmounts[i], engine::formatText("x {0}", data ? Rules::Scrolls(*data, kScrollOrder[i]) : 0));
}

void CanvasSkillUpgrade::RefreshSelected() {
    const GameManager::DATA* data = save();
    const std::int32_t level = data ? Rules::Level(*data, _SelectedSkill) : 0;
    // Two separate questions: this one asks whether the purchase would go through now and only
    // colours the caption, while the next asks whether there is a further level for sale and
    // switches the button.
    const bool upgradable = data && Rules::Check(*data, _SelectedSkill) == Rules::REFUSAL::NONE;
    // At the top level there is nothing to buy; short of gold or scrolls the button still
    // answers, with the message box saying what is missing.
    const bool buyable = data && Rules::PayingElement(_SelectedSkill) && Rules::NextCost(*data, _SelectedSkill);
    if (engine::Button* button = btnUpgrade.get()) button->setInteractable(buyable);
    setColor(upgradeUieffect, upgradable ? kActive : kInactive);
    // Without a save the button is off, yet the caption stays the ordinary one, since nothing says
    // that the top level was reached.
    setText(upgradeUieffect, Tables::Lang::Get(buyable || !data ? LangId::UPGRADE : LangId::MAX_LEVEL));

    if (engine::Image* icon = imgSkillIcon.get()) icon->setSprite(iconOf(_SelectedSkill));
    setText(tmpSkillName, Rules::SkillName(_SelectedSkill));
    setText(tmpSelectLevel, engine::formatText("Lv {0}", level));
    const Tables::SkillUpgrade::Data* row = Tables::SkillUpgrade::Get(_SelectedSkill);
    setText(tmpSkillInfo, row ? Tables::Lang::Get(row->enhancedStatId) : std::string());
    // The total bonus so far, not the next step: 2.5 per level at level 4 shows 10, and level 0
    // shows 0.
    setText(tmpSkillStat, engine::formatText("{0}", row ? row->enhancedValue * float(level) : 0.0f));
    std::optional<ATTACK_TYPE> element = Rules::PayingElement(_SelectedSkill);
    if (engine::Image* scroll = scrollImage.get()) scroll->setSprite(element ? iconOf(*element) : nullptr);
    RefreshPrices(level);
    RefreshAbilities(row, level);
}

void CanvasSkillUpgrade::RefreshPrices(std::int32_t level) {
    const GameManager::DATA* data = save();
    const Tables::SkillLevelUpCost::Data* cost = data ? Rules::NextCost(*data, _SelectedSkill) : nullptr;
    // The price belongs to the level after the current one. A cost is found only when there is a
    // save, so the lines below this block can use data without testing it.
    if (level + 1 > Rules::MaxLevel() || !cost) {
        setText(coinCost, "-");
        setText(scrollCost, "-");
        // The colours are reset too, or the dashes would keep the warning colour of the skill
        // shown before.
        setColor(coinCost, kActive);
        setColor(scrollCost, kActive);
        return;
    }
    setText(coinCost, engine::formatText("{0}", cost->goldCost));
    setText(scrollCost, engine::formatText("{0}", cost->scrollCost));
    std::optional<ATTACK_TYPE> element = Rules::PayingElement(_SelectedSkill);
    // Having exactly the price is enough. Gold and scrolls are judged apart, so only the one that
    // falls short is coloured; a skill with no paying element counts as short of scrolls.
    setColor(coinCost, data->coin >= cost->goldCost ? kActive : kShort);
    setColor(scrollCost, element && Rules::Scrolls(*data, *element) >= cost->scrollCost ? kActive : kShort);
}

void CanvasSkillUpgrade::RefreshAbilities(const Tables::SkillUpgradeRow* row, std::int32_t level) {
    for (int k = 1; k <= int(tmpAbilities.size()); ++k) {
        const engine::Ref<engine::Text>& line = tmpAbilities[std::size_t(k - 1)];
        // Without a row all the lines are emptied, so that no ability of the previously selected
        // skill stays on screen.
        if (!row) {
            setText(line, "");
            continue;
        }
        setText(line, AbilityLine(*row, k));
        // An ability lights up on reaching its level: one with unlock level 10 is grey at 9 and
        // bright at 10.
        setColor(line, level >= optionOf(*row, k).level ? kActive : kInactive);
    }
}

// The tile must be asked on the left of the "or": with `any` first, the tiles after the first
// upgradable one would be skipped and keep old marks.
bool CanvasSkillUpgrade::IsUpgradeEnable() {
    bool any = false;
    // Every tile is asked, so that every mark is brought up to date.
    for (const auto& tile : _skillInventoryElements)
        if (SkillInventoryElement* t = tile.get()) any = t->IsUpgradable() || any;
    return any;
}

void CanvasSkillUpgrade::OnClickSkill(ATTACK_TYPE skillType) {
    _SelectedSkill = skillType;
    // A full refresh, because the tile selected before has to lose its highlight as well.
    RefreshUI();
}

void CanvasSkillUpgrade::OnClickUpgrade() {
    GameManager* gm = GameManager::instance;
    if (!gm || _SelectedSkill == ATTACK_TYPE::MAX) return;
    // Buy works on the live save and reports why it refused, so the affordability tests are not
    // repeated here. A refusal neither saves nor repaints.
    Rules::REFUSAL refusal = Rules::Buy(gm->_saveData, _SelectedSkill);
    if (refusal != Rules::REFUSAL::NONE) {
        ExplainRefusal(refusal);
        return;
    }
    gm->SaveData();
    RefreshUI();
    // The top bar shows the gold left and refreshes the bottom bar's badges.
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
}

void CanvasSkillUpgrade::ExplainRefusal(Rules::REFUSAL refusal) {
    // 0 stands for "nothing to say" and is what the refusals not named below keep.
    std::int32_t text = 0;
    if (refusal == Rules::REFUSAL::NOT_ENOUGH_GOLD) text = LangId::NOT_ENOUGH_GOLD_TEXT;
    if (refusal == Rules::REFUSAL::NOT_ENOUGH_SCROLLS) text = LangId::NOT_ENOUGH_SCROLLS_TEXT;
    // The top level and a kind that is no skill are refused without a word: the button is off.
    if (text == 0) return;
    if (CanvasPopup* popup = CanvasPopup::Get())
        popup->OpenMessageBox(Tables::Lang::Get(LangId::NOT_ENOUGH), Tables::Lang::Get(text), "",
                              Tables::Lang::Get(LangId::OK), nullptr, nullptr, nullptr, true);
}
