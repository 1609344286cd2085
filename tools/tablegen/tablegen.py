#!/usr/bin/env python3
"""Writes the nineteen table documents of Arcane Paws into assets/Tables.

The JSON files are what ships; this script is how the numbers are kept consistent.
Edit the numbers here, run `python3 tools/tablegen/tablegen.py`, and commit both the
script and the regenerated documents. Hand edits to the JSON are overwritten.
"""

import json
import math
import os
import sys

VERSION = "1.0.0"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Tables")

# Lang rows gathered while the tables are built: id -> (Korean, English).
LANG = {}
# The texts the code and the layouts ask for by name: id -> name (game/Tables/LangId.h).
LANG_NAMES = {}


def text(tid, ko, en, name=None):
    if tid in LANG and LANG[tid] != (ko, en):
        sys.exit("text id %d defined twice with different texts" % tid)
    LANG[tid] = (ko, en)
    if name:
        if name in LANG_NAMES.values() and LANG_NAMES.get(tid) != name:
            sys.exit("text name %s given twice" % name)
        LANG_NAMES[tid] = name
    return tid


# ---------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------

def dump_value(v):
    if isinstance(v, float):
        return json.dumps(round(v, 6))
    return json.dumps(v, ensure_ascii=False)


def dump_row(row, lead, indent="    ", width=96):
    """One row: on the key's line when it fits in 100 columns, else a few fields a line."""
    parts = ['"%s": %s' % (k, dump_value(v)) for k, v in row.items()]
    one = "{ " + ", ".join(parts) + " }"
    if lead + len(one) <= 100:
        return one
    lines, cur = [], ""
    for p in parts:
        if cur and len(indent) + 2 + len(cur) + 2 + len(p) > width:
            lines.append(cur)
            cur = p
        else:
            cur = p if not cur else cur + ", " + p
    lines.append(cur)
    inner = (",\n" + indent + "  ").join(lines)
    return "{\n" + indent + "  " + inner + "\n" + indent + "}"


def write_table(name, rows, key):
    out = ['{', '  "version": "%s",' % VERSION, '  "data": {']
    entries = []
    for row in rows:
        k = row[key]
        head = '    %s: ' % json.dumps(str(k))
        entries.append(head + dump_row(row, len(head)))
    out.append(",\n".join(entries))
    out.append('  }')
    out.append('}')
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    # Round-trip check: the document must be valid JSON with unique keys.
    with open(path, encoding="utf-8") as f:
        doc = json.load(f, object_pairs_hook=_no_dupes)
    assert len(doc["data"]) == len(rows), name


def _no_dupes(pairs):
    d = {}
    for k, v in pairs:
        if k in d:
            sys.exit("duplicate key %s" % k)
        d[k] = v
    return d


def write_lang_ids():
    """The named texts as constants for the code, and the name table the layouts read."""
    path = os.path.join(ROOT, "game", "Tables", "LangId.h")
    out = ["#pragma once",
           "// Written by tools/tablegen/tablegen.py with assets/Tables/Lang.json: do not edit.",
           "// The texts the code and the layout documents ask for by name.",
           "#include <cstdint>", "#include <string_view>", "", "namespace LangId {", ""]
    for tid in sorted(LANG_NAMES):
        out.append("inline constexpr std::int32_t %s = %d;" % (LANG_NAMES[tid], tid))
    out += ["", "struct Named {", "    std::string_view name;", "    std::int32_t id;", "};", "",
            "inline constexpr Named kAll[] = {"]
    for tid in sorted(LANG_NAMES):
        out.append('    {"%s", %d},' % (LANG_NAMES[tid], tid))
    out += ["};", "", "// The id of a name, or 0.", "inline std::int32_t Find(std::string_view name) {",
            "    for (const Named& n : kAll)", "        if (n.name == name) return n.id;",
            "    return 0;", "}", "", "} // namespace LangId", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def write_lang():
    out = ['{', '  "version": "%s",' % VERSION, '  "data": {']
    entries = []
    for tid in sorted(LANG):
        ko, en = LANG[tid]
        entries.append('    "%d": [%s, %s]' % (tid, json.dumps(ko, ensure_ascii=False),
                                                json.dumps(en, ensure_ascii=False)))
    out.append(",\n".join(entries))
    out.append('  }')
    out.append('}')
    with open(os.path.join(OUT, "Lang.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


# ---------------------------------------------------------------------------
# Global rules
# ---------------------------------------------------------------------------

EXP_GEM = {"EXP_1": 1, "EXP_2": 3, "EXP_3": 10}
MEAT_HEAL = 0.3
BOSS_BOX = (10, 15, 25)       # gem counts of the boss experience box (each an EXP_3 gem)
BOSS_BOX_CHANCE = (0.6, 0.3)  # odds of the first and second count; the rest is the third
ENERGY = (30, 300, 5)         # cap, seconds per point, stage entry cost
CHEST_CHANCE = 30             # percent of a gold chest's draws that give equipment


def base_rule():
    rows = [
        ("EXP_1", EXP_GEM["EXP_1"], 0, 0, 0),
        ("EXP_2", EXP_GEM["EXP_2"], 0, 0, 0),
        ("EXP_3", EXP_GEM["EXP_3"], 0, 0, 0),
        ("ITEM_MEAT_HEAL_RATIO", MEAT_HEAL, 0, 0, 0),
        # share of max HP a bomb takes: respawning monsters, other monsters, bosses
        ("ITEM_BOMB_RATIO", 0.5, 1.0, 0.05, 0),
        # seconds between item boxes: lower and upper bound
        ("ITEMBOX_GENERATE_TIME", 25, 45, 0, 0),
        ("BOSS_EXP_BOX", BOSS_BOX[0], BOSS_BOX[1], BOSS_BOX[2], 0),
        ("BOSS_EXP_CHANCE", BOSS_BOX_CHANCE[0], BOSS_BOX_CHANCE[1], 0, 0),
        ("BOSS_EQUIP_DROP", 1, 0, 0, 0),
        # walk seconds, wind-up seconds, rush speed multiplier, rush damage multiplier
        ("BOSS_CHARGE_ATTACK", 5, 1, 3, 1.5),
        ("ENERGY", ENERGY[0], ENERGY[1], ENERGY[2], 0),
        ("AD_REFRESH", 2, 0, 0, 0),
        ("CHEST_CHANCE", CHEST_CHANCE, 0, 0, 0),
        # patrol rates per hour: gold, skill scrolls
        ("PATROL_RESOURCE", 600, 2, 0, 0),
        # a fast patrol, not sold yet: its price in diamonds and the hours of patrol it gives
        ("PATROL_COST", 50, 2, 0, 0),
        # the patrol stops piling up after this many seconds (8 hours: a night's sleep)
        ("PATROL_TIME", 28800, 0, 0, 0),
    ]
    return [{"id": k, "value1": float(a), "value2": float(b), "value3": float(c), "value4": float(d)}
            for k, a, b, c, d in rows]


# ---------------------------------------------------------------------------
# Hero: base stats and the in-stage level curve
# ---------------------------------------------------------------------------

HERO = [("DAMAGE", 10.0), ("HP", 100.0), ("DEFENCE", 0.0), ("DELAY", 0.8),
        ("ITEM_RANGE", 1.2), ("MOVE_SPEED", 3.0)]
LEVEL_ROWS = 40


FIRST_LEVEL_EXP = 8  # the first level comes quicker than the curve: it teaches the gems


def level_exp(n):
    """Experience to rise from in-stage level n to n + 1."""
    if n == 1:
        return FIRST_LEVEL_EXP
    m = n - 1
    return int(round(10 + 5 * m + 0.7 * m * m))


def character_define():
    rows = []
    for n in range(1, LEVEL_ROWS + 1):
        row = {"id": n}
        if n <= len(HERO):
            row["type"], row["stat"] = HERO[n - 1]
        row["exp"] = level_exp(n)
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------
# Monsters
# ---------------------------------------------------------------------------

MONSTERS = [
    # id, resource, ko, en, hp, damage, speed, range, delay, scale
    (101, "Mon_Slime", "슬라임", "Slime", 20, 5, 1.2, 0, 0, 0.8),
    (102, "Mon_Bat", "박쥐", "Bat", 14, 4, 2.6, 0, 0, 0.6),
    (103, "Mon_Beetle", "딱정벌레", "Beetle", 12, 3, 2.0, 0, 0, 0.5),
    (104, "Mon_Mushroom", "독버섯", "Toadstool", 35, 6, 1.6, 0, 0, 1.0),
    (105, "Mon_Skeleton", "해골 병사", "Skeleton", 45, 8, 1.8, 0, 0, 1.0),
    (106, "Mon_Goblin", "고블린", "Goblin", 40, 7, 2.0, 0, 0, 1.0),
    (107, "Mon_Wolf", "그림자 늑대", "Shadow Wolf", 50, 9, 2.8, 0, 0, 1.0),
    (108, "Mon_Ghost", "유령", "Ghost", 40, 8, 2.4, 0, 0, 0.9),
    (201, "Mon_Golem", "바위 골렘", "Stone Golem", 220, 14, 0.9, 0, 0, 1.6),
    (202, "Mon_Treant", "고목 정령", "Treant", 260, 12, 0.8, 0, 0, 1.7),
    (203, "Mon_Knight", "저주받은 기사", "Cursed Knight", 320, 16, 1.3, 0, 0, 1.3),
    (301, "Mon_ArcherGoblin", "고블린 궁수", "Goblin Archer", 30, 4, 1.5, 7, 2.5, 1.0),
    (302, "Mon_Wizard", "타락한 마법사", "Fallen Wizard", 35, 6, 1.3, 8, 3.0, 1.0),
    (303, "Mon_Eyeball", "떠도는 눈알", "Floating Eye", 45, 5, 1.6, 6, 2.0, 0.9),
    # The bosses fight inside walls about 10 by 12 units: drawn about 3 units across, they
    # leave the hero room to run round them. Each fights through several stages whose ratio
    # grows faster than the hero's hit points, so a boss's blow is set to take a fifth to a
    # quarter of them in its last stages: a hero who keeps moving takes a few, one who stands
    # still takes them every half second. Their hit points give fights of about 40 to 80
    # seconds with the kit of the balance table.
    (901, "Boss_KingSlime", "킹 슬라임", "King Slime", 3400, 12, 1.4, 0, 0, 1.1),
    (902, "Boss_Minotaur", "미노타우로스", "Minotaur", 3100, 8, 1.8, 0, 0, 1.0),
    (903, "Boss_Lich", "리치", "Lich", 3100, 7, 1.6, 7, 3.5, 1.0),
    (904, "Boss_Dragon", "고대 화염룡", "Ancient Dragon", 3100, 7, 1.7, 8, 3.0, 0.9),
]


def monster():
    rows = []
    for mid, res, ko, en, hp, dmg, spd, rng, dly, scl in MONSTERS:
        rows.append({"id": mid, "nameId": text(80000 + mid, ko, en), "resource": res,
                     "hp": float(hp), "damage": float(dmg), "speed": float(spd),
                     "range": float(rng), "delay": float(dly), "scale": float(scl)})
    return rows


# ---------------------------------------------------------------------------
# Stages
# ---------------------------------------------------------------------------

EASY, NORMAL, HARD = 21860, 21870, 21880
SLOTS = ["Normal1", "Normal2", "Normal3", "Mid1", "Mid2", "Mid3", "Pase1", "Pase2", "Pase3"]

# Slot roles (what the timeline expects in each column):
#   Normal1 small chaser, Normal2 fast chaser, Normal3 shooter, Mid1 tank, Mid2 medium
#   chaser, Mid3 the middle boss, Pase1 swarm chaser, Pase2 late shooter or brute, Pase3 the
#   stage boss.
STAGES = [
    # chapter, ratio, gold, difficulty, slots, ko name, en name, ko text, en text
    (1, 1.0, 300, EASY, [101, 102, 301, 202, 104, 901, 103, 106, 901],
     "햇살 언덕", "Sunny Hills",
     "말랑한 슬라임들이 뛰노는 언덕이에요. 첫 모험을 떠나 볼까요?",
     "Bouncy slimes play on these sunny hills. Ready for your first adventure?"),
    (1, 1.4, 380, NORMAL, [101, 103, 301, 202, 106, 901, 102, 104, 901],
     "꽃밭 연못", "Flower Pond",
     "꽃향기 가득한 연못가에 벌레 떼와 고블린이 숨어 있어요.",
     "Bugs and goblins hide around a pond full of flowers."),
    (1, 1.8, 460, HARD, [104, 102, 301, 202, 106, 901, 103, 104, 901],
     "노을 언덕", "Sunset Hills",
     "노을이 지면 킹 슬라임이 언덕 위로 모습을 드러내요.",
     "When the sun sets, the King Slime rises over the hills."),
    (2, 2.4, 600, EASY, [104, 107, 301, 202, 106, 901, 102, 106, 902],
     "소나무 숲", "Pine Forest",
     "빽빽한 소나무 사이로 늑대의 눈이 번뜩여요.",
     "Wolf eyes glint between the crowded pines."),
    (2, 3.0, 720, NORMAL, [106, 107, 301, 201, 104, 901, 103, 301, 902],
     "버섯 숲", "Mushroom Grove",
     "독버섯 포자가 흩날리는 숲. 바위 골렘이 길을 막아서요.",
     "Spores drift through the grove, and a stone golem blocks the path."),
    (2, 3.7, 850, HARD, [104, 107, 301, 201, 106, 901, 102, 301, 902],
     "반딧불 숲", "Firefly Woods",
     "반딧불이 춤추는 어두운 숲 깊은 곳에 미노타우로스가 살고 있어요.",
     "Deep in the dark woods where fireflies dance lives the Minotaur."),
    (3, 4.6, 1050, EASY, [105, 108, 302, 201, 105, 902, 103, 303, 903],
     "부서진 아치", "Broken Arch",
     "모래언덕 너머 부서진 아치 아래에서 해골 병사들이 깨어나요.",
     "Beyond the dunes, skeletons wake beneath a broken arch."),
    (3, 5.6, 1250, NORMAL, [105, 108, 303, 203, 105, 902, 103, 302, 903],
     "사암 신전", "Sandstone Temple",
     "저주받은 기사들이 무너진 신전을 아직도 지키고 있어요.",
     "Cursed knights still guard the crumbling temple."),
    (3, 6.8, 1450, HARD, [108, 102, 302, 203, 105, 902, 103, 303, 903],
     "황혼의 오아시스", "Dusk Oasis",
     "해 질 녘 오아시스에 리치의 불길한 주문이 울려 퍼져요.",
     "At dusk, the Lich's dreadful chant echoes over the oasis."),
    (4, 8.2, 1750, EASY, [105, 107, 302, 201, 108, 903, 103, 303, 904],
     "용암 강", "Lava River",
     "끓어오르는 용암 강을 따라 길을 찾아야 해요.",
     "Find your way along a river of boiling lava."),
    (4, 9.8, 2050, NORMAL, [108, 107, 303, 203, 105, 903, 102, 302, 904],
     "화산 분화구", "Volcano Crater",
     "화산재가 비처럼 쏟아지는 분화구예요. 뜨거운 바람을 조심하세요.",
     "Ash pours like rain into the crater. Mind the scorching wind."),
    (4, 11.5, 2400, HARD, [108, 107, 302, 203, 105, 903, 103, 303, 904],
     "흑요석 절벽", "Obsidian Cliffs",
     "밤하늘 아래 흑요석 절벽에서 고대 화염룡과의 마지막 결전이 시작돼요!",
     "On the obsidian cliffs under the night sky, the final battle with the Ancient Dragon begins!"),
]


def stage():
    text(EASY, "쉬움", "Easy", "DIFFICULTY_EASY")
    text(NORMAL, "보통", "Normal", "DIFFICULTY_NORMAL")
    text(HARD, "어려움", "Hard", "DIFFICULTY_HARD")
    rows = []
    for i, (ch, ratio, gold, diff, slots, kn, en, kt, et) in enumerate(STAGES, start=1):
        row = {"Id": i, "NameId": text(81000 + i, kn, en), "ContentId": text(81100 + i, kt, et)}
        for s, mid in zip(SLOTS, slots):
            row[s] = mid
        row.update({"BaseStatRatio": ratio, "MapResource": "Field_%d" % i,
                    "StageSelectResource": "Stage_%d" % i, "gold": gold, "chapter": ch,
                    "difficultly": diff})
        rows.append(row)
    rows.append(horde_stage(len(rows) + 1))
    return rows


# ---------------------------------------------------------------------------
# The endless horde: the stage after the last one, its waves played round after round
# ---------------------------------------------------------------------------

HORDE_STAGE = (4, 2.0, 1500, HARD, [101, 102, 301, 201, 106, 105, 103, 303, 107],
               "끝없는 무리", "Endless Horde",
               "쓰러질 때까지 몰려오는 끝없는 무리! 얼마나 오래 버틸 수 있을까요?",
               "A horde that never stops until you fall. How long can you hold out?")

# One round of waves. Every round plays the rows again with each count multiplied by the
# row's countGrowth and its ratios by statGrowth once more, so the field only fills: a horde
# monster that falls comes back (the spawner's respawn), and the waves stop adding once the
# field holds the horde's cap (10,000, in code). About 150 monsters in the first round of 40 s,
# 10,000 after four and a half minutes; a stage-12 kit falls after two or three.
HORDE_WAVES = [
    # wait, slot, count, hpRatio, damageRatio, countGrowth, statGrowth, expChance1, expChance2
    (2, "Normal1", 20, 1.0, 0.6, 1.9, 1.12, 0.90, 0.10),
    (4, "Normal2", 15, 1.0, 0.6, 1.9, 1.12, 0.90, 0.10),
    (4, "Pase1", 25, 1.0, 0.6, 1.9, 1.12, 0.85, 0.15),
    (4, "Normal3", 5, 1.0, 0.6, 1.9, 1.12, 0.80, 0.20),
    (4, "Mid2", 12, 1.2, 0.7, 1.9, 1.12, 0.80, 0.20),
    (4, "Normal1", 20, 1.2, 0.7, 1.9, 1.12, 0.85, 0.15),
    (4, "Mid1", 2, 1.0, 0.8, 1.7, 1.12, 0.30, 0.50),
    (4, "Pase1", 30, 1.2, 0.7, 1.9, 1.12, 0.80, 0.20),
    (4, "Pase2", 6, 1.2, 0.8, 1.9, 1.12, 0.70, 0.25),
    (6, "Normal2", 15, 1.3, 0.8, 1.9, 1.12, 0.80, 0.20),
]


def horde_stage(index):
    ch, ratio, gold, diff, slots, kn, en, kt, et = HORDE_STAGE
    row = {"Id": index, "NameId": text(81200, kn, en),
           "ContentId": text(81210, kt, et)}
    for s, mid in zip(SLOTS, slots):
        row[s] = mid
    row.update({"BaseStatRatio": ratio, "MapResource": "Field_12", "StageSelectResource": "Stage_Horde",
                "gold": gold, "chapter": ch, "difficultly": diff})
    return row


def horde_rule():
    rows = []
    for i, (t, slot, cnt, hpr, dmr, cg, sg, e1, e2) in enumerate(HORDE_WAVES, start=1):
        rows.append({"id": i, "time": float(t), "monsterId": slot, "count": cnt, "hpRatio": hpr,
                     "damageRatio": dmr, "countGrowth": cg, "statGrowth": sg,
                     "expChance1": e1, "expChance2": e2})
    return rows


def validate_horde(problems):
    bosses = {m[0] for m in MONSTERS if m[0] >= 900}
    if any(mid in bosses for mid in HORDE_STAGE[4]):
        problems.append("the horde has no boss: its slots name ordinary monsters")
    for w in HORDE_WAVES:
        if w[1] not in SLOTS:
            problems.append("horde slot %s is no Stage column" % w[1])
        if w[5] < 1 or w[6] < 1:
            problems.append("a horde wave must not shrink from round to round")
        if w[7] + w[8] > 1.0001:
            problems.append("horde gem odds above 1")


# ---------------------------------------------------------------------------
# The timeline every stage plays
# ---------------------------------------------------------------------------

TIMELINE = [
    # wait, slot, respawn, count, hpRatio, damageRatio, boss, expChance1, expChance2
    # The opening: the first slimes come a few seconds in, so the first level (8 gems) lands
    # 20 to 40 seconds in for a player steering by what the screen shows.
    (4, "Normal1", True, 6, 1.0, 1.0, False, 0.90, 0.10),
    (15, "Normal1", False, 8, 1.0, 1.0, False, 0.90, 0.10),
    (17, "Normal2", True, 4, 1.0, 1.0, False, 0.85, 0.15),
    (24, "Normal1", False, 12, 1.1, 1.0, False, 0.85, 0.15),
    (25, "Normal3", True, 3, 1.0, 1.0, False, 0.80, 0.20),
    (25, "Normal2", False, 14, 1.2, 1.1, False, 0.80, 0.18),
    (25, "Mid1", False, 3, 1.0, 1.0, False, 0.30, 0.50),
    (25, "Normal1", True, 6, 1.5, 1.2, False, 0.80, 0.18),
    (25, "Normal3", False, 6, 1.3, 1.2, False, 0.75, 0.20),
    (25, "Mid2", True, 4, 1.2, 1.2, False, 0.70, 0.25),
    (25, "Normal2", False, 20, 1.5, 1.3, False, 0.75, 0.20),
    (30, "Mid1", False, 5, 1.3, 1.3, False, 0.30, 0.50),
    (20, "Mid3", False, 1, 0.5, 1.0, True, 0.0, 0.0),
    (5, "Normal1", True, 10, 2.0, 1.4, False, 0.70, 0.25),
    (20, "Normal2", True, 6, 2.0, 1.4, False, 0.70, 0.25),
    (25, "Pase1", False, 16, 1.6, 1.5, False, 0.60, 0.30),
    (25, "Normal3", True, 5, 2.0, 1.5, False, 0.60, 0.30),
    (25, "Mid2", False, 12, 1.6, 1.5, False, 0.60, 0.30),
    (25, "Pase2", True, 5, 1.8, 1.6, False, 0.50, 0.35),
    (25, "Mid1", False, 6, 1.8, 1.6, False, 0.20, 0.50),
    (25, "Pase1", False, 25, 2.0, 1.7, False, 0.60, 0.30),
    (25, "Normal2", True, 10, 2.4, 1.8, False, 0.50, 0.35),
    (25, "Pase2", False, 15, 2.2, 1.8, False, 0.50, 0.35),
    (20, "Mid1", False, 8, 2.2, 1.8, False, 0.20, 0.50),
    (20, "Pase3", False, 1, 1.2, 1.2, True, 0.0, 0.0),
]


def stage_rule():
    rows = []
    for i, (t, slot, resp, cnt, hpr, dmr, boss, e1, e2) in enumerate(TIMELINE, start=1):
        rows.append({"id": i, "time": float(t), "monsterId": slot, "isRespawn": resp,
                     "count": cnt, "hpRatio": hpr, "damageRatio": dmr, "isBoss": boss,
                     "expChance1": e1, "expChance2": e2,
                     "expChance3": round(max(0.0, 1.0 - e1 - e2), 4)})
    return rows


# ---------------------------------------------------------------------------
# Spirits, skills, recipes and permanent skill upgrades
# ---------------------------------------------------------------------------

SPIRITS = [
    # id, bonus type, value per level, value at level 7, damageRatio, levelDamageRatio,
    # delay, ko, en
    ("earth", "DEFENCE", 1.0, 2.0, 0.6, 0.15, 1.6, "대지의 정령", "Earth Spirit"),
    ("air", "MOVE_SPEED", 0.05, 0.15, 0.36, 0.11, 0.9, "바람의 정령", "Air Spirit"),
    ("water", "HP_RATIO", 0.1, 0.3, 0.5, 0.15, 1.3, "물의 정령", "Water Spirit"),
    ("fire", "DAMAGE_RATIO", 0.1, 0.3, 0.72, 0.18, 1.8, "불의 정령", "Fire Spirit"),
    ("lightning", "ITEM_RANGE", 0.08, 0.2, 0.45, 0.15, 1.1, "번개의 정령", "Lightning Spirit"),
]
ATTACK_VALUE = {"EARTH": 0, "AIR": 1, "WATER": 2, "FIRE": 3, "LIGHTNING": 4, "DARKPULSE": 5,
                "METEOR": 6, "LASER": 7, "TORNADO": 8, "LIGHTNINGBALL": 9, "HEALING": 10,
                "ELEMENTALATTACK": 11, "SHIELD": 12, "ICEFRAME": 13, "CHAINLIGHTNING": 14,
                "SHARPSPEAR": 15, "ARROW": 16, "MEAT": 17}


def element_ability():
    rows = []
    for sid, typ, val, last, dr, ldr, delay, ko, en in SPIRITS:
        rows.append({"id": sid, "type": typ, "value": val, "damageRatio": dr, "delay": delay,
                     "levelDamageRatio": ldr, "lastValue": last,
                     "nameId": text(85000 + 10 * ATTACK_VALUE[sid.upper()], ko, en)})
    return rows


SKILLS = [
    # id, icon, element paying the scrolls, damageRatio, levelDamageRatio, delay, baseValue,
    # optionType, optionValue, ko name, en name, ko book text, en book text
    ("DARKPULSE", "DarkPulse", "FIRE", 2.5, 0.5, 4.0, 2.4, "SCALE", 3.4,
     "다크 펄스", "Dark Pulse",
     "고양이 마법사를 중심으로 어둠의 파동이 퍼져 주변의 적 모두에게 피해를 줍니다.",
     "A wave of darkness bursts out around the cat mage, hitting every enemy nearby."),
    ("METEOR", "Meteor", "FIRE", 4.0, 0.8, 3.0, 0.0, "GRAVITY", 1.5,
     "메테오", "Meteor",
     "하늘에서 운석을 불러내 떨어진 자리의 적들에게 큰 피해를 줍니다.",
     "Calls down a meteor that crushes every enemy where it lands."),
    ("LASER", "Laser", "LIGHTNING", 2.0, 0.5, 3.0, 2.0, "BEAM_COUNT", 3.0,
     "레이저", "Laser",
     "가장 가까운 적에게 번개 광선을 쏘아 계속해서 지집니다.",
     "Fires a crackling beam that keeps burning the nearest enemy."),
    ("TORNADO", "Tornado", "AIR", 2.4, 0.5, 3.5, 0.0, "STUN", 1.0,
     "토네이도", "Tornado",
     "천천히 떠도는 회오리바람이 휩쓸고 지나간 적에게 피해를 줍니다.",
     "A drifting whirlwind that damages every enemy it sweeps through."),
    ("LIGHTNINGBALL", "LightningBall", "AIR", 2.0, 0.45, 2.5, 1.0, "SCALE", 1.5,
     "번개 구체", "Lightning Ball",
     "적에게 부딪힐 때마다 튕겨 나가는 번개 구체를 날립니다.",
     "Launches a ball of lightning that bounces off each enemy it strikes."),
    ("HEALING", "Healing", "WATER", 0.04, 0.01, 8.0, 0.0, "HEAL_RATIO", 0.05,
     "치유", "Healing",
     "맑은 물의 기운으로 주기적으로 체력을 회복합니다.",
     "The water spirit's blessing restores health at regular intervals."),
    ("ELEMENTALATTACK", "ElementalAttack", "EARTH", 0.8, 0.2, 0.0, 0.0, "KNOCKBACK", 1.0,
     "정령 돌격", "Spirit Strike",
     "주위를 도는 정령들이 몸에 닿은 적에게도 피해를 줍니다.",
     "Your orbiting spirits also damage any enemy they touch."),
    ("SHIELD", "Shield", "EARTH", 1.5, 0.25, 12.0, 0.0, "DURATION", 1.0,
     "보호막", "Shield",
     "잠시 동안 모든 피해를 막아 주는 대지의 보호막을 두릅니다.",
     "Raises an earthen barrier that blocks all damage for a short time."),
    ("ICEFRAME", "IceFrame", "WATER", 0.7, 0.2, 5.0, 0.0, "SLOW", 0.3,
     "얼음 지대", "Ice Field",
     "발밑을 얼려 그 위에 선 적들에게 계속 피해를 줍니다.",
     "Freezes the ground underfoot, hurting enemies that stand on it."),
    ("CHAINLIGHTNING", "ChainLightning", "LIGHTNING", 1.6, 0.4, 2.5, 3.0, "BOUNCE", 2.0,
     "연쇄 번개", "Chain Lightning",
     "적에게서 적으로 옮겨 다니는 번개를 날립니다.",
     "Hurls a bolt that leaps from one enemy to the next."),
    ("SHARPSPEAR", "SharpSpear", "EARTH", 3.0, 0.6, 2.5, 1.0, "SCALE", 1.6,
     "날카로운 창", "Sharp Spear",
     "움직이는 방향으로 적을 꿰뚫는 돌창을 던집니다.",
     "Throws a stone spear that pierces through enemies in the direction you move."),
    ("ARROW", "Arrow", "AIR", 1.0, 0.08, 2.0, 2.0, "ARROW_COUNT", 3.0,
     "화살 세례", "Arrow Volley",
     "고양이 마법사를 둘러싸고 사방으로 바람의 화살을 쏩니다.",
     "Looses a ring of wind arrows in every direction around the cat mage."),
]

# Level-up offer descriptions: kind -> (normal id, max id, ko normal, en normal, ko max, en max)
OFFER_TEXTS = {
    "DARKPULSE": (50060, 50070, "주변의 적 모두에게 어둠의 파동으로 피해를 줍니다.",
                  "A dark pulse damages every enemy around you.",
                  "파동이 훨씬 넓은 범위까지 퍼집니다.",
                  "The pulse spreads over a much wider area."),
    "METEOR": (50090, 50080, "근처에 운석을 떨어뜨려 범위 피해를 줍니다.",
               "Drops a meteor nearby that damages everything it hits.",
               "운석이 떨어진 곳으로 주변의 적을 끌어당깁니다.",
               "Meteors pull nearby enemies into the impact."),
    "LASER": (50100, 50110, "가장 가까운 적을 광선으로 계속 지집니다.",
              "A beam keeps burning the nearest enemy.",
              "광선이 세 갈래로 갈라져 최대 3명의 적을 동시에 지집니다.",
              "The beam splits to burn up to 3 enemies at once."),
    "TORNADO": (50120, 50130, "회오리바람이 지나가는 적에게 피해를 줍니다.",
                "A whirlwind damages every enemy in its path.",
                "회오리에 휩쓸린 적이 잠시 기절합니다.",
                "Enemies caught in the whirlwind are briefly stunned."),
    "LIGHTNINGBALL": (50140, 50150, "적 사이를 튕겨 다니는 번개 구체를 날립니다.",
                      "Launches a lightning ball that bounces between enemies.",
                      "번개 구체가 훨씬 커집니다.",
                      "The lightning ball grows much larger."),
    "HEALING": (50160, 50170, "주기적으로 최대 체력의 일부를 회복합니다.",
                "Regularly restores part of your max HP.",
                "한 번에 회복하는 양이 크게 늘어납니다.",
                "Each heal restores much more HP."),
    "ELEMENTALATTACK": (50180, 50190, "정령이 몸에 닿은 적에게도 피해를 줍니다.",
                        "Your spirits damage enemies they touch.",
                        "정령에 닿은 적을 멀리 밀쳐냅니다.",
                        "Spirits also knock back the enemies they touch."),
    "SHIELD": (50200, 50210, "잠시 동안 모든 피해를 막는 보호막을 두릅니다.",
               "Raises a shield that blocks all damage for a moment.",
               "보호막이 더 오래 유지됩니다.",
               "The shield lasts longer."),
    "ICEFRAME": (50220, 50230, "발밑을 얼려 그 위의 적에게 계속 피해를 줍니다.",
                 "Freezes the ground, hurting enemies standing on it.",
                 "얼음 위의 적이 느려집니다.",
                 "Enemies on the ice are slowed."),
    "CHAINLIGHTNING": (50240, 50250, "적에게서 적으로 이어지는 번개를 날립니다.",
                       "A bolt of lightning leaps from enemy to enemy.",
                       "번개가 더 많은 적에게 이어집니다.",
                       "The bolt leaps to even more enemies."),
    "SHARPSPEAR": (50270, 50280, "움직이는 방향으로 적을 꿰뚫는 창을 던집니다.",
                   "Throws a piercing spear in the direction you move.",
                   "창이 훨씬 커집니다.",
                   "The spear grows much larger."),
    "ARROW": (50290, 50300, "사방으로 화살을 쏘아 적을 공격합니다.",
              "Shoots arrows in every direction.",
              "한 번에 쏘는 화살이 크게 늘어납니다.",
              "Each volley fires many more arrows."),
}


def skill():
    rows = []
    for (sid, icon, elem, dr, ldr, delay, base, otype, oval, kn, en, kt, et) in SKILLS:
        v = ATTACK_VALUE[sid]
        rows.append({"id": sid, "nameId": text(85000 + 10 * v, kn, en), "damageRatio": dr,
                     "levelDamageRatio": ldr, "optionType": otype, "optionValue": oval,
                     "delay": delay, "baseValue": base,
                     "contentId": text(86000 + 10 * v, kt, et), "iconSpriteName": icon,
                     "elemental": elem})
        n, m, kn1, en1, km, em = OFFER_TEXTS[sid]
        text(n, kn1, en1, "OFFER_" + sid)
        text(m, km, em, "OFFER_" + sid + "_MAX")
    return rows


# Spirit levels a skill needs before it can appear among the level-up offers.
RECIPES = {
    # earth, fire, lightning, water, air
    "SHARPSPEAR": (1, 0, 0, 0, 1),
    "LIGHTNINGBALL": (0, 0, 1, 0, 1),
    "DARKPULSE": (1, 1, 0, 0, 0),
    "TORNADO": (0, 0, 0, 1, 2),
    "HEALING": (1, 0, 0, 2, 0),
    "SHIELD": (2, 0, 0, 1, 0),
    "ICEFRAME": (0, 0, 0, 2, 1),
    "CHAINLIGHTNING": (0, 0, 2, 1, 0),
    "ARROW": (0, 1, 0, 0, 2),
    "METEOR": (2, 3, 0, 0, 0),
    "LASER": (0, 2, 3, 0, 0),
    "ELEMENTALATTACK": (1, 1, 1, 1, 1),
}


def skill_tree():
    # The name is what the unlock card shows; upper-cased it is the skill's kind.
    shown = {s[0]: s[1] for s in SKILLS}
    rows = []
    for name, (e, f, l, w, a) in RECIPES.items():
        rows.append({"id": name, "name": shown[name], "earthLevel": e, "fireLevel": f,
                     "lightningLevel": l, "waterLevel": w, "airLevel": a})
    return rows


# Milestone name texts. Names are followed on screen by " {value}" or " {value}%".
MILESTONE = {
    "DAMAGE": text(90060, "피해량 증가", "Bonus damage"),
    "CRIT": text(90030, "치명타 확률", "Critical chance"),
    "CRITDMG": text(90040, "치명타 피해 증가", "Bonus critical damage"),
    "COOLDOWN": text(90070, "재사용 대기시간 감소", "Cooldown reduction"),
    "AREA": text(90080, "범위 증가", "Area increase"),
    "HEAL": text(90090, "회복량 증가", "Bonus healing"),
    "FIRSTLEVEL": text(90100, "처음 배울 때 레벨 +", "Starting level +"),
    "HEALCRIT": text(90110, "치명 회복 확률", "Critical heal chance"),
    "HEALCRITAMOUNT": text(90120, "치명 회복량 증가", "Critical heal bonus"),
    # Plain-number names (the number is shown as it is, without %).
    "MAXHP": text(90020, "최대 체력 +", "Max HP +", "MILESTONE_MAX_HP"),
    "SHIELDTIME": text(90050, "보호막 지속 시간(초) +", "Shield duration (sec) +", "MILESTONE_SHIELD_TIME"),
    "AIMED": text(90130, "회오리가 공격 대상을 향해 날아감", "Tornado flies toward your target", "MILESTONE_AIMED"),
    "ARROWS": text(90140, "추가 화살 +", "Extra arrows +", "MILESTONE_ARROWS"),
    "HITS": text(90150, "추가 타격 횟수 +", "Extra hits +", "MILESTONE_HITS"),
    "STUN": text(90160, "적 기절 시간(초) +", "Stun time (sec) +", "MILESTONE_STUN"),
    "PUSH": text(90170, "닿은 적 밀쳐내기", "Knocks back enemies", "MILESTONE_PUSH"),
    "SHIELDPUSH": text(90230, "보호막에 닿은 적 밀쳐내기 +", "Shield knockback +", "MILESTONE_SHIELD_PUSH"),
}
STAT_SKILL_DAMAGE = text(90010, "스킬 공격력", "Skill attack")
STAT_HEAL = text(90011, "회복량", "Healing amount")
STAT_MAXHP = text(90012, "최대 체력", "Max HP")

LEVELS = (2, 4, 6, 8, 10)  # upgrade levels of the five milestones
SKILL_MAX_LEVEL = 10


def damage_track(option4):
    return [("DAMAGE", 1.0), ("CRIT", 0.15), ("CRITDMG", 0.5), option4, ("FIRSTLEVEL", 1.0)]


UPGRADES = {
    # kind: (enhanced stat text, gain per level, five milestones)
    "DARKPULSE": (STAT_SKILL_DAMAGE, 2.0, damage_track(("STUN", 0.5))),
    "METEOR": (STAT_SKILL_DAMAGE, 3.0, damage_track(("COOLDOWN", 0.3))),
    "LASER": (STAT_SKILL_DAMAGE, 2.0, damage_track(("DAMAGE", 1.0))),
    "TORNADO": (STAT_SKILL_DAMAGE, 2.0, damage_track(("AIMED", 0.0))),
    "LIGHTNINGBALL": (STAT_SKILL_DAMAGE, 2.0, damage_track(("HITS", 2.0))),
    "HEALING": (STAT_HEAL, 2.0, [("HEAL", 0.03), ("HEALCRIT", 0.2), ("HEALCRITAMOUNT", 0.5),
                                 ("COOLDOWN", 0.3), ("FIRSTLEVEL", 1.0)]),
    "ELEMENTALATTACK": (STAT_SKILL_DAMAGE, 2.0, damage_track(("PUSH", 0.0))),
    "SHIELD": (STAT_MAXHP, 10.0, [("SHIELDTIME", 1.0), ("MAXHP", 50.0), ("MAXHP", 100.0),
                                  ("SHIELDPUSH", 1.5), ("FIRSTLEVEL", 1.0)]),
    "ICEFRAME": (STAT_SKILL_DAMAGE, 2.0, damage_track(("AREA", 0.5))),
    "CHAINLIGHTNING": (STAT_SKILL_DAMAGE, 2.0, damage_track(("HITS", 2.0))),
    "SHARPSPEAR": (STAT_SKILL_DAMAGE, 3.0, damage_track(("COOLDOWN", 0.3))),
    "ARROW": (STAT_SKILL_DAMAGE, 1.0, damage_track(("ARROWS", 4.0))),
}


def skill_upgrade():
    names = {s[0]: (s[9], s[10]) for s in SKILLS}
    rows = []
    for kind, (stat_id, gain, track) in UPGRADES.items():
        kn, en = names[kind]
        row = {"id": kind,
               "nameId": text(87000 + 10 * ATTACK_VALUE[kind], kn + " 수련", en + " Mastery"),
               "enhancedStatId": stat_id, "enhancedValue": gain}
        for n, ((key, value), level) in enumerate(zip(track, LEVELS), start=1):
            row["option%dNameId" % n] = MILESTONE[key]
            row["option%dValue" % n] = value
            row["option%dLevel" % n] = level
        rows.append(row)
    return rows


def skill_level_up_cost():
    gold = [500, 1000, 2000, 3500, 5000, 7500, 10000, 14000, 19000, 25000]
    scrolls = [1, 2, 3, 4, 5, 7, 9, 12, 15, 20]
    assert len(gold) == SKILL_MAX_LEVEL
    return [{"id": i, "goldCost": g, "scrollCost": s}
            for i, (g, s) in enumerate(zip(gold, scrolls), start=1)]


# ---------------------------------------------------------------------------
# Equipment
# ---------------------------------------------------------------------------

SLOT_NAMES = ["Weapon", "Neck", "Ring", "Armor", "Belt", "Boots"]
TIER_FACTOR = {1: 1.0, 2: 2.0, 3: 3.2, 4: 4.5}
DAMAGE_RANGE = {1: (1, 2), 2: (2, 4), 3: (4, 6), 4: (6, 9), 5: (9, 13)}
HP_RANGE = {1: (5, 10), 2: (10, 20), 3: (20, 32), 4: (32, 48), 5: (48, 70)}
ODDS = {  # rarity: (boss drop, gold chest, diamond chest), percent
    1: (50, 60, 0), 2: (30, 28, 40), 3: (14, 9, 35), 4: (5, 2.5, 20), 5: (1, 0.5, 5)}
SELL_PRICE = {1: 50, 2: 120, 3: 300, 4: 800, 5: 2000}

EQUIPMENT = {
    # (tier, slot index): [(ko name, en name, ko description, en description), x2]
    (1, 0): [("견습생의 마법서", "Apprentice's Primer",
              "마법 학교 신입생이 처음 받는 얇은 마법서예요.",
              "The thin spellbook every new student receives."),
             ("생선뼈 지팡이", "Fishbone Wand",
              "맛있게 먹고 남은 생선뼈로 만든 지팡이. 의외로 마력이 잘 통해요.",
              "Carved from the bones of a tasty dinner. Surprisingly good at channeling magic.")],
    (1, 1): [("방울 목걸이", "Bell Collar",
              "딸랑딸랑, 걸을 때마다 용기를 북돋아 주는 방울이에요.",
              "Its cheerful jingle lifts your courage with every step."),
             ("조약돌 펜던트", "Pebble Pendant",
              "냇가에서 주운 반들반들한 조약돌에 작은 마력이 깃들어 있어요.",
              "A smooth creek pebble holding a spark of magic.")],
    (1, 2): [("털실 반지", "Yarn Ring",
              "털실을 꼬아 만든 반지. 만지작거리면 마음이 편해져요.",
              "A ring of twisted yarn. Fiddling with it calms the mind."),
             ("구리 반지", "Copper Ring",
              "평범한 구리 반지지만 마법 수업에는 충분해요.",
              "A plain copper ring, good enough for magic class.")],
    (1, 3): [("낡은 로브", "Worn Robe",
              "선배에게 물려받은 로브. 군데군데 기운 자국이 있어요.",
              "A hand-me-down robe, patched in a few places."),
             ("솜털 망토", "Fluffy Cloak",
              "포근한 솜털로 짠 망토. 낮잠 잘 때도 최고예요.",
              "A cloak of soft down, also perfect for naps.")],
    (1, 4): [("가죽 허리띠", "Leather Belt",
              "주머니가 많아 물약을 넣고 다니기 좋아요.",
              "Plenty of pouches for carrying potions."),
             ("매듭 끈", "Knotted Sash",
              "행운의 매듭을 지어 묶는 끈이에요.",
              "A sash tied with a lucky knot.")],
    (1, 5): [("풀잎 신발", "Grass Slippers",
              "풀잎을 엮어 만든 가벼운 신발이에요.",
              "Light slippers woven from meadow grass."),
             ("말랑 젤리 장화", "Jelly Boots",
              "슬라임 젤리로 만든 장화. 푹신푹신해요.",
              "Boots made of slime jelly. Squishy and springy.")],
    (2, 0): [("숲의 속삭임", "Whispering Woods",
              "숲의 정령들이 속삭여 준 주문이 적힌 마법서예요.",
              "A spellbook of charms whispered by the forest spirits."),
             ("떡갈나무 지팡이", "Oak Staff",
              "오래된 떡갈나무 가지를 깎아 만든 튼튼한 지팡이예요.",
              "Carved from a branch of an old oak. Sturdy and true.")],
    (2, 1): [("늑대 송곳니 목걸이", "Wolf Fang Necklace",
              "그림자 늑대의 송곳니를 꿰어 만든 목걸이예요.",
              "A shadow wolf's fang strung on a cord."),
             ("모래시계 펜던트", "Hourglass Pendant",
              "모래가 거꾸로 흐르는 신비한 펜던트예요.",
              "A strange pendant whose sand flows upward.")],
    (2, 2): [("미궁의 반지", "Labyrinth Ring",
              "미궁의 지도가 새겨진 반지. 길을 잃지 않게 도와줘요.",
              "Engraved with a map of the maze, so you never get lost."),
             ("청동 인장 반지", "Bronze Signet",
              "옛 왕국 마법사들이 끼던 인장 반지예요.",
              "A signet once worn by the old kingdom's mages.")],
    (2, 3): [("순례자의 로브", "Pilgrim's Robe",
              "먼 길을 걸어온 마법사들이 입던 튼튼한 로브예요.",
              "A sturdy robe worn by mages who walked long roads."),
             ("돌비늘 갑옷", "Stonescale Vest",
              "골렘의 조각을 이어 붙인 단단한 조끼예요.",
              "A tough vest pieced together from golem shards.")],
    (2, 4): [("덩굴 허리띠", "Vine Belt",
              "질긴 덩굴을 엮어 만든 허리띠. 절대 끊어지지 않아요.",
              "Woven from tough vines. It never snaps."),
             ("유적 탐험가의 벨트", "Explorer's Belt",
              "탐험가의 도구를 주렁주렁 매달 수 있어요.",
              "Room for every tool an explorer could need.")],
    (2, 5): [("숲길 질주 신발", "Trail Runners",
              "늑대보다 빠르게 숲길을 달리려고 만든 신발이에요.",
              "Made for outrunning wolves on forest trails."),
             ("청동 장화", "Bronze Greaves",
              "무겁지만 든든한 청동 장화예요.",
              "Heavy, but they hold the line.")],
    (3, 0): [("고대 석판서", "Ancient Tablet Tome",
              "유적에서 발견한 석판을 엮은 책. 잊힌 주문이 새겨져 있어요.",
              "Stone tablets from the ruins, bound with forgotten spells."),
             ("유령불 지팡이", "Wisp Staff",
              "끝에서 푸른 유령불이 일렁이는 지팡이예요.",
              "A blue ghost-flame flickers at its tip.")],
    (3, 1): [("영혼석 목걸이", "Soulstone Necklace",
              "떠도는 영혼의 힘을 담은 보석이에요.",
              "A gem holding the power of wandering souls."),
             ("달빛 부적", "Moonlight Charm",
              "보름달 아래에서만 빛나는 부적이에요.",
              "A charm that glows only under the full moon.")],
    (3, 2): [("저주 봉인 반지", "Sealing Ring",
              "저주를 가두어 힘으로 바꾸는 반지예요.",
              "Traps curses and turns them into power."),
             ("흑요석 반지", "Obsidian Ring",
              "빛을 삼키는 검은 보석이 박혀 있어요.",
              "Set with a black stone that swallows light.")],
    (3, 3): [("밤하늘 로브", "Starlit Robe",
              "밤하늘의 별자리가 수놓인 로브예요.",
              "Embroidered with the constellations of the night sky."),
             ("기사단의 망토", "Knight's Mantle",
              "저주받기 전 기사단이 두르던 망토예요.",
              "Worn by the knights before the curse fell.")],
    (3, 4): [("은빛 사슬 허리띠", "Silver Chain Belt",
              "유령을 쫓는 은으로 만든 허리띠예요.",
              "Forged from silver that wards off ghosts."),
             ("주문 두루마리 띠", "Scroll Sash",
              "비상용 두루마리를 꽂아 둘 수 있어요.",
              "Holds a few spare scrolls for emergencies.")],
    (3, 5): [("그림자 걸음 신발", "Shadowstep Shoes",
              "발소리 하나 없이 걸을 수 있는 신발이에요.",
              "Not a single footstep can be heard."),
             ("사막 방랑자의 장화", "Desert Wanderer Boots",
              "뜨거운 모래 위도 거뜬히 걸을 수 있는 장화예요.",
              "Made for long walks over scorching sand.")],
    (4, 0): [("용언 마법서", "Tome of Dragon Words",
              "용의 언어로 쓰인 전설의 마법서예요.",
              "A legendary spellbook written in the tongue of dragons."),
             ("화염룡의 지팡이", "Dragonflame Staff",
              "꺼지지 않는 용의 불꽃을 품은 지팡이예요.",
              "A staff holding a dragon's undying flame.")],
    (4, 1): [("용의 심장 목걸이", "Dragonheart Amulet",
              "아직도 희미하게 고동치는 붉은 보석이에요.",
              "A red gem that still faintly beats."),
             ("불사조 깃털 목걸이", "Phoenix Plume",
              "잿더미에서 다시 타오르는 불사조의 깃털이에요.",
              "A feather of the phoenix that rises from ash.")],
    (4, 2): [("용암석 반지", "Magma Ring",
              "손에 끼면 따끈한 용암석 반지예요.",
              "A ring of lava stone, warm to the touch."),
             ("대마법사의 인장", "Archmage's Seal",
              "대마법사만이 낄 수 있다는 전설의 반지예요.",
              "They say only an archmage may wear it.")],
    (4, 3): [("용비늘 로브", "Dragonscale Robe",
              "용의 비늘로 짠, 어떤 불길도 견디는 로브예요.",
              "Woven from dragon scales; no flame can burn it."),
             ("대마법사의 예복", "Archmage's Vestment",
              "대마법사의 위엄이 느껴지는 화려한 예복이에요.",
              "Grand robes that carry an archmage's dignity.")],
    (4, 4): [("용뼈 허리띠", "Dragonbone Belt",
              "고대 용의 뼈로 만든 묵직한 허리띠예요.",
              "A heavy belt carved from ancient dragon bone."),
             ("별똥별 허리띠", "Starfall Belt",
              "떨어진 별의 조각으로 장식했어요.",
              "Decorated with shards of a fallen star.")],
    (4, 5): [("화염 걸음 장화", "Flamewalker Boots",
              "용암 위를 걸어도 끄떡없는 장화예요.",
              "Boots that walk on lava without a scratch."),
             ("구름 신발", "Cloud Slippers",
              "구름처럼 가벼워 하늘을 걷는 기분이에요.",
              "As light as a cloud; like walking on air.")],
}


def equipment():
    rows = []
    for tier in range(1, 5):
        for slot, slot_name in enumerate(SLOT_NAMES):
            for n, (kn, en, kd, ed) in enumerate(EQUIPMENT[(tier, slot)], start=1):
                eid = tier * 1000 + slot * 10 + n
                rows.append({"id": eid, "nameId": text(30000 + eid, kn, en),
                             "type": slot_name.upper(),
                             "resourceName": "%s_%d_%d" % (slot_name, tier, n),
                             "descriptionId": text(40000 + eid, kd, ed), "tier": tier})
    return rows


def equipment_base():
    rows = []
    for tier in range(1, 5):
        f = TIER_FACTOR[tier]
        for rarity in range(1, 6):
            dlo, dhi = DAMAGE_RANGE[rarity]
            hlo, hhi = HP_RANGE[rarity]
            drop, normal, special = ODDS[rarity]
            rows.append({"id": (tier - 1) * 5 + rarity, "rarity": rarity,
                         "minDamage": int(round(dlo * f)), "maxDamage": int(round(dhi * f)),
                         "minHp": int(round(hlo * f)), "maxHp": int(round(hhi * f)),
                         "dropPercentage": float(drop), "normalBoxPercentage": float(normal),
                         "specialBoxPercentage": float(special),
                         "equipmnetPrice": SELL_PRICE[rarity], "tier": tier})
    return rows


STAT_VALUE = {"DAMAGE": 0, "DAMAGE_RATIO": 1, "DELAY": 2, "HP": 3, "HP_RATIO": 4,
              "MOVE_SPEED": 5, "DEFENCE": 6, "DEFENCE_RATIO": 7, "RANGE": 8, "ITEM_RANGE": 9,
              "FIRE_LEVEL": 10, "WATER_LEVEL": 11, "EARTH_LEVEL": 12, "AIR_LEVEL": 13,
              "LIGHTNIG_LEVEL": 14, "CRITICAL_RATE": 17, "CRITICAL_DAMAGE": 18,
              "FIRE_DAMAGE": 22, "WATER_DAMAGE": 23, "EARTH_DAMAGE": 24, "AIR_DAMAGE": 25,
              "LIGHTNING_DAMAGE": 26}
OPTION_TEXT = {  # option label formats; {0} is the rolled value, shown as a whole number
    "DAMAGE": ("공격력 +{0}", "Attack +{0}"),
    "DAMAGE_RATIO": ("공격력 +{0}%", "Attack +{0}%"),
    "DELAY": ("기본 공격 간격 -{0}%", "Basic attack delay -{0}%"),
    "HP": ("최대 체력 +{0}", "Max HP +{0}"),
    "HP_RATIO": ("최대 체력 +{0}%", "Max HP +{0}%"),
    "MOVE_SPEED": ("이동 속도 +{0}%", "Move speed +{0}%"),
    "DEFENCE": ("방어력 +{0}", "Defense +{0}"),
    "DEFENCE_RATIO": ("방어력 +{0}%", "Defense +{0}%"),
    "ITEM_RANGE": ("획득 범위 +{0}%", "Pickup range +{0}%"),
    "FIRE_LEVEL": ("불의 정령 레벨 +{0}", "Fire Spirit level +{0}"),
    "WATER_LEVEL": ("물의 정령 레벨 +{0}", "Water Spirit level +{0}"),
    "EARTH_LEVEL": ("대지의 정령 레벨 +{0}", "Earth Spirit level +{0}"),
    "AIR_LEVEL": ("바람의 정령 레벨 +{0}", "Air Spirit level +{0}"),
    "LIGHTNIG_LEVEL": ("번개의 정령 레벨 +{0}", "Lightning Spirit level +{0}"),
    "CRITICAL_RATE": ("치명타 확률 +{0}%", "Critical chance +{0}%"),
    "CRITICAL_DAMAGE": ("치명타 피해 +{0}%", "Critical damage +{0}%"),
    "FIRE_DAMAGE": ("불의 정령 공격력 +{0}", "Fire Spirit attack +{0}"),
    "WATER_DAMAGE": ("물의 정령 공격력 +{0}", "Water Spirit attack +{0}"),
    "EARTH_DAMAGE": ("대지의 정령 공격력 +{0}", "Earth Spirit attack +{0}"),
    "AIR_DAMAGE": ("바람의 정령 공격력 +{0}", "Air Spirit attack +{0}"),
    "LIGHTNING_DAMAGE": ("번개의 정령 공격력 +{0}", "Lightning Spirit attack +{0}"),
}
ELEMENT_LEVELS = ["FIRE_LEVEL", "WATER_LEVEL", "EARTH_LEVEL", "AIR_LEVEL", "LIGHTNIG_LEVEL"]
ELEMENT_DAMAGE = ["FIRE_DAMAGE", "WATER_DAMAGE", "EARTH_DAMAGE", "AIR_DAMAGE",
                  "LIGHTNING_DAMAGE"]
OPTION_POOLS = {
    # pool (the n-th option of an item): [(stat, min, max)]
    1: [("DAMAGE", 1, 5), ("HP", 10, 40), ("DEFENCE", 1, 3), ("MOVE_SPEED", 2, 6),
        ("ITEM_RANGE", 5, 15)],
    2: [("DAMAGE_RATIO", 2, 6), ("HP_RATIO", 3, 10), ("CRITICAL_RATE", 2, 6), ("DELAY", 3, 8)],
    3: [("CRITICAL_DAMAGE", 10, 30), ("DEFENCE_RATIO", 5, 15)]
       + [(k, 3, 10) for k in ELEMENT_DAMAGE],
    4: [(k, 1, 1) for k in ELEMENT_LEVELS] + [("DAMAGE_RATIO", 6, 12), ("HP_RATIO", 10, 18)],
    5: [(k, 2, 2) for k in ELEMENT_LEVELS] + [("CRITICAL_RATE", 8, 12),
                                              ("DAMAGE_RATIO", 12, 20)],
}


def equipment_option():
    rows = []
    for pool, options in OPTION_POOLS.items():
        for n, (stat, lo, hi) in enumerate(options, start=1):
            ko, en = OPTION_TEXT[stat]
            rows.append({"id": pool * 100 + n,
                         "nameId": text(60000 + 10 * STAT_VALUE[stat], ko, en),
                         "type": stat, "min": float(lo), "max": float(hi), "rarity": pool})
    return rows


# ---------------------------------------------------------------------------
# Permanent upgrades, account levels, quests, shop
# ---------------------------------------------------------------------------

STAT_UPGRADES = [
    # id, stat, value per level, max level, ko format, en format ({0} = value x level)
    (1, "DAMAGE", 2, 30, "공격력 +{0}", "Attack +{0}"),
    (2, "HP", 10, 30, "최대 체력 +{0}", "Max HP +{0}"),
    (3, "DEFENCE", 0.5, 20, "방어력 +{0}", "Defense +{0}"),
    (4, "ITEM_RANGE", 3, 10, "획득 범위 +{0}%", "Pickup range +{0}%"),
    (5, "MOVE_SPEED", 2, 10, "이동 속도 +{0}%", "Move speed +{0}%"),
    (6, "CRITICAL_DAMAGE", 5, 20, "치명타 피해 +{0}%", "Critical damage +{0}%"),
    (7, "ITEM_SELL_VALUE_UP", 10, 20, "장비 판매 가격 +{0}", "Item sell price +{0}"),
    (8, "GOLD_RATIO_UP", 5, 20, "획득 골드 +{0}%", "Gold earned +{0}%"),
    (9, "FIELD_EXP_RATIO_UP", 3, 20, "획득 경험치 +{0}%", "EXP earned +{0}%"),
]


def stat_upgrade():
    return [{"id": i, "nameId": text(70000 + 10 * i, ko, en), "type": stat,
             "value": float(v), "maxLevel": mx}
            for i, stat, v, mx, ko, en in STAT_UPGRADES]


def stat_upgrade_cost():
    total = sum(u[3] for u in STAT_UPGRADES)
    rows = []
    for level in range(1, total + 1):
        cost = 100 * 1.03 ** (level - 1)
        rows.append({"id": level, "cost": int(round(cost / 10.0) * 10)})
    return rows


def level_up():
    rows = []
    for n in range(1, 41):
        exp = 5 if n == 1 else 5 * n
        rows.append({"id": n, "exp": exp,
                     "rewardEnergy": 5 if n % 5 else 15,
                     "rewardGold": 200 * n,
                     "rewardGem": 50 if n % 5 == 0 else 10})
    return rows


QUESTS = [
    (1, "login", 1, "Diamond", 10, "오늘 접속하기", "Log in today"),
    (2, "enterChapter", 3, "Coin", 500, "스테이지 3번 도전하기", "Enter 3 stages"),
    (3, "clearChapter", 1, "Diamond", 20, "스테이지 1번 클리어하기", "Clear a stage"),
    (4, "killMonter", 300, "Coin", 1000, "몬스터 300마리 처치하기", "Defeat 300 monsters"),
    (5, "openChest", 5, "Coin", 500, "상자 5개 열기", "Open 5 chests"),
    (6, "showAD", 2, "Diamond", 20, "광고 2번 보기", "Watch 2 ads"),
]


def quest():
    return [{"id": i, "questType": t, "value": v, "rewardType": r, "amount": a,
             "questLangId": text(22000 + 10 * i, ko, en)}
            for i, t, v, r, a, ko, en in QUESTS]


SHOP = [
    # title, resource, renewal, amount, item name (ko, en), cost type, cost
    (21160, "Box_Basic", "Infinite", 5, ("모험가의 상자", "Adventurer's Chest"), "Coin", 1000),
    (21160, "Box_Unique", "Infinite", 5, ("대마법사의 상자", "Archmage's Chest"), "Diamond", 300),
    (21170, "Energy_1", "1800", 5, ("에너지 한 줌", "Energy Snack"), "AD", 0),
    (21170, "Energy_2", "Infinite", 10, ("에너지 꾸러미", "Energy Pack"), "Coin", 1500),
    (21170, "Energy_3", "Infinite", 30, ("에너지 상자", "Energy Crate"), "Diamond", 100),
    (21190, "Gold_1", "1200", 500, ("골드 주머니", "Pouch of Gold"), "AD", 0),
    (21190, "Gold_2", "Infinite", 3000, ("골드 자루", "Sack of Gold"), "Diamond", 100),
    (21190, "Gold_3", "Infinite", 10000, ("골드 더미", "Pile of Gold"), "Diamond", 300),
    (21171, "Diamond_1", "3600", 20, ("다이아몬드 한 줌", "Handful of Diamonds"), "AD", 0),
    (21171, "Diamond_2", "Infinite", 50, ("다이아몬드 주머니", "Pouch of Diamonds"), "Coin", 5000),
    (21171, "Diamond_3", "Infinite", 120, ("다이아몬드 상자", "Chest of Diamonds"), "Coin", 10000),
]


def shop():
    text(21160, "상자", "Chests", "CHESTS")
    text(21170, "에너지", "Energy", "ENERGY")
    text(21171, "다이아몬드", "Diamonds", "DIAMONDS")
    text(21190, "골드", "Gold", "GOLD")
    rows = []
    for i, (title, res, renewal, amount, (ko, en), ctype, cost) in enumerate(SHOP, start=1):
        rows.append({"id": i, "titleNameId": title, "resource": res,
                     "frameResource": "Frame_Shop", "renewalInterval": renewal,
                     "amount": amount, "itemNameId": text(21500 + i, ko, en),
                     "costType": ctype, "cost": str(cost), "sortingId": i})
    return rows


# ---------------------------------------------------------------------------
# Texts the screens ask for by number
# ---------------------------------------------------------------------------

def ui_texts():
    t = text
    # message boxes
    t(21000, "확인", "OK", "OK")
    t(21010, "닫기", "Close", "CLOSE")
    t(21020, "예", "Yes", "YES")
    t(21030, "아니요", "No", "NO")
    t(21130, "장착", "Equip", "EQUIP")
    t(21140, "해제", "Unequip", "UNEQUIP")
    t(21141, "구매", "Buy", "BUY")
    t(21230, "고기", "Meat", "MEAT")
    t(21370, "전투 포기", "Leave Battle", "LEAVE_BATTLE_TITLE")
    t(21380, "지금 나가면 이번 전투에서 모은 골드는 받을 수 없어요. 정말 나갈까요?",
      "If you leave now, the gold from this battle is lost. Leave anyway?", "LEAVE_BATTLE_TEXT")
    t(21580, "장비 판매", "Sell Equipment", "SELL_TITLE")
    t(21590, "이 장비를 {0} 골드에 판매할까요?", "Sell this item for {0} gold?", "SELL_TEXT")
    t(21600, "잔액 부족", "Not Enough", "NOT_ENOUGH")
    t(21610, "구매 완료", "Purchase Complete", "PURCHASE_COMPLETE")
    t(21620, "골드나 다이아몬드가 부족해요.", "You don't have enough gold or diamonds.", "NOT_ENOUGH_CURRENCY")
    t(21630, "에너지가 부족해요. 잠시 기다리면 다시 차오르고, 상점에서도 얻을 수 있어요.",
      "Not enough energy. It refills over time, and the shop has more.", "NOT_ENOUGH_ENERGY")
    t(21640, "가방이 거의 가득 찼어요. 장비를 판매한 뒤 다시 시도해 주세요.",
      "Your bag is almost full. Sell some equipment and try again.", "BAG_ALMOST_FULL")
    t(21650, "알림", "Notice", "NOTICE")
    t(21655, "가방이 가득 차서 장비 {0}개를 받지 못했어요. 장비를 판매해 자리를 만들어 주세요.",
      "Your bag was full, so {0} piece(s) of equipment could not be kept. Sell some to make room.",
      "BAG_FULL_DROP_LOST")
    t(21656, "가방이 가득 찼어요. 장비를 하나 판매한 뒤 해제해 주세요.",
      "Your bag is full. Sell a piece to make room before you take this one off.", "BAG_FULL_UNEQUIP")
    t(21157, "NEW", "NEW", "NEW_MARK")
    t(21158, "가방", "Bag", "BAG")
    t(21660, "준비 중", "Coming Soon", "COMING_SOON_TITLE")
    t(21670, "새로운 모험을 준비하고 있어요. 조금만 기다려 주세요!",
      "New adventures are on the way. Stay tuned!", "COMING_SOON_TEXT")
    # our own advertisement, shown for the shop's and the level-up's rewards
    t(21680, "광고 불러오는 중", "Loading advertisement", "AD_LOADING")
    t(21681, "광고를 불러오지 못했어요. 다시 시도하는 중... ({0})",
      "The advertisement did not load. Trying again... ({0})", "AD_RETRYING")
    t(21682, "{0}초 후 보상", "Reward in {0}", "AD_REWARD_IN")
    t(21683, "보상을 받았어요!", "Reward earned!", "AD_REWARD_EARNED")
    t(21684, "고양이 마법사와 떠나는 끝없는 모험!", "An endless adventure with the cat mage!", "AD_TAGLINE")
    t(21685, "지금 플레이", "Play Now", "AD_PLAY_NOW")
    t(21686, "광고", "Ad", "AD_BADGE")
    t(21710, "계정 연결", "Sign In", "SIGN_IN")
    t(21720, "계정 연결됨", "Signed In", "SIGNED_IN")
    t(21840, "챕터", "Chapter", "CHAPTER")
    t(21910, "Lv.", "Lv.", "LV")
    t(21920, "골드가 부족해요. 스테이지를 클리어하거나 장비를 판매해 골드를 모아 보세요.",
      "Not enough gold. Clear stages or sell equipment to earn more.", "NOT_ENOUGH_GOLD")
    t(21930, "모두 최대 레벨", "All Maxed", "ALL_MAXED")
    t(21940, "업데이트 내려받는 중", "Downloading update", "DOWNLOADING_UPDATE")
    t(21950, "게임 종료", "Quit Game", "QUIT_TITLE")
    t(21960, "게임을 종료할까요?", "Quit the game?", "QUIT_TEXT")
    # the title screen
    t(21951, "불러오는 중", "Loading", "LOADING")
    t(21953, "고양이 마법사의 모험", "A Cat Mage's Adventure", "TITLE_SUBTITLE")
    t(22130, "받기", "Claim", "CLAIM")
    t(22140, "완료", "Claimed", "CLAIMED")
    t(22150, "진행 중", "In Progress", "IN_PROGRESS")
    t(22190, "시간", "hour", "HOUR")
    # quests, account level and patrol
    t(22200, "순찰 시간", "Patrolling for", "PATROL_ELAPSED")
    t(22210, "최대 {0}시간까지 모아요", "Gathers for up to {0} hours", "PATROL_MAX_TIME")
    t(22220, "매일 자정에 새로 시작해요", "A new day starts at midnight", "QUEST_RESET_HINT")
    # level-up offers of the spirits ({0} is the bonus in percent; earth shows "{name} + {n}")
    t(50010, "방어력", "Defense", "OFFER_DEFENSE")
    t(50020, "이동 속도 {0}% 증가", "Move speed +{0}%", "OFFER_MOVE_SPEED")
    t(50030, "최대 체력 {0}% 증가", "Max HP +{0}%", "OFFER_MAX_HP")
    t(50040, "정령 공격력 {0}% 증가", "Spirit damage +{0}%", "OFFER_SPIRIT_DAMAGE")
    t(50050, "아이템 획득 범위 {0}% 증가", "Pickup range +{0}%", "OFFER_PICKUP_RANGE")
    t(50260, "체력을 최대 체력의 %d%% 회복합니다." % round(MEAT_HEAL * 100),
      "Restores %d%% of your max HP." % round(MEAT_HEAL * 100), "MEAT_HEAL_TEXT")
    # captions for labels placed in the scenes
    captions = [
        (21040, "설정", "Settings", "SETTINGS"), (21050, "전투 시작", "Start", "START"),
        (21060, "스테이지", "Stage", "STAGE"), (21070, "장비", "Equipment", "EQUIPMENT"),
        (21080, "능력치", "Stats", "STATS"), (21090, "스킬", "Skills", "SKILLS"), (21100, "상점", "Shop", "SHOP"),
        (21110, "퀘스트", "Quests", "QUESTS"), (21120, "일시 정지", "Paused", "PAUSED"),
        (21150, "판매", "Sell", "SELL"), (21200, "승리!", "Victory!", "VICTORY"), (21210, "패배", "Defeat", "DEFEAT"),
        (21220, "레벨 업!", "Level Up!", "LEVEL_UP"), (21240, "다시 뽑기", "Reroll", "REROLL"),
        (21250, "최장 생존 시간", "Longest Survival", "LONGEST_SURVIVAL"), (21255, "생존 시간", "Survived", "SURVIVED"),
        (21260, "처치", "Kills", "KILLS"),
        (21270, "획득 보상", "Rewards", "REWARDS"), (21280, "전투 통계", "Battle Stats", "BATTLE_STATS"),
        (21282, "기본 공격", "Basic Attack", "BASIC_ATTACK"), (21284, "아직 입힌 피해가 없어요", "No damage dealt yet", "NO_DAMAGE_YET"),
        (21290, "스킬 도감", "Skill Book", "SKILL_BOOK"), (21300, "새로운 스킬 발견!", "New Skill Discovered!", "NEW_SKILL"),
        (21310, "화면을 터치해 닫기", "Tap to close", "TAP_TO_CLOSE"), (21320, "계정 레벨 업!", "Account Level Up!", "ACCOUNT_LEVEL_UP"),
        (21330, "순찰", "Patrol", "PATROL"), (21340, "보상 받기", "Collect", "COLLECT"),
        (21350, "강화", "Upgrade", "UPGRADE"), (21360, "능력치 뽑기", "Spin", "SPIN"),
        (21390, "터치하여 시작", "Tap to Start", "TAP_TO_START"), (21400, "사운드", "Sound", "SOUND"),
        (21410, "계속하기", "Resume", "RESUME"), (21420, "나가기", "Leave", "LEAVE"),
        (21430, "보스 등장!", "Boss Incoming!", "BOSS_INCOMING"), (21440, "경험치 상자", "EXP Box", "EXP_BOX"),
        (21450, "잠김", "Locked", "LOCKED"), (21460, "장착 중", "Equipped", "EQUIPPED"),
        (21470, "가방이 비어 있어요", "Your bag is empty", "BAG_EMPTY"), (21480, "필요 재료", "Cost", "COST"),
        (21490, "스킬 두루마리", "Skill Scrolls", "SKILL_SCROLLS"),
    ]
    for tid, ko, en, name in captions:
        t(tid, ko, en, name)
    # the main menu frame: the quit question and what each tab is for
    t(23120, "골드, 다이아몬드, 광고로 에너지와 골드, 다이아몬드를 사고 상자를 열어요.",
      "Buy energy, gold and diamonds with gold, diamonds or an ad, and open chests.", "SHOP_TAB_TEXT")
    t(23130, "보스가 남긴 장비를 여섯 부위에 착용하고, 필요 없는 장비는 판매해요.",
      "Wear what the bosses drop in six slots, and sell the pieces you do not need.", "EQUIPMENT_TAB_TEXT")
    t(23140, "골드로 룰렛을 돌려 능력치를 영원히 올려요.",
      "Spin the roulette with gold to raise your stats for good.", "STATS_TAB_TEXT")
    t(23150, "골드와 두루마리로 스킬을 강화하고 스킬 도감을 채워요.",
      "Upgrade skills with gold and scrolls, and fill the skill book.", "SKILLS_TAB_TEXT")
    # What the game tells the player when a save does not reach the device's storage.
    t(21900, "진행 상황을 저장하지 못했어요. 저장 공간을 확인해 주세요. 다시 시도할게요.",
      "Your progress could not be saved. Please check the free space; the game will try again.", "SAVE_FAILED")



def skill_texts():
    """The skill tab and the skill book."""
    t = text
    t(23400, "강화할 스킬을 골라 주세요", "Pick a skill to upgrade", "SKILL_PICK_HINT")
    t(23410, "골드가 부족해요.", "You don't have enough gold.", "NOT_ENOUGH_GOLD_TEXT")
    t(23420, "두루마리가 부족해요. 보스를 쓰러뜨리면 두루마리를 얻을 수 있어요.",
      "You don't have enough scrolls. Bosses drop them.", "NOT_ENOUGH_SCROLLS_TEXT")
    t(23430, "최대 레벨", "Max Level", "MAX_LEVEL")
    t(23440, "미발견", "Undiscovered", "UNDISCOVERED")
    t(23450, "스테이지에서 정령들을 필요한 레벨까지 키우면 새로운 스킬을 발견해요.",
      "Raise your spirits to a recipe's levels in a stage to discover its skill.", "SKILL_BOOK_HINT")
    t(23460, "발견한 스킬 {0}/{1}", "Discovered {0}/{1}", "SKILLS_DISCOVERED")

def validate():
    """Rules the game relies on; stop before writing anything that breaks one."""
    problems = []
    skills = {sk[0]: sk for sk in SKILLS}
    for kind in skills:
        for table, have in (("RECIPES", RECIPES), ("UPGRADES", UPGRADES),
                            ("OFFER_TEXTS", OFFER_TEXTS)):
            if kind not in have:
                problems.append("%s has no %s entry" % (kind, table))
    if skills["LASER"][8] > 3:
        problems.append("LASER optionValue is the beam count, at most 3")
    sk = skills["SHIELD"]
    longest = sk[3] + sk[4] * 7 + sk[8] + UPGRADES["SHIELD"][2][0][1]
    if longest >= sk[5]:
        problems.append("the shield would never drop (%.2f s of %.2f s)" % (longest, sk[5]))
    for rarity in range(1, 6):
        if rarity not in ODDS:
            problems.append("no odds for rarity %d" % rarity)
    for column in range(3):
        if sum(o[column] for o in ODDS.values()) < 100:
            problems.append("equipment odds column %d adds up to less than 100" % column)
    for pool in range(1, len(ODDS) + 1):
        if not OPTION_POOLS.get(pool):
            problems.append("option pool %d is empty" % pool)
    for row in SHOP:
        if row[1] in ("Box_Basic", "Box_Unique") and row[3] > 10:
            problems.append("%s opens more than 10 items" % row[1])
        if row[5] == "AD" and not row[2].isdigit():
            problems.append("advertisement row %s needs a cool-down in seconds" % row[1])
    types = [q[1] for q in QUESTS]
    if types[0] != "login" or len(set(types)) != len(types):
        problems.append("quests: the first must be login and each type may appear once")
    if [t[1] for t in TIMELINE if t[6]][-1:] != ["Pase3"] or not TIMELINE[-1][6]:
        problems.append("the last timeline row must be the stage boss")
    for t in TIMELINE:
        if t[1] not in SLOTS:
            problems.append("timeline slot %s is no Stage column" % t[1])
        if t[7] + t[8] > 1.0001:
            problems.append("timeline gem odds above 1")
    most = sum(t[3] for t in TIMELINE) * max(EXP_GEM.values()) + max(BOSS_BOX) * EXP_GEM["EXP_3"]
    if sum(level_exp(n) for n in range(1, LEVEL_ROWS + 1)) <= most:
        problems.append("the level curve runs out before a stage's experience does")
    validate_horde(problems)
    if problems:
        sys.exit("\n".join(problems))


def main():
    validate()
    os.makedirs(OUT, exist_ok=True)
    ui_texts()
    skill_texts()
    tables = [
        ("SkillTree", skill_tree(), "id"),
        ("ElementAbility", element_ability(), "id"),
        ("StageRule", stage_rule(), "id"),
        ("HordeRule", horde_rule(), "id"),
        ("Monster", monster(), "id"),
        ("Stage", stage(), "Id"),
        ("Equipment", equipment(), "id"),
        ("EquipmentBase", equipment_base(), "id"),
        ("EquipmentOption", equipment_option(), "id"),
        ("CharacterDefine", character_define(), "id"),
        ("Skill", skill(), "id"),
        ("BaseRule", base_rule(), "id"),
        ("Shop", shop(), "id"),
        ("LevelUp", level_up(), "id"),
        ("StatUpgrade", stat_upgrade(), "id"),
        ("StatUpgradeCost", stat_upgrade_cost(), "id"),
        ("SkillLevelUpCost", skill_level_up_cost(), "id"),
        ("SkillUpgrade", skill_upgrade(), "id"),
        ("Quest", quest(), "id"),
    ]
    for name, rows, key in tables:
        write_table(name, rows, key)
    write_lang()
    write_lang_ids()
    print("wrote %d tables and %d texts to %s" % (len(tables) + 1, len(LANG), OUT))


if __name__ == "__main__":
    main()
