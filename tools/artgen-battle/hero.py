"""The cat mage: idle and walk cycles, facing right."""

import math

from common import *

FUR = "#f6a54a"
FUR_LIGHT = "#ffe4bf"
ROBE = "#4f6ff0"
TRIM = "#ffd04a"
HAT = "#7b4fd6"
BOOT = "#6a3f2a"
STAFF = "#9a5a32"
ORB = "#6ff2ff"

W, H = 100, 110


def tail(sway):
    a = math.radians(sway)
    tip = (14 + 6 * math.sin(a), 48 + 4 * math.cos(a))
    d = "M36 86 C22 86 12 78 %s %s" % (f(tip[0] + 2), f(tip[1] + 14))
    d = "M36 86 C20 88 10 76 %s %s" % (f(tip[0]), f(tip[1]))
    return tube(d, FUR, 8) + circle(tip[0], tip[1], 4.2, FUR_LIGHT, width=2.5)


def feet(step):
    # step -1..1: how far the front foot is forward
    out = []
    for side, sx in ((-1, 40), (1, 58)):
        dx = step * 5 * side
        lift = max(0.0, step * side) * 3
        out.append(ellipse(sx + dx, 100 - lift, 8, 5, BOOT))
    return out


def robe():
    d = "M40 62 C34 72 30 86 28 96 Q50 103 72 96 C70 86 66 72 62 62 Z"
    return [path(d, ROBE),
            path("M30 92 Q50 99 71 92 L72 96 Q50 103 28 96 Z", TRIM, width=2.5),
            path("M44 64 L50 88 L56 64", None, stroke=light(ROBE, 0.35), width=2.5),
            highlight(38, 78, 3.5, 10, rot=15, opacity=0.3)]


def staff(glow):
    return [tube("M78 98 L80 40", STAFF, 4.5),
            circle(80, 35, 7.5 + glow, ORB),
            circle(80, 35, 11 + glow * 2, ORB, stroke=None, opacity=0.25),
            highlight(77.5, 32.5, 2.5, 1.6, opacity=0.8),
            circle(76, 70, 5.5, FUR_LIGHT, width=3)]  # the paw that holds the staff


def head(blink, hurt=False):
    out = []
    # ears poke out beside the hat brim
    out.append(poly([(35, 40), (31, 22), (46, 31)], FUR))
    out.append(poly([(36.5, 36), (34, 26), (42, 31)], "#ffb3b8", stroke=None))
    out.append(poly([(60, 30), (72, 20), (71, 38)], FUR))
    out.append(path(blob(53, 48, 21, 18.5, n=12), FUR))
    out.append(ellipse(63, 55, 10, 6.5, FUR_LIGHT, stroke=None))
    out.append(highlight(43, 40, 6, 3, rot=-30, opacity=0.35))
    out.append(ellipse(46, 55, 4, 2.5, "#ff8fa3", stroke=None, opacity=0.55))
    out.append(ellipse(72, 54, 3, 2.2, "#ff8fa3", stroke=None, opacity=0.55))
    if hurt:
        out.append(path("M54 45 L60 48.5 L54 52", None, width=3))
        out.append(path("M71 45 L65 48.5 L71 52", None, width=3))
    elif blink:
        out.append(path("M53 49 Q57 52 61 49", None, width=3))
        out.append(path("M64 48 Q67.5 51 71 48", None, width=3))
    else:
        for ex, ey in ((57, 48), (67.5, 47.5)):
            out.append(ellipse(ex, ey, 3.6, 5, OUTLINE, stroke=None))
            out.append(circle(ex + 1.2, ey - 2, 1.5, "#ffffff", stroke=None))
    out.append(poly([(70, 53), (75, 52.5), (72.5, 56)], "#ff7f96", width=2))
    out.append(path("M66.5 58 Q69 60.5 72 58.5 Q74.5 60.5 76.5 58", None, width=2))
    for y, dy in ((56, -2), (59, 1.5)):
        out.append(path("M77 %s L88 %s" % (f(y), f(y + dy)), None, width=1.6))
        out.append(path("M36 %s L27 %s" % (f(y), f(y + dy)), None, width=1.6))
    return out


def hat(flop):
    tip_x, tip_y = 36 - flop * 3, 9 + flop * 1.5
    cone = "M38 33 C42 22 40 12 %s %s C50 8 60 18 66 31 Z" % (f(tip_x), f(tip_y))
    return [path(cone, HAT),
            path("M42 29 C46 25 58 25 64 28", None, stroke=TRIM, width=3),
            poly(star(53, 19, 5, 2.2), TRIM, width=2),
            ellipse(52, 33, 25, 6, HAT),
            highlight(44, 31.5, 8, 1.6, rot=0, opacity=0.35),
            circle(tip_x, tip_y, 3.5, TRIM, width=2.5)]


def hero(bob, sway, step, lean, glow, flop, blink=False, hurt=False):
    body = [tail(sway)]
    body += feet(step)
    upper = robe() + staff(glow)
    body.append(group(upper + [group(head(blink, hurt) + hat(flop), "translate(0 %s)" % f(bob * 0.5))],
                      "translate(0 %s) rotate(%s 50 98)" % (f(bob), f(lean))))
    return document(W, H, [shadow(50, 102, 28)] + body)


def frames():
    out = {}
    for i in range(4):
        ph = i / 4 * 2 * math.pi
        out["Hero_Idle_%d" % i] = hero(bob=[0, 1, 2, 1][i], sway=math.sin(ph) * 25, step=0, lean=0,
                                       glow=[0, 0.8, 1.5, 0.8][i], flop=[0, 0.5, 1, 0.5][i], blink=(i == 2))
        out["Hero_Move_%d" % i] = hero(bob=[-2, 1, -2, 1][i], sway=math.sin(ph) * 35 + 20, step=[1, 0, -1, 0][i],
                                       lean=4, glow=1, flop=[1, 2, 1, 2][i])
    out["Hero_Hurt"] = hero(bob=1, sway=40, step=0, lean=-6, glow=0, flop=2, hurt=True)
    return out


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Atlas/Battle", name, svg)
