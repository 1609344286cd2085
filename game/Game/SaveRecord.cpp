/*
 * Builds the starting record whose seeded keys remain at zero when a stored text lacks them.
 */
#include "Game/SaveRecord.h"

#include "Battle/SkillCatalogue.h"

// Both later times copy lastAccessTime, which works because it is declared before them.
SaveRecord::DATA::DATA()
    : lastAccessTime(engine::DateTime::utcNow()), questLoginTime(lastAccessTime),
      patrolLastAccesstTime(lastAccessTime) {
    for (std::int32_t id = 1; id <= 9; ++id)
        statLevel.insert_or_assign(id, 0);
    for (ATTACK_TYPE t : {ATTACK_TYPE::AIR, ATTACK_TYPE::EARTH, ATTACK_TYPE::FIRE, ATTACK_TYPE::WATER,
                          ATTACK_TYPE::LIGHTNING})
        skillScroll.insert_or_assign(t, 0);
    for (const SkillEntry& skill : SkillCatalogue::All())
        skillLevel.insert_or_assign(skill.kind, 0);
}
