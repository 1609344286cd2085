/*
 * Draws one quest row from its saved record and the Quest table, and claims its reward. Init binds
 * the row to a quest id; the other methods look the record up by that id each time, so the row
 * keeps no progress of its own.
 */
#include "Progression/QuestElement.h"

#include "Battle/BattleSprites.h"
#include "Game/GameManager.h"
#include "Progression/DailyQuests.h"
#include "Progression/Pop_Quest.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Quest.h"
#include "Utils/Dbg.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}
} // namespace

void QuestElement::Init(std::int32_t questIndex) {
    _questIndex = questIndex;
    Dbg::L("questIndex = " + std::to_string(questIndex));
    if (GameManager* gm = GameManager::instance) DailyQuests::Record(gm->_saveData, questIndex);
    const Tables::QuestRow* quest = Tables::Quest::Get(questIndex);
    // An id without a table row gets an empty title, and Refresh then leaves the rest of the row
    // alone.
    SetText(tmpTitle, quest ? Tables::Lang::Get(quest->questLangId) : std::string());
}

void QuestElement::Refresh() {
    GameManager* gm = GameManager::instance;
    const Tables::QuestRow* quest = Tables::Quest::Get(_questIndex);
    if (!gm || !quest) return;
    GameManager::DATA& data = gm->_saveData;
    if (quest->questType == DailyQuests::kLogin) {
        // The player is here today; a new day starts every quest afresh.
        DailyQuests::Record(data, _questIndex).currentValue = 1;
        DailyQuests::ResetIfNewDay(data, GameManager::UtcNow());
    }
    // Fetched after the login step, so the row draws whatever that step has changed.
    const GameManager::QUEST_DATA& record = DailyQuests::Record(data, _questIndex);
    SetText(tmpFill, engine::formatText("{0} / {1}", record.currentValue, quest->value));
    // Divided as floats: 3 of 4 gives 0.75, where integers would give 0. A target of zero shows a
    // full bar instead of dividing by it.
    if (engine::Image* fill = slicedFill.get())
        fill->setFillAmount(quest->value > 0 ? float(record.currentValue) / float(quest->value) : 1.0f);
    if (engine::Image* icon = imgRewardIcon.get())
        icon->setSprite(BattleSprites::GetSprite(Constant::ATLAS_ICON, quest->rewardType));
    SetText(tmpRewardAmount, engine::formatText("{0}", quest->amount));
    const bool reached = record.currentValue >= quest->value;
    // The button works only between reaching the target and claiming: at 5 / 5 it is on until
    // isAccept is set.
    if (engine::Button* button = btnAccept.get()) button->setInteractable(reached && !record.isAccept);
    const std::int32_t caption = !reached ? LangId::IN_PROGRESS : record.isAccept ? LangId::CLAIMED : LangId::CLAIM;
    SetText(tmpAccept, Tables::Lang::Get(caption));
}

bool QuestElement::IsRewardEnable() const {
    GameManager* gm = GameManager::instance;
    return gm && DailyQuests::IsRewardEnable(gm->_saveData, _questIndex);
}

void QuestElement::OnClickAcceptBtn() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // A second press, or a press on a row that is not done, pays nothing.
    if (!DailyQuests::Claim(gm->_saveData, _questIndex, GameManager::UtcNow())) return;
    // Reached only after a paid claim: the redraw reads the changed record, which is then saved
    // before the bars and badges follow.
    Refresh();
    gm->SaveData();
    Pop_Quest::RefreshAfterClaim();
}
