/*
 * Feeds small in-memory tables and scratch files through the table loading chain and checks what
 * comes out. CSVReader turns text into a grid of kept cells; a CSVTable parser then takes the
 * version from the first row of that grid and hands the later rows to ParsingRow, while TableCsv
 * places cells by column title instead. The last tests cover the handling of exported files on
 * disk, the choice of a parser by table kind, and float formatting. Failures are checked through
 * return values and captured log text, so a LogCapture has to exist before the call it watches.
 */
#include <gtest/gtest.h>

#include "Tables/CSVReader.h"
#include "Tables/CSVTable.h"
#include "Tables/Constant.h"
#include "Tables/Monster.h"
#include "Tables/TSVImporter.h"
#include "Tables/TableCsv.h"
#include "Tables/TableInfo.h"
#include "TablesTestSupport.h"
#include "engine/log/Log.h"

namespace {
using namespace TablesTest;
using namespace Tables;
using Format = CSVReader::Format;

// A first line holding // cells is a marker: columns under a // are dropped, and the line itself
// counts as skipped. GetTitle still returns all four titles, while keptTitles, colCount and Get
// work on the two kept columns, so Get(0, 0) is the third cell of its line. The version row counts
// in rowCount.
TEST(CSVReader, MarkerLineLeavesOutMarkedColumns) {
    CSVReader csv("t.tsv", "//\t//\tid\tname\nskip\tx\tid\tname\r\nA\tB\tver\t3\r\nA\tB\t7\tseven\n",
                  Format::TSV);
    EXPECT_EQ(csv.GetTitle(), (std::vector<std::string>{"skip", "x", "id", "name"}));
    EXPECT_EQ(csv.keptTitles, (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(csv.rowCount, 2);
    EXPECT_EQ(csv.colCount, 2);
    EXPECT_EQ(csv.Get(0, 0), "ver");
    EXPECT_EQ(csv.Get(1, 0), "7");
    EXPECT_EQ(csv.Get(1, 1), "seven");
    EXPECT_EQ(csv._skippedRowCount, 1);
}

// Here the mark sits in the title itself: name// drops the second column, so value becomes column
// 1. The lone \r after the id// line also ends a line; otherwise the row starting with 2 would
// vanish with that comment. The blank line, //note and id// all yield no row, yet the skipped
// count is 2.
TEST(CSVReader, CommentLinesAndTitleMarksAreDropped) {
    CSVReader csv("t.tsv", "id\tname//\tvalue\n\nver\t1\t\n//note\tx\ty\nid//\tx\ty\r2\tb\t5\r\n",
                  Format::TSV);
    EXPECT_EQ(csv.rowCount, 2);
    EXPECT_EQ(csv._skippedRowCount, 2);
    EXPECT_EQ(csv.keptTitles, (std::vector<std::string>{"id", "value"}));
    EXPECT_EQ(csv.Get(1, 0), "2");
    EXPECT_EQ(csv.Get(1, 1), "5");
}

TEST(CSVReader, SpecialCharactersAndMissingCells) {
    // In CSV text a comma splits cells, so a literal one is written as \c. TSV needs no such
    // escape and keeps \c as it stands, while \n becomes a line break in both formats.
    CSVReader csv("t.csv", "a,b\nver,1\na\\cb,line\\nbreak\tx\n", Format::CSV);
    EXPECT_EQ(csv.Get(1, 0), "a,b");
    EXPECT_EQ(csv.Get(1, 1), "line\nbreakx"); // tabs are removed from CSV text
    CSVReader tsv("t.tsv", "a\tb\nver\t1\na\\cb\tline\\nbreak\n", Format::TSV);
    EXPECT_EQ(tsv.Get(1, 0), "a\\cb");
    EXPECT_EQ(tsv.Get(1, 1), "line\nbreak");
    engine::LogCapture log;
    // Reading outside the grid logs an error and returns an empty string, so a caller can't tell
    // it from an empty cell by the value alone.
    EXPECT_EQ(tsv.Get(5, 0), "");
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "Cannot found data: t.tsv[row:5, col:0]"));
}

TEST(CSVReader, RowWithTheWrongCellCountIsReported) {
    engine::LogCapture log;
    CSVReader csv("t.tsv", "a\tb\nver\t1\n1\t2\t3\n", Format::TSV);
    EXPECT_TRUE(csv.hasBadRows);
    // The row number counts from the title as 0, so the version row is 1 and the three-cell row is
    // 2.
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error,
                             "Table[t.tsv] Error! Row[2] has 3 columns but title has 2."));
}

TEST(CSVReader, FilesAndAssetsThatAreMissing) {
    engine::LogCapture log;
    EXPECT_FALSE(CSVReader::CreateFromFile("/nonexistent/x.tsv"));
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "File not found! - /nonexistent/x.tsv"));
    EXPECT_FALSE(CSVReader::CreateFromAsset("TSV/Nothing", Format::TSV));
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "Resource Loading failed! - TSV/Nothing"));

    ScratchDir scratch;
    // The upper-case extension checks that the tab separator is chosen whatever the case of the
    // file name.
    WriteFile(scratch.path / "A.TSV", "a\tb\nver\t1\n");
    auto csv = CSVReader::CreateFromFile(scratch.path / "A.TSV");
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->splitChar, '\t');
    EXPECT_EQ(csv->resName, "A.TSV");
}

// A parser that reads one record per row through the cursor getters.
struct Probe : CSVTable<Probe, Monster::DataSet> {
    struct Read {
        std::int32_t i;
        std::int64_t l;
        float f;
        double d;
        std::string s;
        bool b;
        Constant::STATS_TYPE e;
        std::vector<std::int32_t> ints;
        std::vector<std::string> strs;
        std::int64_t time;
    };
    std::vector<Read> rows;
    // The getters take no column: each reads the next cell, so their order here must match the
    // titles i to time in the tables below. Swapping two calls would read both cells as the wrong
    // type.
    void ParsingRow(int) override {
        Read r{};
        r.i = GetInt();
        r.l = GetLong();
        r.f = GetFloat();
        r.d = GetDouble();
        r.s = GetStr();
        r.b = GetBool();
        r.e = GetEnum<Constant::STATS_TYPE>();
        r.ints = GetIntArray();
        r.strs = GetStrArray();
        r.time = GetDateTime();
        rows.push_back(r);
    }
};

TEST(CSVTable, GettersReadEachCellByItsType) {
    Probe probe;
    ASSERT_TRUE(probe.Load(std::make_unique<CSVReader>(
        "p.tsv",
        "i\tl\tf\td\ts\tb\te\tints\tstrs\ttime\n"
        "ver\t9\t\t\t\t\t\t\t\t\n"
        "12\t9000000000\t1.5\t2.25\ttext\tTRUE\thp_ratio\t1||3\ta|b c\t2024|1|2|3|4\n"
        "\t\t\t\t\tyes\tDAMAGE\t\t||\t\n"
        "x1\t1.5\tnope\t\t\tfalse\t6\t-1\t\t1970|1|1|0|1\n",
        Format::TSV)));
    // The version is the cell after ver, and that row never reaches ParsingRow: four rows follow
    // the title but three are recorded.
    EXPECT_EQ(probe.GetVersion(), "9");
    EXPECT_TRUE(probe.isLoaded);
    ASSERT_EQ(probe.rows.size(), 3u);
    const auto& a = probe.rows[0];
    EXPECT_EQ(a.i, 12);
    // Too large for 32 bits, so this fails if the value passes through an int on the way.
    EXPECT_EQ(a.l, 9000000000);
    EXPECT_FLOAT_EQ(a.f, 1.5f);
    EXPECT_DOUBLE_EQ(a.d, 2.25);
    EXPECT_EQ(a.s, "text");
    EXPECT_TRUE(a.b);
    // The cell says hp_ratio, so enum names match without regard to case.
    EXPECT_EQ(a.e, Constant::STATS_TYPE::HP_RATIO);
    // The empty piece in 1||3 becomes 0 and keeps its place. String arrays differ: they split on
    // spaces as well as on |, and || gives no elements at all.
    EXPECT_EQ(a.ints, (std::vector<std::int32_t>{1, 0, 3}));
    EXPECT_EQ(a.strs, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a.time, 1704164640000); // 2024-01-02 03:04 UTC
    const auto& empty = probe.rows[1];
    EXPECT_EQ(empty.i, 0);
    EXPECT_EQ(empty.s, "");
    EXPECT_FALSE(empty.b);
    // An empty cell gives an int array holding one 0, not an empty array.
    EXPECT_EQ(empty.ints, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(empty.strs.empty());
    EXPECT_EQ(empty.time, 0);
    // Numbers that can't be read in full become 0 without failing the load: x1 as an int, 1.5 as a
    // long, nope as a float. An enum cell may also hold the number of its value, as 6 does here.
    const auto& junk = probe.rows[2];
    EXPECT_EQ(junk.i, 0);
    EXPECT_EQ(junk.l, 0);
    EXPECT_EQ(junk.f, 0);
    EXPECT_FALSE(junk.b);
    EXPECT_EQ(junk.e, Constant::STATS_TYPE::DEFENCE);
    // Times are milliseconds since 1970 in UTC, so one minute past the start is 60 * 1000.
    EXPECT_EQ(junk.time, 60000);
}

// Unlike a bad plain number, an unknown enum name or a non-number inside an int array fails the
// whole table and leaves isLoaded false.
TEST(CSVTable, UnknownEnumNameOrBadArrayFailsTheParse) {
    for (const char* row : {"1\t1\t1\t1\ts\tTrue\tSPEED\t1\ta\t\n", "1\t1\t1\t1\ts\tTrue\tHP\t1|x\ta\t\n"}) {
        engine::LogCapture log;
        Probe probe;
        EXPECT_FALSE(probe.Load(std::make_unique<CSVReader>(
            "p.tsv", std::string("i\tl\tf\td\ts\tb\te\tints\tstrs\ttime\nver\t1\t\t\t\t\t\t\t\t\n") + row,
            Format::TSV)));
        EXPECT_FALSE(probe.isLoaded);
        EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "Loading table failed! - p.tsv"));
    }
    engine::LogCapture log;
    Probe probe;
    probe.Load(std::make_unique<CSVReader>(
        "p.tsv",
        "i\tl\tf\td\ts\tb\te\tints\tstrs\ttime\nver\t1\t\t\t\t\t\t\t\t\n1\t1\t1\t1\ts\tTrue\tSPEED\t1\ta\t\n",
        Format::TSV));
    // The position is the row and column in the grid, both from 0: row 0 is the version row, and
    // column 6 is e. The dump that follows pairs titles with the cells of the same row.
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "Type:'STATS_TYPE', String:'SPEED' p.tsv[1, 6]"));
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "DUMP[1]: (i: '1') (l: '1')"));
}

TEST(CSVTable, VersionRowIsRequired) {
    engine::LogCapture log;
    TableCsv<Monster::DataSet> table;
    EXPECT_FALSE(table.Load(std::make_unique<CSVReader>("m.tsv", "id\thp\n1\t5\n", Format::TSV)));
    EXPECT_TRUE(log.contains(engine::LogSeverity::Error, "Not found version in table('m.tsv')! - code : 1"));
}

TEST(TableCsv, FillsRowsByTitleAndRejectsWhatItCannotPlace) {
    TableCsv<Monster::DataSet> table;
    // Titles match fields whatever their case (ID, Hp). The marked first column is gone before the
    // version check, so ver counts as the first cell although x stands before it.
    ASSERT_TRUE(table.Load(std::make_unique<CSVReader>(
        "m.tsv", "//\t\t\t\nc\tID\tHp\tresource\nx\tver\t3\t\nnote\t5\t12.5\tMon_Bat\n", Format::TSV)));
    const auto& data = static_cast<const Monster::DataSet&>(table.GetDataSet()).data;
    ASSERT_TRUE(data.find(5));
    EXPECT_EQ(data.find(5)->id, 5);
    EXPECT_FLOAT_EQ(data.find(5)->hp, 12.5f);
    EXPECT_EQ(data.find(5)->resource, "Mon_Bat");
    EXPECT_EQ(table.GetVersion(), "3");

    // This parser is stricter than the cursor getters: lots in a number column fails the load
    // instead of reading as 0.
    const char* broken[] = {
        "id\tmana\nver\t1\n1\t2\n",   // a column that is no field
        "hp\tdamage\nver\t1\n1\t2\n", // no id column
        "id\thp\nver\t1\n1\tlots\n",  // a number that is not one
        "id\thp\nver\t1\nx\t1\n",     // a key that is no key
    };
    for (const char* text : broken) {
        engine::LogCapture log;
        TableCsv<Monster::DataSet> bad;
        EXPECT_FALSE(bad.Load(std::make_unique<CSVReader>("m.tsv", text, Format::TSV))) << text;
    }
}

} // namespace

namespace {

TEST(TSVImporter, RenamesCopiesAndMovesExports) {
    ScratchDir scratch;
    fs::path in = scratch.path / "in", out = scratch.path / "out";
    TSVImporter::RenameFiles(scratch.path / "missing"); // nothing to do, nothing fails
    WriteFile(in / "Tables - Monster.tsv", "new");
    WriteFile(in / "Quest.tsv", "quest");
    WriteFile(in / "notes.txt", "keep");
    // An older copy is already in place, so the copy below must overwrite it rather than skip it.
    WriteFile(out / "Monster.tsv", "old");
    TSVImporter::RenameFiles(in);
    EXPECT_TRUE(fs::exists(in / "Monster.tsv"));
    EXPECT_FALSE(fs::exists(in / "Tables - Monster.tsv"));
    TSVImporter::CopyFiles(in, out);
    EXPECT_EQ(ReadFile(out / "Monster.tsv"), "new");
    EXPECT_TRUE(fs::exists(in / "Monster.tsv"));
    // The target folder doesn't exist yet, so the move has to create it. Files other than .tsv
    // stay behind, as notes.txt shows.
    TSVImporter::MoveFiles(in, scratch.path / "moved");
    EXPECT_EQ(ReadFile(scratch.path / "moved" / "Quest.tsv"), "quest");
    EXPECT_FALSE(fs::exists(in / "Quest.tsv"));
    EXPECT_TRUE(fs::exists(in / "notes.txt"));
    EXPECT_FALSE(fs::exists(scratch.path / "moved" / "notes.txt"));
}

// The parser's type name is built from the table kind, Monster giving Tables.MonsterCsv. Max has
// no such type, so both create calls return null.
TEST(TableInfo, CreatesTheParserNamedAfterTheTable) {
    engine::LogCapture log;
    TableInfo info{TableKind::Monster, ResKind::Resources, RefKind::Client, nullptr};
    EXPECT_TRUE(info.CreateCsvInstance());
    EXPECT_TRUE(log.contains("typeName = Tables.MonsterCsv"));
    TableInfo none{TableKind::Max, ResKind::Resources, RefKind::Client, nullptr};
    EXPECT_FALSE(none.CreateCsvInstance());
    EXPECT_FALSE(none.CreateInstance());
    // With ResKind::Downloaded the load fails through its return value, even for a kind that has a
    // parser.
    TableInfo downloaded{TableKind::Monster, ResKind::Downloaded, RefKind::Client, nullptr};
    EXPECT_FALSE(downloaded.LoadRes());
    EXPECT_FALSE(downloaded.Load(false).ok());
}

} // namespace

// The text has the fewest digits that still give the same float: 0.15f isn't exactly 0.15 but
// prints so. Whole numbers get no decimal point, and small values such as 0.0001 no exponent.
TEST(TableDocument, FloatTextIsPlainShortestDecimal) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{20, "20"},    {0.15f, "0.15"}, {1500, "1500"},
                 {2.5f, "2.5"}, {-300, "-300"},  {0.0001f, "0.0001"}};
    for (const auto& c : cases)
        EXPECT_EQ(Tables::TableDocument::FloatText(c.value), c.text) << c.value;
}
