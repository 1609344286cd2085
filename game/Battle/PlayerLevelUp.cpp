// The hero's side of the level-up choice: one level of a spirit, a skill or the meat, and
// the skills the spirit levels form.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "Battle/BattleLinks.h"
#include "Battle/CanvasInGame.h"
#include "Battle/Element.h"
#include "Battle/Player.h"
#include "Battle/SkillCatalogue.h"
#include "Battle/Skills/ElementalAttack.h"
#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/ElementAbility.h"
#include "Tables/SkillTree.h"
#include "Tables/SkillUpgrade.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Depends on the order of the enum: every kind declared before DARKPULSE counts as a spirit, so a
// new kind must be placed on the right side of it.
bool isSpirit(ATTACK_TYPE type) {
    return static_cast<std::int32_t>(type) < static_cast<std::int32_t>(ATTACK_TYPE::DARKPULSE);
}

// The spirit's value at this level: its last level gives the row's last value.
float spiritValue(ATTACK_TYPE type, std::int32_t level) {
    const Tables::ElementAbility::Data* row = Tables::ElementAbility::Get(AttackTypeName(type));
    // Without a row the spirit still gains its level, but the value added to the hero's stats is
    // 0.
    if (!row) return 0;
    return level == Constant::MAX_LEVEL ? row->lastValue : row->value;
}

// Points at the hero's own counter for the skill, the one its update reads, so the caller can
// raise it in place. Null for a kind the catalogue does not list.
std::int32_t* skillLevelField(Player& hero, ATTACK_TYPE type) {
    const SkillEntry* skill = SkillCatalogue::Find(type);
    return skill ? &(hero.*skill->level) : nullptr;
}

Element* spiritOf(Player& hero, ATTACK_TYPE type) {
    auto found = hero._elements.find(type);
    return found == hero._elements.end() ? nullptr : found->second;
}

void applySpirit(Player& hero, ATTACK_TYPE type) {
    // LevelUp has already raised this number. The defence, health and damage bonuses are added on
    // top of what earlier levels gave, so this must run once per choice.
    std::int32_t level = hero._skillLevel[type];
    float v = spiritValue(type, level);
    Element* spirit = spiritOf(hero, type);
    switch (type) {
    case ATTACK_TYPE::EARTH:
        BattleLinks::SetElementLevel(spirit, level, type);
        hero._defence += v;
        break;
    case ATTACK_TYPE::AIR:
        BattleLinks::SetElementLevel(spirit, level, type);
        hero.MoveUpdate(v * 100);
        break;
    case ATTACK_TYPE::WATER:
        BattleLinks::SetElementLevel(spirit, level, type);
        hero._hpRatio += v;
        // Current health rises by the same amount as the maximum: with _maxHp 100 and a value of
        // 0.1 both gain 10, so the damage already taken stays the same.
        hero._hp += hero._maxHp * v;
        BattleLinks::ChangeSliderHp(
            static_cast<float>(static_cast<std::int32_t>(hero._hp)),
            static_cast<float>(static_cast<std::int32_t>(hero._hpRatio * hero._maxHp)));
        break;
    case ATTACK_TYPE::FIRE:
        BattleLinks::SetElementLevel(spirit, level, type);
        hero._damageRatio += v * 0.01f;
        // The spirits take the full value: their multiplier is a factor, the hero's a percentage.
        for (Element* element : hero.elements)
            if (element) element->_damageRatio += v;
        break;
    case ATTACK_TYPE::LIGHTNING:
        // Each step grows from the fixed _itemArea, not from the present radius, so the growth
        // does not compound: an area of 2 and a value of 0.5 add 1 each time.
        if (engine::CircleCollider2D* area = hero.colliderItemArea.get())
            area->setRadius(area->radius() + hero._itemArea * v);
        BattleLinks::SetElementLevel(spirit, level, type);
        break;
    default:
        break;
    }
}

void applySkill(Player& hero, ATTACK_TYPE type) {
    std::int32_t* field = skillLevelField(hero, type);
    if (!field) return;
    *field += 1;
    // The same first-take bonus LevelUp gave _skillLevel, repeated here because the skill keeps
    // its level in a field of its own.
    if (*field == 1) *field += hero.FirstTakeBonus(type);
    if (type != ATTACK_TYPE::ELEMENTALATTACK) return;
    // The elemental attack is carried out by the spirits, so its new level is handed to each one's
    // attack component, inactive children included.
    for (const auto& [kind, spirit] : hero._elements) {
        if (!spirit) continue;
        if (auto* attack = spirit->gameObject()->getComponentInChildren<ElementalAttack>(true))
            attack->SetLevel(hero._elementAttackLevel);
    }
}

// A spirit that is absent counts as level 0, so it still meets a tree row that asks nothing of it.
std::int32_t spiritLevel(const Player& hero, std::size_t index) {
    return index < hero.elements.size() && hero.elements[index] ? hero.elements[index]->GetLevel() : 0;
}

bool inDeck(const Player& hero, ATTACK_TYPE type) {
    for (ATTACK_TYPE kind : hero._skillDeck)
        if (kind == type) return true;
    return false;
}

// Every tree row the spirits' levels now meet whose skill is not in the deck yet.
bool findNewSkills(Player& hero) {
    // The list is rebuilt on each call, so skills offered earlier but not taken appear again if
    // they still qualify.
    hero._newSkills.clear();
    bool found = false;
    for (const auto& [id, row] : Tables::SkillTree::Get()) {
        std::optional<ATTACK_TYPE> kind = ParseAttackType(row.name);
        if (!kind) continue;
        // The indices fix the order of hero.elements: earth, air, water, fire, lightning. Changing
        // that order would test the wrong spirits.
        bool met = spiritLevel(hero, 0) >= row.earthLevel && spiritLevel(hero, 1) >= row.airLevel &&
                   spiritLevel(hero, 2) >= row.waterLevel && spiritLevel(hero, 3) >= row.fireLevel &&
                   spiritLevel(hero, 4) >= row.lightningLevel;
        if (!met || inDeck(hero, *kind)) continue;
        found = true;
        // Several tree rows may lead to one skill; it is offered once.
        if (!std::count(hero._newSkills.begin(), hero._newSkills.end(), *kind))
            hero._newSkills.push_back(*kind);
    }
    return found;
}

} // namespace

std::int32_t Player::FirstTakeBonus(ATTACK_TYPE type) const {
    GameManager* gm = GameManager::instance;
    const Tables::SkillUpgrade::Data* row = Tables::SkillUpgrade::Get(type);
    if (!gm || !row) return 0;
    const std::int32_t* permanent = gm->_saveData.skillLevel.find(type);
    // The bonus needs the permanent level to reach option5Level. With a threshold of 5 and a value
    // of 1, a saved level of 5 makes the first take level 2, while 4 leaves it at 1.
    if (!permanent || *permanent < row->option5Level) return 0;
    return static_cast<std::int32_t>(row->option5Value);
}

// Raises the counters, applies the choice, then looks for skills to offer, in that order, because
// the later steps read the new levels. Returns true when _newSkills holds something to offer.
bool Player::LevelUp(ATTACK_TYPE type, bool isLevelup) {
    // Meat has no level; it only heals.
    if (type != ATTACK_TYPE::MEAT) {
        std::int32_t& level = _skillLevel[type];
        level += 1;
        if (level == 1) level += FirstTakeBonus(type);
    }
    if (isLevelup) {
        _level += 1;
        if (engine::ParticleSystem* sparks = levelUpParticle.get())
            for (engine::ParticleSystem* p : sparks->gameObject()->getComponentsInChildren<engine::ParticleSystem>(true))
                p->play();
    }
    if (CanvasInGame* hud = CanvasInGame::instance) hud->LevelRefresh(_level);

    if (type == ATTACK_TYPE::MEAT)
        HealMeat();
    else if (isSpirit(type))
        applySpirit(*this, type);
    else
        applySkill(*this, type);

    _skillCount = 0;
    if (!_isSkillFull) {
        for (ATTACK_TYPE kind : _skillDeck) {
            // Only skills in the deck with at least one level take up a place; spirits and meat do
            // not.
            if (isSpirit(kind) || kind == ATTACK_TYPE::MEAT || GetLevel(kind) < 1) continue;
            if (++_skillCount >= Constant::MAX_SKILL_COUNT) {
                _isSkillFull = true;
                break;
            }
        }
    }
    // With all places taken the tree is not searched and _newSkills is left as it was.
    if (_isSkillFull) return false;
    return findNewSkills(*this);
}
