#include "Game/SaveRecord.h"

SaveRecord::DATA::DATA()
    : lastAccessTime(engine::DateTime::utcNow()), questLoginTime(lastAccessTime),
      patrolLastAccesstTime(lastAccessTime) {
    for (std::int32_t id = 1; id <= 9; ++id)
        statLevel.insert_or_assign(id, 0);
    for (ATTACK_TYPE t : {ATTACK_TYPE::AIR, ATTACK_TYPE::EARTH, ATTACK_TYPE::FIRE, ATTACK_TYPE::WATER,
                          ATTACK_TYPE::LIGHTNING})
        skillScroll.insert_or_assign(t, 0);
    for (ATTACK_TYPE t :
         {ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::LASER, ATTACK_TYPE::METEOR, ATTACK_TYPE::TORNADO,
          ATTACK_TYPE::LIGHTNINGBALL, ATTACK_TYPE::HEALING, ATTACK_TYPE::ELEMENTALATTACK, ATTACK_TYPE::SHIELD,
          ATTACK_TYPE::ICEFRAME, ATTACK_TYPE::CHAINLIGHTNING, ATTACK_TYPE::SHARPSPEAR, ATTACK_TYPE::ARROW})
        skillLevel.insert_or_assign(t, 0);
}
