#include "Battle/Player.h"

#include "engine/time/Time.h"

void Player::Init() {}

void Player::Move(engine::Vec3 direction) {
    if (!isMove) return;
    transform()->translate(direction * (_moveSpeed * engine::Time::deltaTime()));
}

void Player::ExpUp(std::int32_t /*exp*/) {}

void Player::EquipApply() {}
