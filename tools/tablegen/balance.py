#!/usr/bin/env python3
"""A rough paper model of one stage, to sanity-check the numbers in tablegen.py.

It is not the game: it assumes a scripted pick order, a fixed share of the hero's damage
that lands, and kills spread evenly over the monsters on the field. Use it to see whether
a change moves things the right way, then confirm with autoplay runs
(`arcanepaws play --stage N --autoplay --headless --report FILE`).

    python3 tools/tablegen/balance.py [stage] [extra hero damage] [extra hero hp]
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
import tablegen as T  # noqa: E402

# The order in which the model hero takes its level-up offers.
PICKS = ["earth", "air", "SHARPSPEAR", "lightning", "LIGHTNINGBALL", "fire", "DARKPULSE",
         "water", "SHARPSPEAR", "fire", "DARKPULSE", "ELEMENTALATTACK", "earth", "fire",
         "METEOR", "SHARPSPEAR", "LIGHTNINGBALL", "METEOR", "DARKPULSE", "fire", "SHARPSPEAR",
         "METEOR", "earth", "LIGHTNINGBALL", "air", "water", "lightning", "DARKPULSE",
         "METEOR", "SHARPSPEAR"]

# Hits per second a skill lands at level 1 on a busy field (targets x casts per second).
SKILL_HITS = {"SHARPSPEAR": 2.0 / 2.5, "LIGHTNINGBALL": 2.5 / 2.5, "DARKPULSE": 4.0 / 4.0,
              "METEOR": 2.0 / 3.0, "ELEMENTALATTACK": 1.0}
APPROACH = 9.0  # units a respawned monster walks before the hero's attacks reach it
LANDED = 0.7  # share of the damage that reaches a monster that is not already dying

SPIRIT = {s[0]: s for s in T.SPIRITS}
SKILL = {s[0]: s for s in T.SKILLS}


def hero_dps(level, damage):
    """Single-target and field damage per second after level - 1 picks."""
    levels = {}
    for pick in PICKS[:max(0, level - 1)]:
        levels[pick] = min(7, levels.get(pick, 0) + 1)
    fire = levels.get("fire", 0)
    fire_bonus = sum(SPIRIT["fire"][3] if lv == 7 else SPIRIT["fire"][2]
                     for lv in range(1, fire + 1))
    basic = damage / T.HERO[3][1]
    spirits = 0.0
    for sid, lv in levels.items():
        if sid in SPIRIT and lv > 0:
            _, _, _, _, dr, ldr, delay, _, _ = SPIRIT[sid]
            spirits += (dr + ldr * lv) * damage * (1 + fire_bonus) / delay
    skills = 0.0
    for sid, lv in levels.items():
        if sid in SKILL_HITS:
            dr, ldr = SKILL[sid][3], SKILL[sid][4]
            skills += (dr + ldr * lv) * damage * SKILL_HITS[sid] * (1 + 0.1 * (lv - 1))
    single = basic + spirits + 0.3 * skills
    field = basic + spirits + skills
    return single, field


def stage_model(stage_index=1, bonus_damage=0.0, bonus_hp=0.0):
    st = T.STAGES[stage_index - 1]
    ratio, slots = st[1], dict(zip(T.SLOTS, st[4]))
    mon = {m[0]: m for m in T.MONSTERS}
    gem = T.EXP_GEM
    box = sum(c * p for c, p in zip(T.BOSS_BOX, (T.BOSS_BOX_CHANCE[0], T.BOSS_BOX_CHANCE[1],
                                                1 - sum(T.BOSS_BOX_CHANCE)))) * gem["EXP_3"]
    damage = T.HERO[0][1] + bonus_damage
    level, exp, clock, fight_total = 1, 0.0, 0.0, 0.0
    curve = [T.level_exp(n) for n in range(1, T.LEVEL_ROWS + 1)]
    alive = []  # [count, hp, exp per kill, respawn, speed]
    log = []

    def gain(e):
        nonlocal exp, level
        exp += e
        while level <= len(curve) and exp >= curve[level - 1]:
            exp -= curve[level - 1]
            level += 1
            log.append("  %5.0fs  level %d" % (clock + fight_total, level))

    for row_i, (wait, slot, resp, count, hpr, dmr, boss, e1, e2) in enumerate(T.TIMELINE, 1):
        for _ in range(int(wait)):
            clock += 1
            _, field = hero_dps(level, damage)
            budget = field * LANDED
            for group in alive:
                if group[0] <= 0:
                    continue
                share = budget / max(1, len(alive))
                # a respawned monster walks back in from the spawn ring first
                supply = group[0] if not group[3] else group[0] * group[4] / APPROACH
                kills = min(supply, share / group[1])
                if not group[3]:
                    group[0] -= kills
                gain(kills * group[2])
        m = mon[slots[slot]]
        hp = m[4] * ratio * hpr
        if boss:
            single, _ = hero_dps(level, damage)
            fight = hp / (single * LANDED)
            fight_total += fight
            log.append("  %5.0fs  boss %s %.0f hp, about %.0f s" % (clock + fight_total - fight,
                                                                   m[3], hp, fight))
            alive = []
            if row_i != len(T.TIMELINE):
                gain(box)
            continue
        e3 = max(0.0, 1 - e1 - e2)
        per_kill = e1 * gem["EXP_1"] + e2 * gem["EXP_2"] + e3 * gem["EXP_3"]
        alive.append([count, hp, per_kill, resp, m[6]])
    return log, level


def monsters_at(stage_index, minute):
    st = T.STAGES[stage_index - 1]
    ratio, slots = st[1], dict(zip(T.SLOTS, st[4]))
    mon = {m[0]: m for m in T.MONSTERS}
    t, out = 0, []
    for wait, slot, resp, count, hpr, dmr, boss, e1, e2 in T.TIMELINE:
        t += wait
        if t > minute * 60:
            break
        if t > minute * 60 - 90 and not boss:
            m = mon[slots[slot]]
            out.append("%s x%d %.0f hp %.1f dmg" % (m[3], count, m[4] * ratio * hpr,
                                                   m[5] * ratio * dmr))
    return out


def main():
    stage_index = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    bonus_damage = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
    bonus_hp = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
    damage = T.HERO[0][1] + bonus_damage
    print("hero damage %.0f, hp %.0f" % (damage, T.HERO[1][1] + bonus_hp))
    for lv in (1, 10, 20):
        single, field = hero_dps(lv, damage)
        print("level %2d: single target %.0f dps, whole field %.0f dps" % (lv, single, field))
    for minute in (1, 5, 9):
        print("stage %d minute %d: %s" % (stage_index, minute,
                                          "; ".join(monsters_at(stage_index, minute))))
    log, level = stage_model(stage_index, bonus_damage, bonus_hp)
    print("\n".join(log))
    print("final level %d" % level)


if __name__ == "__main__":
    main()
