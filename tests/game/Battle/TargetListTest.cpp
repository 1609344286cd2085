#include <gtest/gtest.h>

#include <vector>

#include "Battle/TargetList.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using TargetListTest = EngineFixture;

std::vector<engine::GameObject*> listed(TargetList& list) {
    std::vector<engine::GameObject*> out;
    for (const auto& ref : list)
        out.push_back(ref.get());
    return out;
}

// Leaving takes out the earliest listing and keeps the order of the rest, also across the
// bulk squeeze of holes after many exits.
TEST_F(TargetListTest, RemovalKeepsEntryOrderAndTakesTheEarliestListing) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 200; ++i)
        objects.push_back(engine::GameObject::create("m"));
    TargetList list;
    engine::GameObject* twice = objects[5];
    for (engine::GameObject* o : objects)
        list.emplace_back(o);
    list.emplace_back(twice);
    EXPECT_TRUE(list.remove(twice));
    EXPECT_FALSE(list.remove(nullptr));
    std::vector<engine::GameObject*> want;
    for (int i = 0; i < 200; ++i)
        if (i != 5 && i % 3 != 0) want.push_back(objects[std::size_t(i)]);
    want.push_back(twice);
    for (int i = 0; i < 200; i += 3)
        EXPECT_TRUE(list.remove(objects[std::size_t(i)]));
    EXPECT_FALSE(list.remove(objects[0]));
    EXPECT_EQ(list.size(), want.size());
    EXPECT_EQ(listed(list), want);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().get(), want.front());
    // Removal after a squeeze still finds the right slots.
    EXPECT_TRUE(list.remove(twice));
    want.pop_back();
    list.removeIf([&](const TargetList::Entry& e) { return e.get() == objects[1]; });
    want.erase(want.begin());
    EXPECT_EQ(listed(list), want);
    EXPECT_TRUE(list.remove(objects[2]));
    want.erase(want.begin());
    EXPECT_EQ(listed(list), want);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.remove(objects[4]));
}

// A destroyed object's slot may be reused by a new object: the list tells them apart.
TEST_F(TargetListTest, ANewObjectInAFreedSlotIsNotTheOldOne) {
    engine::GameObject* old = engine::GameObject::create("old");
    TargetList list;
    list.emplace_back(old);
    engine::GameObject::destroyImmediate(old);
    engine::GameObject* fresh = engine::GameObject::create("fresh");
    EXPECT_FALSE(list.remove(fresh));
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
