"""Pickups, the item box and the arena wall."""

from common import *


def meat():
    return [shadow(26, 42, 20),
            tube("M34 30 L44 38", "#f6f0e0", 5),
            circle(46, 36, 4, "#f6f0e0", width=2.5), circle(43, 41, 4, "#f6f0e0", width=2.5),
            path(blob(22, 24, 18, 15, n=10, rot=0.4), "#c8543c"),
            path(blob(20, 22, 12, 9, n=9, rot=0.4), "#e47a52", stroke=None),
            highlight(15, 16, 5, 2.5, rot=-30, opacity=0.55)]


def magnet():
    d = "M8 10 L20 10 L20 26 C20 33 32 33 32 26 L32 10 L44 10 L44 26 C44 42 8 42 8 26 Z"
    return [shadow(26, 45, 18), path(d, "#ef3b4a"),
            rect(8, 6, 12, 9, "#dfe6f2", width=3), rect(32, 6, 12, 9, "#dfe6f2", width=3),
            path("M11 28 C12 36 22 39 26 39", None, stroke="#ff8a92", width=2.5),
            poly(star(46, 4, 4, 1.5, 4), "#fff27a", stroke=None), poly(star(4, 18, 3.5, 1.3, 4), "#fff27a", stroke=None)]


def bomb():
    return [shadow(24, 47, 18),
            path("M30 14 Q36 4 42 6", None, stroke=OUTLINE, width=6), path("M30 14 Q36 4 42 6", None, stroke="#c89a6a", width=3),
            poly(star(43, 6, 6, 2.2, 6), "#ffd04a", width=1.8), circle(43, 6, 2, "#ffffff", stroke=None),
            rect(22, 12, 12, 8, "#6a6a80", rx=2, width=3, extra='transform="rotate(20 28 16)"'),
            circle(24, 30, 16, "#3a3550"), highlight(17, 23, 5, 3, rot=-35, opacity=0.5)]


def gold():
    out = [shadow(24, 42, 20)]
    for x, y in ((12, 34), (30, 34), (21, 27), (21, 20)):
        out.append(ellipse(x, y, 11, 5, "#e8a830"))
        out.append(ellipse(x, y - 2, 11, 5, "#ffd04a"))
        out.append(ellipse(x, y - 2, 5, 2, "#ffe78a", stroke=None))
    out.append(poly(star(36, 12, 5, 1.8, 4), "#ffffff", stroke=None))
    return out


def scroll():
    return [shadow(24, 46, 18),
            rect(10, 8, 28, 34, "#f6e4b4", rx=3),
            path("M14 16 L34 16 M14 22 L34 22 M14 28 L28 28", None, stroke="#c8a870", width=2.2),
            ellipse(24, 8, 18, 5, "#e8cf90"), ellipse(24, 42, 18, 5, "#e8cf90"),
            circle(24, 34, 5, "#ef3b4a", width=2.2)]


def equipment_bag():
    return [shadow(26, 48, 20), circle(26, 28, 24, "#ffd04a", stroke=None, opacity=0.2),
            path("M14 22 C4 34 8 46 26 46 C44 46 48 34 38 22 Z", "#a87848"),
            path("M16 22 L36 22 L32 14 L20 14 Z", "#8a5a3c"),
            tube("M18 21 L34 21", "#ffd04a", 3),
            poly(star(26, 34, 7, 3, 5), "#ffd04a", width=2),
            highlight(16, 32, 3, 6, rot=15, opacity=0.35)]


def item_box():
    w, h = 68, 62
    return [shadow(34, 58, 30),
            rect(6, 18, 56, 38, "#c8843c", rx=4),
            rect(4, 10, 60, 14, "#e09a4a", rx=4),
            path("M10 30 L58 30 M10 42 L58 42", None, stroke="#a86a2e", width=2.5),
            rect(4, 10, 8, 46, "#ffd04a", rx=2, width=2.5), rect(56, 10, 8, 46, "#ffd04a", rx=2, width=2.5),
            path("M28 31 C28 25 40 25 40 31 C40 36 34 36 34 41", None, stroke=OUTLINE, width=7),
            path("M28 31 C28 25 40 25 40 31 C40 36 34 36 34 41", None, stroke="#ffffff", width=3.5),
            circle(34, 48, 3.5, "#ffffff", width=2.5),
            highlight(20, 14, 9, 2, rot=0, opacity=0.5)]


def wall():
    w = h = 64
    return [rect(4, 10, 56, 50, "#7c7f98", rx=6),
            rect(4, 4, 56, 20, "#a9acc4", rx=6),
            path("M14 34 L24 34 L28 42 M40 30 L48 38 L46 50", None, stroke="#5e6178", width=2.5),
            path(blob(16, 8, 8, 3, n=7, wobble=0.2, seed=2), "#7ac25a", width=2.2),
            highlight(18, 10, 10, 2.5, rot=0, opacity=0.45)]


def frames():
    out = {
        "Item_Meat": document(52, 48, meat()),
        "Item_Magnet": document(52, 50, magnet()),
        "Item_Bomb": document(50, 52, bomb()),
        "Item_Gold": document(48, 46, gold()),
        "Item_Scroll": document(48, 50, scroll()),
        "Item_Equipment": document(52, 52, equipment_bag()),
        "Item_Box": document(68, 62, item_box()),
        "Monster_Wall": document(64, 64, wall()),
    }
    return out


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Atlas/Battle", name, svg)
