#pragma once
// The object layers of the battlefield and whom each kind of shot meets. Everything not
// named here (monsters, walls, item boxes, pickups, the hero's areas, the skills) stays on
// the default layer 0 and meets everything.
//
// A shot hears only one kind of object: the hero's shots strike monsters and boxes, a
// monster's shot strikes the hero's body. Their pairs with anything else (each other, the
// crowd a monster's shot flies through) made contacts nobody acted on, thousands a step
// under a full sky; the masks keep the physics from forming them at all.
#include <cstdint>

namespace BattleLayers {

constexpr int kDefault = 0;
constexpr int kHeroBody = 8;
constexpr int kHeroShot = 9;
constexpr int kMonsterShot = 10;

constexpr std::uint32_t Bit(int layer) {
    return std::uint32_t(1) << layer;
}

// A hero's shot meets what lies on the default layer: monsters, walls, boxes, skills.
constexpr std::uint32_t kHeroShotMeets = Bit(kDefault);
// A monster's shot meets the hero's body and nothing else.
constexpr std::uint32_t kMonsterShotMeets = Bit(kHeroBody);

} // namespace BattleLayers
