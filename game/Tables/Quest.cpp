/*
 * Names the quest columns for the shared reader and finds quests by id or by type.
 */
#include "Tables/Quest.h"

namespace Tables {

std::span<const FieldDef> QuestRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&QuestRow::id>("id"),         Field<&QuestRow::questType>("questType"),
        Field<&QuestRow::value>("value"),   Field<&QuestRow::rewardType>("rewardType"),
        Field<&QuestRow::amount>("amount"), TextId<&QuestRow::questLangId>("questLangId"),
    };
    return kFields;
}

const Quest::Data* Quest::Get(std::int32_t id) {
    return FindFirst([&](const Data& r) { return r.id == id; });
}

std::int32_t Quest::GetQuestKeyWithQuestType(std::string_view questType) {
    // Rows come in document order, so of two quests sharing a type the earlier one's key is
    // returned.
    for (const auto& [key, row] : Db().data)
        if (row.questType == questType) return key;
    // Zero signals no match, which relies on no row being keyed 0.
    return 0;
}

std::int32_t Quest::GetMaxLevel() {
    // The number of rows, not the largest id.
    return std::int32_t(Db().data.size());
}

const OrderedMap<std::int32_t, Quest::Data>& Quest::Get() {
    return Db().data;
}

} // namespace Tables
