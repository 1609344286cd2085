/*
 * Offers three cards on a level-up and applies the one picked. ActivePopup resets the screen and
 * calls ResetList, which shows the held kinds, draws the offers into _skillList and fills the
 * cards from its first three entries; OnClickLevelUp reads the same entries, so list and cards
 * must stay in step. The player's _skillDeck and _newSkills are changed directly here, and skills
 * formed by one pick lead the next draw. Time is not stopped here, only restarted after a pick,
 * unless Pop_Unlock takes over.
 */
#include "Battle/Pop_LevelUp.h"

#include <algorithm>

#include "Battle/BattleQuests.h"
#include "Battle/Player.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/SkillCatalogue.h"
#include "Game/GameManager.h"
#include "Presentation/AtlasManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "Services/AdManager.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "Tables/ElementAbility.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

Pop_LevelUp* Pop_LevelUp::instance = nullptr;

namespace {

constexpr std::int32_t kMeatNameId = LangId::MEAT;
constexpr std::int32_t kMeatContentId = 50260;
constexpr std::int32_t kEarthContentId = 50010;

// Rests on the order of the enum: every kind declared before DARKPULSE counts as a spirit, so
// where a new kind is inserted decides how it is shown and described.
bool isSpirit(ATTACK_TYPE type) {
    return static_cast<std::int32_t>(type) < static_cast<std::int32_t>(ATTACK_TYPE::DARKPULSE);
}

Player* hero() {
    return GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
}

const engine::Sprite* skillIcon(ATTACK_TYPE type, bool isMax) {
    return AtlasManager::instance ? AtlasManager::instance->GetSpriteSkillIcon(type, isMax) : nullptr;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

void showImage(const engine::Ref<engine::Image>& image, const engine::Sprite* sprite) {
    if (engine::Image* i = image.get()) {
        i->setSprite(sprite);
        i->gameObject()->setActive(true);
    }
}

void hideImages(const std::vector<engine::Ref<engine::Image>>& images) {
    for (const auto& image : images)
        if (engine::Image* i = image.get()) i->gameObject()->setActive(false);
}

void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

// A missing rule gives 0, which HideAdButtonWhenSpent treats as already used up.
float redrawLimit() {
    const Tables::BaseRule::Data* rule = Tables::BaseRule::Get("AD_REFRESH");
    return rule ? rule->value1 : 0;
}

// Normal text id and max-level text id of each skill's description.
std::pair<std::int32_t, std::int32_t> skillContentIds(ATTACK_TYPE type) {
    const SkillEntry* skill = SkillCatalogue::Find(type);
    return skill ? std::pair{skill->contentId, skill->maxContentId}
                 : std::pair<std::int32_t, std::int32_t>{0, 0};
}

// EARTH is absent because GetContent formats it before coming here.
std::int32_t spiritContentId(ATTACK_TYPE type) {
    switch (type) {
    case ATTACK_TYPE::AIR:
        return 50020;
    case ATTACK_TYPE::WATER:
        return 50030;
    case ATTACK_TYPE::FIRE:
        return 50040;
    case ATTACK_TYPE::LIGHTNING:
        return 50050;
    default:
        return 0;
    }
}

} // namespace

Pop_LevelUp::Pop_LevelUp(const Pop_LevelUp& other) : ComponentT<Pop_LevelUp>(other) {}

Pop_LevelUp::~Pop_LevelUp() = default;

void Pop_LevelUp::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Pop_LevelUp::Init() {
    // Emptied first so that a second call does not list the same images twice.
    unlockImages.clear();
    if (engine::GameObject* parent = unlockImageParent.get()) {
        for (engine::Transform* child : parent->transform().children())
            if (auto* image = child->gameObject()->getComponent<engine::Image>())
                unlockImages.push_back(image);
        parent->setActive(false);
    }
    if (engine::GameObject* button = adBtn.get())
        if (auto* b = button->getComponent<engine::Button>())
            b->onClick.addListener([this] { ResetList(true, false); });
}

bool Pop_LevelUp::IsOpen() const {
    return gameObject()->activeSelf();
}

bool Pop_LevelUp::CanRedraw() const {
    engine::GameObject* button = adBtn.get();
    return button && button->activeSelf();
}

// Only hides, never shows again. With a limit of 2 the button stays for counts 0 and 1 and goes at
// 2.
void Pop_LevelUp::HideAdButtonWhenSpent() {
    GameManager* gm = GameManager::instance;
    if (gm && redrawLimit() <= static_cast<float>(gm->_adCount)) setActive(adBtn, false);
}

void Pop_LevelUp::ActivePopup() {
    HideAdButtonWhenSpent();
    Player* h = hero();
    setText(_tmpLevel, engine::formatText("{0}", (h ? h->_level : 0) + 1));
    hideImages(unlockImages);
    setActive(unlockImageParent, false);
    gameObject()->setActive(true);
    // ShowHeldKinds only switches icons on, so both panels must be cleared before ResetList runs.
    hideImages(_skillImges);
    hideImages(_elementalImages);
    ResetList(false, true);
    SoundManager::PlaySfx(Sfx::LevelUp);
    SoundManager::PlaySfx(Sfx::LevelUpOpen);
}

// For a player without isNoAds, a call with isRewardedAdCheck only asks for the advertisement and
// leaves the cards as they are; a new draw then takes another call with that flag false. With
// isNoAds set, the same click draws again at once.
void Pop_LevelUp::ResetList(bool isRewardedAdCheck, bool isFuction) {
    GameManager* gm = GameManager::instance;
    Player* h = hero();
    if (!gm || !h) return;
    if (isRewardedAdCheck && !gm->_saveData.isNoAds) {
        if (AdManager::instance) AdManager::instance->Show(0);
        return;
    }
    // A redraw counts towards the limit even when no advertisement was shown, so isNoAds does not
    // make redraws unlimited.
    if (!isFuction) {
        BattleQuests::AddProgress("showAD", 1);
        gm->_adCount += 1;
    }
    HideAdButtonWhenSpent();
    for (const auto& object : _unlockableObj)
        setActive(object, false);
    ShowHeldKinds(*h);
    DrawOffers(*h);
    // DrawOffers leaves at least three entries, which makes these indexes valid.
    for (std::size_t card = 0; card < 3; ++card)
        FillCard(card, _skillList[card], h->GetLevel(_skillList[card]));
}

// Spirits and skills fill separate panels, each in deck order. Kinds still at level 0 are in the
// deck but not held, so they are passed over, as are kinds beyond the number of images.
void Pop_LevelUp::ShowHeldKinds(Player& h) {
    std::size_t e = 0, s = 0;
    for (ATTACK_TYPE kind : h._skillDeck) {
        if (kind == ATTACK_TYPE::MEAT) continue;
        std::int32_t level = h.GetLevel(kind);
        if (level < 1) continue;
        const engine::Sprite* sprite = skillIcon(kind, level >= Constant::MAX_LEVEL);
        if (isSpirit(kind)) {
            if (e < _elementalImages.size()) showImage(_elementalImages[e], sprite);
            ++e;
        } else {
            if (s < _skillImges.size()) showImage(_skillImges[s], sprite);
            ++s;
        }
    }
}

// Collects every kind that can still rise; once _isSkillFull is set, kinds not yet held drop out
// too. The list may be longer than three, and the shuffle decides which entries reach the cards.
void Pop_LevelUp::DrawOffers(Player& h) {
    _skillList.clear();
    _skillCount = 0;
    for (ATTACK_TYPE kind : h._skillDeck) {
        std::int32_t level = h.GetLevel(kind);
        if (level >= Constant::MAX_LEVEL || (h._isSkillFull && level == 0)) continue;
        _skillList.push_back(kind);
        ++_skillCount;
    }
    // Two candidates get one meat, none get three. Padding before the shuffle lets the meat land
    // on any card.
    for (std::int32_t i = _skillCount; i < 3; ++i)
        _skillList.push_back(ATTACK_TYPE::MEAT);
    ShuffleList(_skillList);
    // Must follow the shuffle, which would otherwise move the new skills off the first cards.
    PlaceNewSkills(h);
}

// Newly formed skills take the first cards and join the deck at level 0.
void Pop_LevelUp::PlaceNewSkills(Player& h) {
    // Writes over entries by index, relying on the padding to three. An offer replaced here is
    // still in _skillDeck and can come up in a later draw.
    if (!h._isSkillFull) {
        std::size_t placed = std::min<std::size_t>(h._newSkills.size(), 3);
        for (std::size_t i = 0; i < placed; ++i) {
            _skillList[i] = h._newSkills[i];
            h._skillDeck.push_back(h._newSkills[i]);
        }
    }
    h._newSkills.clear();
}

// Takes the level held now but shows the one the pick would reach: level 0 reads "LV 1" and
// carries the new mark. If MAX_LEVEL were 5, level 4 would read "LV 5" with the max icon.
void Pop_LevelUp::FillCard(std::size_t card, ATTACK_TYPE type, std::int32_t level) {
    bool meat = type == ATTACK_TYPE::MEAT;
    setText(tmpName[card], GetName(type));
    setText(tmpLevel[card], meat ? std::string() : engine::formatText("LV {0}", level + 1));
    setActive(_skillBlindObj[card], !meat && !isSpirit(type));
    setActive(_newObj[card], level < 1);
    setText(tmpContent[card], GetContent(type, level));
    if (engine::Image* image = icon[card].get())
        image->setSprite(skillIcon(type, level >= Constant::MAX_LEVEL - 1));
}

// Makes as many random swaps as there are entries. Both draws are used as indexes, so range must
// leave out its upper bound; equal draws change nothing.
void Pop_LevelUp::ShuffleList(std::vector<ATTACK_TYPE>& list) {
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int a = engine::Random::range(0, count);
        int b = engine::Random::range(0, count);
        std::swap(list[a], list[b]);
    }
}

std::string Pop_LevelUp::GetName(ATTACK_TYPE type) {
    if (type == ATTACK_TYPE::MEAT) return Tables::Lang::Get(kMeatNameId);
    if (isSpirit(type)) {
        const Tables::ElementAbility::Data* row = Tables::ElementAbility::Get(AttackTypeName(type));
        return row ? Tables::Lang::Get(row->nameId) : std::string();
    }
    const Tables::Skill::Data* row = Tables::Skill::Get(AttackTypeName(type));
    return row ? Tables::Lang::Get(row->nameId) : std::string();
}

// Describes the level after the pick, so the last-level value or text is used one level before the
// maximum. EARTH shows its value as a plain addition; the other spirits show theirs times 100, so
// 0.2 appears as 20.
std::string Pop_LevelUp::GetContent(ATTACK_TYPE type, std::int32_t level) {
    bool atMax = level + 1 == Constant::MAX_LEVEL;
    if (type == ATTACK_TYPE::MEAT) return Tables::Lang::Get(kMeatContentId);
    if (isSpirit(type)) {
        const char* name = AttackTypeName(type);
        float v = atMax ? Tables::ElementAbility::GetLastValue(name).second
                        : Tables::ElementAbility::GetValue(name).second;
        if (type == ATTACK_TYPE::EARTH)
            return engine::formatText("{0} + {1}", Tables::Lang::Get(kEarthContentId), v);
        return engine::formatText(Tables::Lang::Get(spiritContentId(type)), v * 100);
    }
    auto [normal, max] = skillContentIds(type);
    // Id 0 is what skillContentIds gives for a kind with no catalogue entry.
    if (normal == 0) return "error GetContent";
    return Tables::Lang::Get(atMax ? max : normal);
}

void Pop_LevelUp::OnClickLevelUp(std::size_t card) {
    Player* h = hero();
    if (!h || card >= _skillList.size()) return;
    SoundManager::PlaySfx(Sfx::LevelUpPick);
    // A true result must mean that _newSkills has entries, because front() is called on it below.
    _isUnlock = h->LevelUp(_skillList[card], true);
    if (_isUnlock) {
        GameManager* gm = GameManager::instance;
        const std::vector<ATTACK_TYPE>& seen = gm->_saveData.unlockLists;
        // The first new skill decides for all of them: if it was unlocked before, only the small
        // icons appear and play goes on. Otherwise Pop_Unlock opens, and time is not restarted in
        // that branch because the unlock popup holds it at 0 until its last card closes.
        if (std::count(seen.begin(), seen.end(), h->_newSkills.front())) {
            setActive(unlockImageParent, true);
            for (std::size_t i = 0; i < h->_newSkills.size() && i < unlockImages.size(); ++i)
                showImage(unlockImages[i], skillIcon(h->_newSkills[i], false));
            engine::Time::setTimeScale(1);
        } else if (Pop_Unlock::instance) {
            Pop_Unlock::instance->OpenPopup(true);
        } else {
            engine::Time::setTimeScale(1);
        }
        // Comes after OpenPopup, which may have just added a skill to unlockLists.
        gm->SaveData();
    } else {
        engine::Time::setTimeScale(1);
    }
    gameObject()->setActive(false);
}
