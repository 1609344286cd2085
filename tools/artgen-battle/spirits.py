"""The five elemental spirits, each with an ordinary look and the look of the maximum level."""

import math

from common import *

W = H = 60


def face(cx, cy, gap=7, size=3.2, mouth=True, blush=True):
    out = []
    for ex in (cx - gap / 2, cx + gap / 2):
        out.append(ellipse(ex, cy, size * 0.8, size * 1.15, OUTLINE, stroke=None))
        out.append(circle(ex + size * 0.3, cy - size * 0.45, size * 0.35, "#ffffff", stroke=None))
    if blush:
        out.append(ellipse(cx - gap, cy + size * 1.3, 2.2, 1.3, "#ff7fa0", stroke=None, opacity=0.6))
        out.append(ellipse(cx + gap, cy + size * 1.3, 2.2, 1.3, "#ff7fa0", stroke=None, opacity=0.6))
    if mouth:
        out.append(path("M%s %s Q%s %s %s %s" % (f(cx - 2), f(cy + size * 1.4), f(cx), f(cy + size * 2.2),
                                                 f(cx + 2), f(cy + size * 1.4)), None, width=1.8))
    return out


def aura(cx, cy, r, color, opacity=0.28):
    return circle(cx, cy, r, color, stroke=None, opacity=opacity)


def earth(i):
    y = 33 + (1 if i else 0)
    return [shadow(30, 54, 14), aura(30, y, 22, "#c98a4a", 0.18),
            path(blob(30, y, 16, 14, n=9, wobble=0.08, seed=3), "#a8743f"),
            path(blob(24, y + 5, 5, 3, n=6, seed=1), "#8c5e30", stroke=None),
            highlight(24, y - 7, 5, 2.5),
            tube("M30 %s Q30 %s 31 %s" % (f(y - 14), f(y - 19), f(y - 21)), "#5fc24e", 2.5),
            path("M31 %s C36 %s 42 %s 41 %s C36 %s 33 %s 31 %s Z" % (
                f(y - 21), f(y - 26 - i), f(y - 25), f(y - 21 + i), f(y - 18), f(y - 19), f(y - 21)), "#7ee068", width=2.5)
            ] + face(30, y + 1)


def gnome(i):
    y = 36 + (1 if i else 0)
    hat_tip = (22 - i * 2, 5 + i)
    return [shadow(30, 55, 15), aura(30, y, 25, "#d9a45a", 0.2),
            path(blob(30, y + 6, 14, 12, n=9), "#8a5a2e"),
            ellipse(23, y + 16, 5, 3.5, "#5c3a1e"), ellipse(37, y + 16, 5, 3.5, "#5c3a1e"),
            path(blob(30, y - 2, 11, 10, n=9), "#ffd2a8"),
            path("M19 %s Q30 %s 41 %s Q40 %s 30 %s Q20 %s 19 %s Z" % (
                f(y + 1), f(y + 6), f(y + 1), f(y + 14), f(y + 18), f(y + 14), f(y + 1)), "#f7f3ea"),
            circle(30, y + 1, 2.5, "#ff9f8a", width=2),
            path("M16 %s C20 %s %s %s %s %s C32 %s 40 %s 44 %s Z" % (
                f(y - 6), f(y - 14), f(hat_tip[0]), f(hat_tip[1] + 6), f(hat_tip[0]), f(hat_tip[1]),
                f(hat_tip[1] + 8), f(y - 14), f(y - 6)), "#4cae4c"),
            path("M16 %s Q30 %s 44 %s" % (f(y - 6), f(y - 9), f(y - 6)), None, stroke="#2f7a31", width=2),
            circle(hat_tip[0], hat_tip[1], 3, "#ffd04a", width=2),
            poly(star(30, y - 13, 3.5, 1.6), "#ffd04a", width=1.5),
            highlight(24, y - 12, 3, 1.5),
            ] + face(30, y - 3, gap=8, size=2.6, mouth=False, blush=True)


def air(i):
    y = 31 - i
    swirl = "M22 %s C18 %s 26 %s 30 %s C36 %s 34 %s 30 %s" % (
        f(y + 2), f(y - 6), f(y - 10), f(y - 6), f(y - 2), f(y + 5), f(y + 3))
    return [shadow(30, 54, 11, opacity=0.14), aura(30, y, 23, "#9ff0ff", 0.22),
            path(blob(30, y, 17, 13, n=11, wobble=0.12, seed=5 + i), "#dff9ff"),
            path(blob(18, y + 8, 7, 5, n=7, seed=2), "#c6f1fb"),
            path(blob(42, y + 9, 6, 4.5, n=7, seed=4), "#c6f1fb"),
            path(swirl, None, stroke="#7fd6ea", width=2.5),
            highlight(24, y - 6, 5, 2.2),
            path("M6 %s Q12 %s 18 %s" % (f(y - 8 + i * 2), f(y - 11 + i * 2), f(y - 8 + i * 2)), None, stroke="#ffffff", width=2.2),
            path("M44 %s Q50 %s 56 %s" % (f(y - 10 - i * 2), f(y - 13 - i * 2), f(y - 10 - i * 2)), None, stroke="#ffffff", width=2.2),
            ] + face(31, y + 2)


def sylph(i):
    y = 32 - i
    flap = 1 - i * 0.25
    wings = []
    for s in (-1, 1):
        wings.append(ellipse(30 + s * 13, y - 6, 11 * flap, 7, "#b9fff0", rot=s * -30, opacity=0.85))
        wings.append(ellipse(30 + s * 11, y + 5, 8 * flap, 5, "#b9fff0", rot=s * 25, opacity=0.85))
    return [shadow(30, 55, 11, opacity=0.14), aura(30, y, 26, "#7dffd8", 0.22)] + wings + [
        path("M24 %s Q30 %s 36 %s L33 %s Q30 %s 27 %s Z" % (f(y + 4), f(y + 1), f(y + 4), f(y + 20), f(y + 22), f(y + 20)),
             "#56d9b0"),
        path(blob(30, y - 2, 9.5, 9, n=9), "#eafff6"),
        path("M20 %s C22 %s 38 %s 40 %s C36 %s 28 %s 20 %s Z" % (
            f(y - 4), f(y - 16), f(y - 16), f(y - 4), f(y - 10), f(y - 12), f(y - 4)), "#3fbf95"),
        tube("M38 %s Q46 %s 50 %s" % (f(y - 8), f(y - 14), f(y - 10)), "#3fbf95", 2.5),
        highlight(25, y - 10, 3, 1.4),
        circle(30, y - 14, 2.2, "#fffbb0", width=1.5),
    ] + face(30, y - 1, gap=6.5, size=2.4)


def water(i):
    y = 33 + i
    drop = "M30 %s C34 %s 45 %s 45 %s C45 %s 37 %s 30 %s C23 %s 15 %s 15 %s C15 %s 26 %s 30 %s Z" % (
        f(y - 22), f(y - 14), f(y - 5), f(y + 4), f(y + 13), f(y + 19), f(y + 19),
        f(y + 19), f(y + 13), f(y + 4), f(y - 5), f(y - 14), f(y - 22))
    return [shadow(30, 55, 13), aura(30, y, 22, "#6fc6ff", 0.2),
            path(drop, "#5ab8ff"),
            path("M20 %s Q30 %s 40 %s" % (f(y + 12), f(y + 17), f(y + 12)), None, stroke="#8ad2ff", width=2.5),
            highlight(23, y - 4, 3, 6, rot=20, opacity=0.6),
            circle(38, y - 2, 1.6, "#ffffff", stroke=None, opacity=0.7)] + face(31, y + 4)


def undine(i):
    y = 33 + i
    hair = "M15 %s C12 %s 20 %s 30 %s C40 %s 48 %s 45 %s C48 %s 44 %s 40 %s L20 %s C16 %s 12 %s 15 %s Z" % (
        f(y), f(y - 14), f(y - 24), f(y - 22), f(y - 24), f(y - 14), f(y), f(y + 8), f(y + 16), f(y + 14),
        f(y + 14), f(y + 16), f(y + 8), f(y))
    tail = "M22 %s Q30 %s 38 %s Q40 %s 46 %s Q42 %s 36 %s Q30 %s 24 %s Z" % (
        f(y + 10), f(y + 14), f(y + 10), f(y + 18), f(y + 22 - i * 2), f(y + 24), f(y + 21), f(y + 20), f(y + 16))
    return [shadow(30, 56, 14), aura(30, y, 26, "#67e0ff", 0.22),
            path(hair, "#2f8cff"),
            path(tail, "#28c7c0"),
            path(blob(30, y + 1, 11, 11, n=9), "#d8f3ff"),
            path("M19 %s C22 %s 38 %s 41 %s C36 %s 24 %s 19 %s Z" % (
                f(y - 4), f(y - 14), f(y - 14), f(y - 4), f(y - 9), f(y - 9), f(y - 4)), "#2f8cff"),
            poly([(24, y - 14), (27, y - 20), (30, y - 15), (33, y - 20), (36, y - 14)], "#ffd04a", width=2),
            circle(30, y - 16, 1.6, "#ff6fb5", stroke=None),
            highlight(16, y - 4, 2, 5, rot=15, opacity=0.5),
            ] + face(30, y + 1, gap=7, size=2.6)


def flame_path(cx, base, w, h, lick):
    return "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(base),
        f(cx - w * 1.2), f(base), f(cx - w * 1.1), f(base - h * 0.45), f(cx - w * 0.6), f(base - h * 0.65),
        f(cx - w * 0.4), f(base - h * 0.85), f(cx - lick), f(base - h * 0.9), f(cx - lick * 0.5), f(base - h),
        f(cx + w * 0.3), f(base - h * 0.75), f(cx + w * 1.1), f(base - h * 0.55), f(cx + w), f(base - h * 0.3),
        f(cx + w * 1.1), f(base), f(cx + w * 0.6), f(base), f(cx), f(base))


def fire(i):
    lick = 4 if i else -4
    return [shadow(30, 55, 12), aura(30, 34, 23, "#ffb347", 0.25),
            path(flame_path(30, 50, 15, 42, lick), "#ff6a3d"),
            path(flame_path(30, 49, 9, 26, -lick * 0.7), "#ffc24a", stroke=None),
            highlight(24, 34, 2.5, 4, rot=20, opacity=0.5)] + face(30, 39, gap=7, size=2.8)


def salamander(i):
    sw = 3 if i else -3
    body = [shadow(30, 55, 18)]
    body.append(aura(30, 34, 27, "#ff8a3d", 0.22))
    body.append(tube("M18 44 C8 40 10 28 %s %s" % (f(12 + sw), f(22)), "#ff5a3c", 6))  # tail
    body.append(path(flame_path(12 + sw, 24, 5, 16, sw), "#ffc24a", width=2.5))
    for lx, ly in ((20, 50), (38, 50)):
        body.append(ellipse(lx, ly, 5, 3.5, "#ff5a3c"))
    body.append(path(blob(29, 42, 14, 9, n=10), "#ff5a3c"))
    body.append(path("M20 40 Q29 37 38 40", None, stroke="#ffc24a", width=2.5))
    body.append(path(blob(40, 30, 11, 9.5, n=10), "#ff6f48"))
    body.append(path("M33 22 L36 14 L40 21 L44 13 L46 23", "#ffc24a", width=2.2))
    body.append(ellipse(43, 35, 6, 3.5, "#ffb08a", stroke=None))
    body.append(highlight(35, 25, 3.5, 1.8))
    return body + face(41, 29, gap=8, size=2.6, mouth=False) + [
        path("M44 36 Q47 38 50 35.5", None, width=1.8)]


def bolt(cx, cy, s):
    return [(cx - 2 * s, cy - 9 * s), (cx + 4 * s, cy - 9 * s), (cx + 1 * s, cy - 2 * s), (cx + 5 * s, cy - 2 * s),
            (cx - 3 * s, cy + 9 * s), (cx - 1 * s, cy + 1 * s), (cx - 5 * s, cy + 1 * s)]


def lightning(i):
    sparks = []
    for k in range(4):
        a = math.radians(k * 90 + 45 + i * 20)
        x, y = 30 + math.cos(a) * 19, 31 + math.sin(a) * 19
        sparks.append(poly(star(x, y, 4, 1.4, 4, rot=i * 45), "#fff27a", width=1.8))
    return [shadow(30, 55, 12), aura(30, 31, 24, "#fff06a", 0.25)] + sparks + [
        path(blob(30, 31, 15, 15, n=8, wobble=0.05, seed=i), "#ffd83a"),
        poly(bolt(30, 31, 1.25), "#fff8c8", width=2),
        highlight(24, 24, 4.5, 2.2)] + face(30, 34, gap=9, size=2.6)


def will(i):
    y = 29 + i
    tail = "M30 %s C%s %s %s %s %s %s C%s %s %s %s 30 %s Z" % (
        f(y + 14), f(26), f(y + 20), f(18 + i * 4), f(y + 26), f(12 + i * 4), f(y + 28),
        f(20), f(y + 18), f(16), f(y + 6), f(y + 14))
    zaps = []
    for k in range(3):
        a = math.radians(-60 + k * 110 + i * 30)
        x1, y1 = 30 + math.cos(a) * 15, y + math.sin(a) * 15
        x2, y2 = 30 + math.cos(a) * 24, y + math.sin(a) * 24
        mx, my = (x1 + x2) / 2 + 3, (y1 + y2) / 2 - 3
        zaps.append(poly([(x1, y1), (mx, my), (x2, y2)], None, closed=False, stroke="#fff27a", width=2.5))
    return [shadow(30, 56, 11, opacity=0.16), aura(30, y, 27, "#b6f7ff", 0.3), aura(30, y, 19, "#e9ffb0", 0.3),
            path(tail, "#c9f6ff"),
            path(blob(30, y, 14, 14, n=9), "#eaffc4"),
            circle(30, y, 8, "#ffffff", stroke=None, opacity=0.8)] + zaps + [
        highlight(25, y - 6, 3.5, 2)] + face(30, y + 1, gap=8, size=2.8)


SPIRITS = [("Earth", earth, "Gnome", gnome), ("Air", air, "Sylph", sylph), ("Water", water, "Undine", undine),
           ("Fire", fire, "Salamander", salamander), ("Lightning", lightning, "Will", will)]


def frames():
    out = {}
    for element, normal, max_name, max_look in SPIRITS:
        for i in range(2):
            out["%s_Spirit_%d" % (element, i)] = document(W, H, normal(i))
            out["%s_Spirit_%d" % (max_name, i)] = document(W, H, max_look(i))
    return out


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Atlas/Battle", name, svg)
