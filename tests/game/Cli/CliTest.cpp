/*
 * Runs the command line inside the test process and checks its exit codes and the text on both
 * output streams. Every test passes its arguments through one helper, which feeds an empty input
 * and hands back the code with the captured text. Success is expected as 0 and a usage error as 2,
 * with the usage text on the error stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Cli/Cli.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

// Taken by value because the program name is inserted in front, where argv[0] belongs.
Result runCli(std::vector<const char*> args) {
    args.insert(args.begin(), "arcanepaws");
    std::istringstream in;
    std::ostringstream out, err;
    int code = Cli::run(int(args.size()), args.data(), in, out, err);
    return {code, out.str(), err.str()};
}

TEST(CommandLine, HelpAndVersionSucceed) {
    auto help = runCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: arcanepaws"), std::string::npos);
    auto version = runCli({"--version"});
    EXPECT_EQ(version.code, 0);
    // A search backwards from position 0 can match only there, so this means "starts with".
    EXPECT_EQ(version.out.rfind("arcanepaws ", 0), 0u);
}

TEST(CommandLine, UnknownOptionOrCommandIsUsageError) {
    for (auto* bad : {"--frobnicate", "frobnicate"}) {
        auto r = runCli({bad});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find(std::string("arcanepaws: unknown")), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        // one line of error, then the usage
        EXPECT_EQ(r.err.find('\n') + 1, r.err.find("usage:"));
    }
}

TEST(CommandLine, DataDirNeedsAValue) {
    auto r = runCli({"--data-dir"});
    EXPECT_EQ(r.code, 2);
}

// The bench offers what it runs: --json and nothing else; a missing file or an unknown
// argument is a usage error.
TEST(CommandLine, BenchHelpListsWhatRunsAndRejectsTheRest) {
    auto help = runCli({"bench", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--json FILE"), std::string::npos);
    EXPECT_EQ(help.out.find("NAME"), std::string::npos);
    // The element type is deduced from the first entry, which is why that one spells it out; the
    // bare braces after it carry no type.
    for (std::vector<const char*> bad : {std::vector<const char*>{"bench", "--json"}, {"bench", "frame"}}) {
        auto r = runCli(bad);
        EXPECT_EQ(r.code, 2) << bad.back();
        EXPECT_NE(r.err.find("usage: arcanepaws bench"), std::string::npos) << r.err;
    }
}

} // namespace
