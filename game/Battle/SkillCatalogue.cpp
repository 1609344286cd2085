#include "Battle/SkillCatalogue.h"

#include <algorithm>

#include "Battle/Player.h"

namespace SkillCatalogue {

const std::vector<SkillEntry>& All() {
    using K = ATTACK_TYPE;
    using P = Player;
    static const std::vector<SkillEntry> skills = {
        {K::DARKPULSE, &P::_darkPulseLevel, &P::_darkPulseFireTime, &P::UpdateDarkPulse, 1, "DarkPulse",
         50060, 50070},
        {K::LASER, &P::_laserLevel, &P::_laserFireTime, &P::UpdateLaser, 0, "LaserToonLightning1", 50100,
         50110},
        {K::METEOR, &P::_meteorLevel, &P::_meteorTime, &P::UpdateMeteor, 4, "Meteor", 50090, 50080},
        {K::TORNADO, &P::_tornadoLevel, &P::_tornadoFireTime, &P::UpdateTornado, 2, "Tornado", 50120, 50130},
        {K::LIGHTNINGBALL, &P::_lightningBallLevel, &P::_lightningBallTime, &P::UpdateLightningBall, 5,
         "LightningBall", 50140, 50150},
        {K::HEALING, &P::_healingLevel, &P::_healingTime, &P::UpdateHealing, 6, nullptr, 50160, 50170},
        {K::ELEMENTALATTACK, &P::_elementAttackLevel, nullptr, nullptr, -1, nullptr, 50180, 50190},
        {K::SHIELD, &P::_shieldLevel, &P::_shieldTime, &P::UpdateShield, 7, nullptr, 50200, 50210},
        {K::ICEFRAME, &P::_iceFramLevel, &P::_iceFrameTime, &P::UpdateIceFrame, 8, "IceFrame", 50220, 50230},
        {K::CHAINLIGHTNING, &P::_chainLightingLevel, &P::_chainLightningTime, &P::UpdateChainLightning, 9,
         "ChainLightning", 50240, 50250},
        {K::SHARPSPEAR, &P::_sharpSpearLevel, &P::_sharpSpearTime, &P::UpdateSharpSpear, 3, "SharpSpear",
         50270, 50280},
        {K::ARROW, &P::_arrowLevel, &P::_arrowTime, &P::UpdateArrow, 10, "Arrow", 50290, 50300},
    };
    return skills;
}

const std::vector<const SkillEntry*>& InUpdateOrder() {
    static const std::vector<const SkillEntry*> order = [] {
        std::vector<const SkillEntry*> out;
        for (const SkillEntry& s : All())
            if (s.update) out.push_back(&s);
        std::sort(out.begin(), out.end(),
                  [](const SkillEntry* a, const SkillEntry* b) { return a->updateOrder < b->updateOrder; });
        return out;
    }();
    return order;
}

const SkillEntry* Find(ATTACK_TYPE kind) {
    for (const SkillEntry& s : All())
        if (s.kind == kind) return &s;
    return nullptr;
}

} // namespace SkillCatalogue
