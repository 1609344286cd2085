#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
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

// Keyed sorting takes each key once but must leave the very order of the comparison sort,
// ties included (the sort is not stable), and keep removal working on the new slots.
TEST_F(TargetListTest, SortByKeyGivesTheOrderOfTheComparisonSort) {
    std::vector<engine::GameObject*> objects;
    std::unordered_map<const engine::GameObject*, int> rank;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(engine::GameObject::create("m"));
        rank[objects.back()] = (i * 37) % 11; // many ties, in no order
    }
    TargetList compared, keyed;
    for (engine::GameObject* o : objects) {
        compared.emplace_back(o);
        keyed.emplace_back(o);
    }
    compared.emplace_back(objects[3]);
    keyed.emplace_back(objects[3]);
    auto key = [&](const TargetList::Entry& e) { return rank[e.get()]; };
    compared.sort([&](const TargetList::Entry& a, const TargetList::Entry& b) { return key(a) < key(b); });
    keyed.sortByKey(key);
    EXPECT_EQ(listed(keyed), listed(compared));
    EXPECT_TRUE(keyed.remove(objects[3]));
    EXPECT_TRUE(compared.remove(objects[3]));
    EXPECT_EQ(listed(keyed), listed(compared));
}

// A crowd streaming in and out: many objects, some listed twice, leaving in a scrambled order
// while others arrive, the list's growth and squeezes in between. Every step must agree with a
// plain list (earliest listing leaves, order kept).
TEST_F(TargetListTest, LongChurnAgreesWithAPlainList) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 1500; ++i)
        objects.push_back(engine::GameObject::create("m"));
    TargetList list;
    std::vector<engine::GameObject*> plain;
    std::uint32_t state = 12345;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int step = 0; step < 20000; ++step) {
        engine::GameObject* o = objects[next() % objects.size()];
        if (next() % 100 < 55) {
            list.emplace_back(o);
            plain.push_back(o);
            continue;
        }
        auto at = std::find(plain.begin(), plain.end(), o);
        const bool wasListed = at != plain.end();
        if (wasListed) plain.erase(at);
        ASSERT_EQ(list.remove(o), wasListed) << "step " << step;
        if (step % 997 == 0) {
            ASSERT_EQ(listed(list), plain) << "step " << step;
        }
    }
    EXPECT_EQ(list.size(), plain.size());
    EXPECT_EQ(listed(list), plain);
}

} // namespace
