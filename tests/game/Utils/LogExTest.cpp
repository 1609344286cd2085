/*
 * Checks how log lines get their tag, severity and context, and which of them are dropped.
 * Messages can be tagged by a kind, by an object that supplies its own prefix, or by a named
 * context, and only the calls by kind are shown to consult the static ignoreKinds set. The fixture
 * puts that set back after each test, so a test may change it freely.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utils/LogEx.h"
#include "game/Utils/LogCaptureFixture.h"

using engine::LogSeverity;

namespace {
// A minimal loggable with a two-part prefix: the name "Monster" gives "[Table][Monster]".
class TableLike : public ILoggable {
  public:
    explicit TableLike(std::string name) : _name(std::move(name)) {}
    std::string LogPrefix() const override { return "[Table][" + _name + "]"; }

  private:
    std::string _name;
};

// Has just the name() accessor, which is enough for the context calls to accept it by reference or
// by pointer.
struct SceneObject {
    std::string _name;
    const std::string& name() const { return _name; }
};

using LogExTest = LogCaptureFixture;
} // namespace

TEST_F(LogExTest, IgnoredKindsDropInformationButNotErrors) {
    // This test never adds Table to the ignored kinds, so it relies on the set containing it from
    // the start.
    LogEx::I(Log::Table, "loaded {0}", 3);
    LogEx::W(Log::Table, "odd row");
    LogEx::E(Log::Table, "Key Not Found {0}", 7);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].severity, LogSeverity::Error);
    EXPECT_EQ(records()[0].text, "[Table] Key Not Found 7");
    EXPECT_TRUE(LogEx::CheckIgnored(Log::Table));
    EXPECT_FALSE(LogEx::CheckIgnored(Log::UI));
}

TEST_F(LogExTest, EveryMemberByKindWritesItsSeverity) {
    LogEx::L(Log::UI, "l");
    LogEx::I(Log::UI, "i {0}", 1);
    LogEx::V(Log::UI, "v");
    LogEx::W(Log::UI, "w");
    // This kind adds no tag, so the record is the bare text, and D2 pads 5 to "05".
    LogEx::E(Log::to, "e {0:D2}", 5);
    LogEx::A(Log::UI, false, "nothing is written");
    // Six calls, five records: the assertion call leaves none.
    ASSERT_EQ(records().size(), 5u);
    EXPECT_EQ(records()[1].text, "[UI] i 1");
    EXPECT_EQ(records()[2].severity, LogSeverity::Info);
    EXPECT_EQ(records()[3].severity, LogSeverity::Warning);
    EXPECT_EQ(records()[4].text, "e 05");
    // Silencing a kind drops its warnings too, not just information, so the count stays at 5.
    LogEx::ignoreKinds.insert(Log::UI);
    LogEx::W(Log::UI, "now silent");
    EXPECT_EQ(records().size(), 5u);
}

TEST_F(LogExTest, TextWithoutArgumentsIsWrittenAsItStands) {
    // With no arguments the text is not run through the formatter, so braces in it survive.
    LogEx::E(Log::Gift, "braces {0} stay");
    EXPECT_EQ(records().back().text, "[Gift] braces {0} stay");
}

TEST_F(LogExTest, MakeBuildsTags) {
    EXPECT_EQ(LogEx::Make(Log::to, "plain"), "plain");
    EXPECT_EQ(LogEx::Make(Log::UI, ""), "[UI] ");
    EXPECT_EQ(LogEx::Make(Log::Table, "Key Not Found {0}"), "[Table] Key Not Found {0}");
    // A kind value without a name falls back to its number as the tag.
    EXPECT_EQ(LogEx::Make(static_cast<Log>(42), "x"), "[42] x");
    EXPECT_EQ(LogEx::Make(std::string_view("Pool"), "x"), "[Pool] x");
    TableLike monster("Monster");
    EXPECT_EQ(LogEx::Make(monster, "x"), "[Table][Monster] x");
    EXPECT_EQ(Dbg::Prefix("Table", {"Monster"}), "[Table][Monster]");
}

TEST_F(LogExTest, AddPrefixTakesTextsAndLoggablesOnly) {
    TableLike stage("Stage");
    TableLike rule("Rule");
    // Texts and loggables are appended in order, a loggable with its full prefix. The two numbers
    // and the null add nothing.
    EXPECT_EQ(LogEx::AddPrefix(stage, {"row 3", 5, &rule, nullptr, 1.5f}),
              "[Table][Stage][row 3][Table][Rule]");
    EXPECT_EQ(LogEx::AddPrefix(stage, {}), "[Table][Stage]");
}

TEST_F(LogExTest, LoggableMembersAreNeverDropped) {
    TableLike monster("Monster");
    int calls = 0;
    // The Table kind is silenced, yet these lines appear, although their prefix also begins with
    // [Table].
    LogEx::I(monster, "row {0}", 4);
    LogEx::W(monster, "w");
    LogEx::I(monster, [&] {
        ++calls;
        return std::string("made");
    });
    LogEx::V(monster, [] { return "made too"; });
    LogEx::E(monster, "bad");
    ASSERT_EQ(records().size(), 5u);
    // The lambda's text is built exactly once for its line.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(records()[0].text, "[Table][Monster] row 4");
    EXPECT_EQ(records()[1].severity, LogSeverity::Warning);
    EXPECT_EQ(records()[2].text, "[Table][Monster] made");
    EXPECT_EQ(records()[4].severity, LogSeverity::Error);
}

TEST_F(LogExTest, ContextMembersTagWithTheNameAndAttachIt) {
    SceneObject hero{"Player"};
    // 12.25 is exact in binary, so this is a true tie, and it rounds away from zero to 12.3.
    LogEx::logI(hero, "hp {0:0.0}", 12.25f);
    LogEx::logW(&hero, "w");
    // The cast gives the null a type, so the object form is chosen, and it tags the line "[null]"
    // without reading a name.
    LogEx::logE(static_cast<const SceneObject*>(nullptr), "gone");
    LogEx::logV("Spawner", [] { return std::string("made"); });
    LogEx::logA(hero, true, "fine");
    // The fifth call, an assertion that holds, writes nothing.
    ASSERT_EQ(records().size(), 4u);
    EXPECT_EQ(records()[0].text, "[Player] hp 12.3");
    EXPECT_EQ(records()[0].context, "Player");
    EXPECT_EQ(records()[1].severity, LogSeverity::Warning);
    EXPECT_EQ(records()[2].text, "[null] gone");
    EXPECT_EQ(records()[2].severity, LogSeverity::Error);
    EXPECT_EQ(records()[3].context, "Spawner");
}
