/*
 * Pauses a running battle by setting the time scale to 0 and filling two rows of slots from the
 * hero's skill deck. Closing restores the scale found on opening. The sound switch is written to
 * the save data at once. Leaving goes through a message box, adds the kills to the quest progress,
 * saves, and reloads the scene, behind the transition cover when there is one.
 */
#include "Battle/Pop_pause.h"

#include "Battle/BattleHooks.h"
#include "Battle/BattleSprites.h"
#include "Battle/CanvasInGame.h"
#include "Battle/PauseSkillSlotElement.h"
#include "Battle/Player.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Presentation/SoundManager.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/Quest.h"
#include "Tables/LangId.h"
#include "UI/Canvas_Transition.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

Pop_pause* Pop_pause::instance = nullptr;

namespace {

// The sound switch and the quest progress live in the save record; a record without them
// (the boot's stand-in) keeps the switch for the run and counts no quest.
template <class Data> bool& MuteFlag(Data& data) {
    // The test is made at compile time, so a record type without the field still builds and takes
    // the other branch.
    if constexpr (requires { data.isMute = true; }) {
        return data.isMute;
    } else {
        static bool mute = false;
        return mute;
    }
}

template <class Data> void AddQuestProgress(Data& data, std::int32_t key, std::int32_t amount) {
    if constexpr (requires { data.questData[key].currentValue += amount; })
        data.questData[key].currentValue += amount;
}

// Relies on the order of the enum: kinds up to and including LIGHTNING fill the spirit slots,
// later ones the skill slots. A kind inserted before LIGHTNING would count as a spirit.
bool IsSpirit(ATTACK_TYPE kind) {
    return static_cast<std::int32_t>(kind) <= static_cast<std::int32_t>(ATTACK_TYPE::LIGHTNING);
}

// The kill counter shows a plain integer; anything else counts as no kills.
std::int32_t ParseKills(const std::string& text) {
    // Summed in 64 bits: value never exceeds INT32_MAX before a step, so the next digit cannot
    // overflow it. "120" gives 120, "12a" gives 0, and "3000000000" stops at INT32_MAX.
    std::int64_t value = 0;
    if (text.empty()) return 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

Pop_pause::~Pop_pause() {
    // Cleared only when it still points here, so a popup that has since taken over the instance
    // keeps it.
    if (instance == this) instance = nullptr;
}

void Pop_pause::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Pop_pause::Init() {
    gameObject()->setActive(false);
    for (auto& slot : elements)
        if (slot) slot->Init();
    for (auto& slot : skills)
        if (slot) slot->Init();
}

void Pop_pause::ShowSoundIcon(bool isMute) {
    if (engine::Image* image = soundIcon.get())
        image->setSprite(BattleSprites::GetSprite(Constant::ATLAS_ICON, isMute ? "SoundOff" : "SoundOn"));
}

void Pop_pause::OpenPusePop() {
    GameManager* gm = GameManager::instance;
    Spawner* spawner = gm ? gm->spawner.get() : nullptr;
    if (engine::Time::timeScale() == 0 || (spawner && spawner->IsOver())) return;
    // Must be read before the scale is set to 0 below, or closing would leave the game frozen.
    _timeScaleFound = engine::Time::timeScale();
    ShowSoundIcon(gm && MuteFlag(gm->_saveData));
    _elementIndex = _skillIndex = 0;
    if (Player* hero = gm ? gm->GetPlayer() : nullptr) {
        for (ATTACK_TYPE kind : hero->GetSkillDeck()) {
            auto level = hero->_skillLevel.find(kind);
            if (level == hero->_skillLevel.end() || level->second < 1) continue;
            auto& slots = IsSpirit(kind) ? elements : skills;
            std::int32_t& index = IsSpirit(kind) ? _elementIndex : _skillIndex;
            if (index < static_cast<std::int32_t>(slots.size()) && slots[std::size_t(index)])
                slots[std::size_t(index)]->SetInfo(kind, level->second);
            // Counts each held skill even when no slot took it, so the rest keep their places.
            // Skills skipped above use no slot: three skills at levels 3, 0 and 1 fill slots 0 and
            // 1 with the first and third.
            ++index;
        }
    }
    gameObject()->setActive(true);
    engine::Time::setTimeScale(0);
}

void Pop_pause::OnClickClose() {
    gameObject()->setActive(false);
    engine::Time::setTimeScale(_timeScaleFound);
}

void Pop_pause::OnClickSound() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    bool& mute = MuteFlag(gm->_saveData);
    mute = !mute;
    ShowSoundIcon(mute);
    if (SoundManager* sound = SoundManager::instance) sound->Mute(mute);
    gm->SaveData();
}

void Pop_pause::OnClickHome() {
    BattleHooks* hooks = BattleHooks::Current();
    if (!hooks || !hooks->openMessageBox) return;
    // The answer comes later, when the popup may be gone, so the callback holds a Ref and tests it
    // rather than using a bare this.
    engine::Ref<Pop_pause> self(this);
    auto leave = [self] {
        if (self) self->Leave();
    };
    hooks->openMessageBox(Tables::Lang::Get(LangId::LEAVE_BATTLE_TITLE), Tables::Lang::Get(LangId::LEAVE_BATTLE_TEXT),
                          Tables::Lang::Get(LangId::YES),
                          Tables::Lang::Get(LangId::NO), leave, nullptr);
}

void Pop_pause::Leave() {
    // The stage's kills count for the quest once, when the player does leave (asking and
    // answering no, again and again, counts nothing).
    if (_left) return;
    _left = true;
    GameManager* gm = GameManager::instance;
    if (gm) {
        CanvasInGame* hud = CanvasInGame::instance;
        engine::Text* kills = hud ? hud->tmpKill.get() : nullptr;
        std::int32_t key = Tables::Quest::GetQuestKeyWithQuestType(kKillQuestType);
        AddQuestProgress(gm->_saveData, key, kills ? ParseKills(kills->text) : 0);
        // Saved before the reload starts, so the added kills are in the record by then.
        gm->SaveData();
    }
    auto reload = [] {
        // The pause left the scale at 0, and the reloaded scene has to start at normal speed.
        engine::Time::setTimeScale(1);
        engine::SceneManager::loadSceneAsync(SurvivalScene::kName);
    };
    if (Canvas_Transition* cover = gm ? gm->canvas_Transition.get() : nullptr)
        cover->PlayerAnimationStart(reload);
    else
        reload();
}

bool Pop_pause::OnBack() {
    OnClickClose();
    return true;
}
