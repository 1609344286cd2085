/*
 * Holds the skill table and two views of it. All builds the rows on first use and InUpdateOrder
 * sorts pointers to them once, while Find searches by kind. The table is constant and lives as
 * long as the program, so pointers to its rows stay valid.
 */
#include "Battle/SkillCatalogue.h"

#include <algorithm>

#include "Battle/Player.h"
#include "Tables/LangId.h"

namespace SkillCatalogue {

const std::vector<SkillEntry>& All() {
    using K = ATTACK_TYPE;
    using P = Player;
    // Each row gives kind, level field, timer field, update step, place in the loop, template name
    // and the two card texts. ELEMENTALATTACK has no timer or update, and its -1 is never sorted
    // on.
    static const std::vector<SkillEntry> skills = {
        {K::DARKPULSE, &P::_darkPulseLevel, &P::_darkPulseFireTime, &P::UpdateDarkPulse, 1, "DarkPulse",
         LangId::OFFER_DARKPULSE, LangId::OFFER_DARKPULSE_MAX},
        {K::LASER, &P::_laserLevel, &P::_laserFireTime, &P::UpdateLaser, 0, "LaserToonLightning1",
         LangId::OFFER_LASER, LangId::OFFER_LASER_MAX},
        {K::METEOR, &P::_meteorLevel, &P::_meteorTime, &P::UpdateMeteor, 4, "Meteor", LangId::OFFER_METEOR,
         LangId::OFFER_METEOR_MAX},
        {K::TORNADO, &P::_tornadoLevel, &P::_tornadoFireTime, &P::UpdateTornado, 2, "Tornado",
         LangId::OFFER_TORNADO, LangId::OFFER_TORNADO_MAX},
        {K::LIGHTNINGBALL, &P::_lightningBallLevel, &P::_lightningBallTime, &P::UpdateLightningBall, 5,
         "LightningBall", LangId::OFFER_LIGHTNINGBALL, LangId::OFFER_LIGHTNINGBALL_MAX},
        {K::HEALING, &P::_healingLevel, &P::_healingTime, &P::UpdateHealing, 6, nullptr,
         LangId::OFFER_HEALING, LangId::OFFER_HEALING_MAX},
        {K::ELEMENTALATTACK, &P::_elementAttackLevel, nullptr, nullptr, -1, nullptr,
         LangId::OFFER_ELEMENTALATTACK, LangId::OFFER_ELEMENTALATTACK_MAX},
        {K::SHIELD, &P::_shieldLevel, &P::_shieldTime, &P::UpdateShield, 7, nullptr, LangId::OFFER_SHIELD,
         LangId::OFFER_SHIELD_MAX},
        {K::ICEFRAME, &P::_iceFramLevel, &P::_iceFrameTime, &P::UpdateIceFrame, 8, "IceFrame",
         LangId::OFFER_ICEFRAME, LangId::OFFER_ICEFRAME_MAX},
        {K::CHAINLIGHTNING, &P::_chainLightingLevel, &P::_chainLightningTime, &P::UpdateChainLightning, 9,
         "ChainLightning", LangId::OFFER_CHAINLIGHTNING, LangId::OFFER_CHAINLIGHTNING_MAX},
        {K::SHARPSPEAR, &P::_sharpSpearLevel, &P::_sharpSpearTime, &P::UpdateSharpSpear, 3, "SharpSpear",
         LangId::OFFER_SHARPSPEAR, LangId::OFFER_SHARPSPEAR_MAX},
        {K::ARROW, &P::_arrowLevel, &P::_arrowTime, &P::UpdateArrow, 10, "Arrow", LangId::OFFER_ARROW,
         LangId::OFFER_ARROW_MAX},
    };
    return skills;
}

const std::vector<const SkillEntry*>& InUpdateOrder() {
    static const std::vector<const SkillEntry*> order = [] {
        std::vector<const SkillEntry*> out;
        for (const SkillEntry& s : All())
            if (s.update) out.push_back(&s);
        // Row order and launch order differ: DARKPULSE is the first row but has place 1, so LASER
        // with place 0 runs before it. Places must stay distinct, since std::sort does not keep
        // the order of equal ones.
        std::sort(out.begin(), out.end(),
                  [](const SkillEntry* a, const SkillEntry* b) { return a->updateOrder < b->updateOrder; });
        return out;
    }();
    return order;
}

// A plain scan over a dozen rows; callers must be ready for null, as not every kind has a row.
const SkillEntry* Find(ATTACK_TYPE kind) {
    for (const SkillEntry& s : All())
        if (s.kind == kind) return &s;
    return nullptr;
}

} // namespace SkillCatalogue
