/*
 * Checks building tables from flat argument lists, the XOR text transform, path joining, and the
 * object helpers that print paths and add children. The table tests also read the captured log,
 * because bad input is reported there as well as in the returned pointer. The object tests run on
 * an engine fixture, since they create real game objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utils/OsTools.h"
#include "Utils/Tools.h"
#include "engine/core/GameObject.h"
#include "game/Utils/LogCaptureFixture.h"
#include "support/EngineFixture.h"

namespace {
using ToolsTest = LogCaptureFixture;
}

TEST_F(ToolsTest, HashNeedsPairs) {
    // Keys and values may mix types within one table, here a text key beside a number key.
    auto table = Tools::Hash({"gold", 200, 3, "three"});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at("gold"), ObjectValue(200));
    EXPECT_EQ(table->at(3), ObjectValue("three"));
    EXPECT_TRUE(records().empty());

    // An odd count yields no table at all, plus a single error record.
    EXPECT_FALSE(Tools::Hash({"gold", 200, "lonely"}));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].severity, engine::LogSeverity::Error);
    EXPECT_EQ(records()[0].text, "Error: Hash requires an even number of arguments!");
}

TEST_F(ToolsTest, DicBuildsCompletePairsOfTheExpectedTypes) {
    // Unlike Hash, an odd count keeps the complete pairs and drops the leftover "b", though it
    // still logs an error.
    auto odd = Tools::Dic<std::string, int>({"a", 1, "b"});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->size(), 1u);
    EXPECT_EQ(odd->at("a"), 1);
    EXPECT_TRUE(
        _capture.contains(engine::LogSeverity::Error, "Error: Dic requires an even number of arguments!"));

    // Cleared so that the error logged above cannot satisfy the next log check.
    _capture.clear();
    // A value of the wrong type gives up the whole table. The pair number in the message counts
    // from 0, so pair 1 is the "b" pair.
    EXPECT_FALSE((Tools::Dic<std::string, int>({"a", 1, "b", "two"})));
    EXPECT_TRUE(_capture.contains(engine::LogSeverity::Error, "pair 1"));

    auto texts = Tools::DicStr({"k", "v", "k2", std::string("v2")});
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->at("k2"), "v2");
    // Narrower arguments widen to the expected types: int to 64-bit, float to double. The key 2^40
    // would not survive passing through an int.
    auto wide = Tools::Dic<std::int64_t, double>({1, 2.5f, std::int64_t(1) << 40, 3.0});
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->at(std::int64_t(1) << 40), 3.0);
}

TEST(Tools, XorKeepsLengthAndTurnsBack) {
    // Each code is combined with 1: 0x61 becomes 0x60, 0x62 becomes 0x63 and 0x63 becomes 0x62.
    EXPECT_EQ(Tools::ToXOR("abc", 1), "`cb");
    EXPECT_EQ(Tools::ToXOR("", 7), "");
    for (const char* text : {"plain", "고양이 마법사", "cat \xF0\x9F\x90\xB1"}) {
        // Applying the same key twice must restore the text, also for keys wider than a byte. For
        // example, 0x70 ('p') with 0xD800 gives 0xD870, a surrogate code that is no character by
        // itself.
        for (int key : {1, 0x5A, 0xD800, 0xFFFF}) {
            std::string scrambled = Tools::ToXOR(text, key);
            EXPECT_EQ(Tools::ToXOR(scrambled, key), text) << key;
        }
    }
}

TEST(OsTools, PathCombineJoinsAndRestartsAtRootedParts) {
    EXPECT_EQ(OsTools::PathCombine({"a", "b", "c.txt"}), "a/b/c.txt");
    EXPECT_EQ(OsTools::PathCombine({"a/", "b"}), "a/b");
    // A part that starts at the root discards what came before it, so "a" is gone.
    EXPECT_EQ(OsTools::PathCombine({"a", "/root", "b"}), "/root/b");
    EXPECT_EQ(OsTools::PathCombine({"", "a", ""}), "a");
    EXPECT_EQ(OsTools::PathCombine(std::vector<std::string>{"x", "y"}), "x/y");
}

namespace {
class ToolsScene : public EngineFixture {};
} // namespace

TEST_F(ToolsScene, PathsRunFromTheRootDown) {
    auto* canvas = engine::GameObject::create("Canvas");
    auto* top = engine::GameObject::create("Top", &canvas->transform());
    auto* energy = engine::GameObject::create("Energy", &top->transform());
    // The two functions walk the same parents and differ in the separator: a backslash here, a
    // forward slash below.
    EXPECT_EQ(Tools::GetHierarchy(energy), "Canvas\\Top\\Energy");
    EXPECT_EQ(Tools::GetFullPath(energy), "Canvas/Top/Energy");
    EXPECT_EQ(Tools::GetFullPath(&canvas->transform()), "Canvas");
    EXPECT_EQ(Tools::GetHierarchy(nullptr), "");
}

TEST_F(ToolsScene, AddChildPlacesTheCopyAtTheParentsOrigin) {
    auto* parent = engine::GameObject::create("Parent");
    parent->setLayer(5);
    auto* prefab = engine::GameObject::create("Row");
    prefab->transform().setLocalPosition({3, 4, 0});
    prefab->transform().setLocalScale({2, 2, 2});

    // With a parent, the copy drops the prefab's position and scale for zero and one, and takes
    // the parent's layer.
    engine::GameObject* child = Tools::AddChild(parent, prefab);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(child->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(child->layer(), 5);

    // Without a parent nothing is reset, so the copy keeps the prefab's own position.
    engine::GameObject* loose = Tools::AddChild(nullptr, prefab);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->transform().localPosition(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(Tools::AddChild(parent, nullptr), nullptr);
}
