/*
 * Binds the stage columns and answers questions about one stage. Get(id) returns the row itself
 * and logs a missing key, while the single-value getters share stageRow(), which falls back to a
 * row of defaults. GetMonsterInfo reaches a column by its text name, using the same field list
 * that Fields() returns.
 */
#include "Tables/Stage.h"

namespace Tables {

std::span<const FieldDef> StageRow::Fields() {
    static const FieldDef kFields[] = {
        Field<&StageRow::Id>("Id"),
        TextId<&StageRow::NameId>("NameId"),
        TextId<&StageRow::ContentId>("ContentId"),
        Field<&StageRow::Normal1>("Normal1"),
        Field<&StageRow::Normal2>("Normal2"),
        Field<&StageRow::Normal3>("Normal3"),
        Field<&StageRow::Mid1>("Mid1"),
        Field<&StageRow::Mid2>("Mid2"),
        Field<&StageRow::Mid3>("Mid3"),
        Field<&StageRow::Pase1>("Pase1"),
        Field<&StageRow::Pase2>("Pase2"),
        Field<&StageRow::Pase3>("Pase3"),
        Field<&StageRow::BaseStatRatio>("BaseStatRatio"),
        Field<&StageRow::MapResource>("MapResource"),
        Field<&StageRow::StageSelectResource>("StageSelectResource"),
        Field<&StageRow::gold>("gold"),
        Field<&StageRow::chapter>("chapter"),
        TextId<&StageRow::difficultly>("difficultly"),
    };
    return kFields;
}

// The spellings must equal the names in Fields() letter for letter, since GetMonsterInfo finds a
// slot by comparing them; a mismatch reads as 0.
const char* const Stage::kMonsterSlots[9] = {"Normal1", "Normal2", "Normal3", "Mid1", "Mid2",
                                             "Mid3",    "Pase1",   "Pase2",   "Pase3"};

const Stage::Data* Stage::Get(std::int32_t id) {
    return GetReported(id);
}

namespace {
// Does not log a missing stage. The fallback is static so that the returned reference stays valid:
// an unknown stage gives ratio 0, empty picture names and text id 0.
const StageRow& stageRow(std::int32_t stage) {
    static const StageRow kNone{};
    const StageRow* row = Stage::Db().data.find(stage);
    return row ? *row : kNone;
}
} // namespace

float Stage::GetStatRatio(std::int32_t stage) {
    return stageRow(stage).BaseStatRatio;
}
std::string Stage::GetStageBG(std::int32_t stage) {
    return stageRow(stage).MapResource;
}
std::string Stage::GetStageSelectBG(std::int32_t stage) {
    return stageRow(stage).StageSelectResource;
}
std::int32_t Stage::GetStageNameId(std::int32_t stage) {
    return stageRow(stage).NameId;
}
std::int32_t Stage::GetStageContentId(std::int32_t stage) {
    return stageRow(stage).ContentId;
}

// "Mid2" returns the Mid2 value of the row, while "mid2" matches nothing and gives 0. A result of
// 0 can therefore mean an unknown name, a missing stage or a slot that holds 0.
std::int32_t Stage::GetMonsterInfo(std::string_view monsterId, std::int32_t stage) {
    const StageRow& row = stageRow(stage);
    for (const FieldDef& f : StageRow::Fields())
        if (f.type == FieldType::Int && monsterId == f.name) return f.Int(&row);
    return 0;
}

} // namespace Tables
