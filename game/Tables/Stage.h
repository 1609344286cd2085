#pragma once
// The stages: names, the nine monster slots, the stat multiplier, pictures and payout.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Tables/TableBase.h"

namespace Tables {

struct StageRow {
    std::int32_t Id = 0;
    std::int32_t NameId = 0;
    std::int32_t ContentId = 0;
    std::int32_t Normal1 = 0;
    std::int32_t Normal2 = 0;
    std::int32_t Normal3 = 0;
    std::int32_t Mid1 = 0;
    std::int32_t Mid2 = 0;
    std::int32_t Mid3 = 0;
    std::int32_t Pase1 = 0;
    std::int32_t Pase2 = 0;
    std::int32_t Pase3 = 0;
    float BaseStatRatio = 0;
    std::string MapResource;
    std::string StageSelectResource;
    std::int32_t gold = 0;
    std::int32_t chapter = 0;
    std::int32_t difficultly = 0;

    static std::span<const FieldDef> Fields();
};

class Stage : public TableBase<Stage, RowDataSet<std::int32_t, StageRow>> {
  public:
    static constexpr const char* kName = "Stage";
    using Data = StageRow;

    static const Data* Get(std::int32_t id);
    // Fields of a stage row; the row is expected to exist (default values otherwise).
    static float GetStatRatio(std::int32_t stage);
    static std::string GetStageBG(std::int32_t stage);
    static std::string GetStageSelectBG(std::int32_t stage);
    static std::int32_t GetStageNameId(std::int32_t stage);
    static std::int32_t GetStageContentId(std::int32_t stage);
    // The integer field of the stage whose name equals monsterId exactly ("Normal1");
    // 0 when no field has that name.
    static std::int32_t GetMonsterInfo(std::string_view monsterId, std::int32_t stage);
    // The nine monster slot columns, "Normal1" to "Pase3".
    static const char* const kMonsterSlots[9];
};

} // namespace Tables
