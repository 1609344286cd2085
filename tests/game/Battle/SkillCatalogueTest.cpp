// The one list of the hero's skills that the attack loop, the level-up, the save record and
// the object templates read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Battle/SkillCatalogue.h"
#include "engine/core/Templates.h"
#include "game/Battle/BattleFixture.h"

namespace {

using ATTACK_TYPE = Player::ATTACK_TYPE;

class SkillCatalogueTest : public BattleFixture {};

TEST_F(SkillCatalogueTest, EverySkillKindHasOneRowWithItsOwnFields) {
    std::set<int> kinds, updates;
    // Fields compared by where they sit in the hero.
    std::set<const void*> levels, timers;
    for (const SkillEntry& s : SkillCatalogue::All()) {
        SCOPED_TRACE(AttackTypeName(s.kind));
        EXPECT_TRUE(kinds.insert(int(s.kind)).second);
        EXPECT_TRUE(levels.insert(&(hero->*s.level)).second);
        EXPECT_GT(s.contentId, 0);
        EXPECT_GT(s.maxContentId, 0);
        EXPECT_EQ(SkillCatalogue::Find(s.kind), &s);
        if (!s.update) continue;
        EXPECT_TRUE(timers.insert(&(hero->*s.timer)).second);
        EXPECT_TRUE(updates.insert(s.updateOrder).second);
    }
    for (int k = int(ATTACK_TYPE::DARKPULSE); k <= int(ATTACK_TYPE::ARROW); ++k)
        EXPECT_EQ(kinds.count(k), 1u) << AttackTypeName(ATTACK_TYPE(k));
    for (ATTACK_TYPE other :
         {ATTACK_TYPE::EARTH, ATTACK_TYPE::LIGHTNING, ATTACK_TYPE::MEAT, ATTACK_TYPE::MAX})
        EXPECT_EQ(SkillCatalogue::Find(other), nullptr);
    // Only the elemental attack rides the spirits without a step of its own.
    EXPECT_EQ(SkillCatalogue::InUpdateOrder().size(), SkillCatalogue::All().size() - 1);
}

// The scene holds the template of every skill that launches an object, the save record
// starts every skill at level 0, and a level-up raises the row's own field.
TEST_F(SkillCatalogueTest, TheSceneTheRecordAndTheLevelUpFollowTheCatalogue) {
    GameManager::DATA fresh;
    for (const SkillEntry& s : SkillCatalogue::All()) {
        SCOPED_TRACE(AttackTypeName(s.kind));
        if (s.templateName) {
            EXPECT_NE(engine::Templates::get(std::string("Prefab/") + s.templateName), nullptr);
        }
        const std::int32_t* saved = fresh.skillLevel.find(s.kind);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(*saved, 0);
        const std::int32_t before = hero->*s.level;
        hero->LevelUp(s.kind, true);
        EXPECT_EQ(hero->*s.level, before + 1 + hero->FirstTakeBonus(s.kind) * (before == 0));
    }
    EXPECT_EQ(fresh.skillLevel.size(), SkillCatalogue::All().size());
}

} // namespace
