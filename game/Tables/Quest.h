#pragma once
// The daily quests.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct QuestRow {
    std::int32_t id = 0;
    std::string questType;
    std::int32_t value = 0;
    std::string rewardType;
    std::int32_t amount = 0;
    std::int32_t questLangId = 0;

    static std::span<const FieldDef> Fields();
};

class Quest : public TableBase<Quest, RowDataSet<std::int32_t, QuestRow>> {
  public:
    static constexpr const char* kName = "Quest";
    using Data = QuestRow;

    static const Data* Get(std::int32_t id);
    // Key of the first row whose questType equals the text exactly; 0 when none does.
    static std::int32_t GetQuestKeyWithQuestType(std::string_view questType);
    static std::int32_t GetMaxLevel();
    static const OrderedMap<std::int32_t, Data>& Get();
};

} // namespace Tables
