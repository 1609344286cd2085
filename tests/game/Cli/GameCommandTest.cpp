/*
 * Starts the built game as a child process through the shell and judges it by its exit code, its
 * two output streams and the storage file it leaves. Each test works in a temporary folder named
 * after it, filled with good tables before the boot and removed afterwards. The streams go to
 * files in that folder and are read back once the child has ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct BootRun {
    int code;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game with no command, on a machine without a display, on an assets folder of our own.
class HeadlessBootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("arcanepaws-boot-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since an old storage file would
        // satisfy the check for a new one.
        fs::remove_all(root);
        fs::create_directories(root / "assets/Tables");
        for (const auto& entry :
             fs::directory_iterator(fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good"))
            fs::copy(entry.path(), root / "assets/Tables" / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(root); }

    BootRun boot(const fs::path& assets) {
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ARCANEPAWS_ASSETS='" + assets.string() +
                              "' '" + ARCANEPAWS_EXE + "' --data-dir '" + (root / "data").string() + "' >'" +
                              (root / "out").string() + "' 2>'" + (root / "err").string() + "'";
        int status = std::system(command.c_str());
        // The status is in wait format, so the exit code is read only after a normal exit;
        // anything else becomes -1, which no test expects.
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return {code, slurp(root / "out"), slurp(root / "err")};
    }

    fs::path root;
};

TEST_F(HeadlessBootTest, ReachesTheTitleAndSaysSo) {
    BootRun run = boot(root / "assets");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("booted to the title headless"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("energy 30/30"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(root / "data/storage.sqlite3"));
}

TEST_F(HeadlessBootTest, BrokenTableOrMissingAssetsFailWithTheReason) {
    // The unnamed stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the boot. It replaces the copied table, not the fixture.
    std::ofstream(root / "assets/Tables/BaseRule.json") << "{ \"version\": ";
    BootRun broken = boot(root / "assets");
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("cannot boot: Tables/BaseRule"), std::string::npos) << broken.err;
    EXPECT_EQ(broken.out.find("booted"), std::string::npos);

    BootRun missing = boot(root / "no-such-folder");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no-such-folder"), std::string::npos) << missing.err;
}

} // namespace
