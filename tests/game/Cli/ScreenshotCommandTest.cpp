/*
 * Tests the `screenshot` command in two ways. Bad arguments, an unknown scene and an unwritable
 * path go through Cli::run in this process, where exit code and messages can be read from string
 * streams. The picture itself is made by the real program in a process of its own, then loaded
 * again with SDL_image to check its size.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Cli/Cli.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result screenshot(std::vector<std::string> args) {
    std::vector<const char*> argv{"arcanepaws", "screenshot"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    // Set with overwrite on, so the test assets win over a value already in the environment.
    setenv("ARCANEPAWS_ASSETS", ARCANEPAWS_TEST_ASSETS, 1);
    int code = Cli::run(int(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

TEST(ScreenshotCommand, BadArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {},                                        // no --out
        {"--out"},                                 // no value
        {"--out", "a.png", "--size", "100"},       // not WxH
        {"--out", "a.png", "--size", "0x100"},     // empty side
        {"--out", "a.png", "--size", "9000x100"},  // too large
        {"--out", "a.png", "--size", "10x10junk"}, // trailing text
        {"--out", "a.png", "--frobnicate"},
    };
    for (const auto& args : cases) {
        Result r = screenshot(args);
        // back() on an empty vector is undefined, and the first case has no arguments.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(r.err.find("usage: arcanepaws screenshot"), std::string::npos) << r.err;
    }
}

TEST(ScreenshotCommand, UnknownSceneAndUnwritablePathFailWithOneLine) {
    auto tmp = std::filesystem::temp_directory_path() / "arcanepaws-shot.png";
    Result scene = screenshot({"--out", tmp.string(), "--scene", "Nowhere"});
    EXPECT_EQ(scene.code, 1);
    EXPECT_EQ(scene.err, "arcanepaws: unknown scene \"Nowhere\"\n");
    Result path = screenshot({"--out", "/nonexistent-folder/x.png"});
    EXPECT_EQ(path.code, 1);
    EXPECT_NE(path.err.find("cannot write /nonexistent-folder/x.png"), std::string::npos) << path.err;
    // One newline in total: the path failure prints its message and nothing else. A machine that
    // cannot render is not excused here, unlike in the gallery test.
    EXPECT_EQ(std::count(path.err.begin(), path.err.end(), '\n'), 1);
}

// Run as its own process, as people run it: the GL stack's threads and leftovers at exit are
// not this test's subject (the engine's render tests check our side under the sanitizers).
TEST(ScreenshotCommand, GalleryIsWrittenAtTheAskedSize) {
    // Named per process: other builds of the suite may run this test at the same time.
    std::string stem = "arcanepaws-gallery-test-" + std::to_string(::getpid());
    auto file = std::filesystem::temp_directory_path() / (stem + ".png");
    auto log = std::filesystem::temp_directory_path() / (stem + ".log");
    // A picture left by an earlier process with the same number must not pass for this one's.
    std::filesystem::remove(file);
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ARCANEPAWS_EXE + "' screenshot --out '" +
                          file.string() + "' --size 270x480 > '" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Skips only if the program failed and said it cannot render; a failure with another message
    // still fails at the next check.
    if (status != 0 && output.find("cannot render") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("270x480, scene gallery"), std::string::npos) << output;
    // The loaded surface belongs to the test and is freed below. Its size shows that 270x480
    // reached the file and not just the log line.
    SDL_Surface* image = IMG_Load(file.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 270);
    EXPECT_EQ(image->h, 480);
    SDL_FreeSurface(image);
    std::filesystem::remove(file);
    std::filesystem::remove(log);
}

} // namespace
