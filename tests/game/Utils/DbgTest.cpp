/*
 * Checks the plain log calls for their text, severity and number of records, and the call stack
 * text for its line format and its skip and limit arguments. The log tests read what the capture
 * fixture recorded, while the stack test works on the returned string alone.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Utils/Dbg.h"
#include "game/Utils/LogCaptureFixture.h"

namespace {
using DbgTest = LogCaptureFixture;

// Counts line ends, which equals the number of stack frames because each frame's line closes with
// one.
int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}
} // namespace

TEST_F(DbgTest, WritesUntaggedMessages) {
    Dbg::I("i {0}", 1);
    Dbg::V("v");
    Dbg::L("l");
    Dbg::W("w {0}", "x");
    Dbg::E("e");
    Dbg::A(false, "nothing");
    Dbg::I([] { return std::string("made"); });
    // Seven calls but six records: the assertion call writes nothing, so the text made by the
    // lambda sits at index 5.
    ASSERT_EQ(records().size(), 6u);
    EXPECT_EQ(records()[0].text, "i 1");
    EXPECT_EQ(records()[3].severity, engine::LogSeverity::Warning);
    EXPECT_EQ(records()[4].severity, engine::LogSeverity::Error);
    EXPECT_EQ(records()[5].text, "made");
    EXPECT_FALSE(Dbg::IsLoggingI());
}

TEST(Dbg, CallStackListsTheCallerAndEveryFrameOut) {
    std::string all = Dbg::GetCallStackInfo(0, 0);
    // All stack calls below are made from this same function, so their depths are equal and their
    // counts can be compared with this one.
    int frames = lineCount(all);
    ASSERT_GE(frames, 2);
    std::regex line(R"(([^\n]+) \(at ([^\n]+):(\d+)\)\n)");
    EXPECT_TRUE(std::regex_match(all, std::regex(R"((([^\n]+) \(at ([^\n]+):(\d+)\)\n)+)")));
    std::smatch first;
    ASSERT_TRUE(std::regex_search(all, first, line));
    if (first[2] != "??") {
        EXPECT_NE(first[1].str().find("TestBody"), std::string::npos) << all;
        EXPECT_NE(first[2].str().find("DbgTest.cpp"), std::string::npos) << all;
    }
    EXPECT_EQ(lineCount(Dbg::GetCallStackInfo(1, 0)), frames - 1);
    // A limit of 3 yields two lines, a limit of 0 means no limit, and one beyond the depth returns
    // the whole stack.
    EXPECT_EQ(lineCount(Dbg::GetCallStackInfo(0, 3)), 2);
    EXPECT_EQ(lineCount(Dbg::GetCallStackInfo(0, 1000)), frames);
}
