"""Parts shared by the monsters: eyes, mouths, limbs and the walk-cycle phase of a frame."""

import math

from common import *


class Phase:
    """Frame i of a 4-frame walk cycle; frame 0 is the neutral idle pose."""

    def __init__(self, i):
        self.i = i
        a = i / 4 * 2 * math.pi
        self.s = math.sin(a)       # 0, 1, 0, -1: leg swing
        self.c = math.cos(a)       # 1, 0, -1, 0
        self.bob = [0, -1, 0, -1][i]  # body lifts on the passing frames
        self.hop = [0, -3, -1, -3][i]


def eye(cx, cy, r, look=(1, 0.1), angry=0, pupil="#2b2140", white="#ffffff", glint=True):
    out = [ellipse(cx, cy, r, r * 1.1, white, width=max(2, LINE * 0.7))]
    px, py = cx + look[0] * r * 0.35, cy + look[1] * r * 0.35
    out.append(ellipse(px, py, r * 0.55, r * 0.65, pupil, stroke=None))
    if glint:
        out.append(circle(px + r * 0.2, py - r * 0.25, r * 0.2, "#ffffff", stroke=None))
    if angry:
        # a brow slanting down towards the nose (the nose is on the right)
        out.append(path("M%s %s L%s %s" % (f(cx - r * 1.1), f(cy - r * 1.2 - angry * 0.3),
                                           f(cx + r * 1.1), f(cy - r * 0.9 + angry * 0.6)), None, width=LINE * 0.9))
    return out


def glow_eye(cx, cy, r, color):
    return [circle(cx, cy, r * 2, color, stroke=None, opacity=0.3),
            ellipse(cx, cy, r, r * 0.8, color, width=2),
            circle(cx + r * 0.3, cy - r * 0.2, r * 0.3, "#ffffff", stroke=None)]


def fang_mouth(x0, x1, y, depth=3, fangs=True, open_=0):
    out = []
    mid = (x0 + x1) / 2
    if open_:
        out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x0), f(y), f(mid), f(y - 1), f(x1), f(y), f(mid), f(y + open_ * 2), f(x0), f(y)), "#7a2140", width=2.5))
    else:
        out.append(path("M%s %s Q%s %s %s %s" % (f(x0), f(y), f(mid), f(y + depth), f(x1), f(y)), None, width=2.5))
    if fangs:
        for fx in (x0 + (x1 - x0) * 0.25, x0 + (x1 - x0) * 0.7):
            out.append(poly([(fx - 1.8, y + depth * 0.35), (fx + 1.8, y + depth * 0.35), (fx, y + depth + 3)],
                            "#ffffff", width=1.6))
    return out


def leg(x, y, length, swing, color, width=7, foot=None):
    """A leg hanging from (x, y) that swings forward (to the right) by `swing` (-1..1)."""
    a = math.radians(swing * 25)
    fx, fy = x + math.sin(a) * length, y + math.cos(a) * length
    out = [tube("M%s %s L%s %s" % (f(x), f(y), f(fx), f(fy)), color, width)]
    if foot:
        out.append(ellipse(fx + 1.5, fy + 1, width * 0.9, width * 0.6, foot))
    return out


def arm(x, y, length, angle, color, width=6, hand=None):
    """An arm from (x, y) at an angle in degrees (0 = straight down, positive = forward)."""
    a = math.radians(angle)
    hx, hy = x + math.sin(a) * length, y + math.cos(a) * length
    out = [tube("M%s %s Q%s %s %s %s" % (f(x), f(y), f((x + hx) / 2 - 2), f((y + hy) / 2 + 2), f(hx), f(hy)),
                color, width)]
    if hand:
        out.append(circle(hx, hy, width * 0.75, hand, width=2.5))
    return out, (hx, hy)


def spots(points, color, opacity=1.0):
    return [ellipse(x, y, rx, ry, color, stroke=None, opacity=opacity) for x, y, rx, ry in points]
