#pragma once
// Shared by the table tests: the fixture tables, scratch folders and a clean registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "Tables/TableMan.h"

namespace TablesTest {
namespace fs = std::filesystem;

inline fs::path FixtureDir() {
    return fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good";
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own under the system's temporary folder, removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device rd;
        path =
            fs::temp_directory_path() / ("arcanepaws-tables-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A copy of the fixture tables.
    fs::path CopyFixture(const std::string& name = "tables") const {
        fs::path dir = path / name;
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(FixtureDir()))
            fs::copy_file(entry.path(), dir / entry.path().filename());
        return dir;
    }
    fs::path path;
};

// Every test starts and ends with no table loaded and no class bound.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
    }
    static Tables::LoadResult LoadFrom(const fs::path& dir, bool force = false) {
        Tables::TableMan::In().SetSourceDir(dir);
        return Tables::TableMan::In().Load(Tables::RefKind::Client, force);
    }
};

} // namespace TablesTest
