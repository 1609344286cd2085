"""The ordinary monsters, drawn facing right and mirrored on output: an unflipped monster looks left."""

import math

from common import *
from creature import *


def slime(p):
    k = [0, 0.12, 0, -0.1][p.i]
    cx, base = 35, 54
    w, h = 26 * (1 + k), 34 * (1 - k)
    body = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
        f(cx - w), f(base), f(cx - w), f(base - h * 0.9), f(cx - w * 0.45), f(base - h * 1.05), f(cx + 2), f(base - h),
        f(cx + w * 0.6), f(base - h * 0.95), f(cx + w), f(base - h * 0.7), f(cx + w), f(base),
        f(cx), f(base + 4), f(cx - w), f(base))
    ey = base - h * 0.52
    return ([shadow(cx, base + 1, w + 2), path(body, "#6fdc5a"),
             path("M%s %s Q%s %s %s %s" % (f(cx - w * 0.7), f(base - 4), f(cx), f(base + 1), f(cx + w * 0.8), f(base - 4)),
                  None, stroke="#4fb040", width=3),
             highlight(cx - w * 0.5, base - h * 0.75, 5, 8, rot=25, opacity=0.55),
             circle(cx - w * 0.2, base - h * 0.88, 2, "#ffffff", stroke=None, opacity=0.7)]
            + eye(cx + 4, ey, 5) + eye(cx + 16, ey - 1, 4.5)
            + fang_mouth(cx + 6, cx + 16, ey + 9, depth=3, fangs=False))


def bat(p):
    flap = [0, -1, 0, 1][p.i]
    cx, cy = 40, 38 + [0, -2, 0, 2][p.i]
    wings = []
    for s in (-1, 1):
        tip_y = cy - 16 + flap * 14
        pts = [(cx + s * 8, cy - 4), (cx + s * 22, tip_y - 4), (cx + s * 36, tip_y + 2),
               (cx + s * 30, cy + 6 + flap * 4), (cx + s * 24, cy + 2 + flap * 2), (cx + s * 18, cy + 8 + flap * 2),
               (cx + s * 9, cy + 5)]
        wings.append(poly(pts, "#7a4fc9"))
        wings.append(poly([(cx + s * 10, cy - 2), (cx + s * 22, tip_y - 2), (cx + s * 24, cy + 2 + flap * 2)],
                          None, closed=False, stroke="#a07fe8", width=2))
    return ([shadow(cx, 66, 14, opacity=0.16)] + wings + [
        poly([(cx - 8, cy - 8), (cx - 10, cy - 20), (cx - 2, cy - 12)], "#6a3fb5"),
        poly([(cx + 3, cy - 12), (cx + 10, cy - 21), (cx + 10, cy - 8)], "#6a3fb5"),
        path(blob(cx, cy, 12, 11, n=9), "#6a3fb5"),
        ellipse(cx + 1, cy + 4, 7, 4.5, "#9f7ee6", stroke=None),
        highlight(cx - 5, cy - 6, 3.5, 1.8)]
        + eye(cx + 1, cy - 2, 3.8, angry=2, white="#ffe36e") + eye(cx + 9, cy - 2.5, 3.4, angry=2, white="#ffe36e")
        + fang_mouth(cx + 1, cx + 9, cy + 5, depth=2))


def mushroom(p):
    cx = 35
    y = p.bob
    legs = leg(cx - 7, 62 + y, 9, p.s, "#e8d9b8", 6, foot="#8a5a3c") + leg(cx + 7, 62 + y, 9, -p.s, "#e8d9b8", 6, foot="#8a5a3c")
    cap = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
        f(cx - 31), f(40 + y), f(cx - 30), f(14 + y), f(cx - 10), f(6 + y), f(cx + 2), f(7 + y),
        f(cx + 18), f(7 + y), f(cx + 32), f(18 + y), f(cx + 31), f(40 + y), f(cx), f(46 + y), f(cx - 31), f(40 + y))
    return ([shadow(cx, 74, 20)] + legs + [
        path(blob(cx, 52 + y, 15, 14, n=9), "#f6ead0"),
        path(cap, "#ef4f5a"),
        ellipse(cx - 14, 24 + y, 5, 4, "#ffffff", width=2), ellipse(cx + 4, 15 + y, 6, 4, "#ffffff", width=2),
        ellipse(cx + 18, 28 + y, 4.5, 3.5, "#ffffff", width=2), ellipse(cx - 2, 33 + y, 3, 2.5, "#ffffff", width=2),
        highlight(cx - 18, 18 + y, 6, 2.5, rot=-35)]
        + eye(cx + 2, 52 + y, 3.6, angry=1.5) + eye(cx + 11, 51.5 + y, 3.2, angry=1.5)
        + fang_mouth(cx + 3, cx + 11, 59 + y, depth=2, fangs=False))


def skeleton(p):
    cx, y = 35, p.bob
    bone = "#f2eee0"
    legs = leg(cx - 5, 72 + y, 17, p.s, bone, 5, foot=bone) + leg(cx + 5, 72 + y, 17, -p.s, bone, 5, foot=bone)
    back_arm, _ = arm(cx - 8, 48 + y, 18, -20 - p.s * 20, bone, 4.5, hand=bone)
    front_arm, hand = arm(cx + 8, 48 + y, 16, 40 + p.s * 15, bone, 4.5)
    sword = [tube("M%s %s L%s %s" % (f(hand[0]), f(hand[1] + 2), f(hand[0] + 16), f(hand[1] - 24)), "#b8c4d6", 4.5),
             tube("M%s %s L%s %s" % (f(hand[0] - 5), f(hand[1] - 2), f(hand[0] + 5), f(hand[1] + 4)), "#8a5a3c", 3.5),
             circle(hand[0], hand[1], 3.5, bone, width=2.5)]
    ribs = [rect(cx - 9, 50 + y + k * 6, 18, 4, bone, rx=2, width=2.5) for k in range(3)]
    return ([shadow(cx, 92, 18)] + back_arm + legs + [
        tube("M%s %s L%s %s" % (f(cx), f(44 + y), f(cx), f(72 + y)), bone, 4),
        ellipse(cx, 73 + y, 9, 4, bone, width=2.5)] + ribs + [
        path(blob(cx + 2, 28 + y, 17, 16, n=10), bone),
        rect(cx - 4, 38 + y, 18, 8, bone, rx=3, width=2.5),
        path("M%s %s L%s %s M%s %s L%s %s" % (f(cx + 1), f(39 + y), f(cx + 1), f(45 + y), f(cx + 6), f(39 + y), f(cx + 6), f(45 + y)),
             None, width=1.8),
        ellipse(cx + 3, 27 + y, 4.5, 5, OUTLINE, stroke=None), ellipse(cx + 14, 26.5 + y, 4, 4.6, OUTLINE, stroke=None),
        circle(cx + 4, 27 + y, 1.6, "#ff4d5e", stroke=None), circle(cx + 14.5, 26.5 + y, 1.5, "#ff4d5e", stroke=None),
        poly([(cx + 8, 32 + y), (cx + 10, 35 + y), (cx + 6.5, 35 + y)], OUTLINE, stroke=None),
        highlight(cx - 6, 20 + y, 5, 2.5, rot=-30, opacity=0.6)] + sword)


def wolf(p):
    y = p.bob
    fur, belly, darkf = "#8e9bc4", "#d6dcef", "#6b77a3"
    legs = []
    for lx, sw in ((30, -p.s), (44, p.s), (70, p.s), (84, -p.s)):
        legs += leg(lx, 52 + y, 16, sw, fur if lx in (44, 84) else darkf, 7, foot=darkf)
    tail = tube("M26 %s C16 %s 14 %s %s %s" % (f(44 + y), f(40 + y), f(30 + y), f(12 + p.s * 3), f(22 + y)), fur, 8)
    return ([shadow(57, 72, 38), tail] + legs + [
        path(blob(56, 44 + y, 34, 16, n=12), fur),
        path("M30 %s Q56 %s 84 %s" % (f(54 + y), f(62 + y), f(52 + y)), None, stroke=belly, width=4),
        path("M36 %s L40 %s L44 %s L48 %s L52 %s" % (f(30 + y), f(25 + y), f(30 + y), f(25 + y), f(30 + y)), darkf, width=2.5),
        poly([(80, 22 + y), (84, 8 + y), (90, 20 + y)], fur),
        poly([(83, 19 + y), (84.5, 12 + y), (87.5, 19 + y)], "#ffb3c0", stroke=None),
        path(blob(90, 32 + y, 15, 13, n=10), fur),
        path("M96 %s C104 %s 108 %s 108 %s C106 %s 100 %s 94 %s Z" % (
            f(28 + y), f(28 + y), f(32 + y), f(36 + y), f(42 + y), f(43 + y), f(42 + y)), belly),
        circle(108, 32 + y, 2.8, OUTLINE, stroke=None),
        highlight(44, 34 + y, 10, 3, rot=-8, opacity=0.35)]
        + eye(92, 28 + y, 3.8, angry=2.5, white="#ffe36e")
        + fang_mouth(97, 106, 40 + y, depth=2))


def ghost(p):
    cx, y = 35, [0, -3, -5, -3][p.i]
    hem = []
    for k in range(6):
        x = cx - 24 + k * 9.6
        hem.append((x, 66 + y + (4 if (k + p.i) % 2 else -1)))
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
        f(cx - 24), f(66 + y), f(cx - 28), f(30 + y), f(cx - 14), f(10 + y), f(cx + 2), f(10 + y),
        f(cx + 20), f(10 + y), f(cx + 28), f(30 + y), f(cx + 24), f(66 + y))
    for x, yy in reversed(hem[1:]):
        d += " Q%s %s %s %s" % (f(x + 4.8), f(yy + 5), f(x), f(yy))
    d += " Q%s %s %s %s Z" % (f(cx - 22), f(70 + y), f(cx - 24), f(66 + y))
    return ([shadow(cx, 76, 16, opacity=0.14), circle(cx, 40 + y, 32, "#d8c8ff", stroke=None, opacity=0.18),
             path(d, "#f1ecff"),
             ellipse(cx - 23, 44 + y, 6, 4, "#f1ecff", rot=-30), ellipse(cx + 24, 42 + y, 6, 4, "#f1ecff", rot=30),
             highlight(cx - 12, 22 + y, 6, 3, rot=-35, opacity=0.8)]
            + eye(cx + 2, 32 + y, 4.5, look=(1, 0.3), pupil="#5a3fa0") + eye(cx + 14, 31 + y, 4, look=(1, 0.3), pupil="#5a3fa0")
            + [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx + 3), f(42 + y), f(cx + 8), f(50 + y), f(cx + 13), f(42 + y),
                                                          f(cx + 8), f(44 + y), f(cx + 3), f(42 + y)), "#7a2140", width=2.2),
               ellipse(cx + 8.5, 46 + y, 2.2, 1.6, "#ff7fa0", stroke=None)])


def goblin_body(p, hood=None, cx=37):
    y = p.bob
    skin, tunic = "#7ccf5a", "#a0643a"
    legs = leg(cx - 6, 66 + y, 13, p.s, "#5d9a40", 6, foot="#5c3a1e") + leg(cx + 6, 66 + y, 13, -p.s, "#5d9a40", 6, foot="#5c3a1e")
    body = [path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(cx - 11), f(48 + y), f(cx - 14), f(70 + y), f(cx), f(74 + y), f(cx + 14), f(70 + y), f(cx + 11), f(48 + y)), tunic),
        rect(cx - 13, 62 + y, 26, 4, "#5c3a1e", rx=2, width=2)]
    head = [poly([(cx - 14, 30 + y), (cx - 30, 20 + y), (cx - 14, 40 + y)], skin),
            poly([(cx + 16, 28 + y), (cx + 32, 20 + y), (cx + 18, 38 + y)], skin),
            path(blob(cx + 2, 34 + y, 17, 15, n=10), skin),
            ellipse(cx + 16, 38 + y, 5, 3.5, "#62b347", width=2.5),
            highlight(cx - 6, 25 + y, 5, 2.5, rot=-30)]
    if hood:
        head.insert(2, path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx - 17), f(40 + y), f(cx - 22), f(14 + y), f(cx - 4), f(8 + y), f(cx + 8), f(12 + y),
            f(cx + 20), f(16 + y), f(cx + 22), f(30 + y), f(cx + 19), f(30 + y)), hood))
    face = eye(cx + 4, 33 + y, 4, angry=2.5, white="#fff5a0") + eye(cx + 14, 32 + y, 3.6, angry=2.5, white="#fff5a0") \
        + fang_mouth(cx + 2, cx + 13, 43 + y, depth=2)
    return legs, body, head + face


def goblin(p):
    legs, body, head = goblin_body(p)
    y = p.bob
    swing = [0, -25, -40, -20][p.i]
    club_arm, hand = arm(44, 50 + y, 14, 60 + swing, "#7ccf5a", 5.5)
    club = [path("M%s %s L%s %s C%s %s %s %s %s %s Z" % (
        f(hand[0] - 2), f(hand[1] + 2), f(hand[0] + 10), f(hand[1] - 22), f(hand[0] + 16), f(hand[1] - 30),
        f(hand[0] + 24), f(hand[1] - 20), f(hand[0] + 2), f(hand[1] + 4)), "#b07a48"),
        circle(hand[0], hand[1], 4, "#7ccf5a", width=2.5)]
    back_arm, _ = arm(28, 50 + y, 13, -20, "#5d9a40", 5.5, hand="#7ccf5a")
    return [shadow(37, 84, 18)] + back_arm + legs + body + head + club_arm + club


def beetle(p):
    cx, cy = 28, 25 + [0, -1, 0, -1][p.i]
    legs = []
    for k, lx in enumerate((cx - 10, cx, cx + 10)):
        sw = p.s if k % 2 else -p.s
        legs += leg(lx, cy + 6, 8, sw * 0.8, "#2d3a6a", 3)
    return ([shadow(cx + 2, 40, 18)] + legs + [
        tube("M%s %s Q%s %s %s %s" % (f(cx + 14), f(cy - 8), f(cx + 20), f(cy - 18), f(cx + 26), f(cy - 16)), "#2d3a6a", 2),
        tube("M%s %s Q%s %s %s %s" % (f(cx + 16), f(cy - 6), f(cx + 26), f(cy - 12), f(cx + 30), f(cy - 8)), "#2d3a6a", 2),
        path(blob(cx + 16, cy, 9, 8, n=8), "#3a4a86"),
        poly([(cx + 23, cy + 2), (cx + 31, cy + 1 - p.s), (cx + 25, cy + 5)], "#2d3a6a", width=2),
        path(blob(cx - 2, cy, 17, 12, n=10), "#35c9b4"),
        path("M%s %s L%s %s" % (f(cx - 2), f(cy - 12), f(cx - 2), f(cy + 12)), None, width=2.5),
        circle(cx - 9, cy - 2, 2.5, "#1f8f80", stroke=None), circle(cx + 5, cy + 3, 2.2, "#1f8f80", stroke=None),
        highlight(cx - 8, cy - 7, 5, 2, rot=-15, opacity=0.6)]
        + eye(cx + 19, cy - 2, 2.6, angry=1.5, white="#ffe36e"))


def archer_goblin(p):
    legs, body, head = goblin_body(p, hood="#3e8a3a")
    y = p.bob
    draw = [0, 3, 6, 3][p.i]
    bx = 58
    bow = [path("M%s %s Q%s %s %s %s" % (f(bx), f(30 + y), f(bx + 14), f(52 + y), f(bx), f(74 + y)), None,
                stroke=OUTLINE, width=7),
           path("M%s %s Q%s %s %s %s" % (f(bx), f(30 + y), f(bx + 14), f(52 + y), f(bx), f(74 + y)), None,
                stroke="#b07a48", width=3.5),
           path("M%s %s L%s %s L%s %s" % (f(bx), f(30 + y), f(bx - draw), f(52 + y), f(bx), f(74 + y)), None,
                stroke="#f2eee0", width=1.5),
           tube("M%s %s L%s %s" % (f(bx - draw - 2), f(52 + y), f(bx + 14), f(52 + y)), "#c89a6a", 2.5),
           poly([(bx + 14, 48 + y), (bx + 21, 52 + y), (bx + 14, 56 + y)], "#b8c4d6", width=2)]
    quiver = [rect(16, 44 + y, 9, 22, "#8a5a3c", rx=3, width=2.5, extra='transform="rotate(-20 20 55)"'),
              poly([(14, 42 + y), (17, 34 + y), (20, 42 + y)], "#ef4f5a", width=2)]
    front_arm, _ = arm(44, 50 + y, 12, 80, "#7ccf5a", 5.5, hand="#7ccf5a")
    return [shadow(37, 84, 18)] + quiver + legs + body + head + front_arm + bow


def wizard(p):
    cx, y = 38, [0, -2, -3, -2][p.i]
    robe = "#5b3a9e"
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx - 10), f(34 + y), f(cx - 16), f(50 + y), f(cx - 22), f(70 + y), f(cx - 24), f(86 + y),
        f(cx - 10), f(92 + y), f(cx + 10), f(92 + y), f(cx + 24), f(86 + y), f(cx + 14), f(34 + y),
        f(cx + 6), f(30 + y), f(cx), f(31 + y), f(cx - 6), f(30 + y), f(cx - 10), f(34 + y))
    hood = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 18), f(44 + y), f(cx - 22), f(20 + y), f(cx - 10), f(6 + y), f(cx - 14), f(-2 + y + 6),
        f(cx + 4), f(4 + y), f(cx + 22), f(18 + y), f(cx + 20), f(44 + y),
        f(cx + 8), f(50 + y), f(cx - 8), f(50 + y), f(cx - 18), f(44 + y))
    orb = 5 + [0, 1, 2, 1][p.i]
    return ([shadow(cx, 96, 20),
             tube("M%s %s L%s %s" % (f(cx + 22), f(90 + y), f(cx + 26), f(22 + y)), "#6a3f2a", 4),
             circle(cx + 26, 18 + y, orb * 2, "#ff5ad1", stroke=None, opacity=0.3),
             circle(cx + 26, 18 + y, orb, "#ff7ae0"),
             path("M%s %s Q%s %s %s %s" % (f(cx + 19), f(24 + y), f(cx + 26), f(30 + y), f(cx + 33), f(24 + y)), None, width=3),
             path(d, robe),
             path("M%s %s Q%s %s %s %s" % (f(cx - 23), f(82 + y), f(cx), f(90 + y), f(cx + 23), f(82 + y)), None, stroke="#ffd04a", width=3),
             path(hood, "#4a2d86"),
             path(blob(cx + 3, 32 + y, 12, 11, n=9), "#1d1530", stroke=None),
             highlight(cx - 10, 18 + y, 4, 2, rot=-40, opacity=0.4)]
            + glow_eye(cx + 1, 31 + y, 2.6, "#ffe36e") + glow_eye(cx + 9, 30 + y, 2.4, "#ffe36e")
            + arm(cx + 8, 46 + y, 12, 75, robe, 6, hand="#c8b8ff")[0])


def eyeball(p):
    cx, cy = 35, 32 + [0, -2, -3, -2][p.i]
    flap = [0, -1, 0, 1][p.i]
    wings = []
    for s in (-1, 1):
        wings.append(poly([(cx + s * 14, cy - 4), (cx + s * 30, cy - 14 + flap * 8), (cx + s * 28, cy + 2 + flap * 3),
                           (cx + s * 22, cy - 1 + flap * 2), (cx + s * 18, cy + 6)], "#c0405a"))
    tentacles = []
    for k, tx in enumerate((cx - 8, cx, cx + 8)):
        wiggle = math.sin((p.i + k) * math.pi / 2) * 4
        tentacles.append(tube("M%s %s Q%s %s %s %s" % (f(tx), f(cy + 14), f(tx + wiggle), f(cy + 22), f(tx - wiggle * 0.5), f(cy + 30)),
                              "#c0405a", 3.5))
    return ([shadow(cx, 66, 14, opacity=0.16)] + tentacles + wings + [
        circle(cx, cy, 17, "#fff4f0"),
        path("M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
            f(cx - 15), f(cy + 4), f(cx - 10), f(cy + 2), f(cx - 8), f(cy + 6), f(cx - 12), f(cy - 8), f(cx - 8), f(cy - 7), f(cx - 6), f(cy - 10)),
            None, stroke="#ff8a9a", width=1.5),
        circle(cx + 5, cy + 1, 8.5, "#ff4d5e", width=2.5),
        ellipse(cx + 6.5, cy + 1, 3, 5, OUTLINE, stroke=None),
        circle(cx + 8, cy - 2.5, 1.8, "#ffffff", stroke=None),
        path("M%s %s Q%s %s %s %s" % (f(cx - 14), f(cy - 9), f(cx + 2), f(cy - 22), f(cx + 16), f(cy - 8)), None, width=3),
        highlight(cx - 8, cy - 8, 4, 2.5, rot=-35, opacity=0.8)])


def golem(p):
    y = p.bob * 2
    stone, dark_stone, moss = "#9aa3b5", "#737c91", "#7ac25a"
    legs = leg(58, 112 + y, 18, p.s * 0.6, dark_stone, 16, foot=dark_stone) + leg(92, 112 + y, 18, -p.s * 0.6, dark_stone, 16, foot=dark_stone)
    back = [path(blob(38, 82 + y + p.s * 3, 14, 22, n=8, wobble=0.1, seed=2), dark_stone),
            path(blob(34, 108 + y + p.s * 3, 13, 11, n=7, wobble=0.1, seed=5), dark_stone)]
    body = [path(blob(75, 84 + y, 40, 34, n=9, wobble=0.06, seed=1), stone),
            path("M54 74 L64 82 L58 96 M92 70 L86 86 L98 94", None, stroke=dark_stone, width=3),
            poly([(70, 80), (80, 80), (84, 90), (75, 98), (66, 90)], "#62e6ff", width=2.5),
            circle(75, 89, 10, "#62e6ff", stroke=None, opacity=0.25),
            path(blob(62, 56 + y, 16, 6, n=8, wobble=0.2, seed=3), moss, width=2.5),
            highlight(56, 68 + y, 10, 4, rot=-20, opacity=0.35)]
    head = [path(blob(84, 42 + y, 22, 18, n=8, wobble=0.08, seed=4), stone),
            path(blob(78, 27 + y, 14, 5, n=8, wobble=0.2, seed=6), moss, width=2.5),
            rect(80, 38 + y, 22, 5, OUTLINE, rx=2, stroke=None)] \
        + glow_eye(86, 40 + y, 3.5, "#62e6ff") + glow_eye(97, 40 + y, 3.2, "#62e6ff")
    front = [path(blob(114, 84 + y - p.s * 3, 15, 24, n=8, wobble=0.1, seed=7), stone),
             path(blob(118, 112 + y - p.s * 3, 15, 12, n=7, wobble=0.1, seed=8), stone),
             highlight(110, 72 + y, 4, 8, rot=10, opacity=0.3)]
    return [shadow(75, 134, 52)] + back + legs + body + head + front


def treant(p):
    y = p.bob * 2
    bark, bark_dark, leaf, leaf_dark = "#9a6a3f", "#6f4a2a", "#5fc24e", "#3f9a3c"
    roots = []
    for k, (rx, sw) in enumerate(((48, p.s), (70, -p.s), (92, p.s))):
        roots.append(tube("M%s %s Q%s %s %s %s" % (f(rx), f(130 + y), f(rx - 6 + sw * 6), f(142), f(rx + sw * 10), f(150 - abs(sw) * 3)),
                          bark_dark, 9))
    trunk = "M46 136 C44 110 48 80 52 60 L92 60 C96 80 100 110 98 136 Q72 144 46 136 Z"
    branch_back = tube("M54 78 C40 70 30 %s 22 %s" % (f(60 + p.s * 6), f(48 + p.s * 8)), bark_dark, 9)
    branch_front = tube("M92 82 C106 76 116 %s 124 %s" % (f(68 - p.s * 6), f(56 - p.s * 8)), bark, 9)
    canopy = [path(blob(72, 40 + y, 46, 30, n=12, wobble=0.12, seed=2), leaf_dark),
              path(blob(66, 32 + y, 38, 24, n=11, wobble=0.14, seed=5), leaf),
              highlight(52, 22 + y, 12, 5, rot=-15, opacity=0.35),
              circle(90, 26 + y, 4, "#ff6f7a", width=2), circle(44, 40 + y, 3.5, "#ff6f7a", width=2)]
    leaf_tufts = [path(blob(20, 46 + y + p.s * 8, 10, 8, n=8, wobble=0.2, seed=1), leaf),
                  path(blob(126, 54 + y - p.s * 8, 10, 8, n=8, wobble=0.2, seed=3), leaf)]
    face = [path("M62 88 Q66 84 72 88", None, width=3), path("M78 86 Q84 82 90 86", None, width=3),
            ellipse(67, 94 + y, 4.5, 5.5, "#2b1a10", stroke=None), ellipse(84, 93 + y, 4.2, 5.2, "#2b1a10", stroke=None),
            circle(68, 94 + y, 1.8, "#ffe36e", stroke=None), circle(85, 93 + y, 1.7, "#ffe36e", stroke=None),
            path("M66 110 Q76 %s 88 110 Q76 114 66 110 Z" % f(118 + p.s), "#2b1a10", width=2.5)]
    return ([shadow(72, 146, 44)] + roots + [branch_back, group(path(trunk, bark), "translate(0 %s)" % f(y)),
            path("M56 %s L58 %s M86 %s L84 %s M72 %s L74 %s" % (f(70 + y), f(100 + y), f(72 + y), f(104 + y), f(118 + y), f(130 + y)),
                 None, stroke=bark_dark, width=3),
            highlight(56, 100 + y, 3, 14, rot=0, opacity=0.25)] + face + [branch_front] + leaf_tufts + canopy)


def knight(p):
    y = p.bob * 1.5
    steel, steel_dark, cape = "#8fa3c8", "#5f7198", "#c23a4a"
    legs = leg(46, 100 + y, 22, p.s * 0.8, steel_dark, 11, foot=steel_dark) + leg(64, 100 + y, 22, -p.s * 0.8, steel, 11, foot=steel_dark)
    capes = [path("M38 %s C28 %s 26 %s 30 %s L58 %s Z" % (f(56 + y), f(80 + y), f(100 + y), f(112 + y + p.s * 3), f(100 + y)), cape)]
    body = [path(blob(56, 78 + y, 24, 26, n=10), steel),
            path("M40 %s Q56 %s 72 %s" % (f(90 + y), f(96 + y), f(90 + y)), None, stroke=steel_dark, width=3),
            rect(36, 94 + y, 40, 7, "#6a3f2a", rx=3, width=2.5),
            highlight(46, 68 + y, 6, 10, rot=10, opacity=0.35)]
    helm = [path(blob(60, 40 + y, 21, 22, n=10), steel),
            rect(56, 34 + y, 26, 9, OUTLINE, rx=3, stroke=None),
            path("M42 %s Q36 %s 40 %s Q50 %s 58 %s" % (f(24 + y), f(6 + y), f(2 + y), f(6 + y), f(20 + y)), cape),
            path("M60 %s L60 %s" % (f(44 + y), f(58 + y)), None, stroke=steel_dark, width=2.5),
            highlight(50, 28 + y, 5, 3, rot=-30, opacity=0.5)] + glow_eye(66, 38.5 + y, 2.8, "#ff4d5e") + glow_eye(76, 38.5 + y, 2.5, "#ff4d5e")
    sword_arm, hand = arm(40, 64 + y, 18, -10 + p.s * 10, steel_dark, 8)
    sword = [tube("M%s %s L%s %s" % (f(hand[0]), f(hand[1]), f(hand[0] - 4), f(hand[1] - 46)), "#dfe6f2", 6),
             tube("M%s %s L%s %s" % (f(hand[0] - 9), f(hand[1] - 4), f(hand[0] + 8), f(hand[1] - 2)), "#ffd04a", 4),
             circle(hand[0], hand[1] + 2, 5, steel_dark, width=2.5)]
    shield = [path("M74 %s L102 %s L102 %s C102 %s 90 %s 88 %s C86 %s 74 %s 74 %s Z" % (
        f(58 + y), f(58 + y), f(84 + y), f(100 + y), f(108 + y), f(110 + y), f(108 + y), f(100 + y), f(84 + y)), "#3f5fb5"),
        path("M88 %s L88 %s M78 %s L98 %s" % (f(64 + y), f(102 + y), f(76 + y), f(76 + y)), None, stroke="#ffd04a", width=4),
        highlight(80, 66 + y, 3, 8, rot=0, opacity=0.35)]
    return [shadow(60, 128, 36)] + capes + sword_arm + sword + legs + body + helm + shield


MONSTERS = {
    "Mon_Slime": (70, 62, slime), "Mon_Bat": (80, 72, bat), "Mon_Mushroom": (70, 80, mushroom),
    "Mon_Skeleton": (84, 100, skeleton), "Mon_Wolf": (116, 86, wolf), "Mon_Ghost": (70, 82, ghost),
    "Mon_Goblin": (80, 90, goblin), "Mon_Beetle": (62, 46, beetle), "Mon_Golem": (150, 150, golem),
    "Mon_Treant": (150, 162, treant), "Mon_Knight": (112, 140, knight), "Mon_ArcherGoblin": (82, 90, archer_goblin),
    "Mon_Wizard": (80, 100, wizard), "Mon_Eyeball": (70, 70, eyeball),
}


def frames():
    out = {}
    for name, (w, h, draw) in MONSTERS.items():
        for i in range(4):
            out["%s_%d" % (name, i)] = document(w, h, draw(Phase(i)), mirror=True)
    return out


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Atlas/Enemy", name, svg)
