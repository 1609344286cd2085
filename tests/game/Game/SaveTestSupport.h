/*
 * Gives the save tests a folder path of their own, reads and writes whole files as raw bytes, and
 * holds one complete record as literal text. Nothing here keeps state between calls.
 */
#pragma once
// What the save tests share: a scratch data folder per test and a document in the game's
// own form with every kind of member filled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace savetest {

namespace fs = std::filesystem;

// The process id and the test's full name go into the path, so test processes running side by side
// don't share a folder. Leftovers are deleted but the folder isn't created: the caller gets a path
// that doesn't exist yet. It must run inside a test, because gtest has no current test info
// outside one.
inline fs::path scratchDir(const char* what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir =
        fs::temp_directory_path() / (std::string("arcanepaws-") + what + "-" + std::to_string(::getpid()) +
                                     "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(dir);
    return dir;
}

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string, not
// an error.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    // A bare file name has no parent, so there is no folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // An existing file is replaced. The temporary stream closes at the end of the statement, so
    // the bytes can be read back on the next line.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Local date-times in it are written at +09:00: hold that offset while reading or writing it.
inline const std::string kFullDocument =
    R"({"_equipList":{"WEAPON":{"inventoryIndex":3,"itemIndex":1001,"name":"Oak \"Wand\"","equipmentType":0,)"
    R"("resourceName":"Weapon_1","rarity":2,"damage":12,"hp":0,"isEquip":true,"isLock":false,)"
    R"("description":"A wand.\nLine two \u2028 다음","options":{"3":0.15,"17":1.0}},)"
    R"("BOOTS":{"inventoryIndex":1,"itemIndex":5002,"name":null,"equipmentType":5,"resourceName":null,)"
    R"("rarity":1,"damage":0,"hp":40,"isEquip":true,"isLock":true,"description":null,"options":{}}},)"
    R"("_inventory":[{"inventoryIndex":2,"itemIndex":2003,"name":"Ring","equipmentType":2,"resourceName":"Ring_3",)"
    R"("rarity":5,"damage":7,"hp":0,"isEquip":false,"isLock":false,"description":"","options":{"1":-2.5E-06,)"
    R"("2":1E+10,"5":0.33333334}},{"inventoryIndex":4,"itemIndex":2004,"name":"Belt","equipmentType":4,)"
    R"("resourceName":"Belt_1","rarity":3,"damage":0,"hp":9,"isEquip":false,"isLock":true,"description":"B",)"
    R"("options":{}}],)"
    R"("energy":27,"coin":1234567,"diamond":-5,"shopAd":{"4":{"current":"2024-05-01T03:04:05.1234567Z",)"
    R"("isConsume":true},"1":{"current":"2024-05-02T00:00:00Z","isConsume":false}},"isNoAds":true,)"
    R"("lastAccessTime":"2024-05-01T03:04:05.12Z","clearStageIndex":4,"unlockLists":[5,7,16],"isMute":true,)"
    R"("stageSurvivalTime":{"2":75.0,"1":0.0,"3":12.75},"playerLevel":3,"currentExp":45,)"
    R"("statLevel":{"1":2,"2":0,"3":1,"4":0,"5":0,"6":0,"7":0,"8":0,"9":3,"12":1},)"
    R"("skillScroll":{"AIR":1,"EARTH":0,"FIRE":4,"WATER":0,"LIGHTNING":0},)"
    R"("skillLevel":{"DARKPULSE":1,"LASER":0,"METEOR":0,"TORNADO":2,"LIGHTNINGBALL":0,"HEALING":0,)"
    R"("ELEMENTALATTACK":0,"SHIELD":5,"ICEFRAME":0,"CHAINLIGHTNING":0,"SHARPSPEAR":0,"ARROW":0},)"
    R"("questData":{"7":{"currentValue":3,"isAccept":false},"2":{"currentValue":10,"isAccept":true}},)"
    R"("questLoginTime":"2024-05-01T12:04:05.5+09:00","patrolLastAccesstTime":"2024-05-01T03:04:05",)"
    R"("hordeBestTime":312.5})";

} // namespace savetest
