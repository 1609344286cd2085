#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/PauseSkillSlotElement.h"
#include "Presentation/SoundManager.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Quest.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

// The kill quest's progress; -1 while the save record has no quests.
template <class Data> int KillQuestProgress(Data& data) {
    if constexpr (requires { data.questData; }) {
        return data.questData[Tables::Quest::GetQuestKeyWithQuestType("killMonter")].currentValue;
    } else {
        return -1;
    }
}

class PauseTest : public BattleObjectsFixture {
  protected:
    static std::string level(const engine::Ref<PauseSkillSlotElement>& slot) { return slot->tmpLevel->text; }
    static bool filled(const engine::Ref<PauseSkillSlotElement>& slot) {
        return slot->icon->color == Constant::COLOR_WHITE;
    }
};

TEST_F(PauseTest, ListsTheHeldKindsAndFreezesTheGame) {
    hero->_skillLevel[ATTACK_TYPE::WATER] = 1;
    hero->_skillLevel[ATTACK_TYPE::FIRE] = Constant::MAX_LEVEL;
    pause->OpenPusePop();
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(level(pause->elements[0]), "LV 1");
    EXPECT_EQ(level(pause->elements[1]), "LV 7");
    EXPECT_TRUE(filled(pause->elements[1]));
    EXPECT_FALSE(filled(pause->elements[2]));
    EXPECT_FALSE(filled(pause->skills[0]));
    pause->OnClickClose();
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Opened again after a level-up: the same kinds, and the new one added.
    hero->GetSkillDeck().push_back(ATTACK_TYPE::ARROW);
    hero->_skillLevel[ATTACK_TYPE::ARROW] = 2;
    hero->_skillLevel[ATTACK_TYPE::EARTH] = 3;
    pause->OpenPusePop();
    EXPECT_EQ(level(pause->elements[0]), "LV 3");
    EXPECT_EQ(level(pause->elements[1]), "LV 1");
    EXPECT_EQ(level(pause->elements[2]), "LV 7");
    EXPECT_EQ(level(pause->skills[0]), "LV 2");
    EXPECT_EQ(pause->_elementIndex, 3);
    EXPECT_EQ(pause->_skillIndex, 1);
}

// The switch reaches the music itself and is kept in the save record.
TEST_F(PauseTest, SoundSwitchStopsAndRestartsTheMusic) {
    SoundManager* sound = SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    gm->_saveData.isMute = false;
    sound->PlayBackGroundMusic();
    ASSERT_TRUE(sound->_audioSource->isPlaying());
    pause->OnClickSound();
    EXPECT_FALSE(sound->_audioSource->isPlaying());
    EXPECT_TRUE(gm->_saveData.isMute);
    pause->OnClickSound();
    EXPECT_TRUE(sound->_audioSource->isPlaying());
    EXPECT_FALSE(gm->_saveData.isMute);
}

// Leaving counts the stage's kills for the quest before asking; yes covers the screen and
// reloads the scene with the game running again.
TEST_F(PauseTest, HomeAsksThenLeavesTheStage) {
    hud->KillCountUp();
    hud->KillCountUp();
    pause->OpenPusePop();
    std::vector<std::string> texts;
    BattleHooks::Action leave;
    BattleHooks::Current()->openMessageBox = [&](const std::string& title, const std::string& content,
                                                 const std::string& no, const std::string& yes,
                                                 BattleHooks::Action onNo, BattleHooks::Action onYes) {
        texts = {title, content, no, yes};
        leave = onNo;
        EXPECT_FALSE(onYes);
    };
    // Home, no, Home again: asking counts nothing; leaving counts the kills once.
    const int before = KillQuestProgress(gm->_saveData);
    pause->OnClickHome();
    pause->OnClickHome();
    EXPECT_EQ(texts, (std::vector<std::string>{Tables::Lang::Get(LangId::LEAVE_BATTLE_TITLE),
                                               Tables::Lang::Get(LangId::LEAVE_BATTLE_TEXT),
                                               Tables::Lang::Get(LangId::YES), Tables::Lang::Get(LangId::NO)}));
    EXPECT_EQ(KillQuestProgress(gm->_saveData), before);
    ASSERT_TRUE(leave);
    engine::Ref<CanvasInGame> oldHud(hud);
    leave();
    leave(); // a second tap under the covering transition
    if (before >= 0) {
        EXPECT_EQ(KillQuestProgress(gm->_saveData), before + 2);
    }
    // The transition covers the screen (about 1.3 s) before the scene is loaded again.
    frames(120);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(oldHud.gone());
}

} // namespace
