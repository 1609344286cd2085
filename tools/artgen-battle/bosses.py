"""The four chapter bosses: a walk cycle and the wind-up pose of the charge attack."""

import math

from common import *
from creature import *

CHARGE = 4  # phase index used for the charge pose


def rage_aura(cx, cy, rx, ry, charge):
    if not charge:
        return []
    return [ellipse(cx, cy, rx * 1.15, ry * 1.15, "#ff3b4f", stroke=None, opacity=0.22),
            ellipse(cx, cy, rx * 1.02, ry * 1.02, "#ff7a3b", stroke=None, opacity=0.2)]


def king_slime(p, charge=False):
    k = 0.22 if charge else [0, 0.08, 0, -0.07][p.i]
    cx, base = 140, 222
    w, h = 104 * (1 + k), 150 * (1 - k)
    body = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % (
        f(cx - w), f(base), f(cx - w), f(base - h * 0.9), f(cx - w * 0.45), f(base - h * 1.05), f(cx + 4), f(base - h),
        f(cx + w * 0.6), f(base - h * 0.95), f(cx + w), f(base - h * 0.7), f(cx + w), f(base),
        f(cx), f(base + 12), f(cx - w), f(base))
    top = base - h
    ey = base - h * 0.5
    crown_y = top + 6
    crown = [poly([(cx - 34, crown_y), (cx - 42, crown_y - 40), (cx - 18, crown_y - 20), (cx + 2, crown_y - 48),
                   (cx + 22, crown_y - 20), (cx + 44, crown_y - 40), (cx + 36, crown_y)], "#ffd04a"),
             rect(cx - 36, crown_y - 8, 72, 12, "#f2b233", rx=3),
             circle(cx + 2, crown_y - 2, 5, "#ff4d7a", width=2.5), circle(cx - 20, crown_y - 2, 4, "#5ad1ff", width=2.5),
             circle(cx + 24, crown_y - 2, 4, "#5ad1ff", width=2.5),
             circle(cx - 42, crown_y - 40, 4, "#ffd04a", width=2.5), circle(cx + 2, crown_y - 48, 4, "#ffd04a", width=2.5),
             circle(cx + 44, crown_y - 40, 4, "#ffd04a", width=2.5),
             highlight(cx - 22, crown_y - 12, 6, 2, rot=-20, opacity=0.5)]
    brows = 7 if charge else 4
    return (rage_aura(cx, base - h * 0.45, w, h * 0.6, charge)
            + [shadow(cx, base + 4, w + 6), path(body, "#4fb3ff", width=5),
               path("M%s %s Q%s %s %s %s" % (f(cx - w * 0.7), f(base - 10), f(cx), f(base + 4), f(cx + w * 0.8), f(base - 10)),
                    None, stroke="#2f86d6", width=5),
               circle(cx - w * 0.3, base - h * 0.22, 7, "#8fd0ff", stroke=None, opacity=0.8),
               circle(cx + w * 0.5, base - h * 0.3, 5, "#8fd0ff", stroke=None, opacity=0.8),
               highlight(cx - w * 0.55, base - h * 0.7, 14, 26, rot=25, opacity=0.5),
               circle(cx - w * 0.3, top + h * 0.1, 5, "#ffffff", stroke=None, opacity=0.7)]
            + eye(cx + 10, ey, 16, angry=brows) + eye(cx + 56, ey - 4, 14, angry=brows)
            + fang_mouth(cx + 14, cx + 60, ey + 34, depth=10, open_=9 if charge else 0) + crown)


def minotaur(p, charge=False):
    fur, fur_dark, skin, horn = "#a4643c", "#7a4428", "#d99a6c", "#f6ead0"
    lean = 14 if charge else 0
    y = p.bob * 2
    sw = 0 if charge else p.s
    legs = (leg(108, 196 + y, 50, sw * 0.7, fur_dark, 24, foot="#3a2a2a")
            + leg(146, 196 + y, 50, -sw * 0.7 + (0.6 if charge else 0), fur, 24, foot="#3a2a2a"))
    axe_angle = -60 if charge else 20 + p.s * 12
    back_arm, _ = arm(92, 126 + y, 52, -25 - sw * 12, fur_dark, 20, hand=skin)
    front_arm, hand = arm(172, 124 + y, 50, axe_angle, fur, 20)
    a = math.radians(axe_angle)
    up = (-math.cos(a) * 0.3 + math.sin(a) * 0.0, -1)
    hx, hy = hand
    top = (hx + 10 + (-40 if charge else 0), hy - 96 + (30 if charge else 0))
    axe = [tube("M%s %s L%s %s" % (f(hx - 4), f(hy + 30), f(top[0]), f(top[1])), "#7a4a2a", 9),
           path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
               f(top[0] - 2), f(top[1] + 6), f(top[0] + 30), f(top[1] - 20), f(top[0] + 54), f(top[1] + 6), f(top[0] + 46), f(top[1] + 40),
               f(top[0] + 30), f(top[1] + 28), f(top[0] + 16), f(top[1] + 30), f(top[0] + 2), f(top[1] + 34)), "#c8d2e2"),
           path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
               f(top[0] + 2), f(top[1] + 6), f(top[0] - 26), f(top[1] - 16), f(top[0] - 44), f(top[1] + 6), f(top[0] - 38), f(top[1] + 34),
               f(top[0] - 24), f(top[1] + 24), f(top[0] - 12), f(top[1] + 28), f(top[0]), f(top[1] + 32)), "#aeb9cc"),
           highlight(top[0] + 28, top[1] + 4, 8, 3, rot=-30, opacity=0.5),
           circle(hx, hy, 13, skin, width=3)]
    torso = [path(blob(128, 140 + y, 56, 56, n=12), fur),
             path(blob(136, 136 + y, 34, 36, n=10), skin, stroke=None),
             path("M118 %s Q136 %s 154 %s M120 %s Q136 %s 152 %s" % (f(130 + y), f(138 + y), f(130 + y), f(152 + y), f(160 + y), f(152 + y)),
                  None, stroke="#b97a50", width=3),
             path("M82 %s L174 %s L166 %s L90 %s Z" % (f(182 + y), f(182 + y), f(214 + y), f(214 + y)), "#5a3a8a"),
             rect(80, 176 + y, 96, 12, "#3a2a2a", rx=4),
             circle(128, 182 + y, 7, "#ffd04a", width=3),
             highlight(100, 116 + y, 12, 6, rot=-30, opacity=0.3)]
    hy0 = 76 + y + (12 if charge else 0)
    hx0 = 150 + (14 if charge else 0)
    head = [path("M%s %s C%s %s %s %s %s %s" % (f(hx0 - 30), f(hy0 - 16), f(hx0 - 56), f(hy0 - 30), f(hx0 - 62), f(hy0 - 58), f(hx0 - 44), f(hy0 - 74)),
                 None, stroke=OUTLINE, width=20),
            path("M%s %s C%s %s %s %s %s %s" % (f(hx0 - 30), f(hy0 - 16), f(hx0 - 56), f(hy0 - 30), f(hx0 - 62), f(hy0 - 58), f(hx0 - 44), f(hy0 - 74)),
                 None, stroke=horn, width=12),
            path("M%s %s C%s %s %s %s %s %s" % (f(hx0 + 22), f(hy0 - 20), f(hx0 + 48), f(hy0 - 32), f(hx0 + 58), f(hy0 - 56), f(hx0 + 44), f(hy0 - 74)),
                 None, stroke=OUTLINE, width=20),
            path("M%s %s C%s %s %s %s %s %s" % (f(hx0 + 22), f(hy0 - 20), f(hx0 + 48), f(hy0 - 32), f(hx0 + 58), f(hy0 - 56), f(hx0 + 44), f(hy0 - 74)),
                 None, stroke=horn, width=12),
            poly([(hx0 - 36, hy0 - 4), (hx0 - 58, hy0 - 10), (hx0 - 40, hy0 + 10)], fur_dark),
            path(blob(hx0, hy0, 36, 34, n=10), fur),
            path(blob(hx0 + 22, hy0 + 16, 22, 17, n=9), skin),
            ellipse(hx0 + 18, hy0 + 14, 3.5, 5, OUTLINE, stroke=None), ellipse(hx0 + 32, hy0 + 13, 3.2, 4.6, OUTLINE, stroke=None),
            path("M%s %s a9 9 0 1 0 12 0" % (f(hx0 + 19), f(hy0 + 24)), None, stroke="#ffd04a", width=4),
            path(blob(hx0 - 6, hy0 - 30, 16, 8, n=8, wobble=0.2, seed=2), fur_dark, width=3),
            highlight(hx0 - 16, hy0 - 16, 8, 4, rot=-30, opacity=0.35)] \
        + glow_eye(hx0 + 2, hy0 - 8, 5, "#ff4d5e") + glow_eye(hx0 + 24, hy0 - 9, 4.5, "#ff4d5e") \
        + [path("M%s %s L%s %s M%s %s L%s %s" % (f(hx0 - 8), f(hy0 - 18), f(hx0 + 10), f(hy0 - 12), f(hx0 + 18), f(hy0 - 13), f(hx0 + 32), f(hy0 - 18)),
                None, width=5)]
    steam = []
    if charge:
        for k in range(3):
            steam.append(path(blob(hx0 + 54 + k * 10, hy0 + 20 - k * 12, 8 - k, 6 - k, n=7, wobble=0.2, seed=k), "#f2f2f2",
                              width=2.5, opacity=0.9))
    tail = tube("M76 %s C56 %s 50 %s %s %s" % (f(170 + y), f(176 + y), f(200 + y), f(40 + sw * 6), f(214 + y)), fur_dark, 7)
    body = [tail] + back_arm + legs + torso + head + steam + front_arm + axe
    g = group(body, "rotate(%s 128 250)" % f(lean)) if lean else group(body)
    return [group(rage_aura(130, 150, 110, 130, charge) + [shadow(128, 284, 80), g], "translate(0 26)")]


def lich(p, charge=False):
    robe, robe_dark, trim, bone, flame = "#4a2d86", "#33205f", "#7df2a0", "#f2eee0", "#7dff9e"
    y = [0, -4, -7, -4][p.i] - (6 if charge else 0)
    cx = 120
    hem = []
    for k in range(7):
        hem.append((cx - 66 + k * 22, 248 + y + (10 if (k + p.i) % 2 else 0)))
    d = "M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s" % (
        f(cx - 26), f(110 + y), f(cx - 48), f(150 + y), f(cx - 62), f(200 + y), f(cx - 66), f(248 + y),
        f(cx + 66), f(248 + y), f(cx + 62), f(200 + y), f(cx + 48), f(150 + y), f(cx + 26), f(110 + y))
    d = "M%s %s C%s %s %s %s %s %s" % (f(cx - 26), f(110 + y), f(cx - 48), f(150 + y), f(cx - 62), f(200 + y), f(hem[0][0]), f(hem[0][1]))
    for k in range(1, len(hem)):
        px, py = hem[k - 1]
        x, yy = hem[k]
        d += " L%s %s L%s %s" % (f((px + x) / 2), f(max(py, yy) + 14), f(x), f(yy))
    d += " C%s %s %s %s %s %s Z" % (f(cx + 62), f(200 + y), f(cx + 48), f(150 + y), f(cx + 26), f(110 + y))
    raise_ = -70 if charge else [0, 6, 10, 6][p.i]
    back_arm, _ = arm(cx - 30, 128 + y, 48, -35 + (-80 if charge else 0), robe_dark, 18, hand=bone)
    front_arm, hand = arm(cx + 30, 128 + y, 46, 70 + raise_, robe, 18)
    orb_r = 16 + (12 if charge else [0, 2, 4, 2][p.i])
    sx, sy = hand[0] + 14, hand[1] - 70
    staff = [tube("M%s %s L%s %s" % (f(hand[0] - 6), f(hand[1] + 56), f(sx), f(sy + 10)), "#4a3a30", 8),
             path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
                 f(sx - 18), f(sy + 14), f(sx - 26), f(sy - 16), f(sx - 6), f(sy - 30), f(sx), f(sy - 22),
                 f(sx + 8), f(sy - 30), f(sx + 26), f(sy - 16), f(sx + 18), f(sy + 14)), None, stroke=bone, width=5),
             circle(sx, sy - 4, orb_r * 2, flame, stroke=None, opacity=0.25),
             circle(sx, sy - 4, orb_r, flame),
             circle(sx, sy - 4, orb_r * 0.5, "#eaffef", stroke=None),
             circle(hand[0], hand[1], 11, bone, width=3)]
    skull_y = 84 + y
    crown = [poly([(cx - 30, skull_y - 30), (cx - 34, skull_y - 62), (cx - 16, skull_y - 44), (cx + 2, skull_y - 70),
                   (cx + 20, skull_y - 44), (cx + 38, skull_y - 62), (cx + 34, skull_y - 30)], "#c9a43a"),
             circle(cx + 2, skull_y - 40, 5, flame, width=2.5)]
    head = [path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx - 50), f(skull_y + 40), f(cx - 60), f(skull_y - 10), f(cx - 30), f(skull_y - 52), f(cx + 4), f(skull_y - 48),
        f(cx + 42), f(skull_y - 52), f(cx + 62), f(skull_y - 10), f(cx + 52), f(skull_y + 40)), robe_dark),
        path(blob(cx + 4, skull_y, 32, 30, n=10), bone),
        rect(cx - 6, skull_y + 20, 34, 14, bone, rx=4, width=3),
        path("M%s %s L%s %s M%s %s L%s %s M%s %s L%s %s" % (
            f(cx + 2), f(skull_y + 22), f(cx + 2), f(skull_y + 32), f(cx + 10), f(skull_y + 22), f(cx + 10), f(skull_y + 32),
            f(cx + 18), f(skull_y + 22), f(cx + 18), f(skull_y + 32)), None, width=2.5),
        ellipse(cx + 2, skull_y - 2, 9, 10, OUTLINE, stroke=None), ellipse(cx + 26, skull_y - 3, 8, 9, OUTLINE, stroke=None),
        poly([(cx + 14, skull_y + 8), (cx + 18, skull_y + 15), (cx + 10, skull_y + 15)], OUTLINE, stroke=None),
        highlight(cx - 12, skull_y - 14, 8, 4, rot=-35, opacity=0.6)] \
        + glow_eye(cx + 3, skull_y - 2, 4 + (2 if charge else 0), flame) + glow_eye(cx + 26, skull_y - 3, 3.6 + (2 if charge else 0), flame)
    wisps = []
    for k in range(4):
        a = (p.i + k * 1.7) * 0.9
        wx, wy = cx + math.cos(a) * 90, 170 + y + math.sin(a) * 50
        wisps.append(circle(wx, wy, 6, flame, width=2.5, opacity=0.85))
    glow = [ellipse(cx, 170 + y, 110, 130, flame, stroke=None, opacity=0.1 + (0.1 if charge else 0))]
    return (glow + rage_aura(cx, 170, 100, 130, charge) + [shadow(cx, 292, 62, opacity=0.16)] + back_arm + wisps + [
        path(d, robe),
        path("M%s %s L%s %s" % (f(cx), f(120 + y), f(cx), f(250 + y)), None, stroke=trim, width=4),
        path("M%s %s Q%s %s %s %s" % (f(cx - 40), f(150 + y), f(cx), f(166 + y), f(cx + 40), f(150 + y)), None, stroke=trim, width=4),
        highlight(cx - 40, 180 + y, 8, 30, rot=10, opacity=0.18)] + head + crown + staff + front_arm)


def dragon(p, charge=False):
    red, red_dark, belly, horn, wing = "#e8453c", "#b3302c", "#ffd89a", "#f6ead0", "#ff7a5c"
    y = p.bob * 2
    flap = -1.2 if charge else [0, -1, 0, 1][p.i]
    sw = 0 if charge else p.s
    # back wing
    def wing_shape(ox, oy, scale, color):
        # an arm bone up to the wrist, three finger bones, and a scalloped membrane between them
        def pt(x, y, lift=0.0):
            return (ox + x * scale, oy + (y + flap * lift) * scale)
        wrist = pt(-10, -70, 26)
        tips = [pt(-40, -120, 44), pt(-96, -92, 36), pt(-120, -40, 24), pt(-84, 4, 10)]
        root = pt(-30, 16)
        d = "M%s %s L%s %s" % (f(ox), f(oy), f(wrist[0]), f(wrist[1]))
        d += " L%s %s" % (f(tips[0][0]), f(tips[0][1]))
        prev = tips[0]
        for tip in tips[1:] + [root]:
            mx, my = (prev[0] + tip[0]) / 2, (prev[1] + tip[1]) / 2
            # the membrane sags towards the wrist between two finger tips
            cx_, cy_ = mx + (wrist[0] - mx) * 0.35, my + (wrist[1] - my) * 0.35
            d += " Q%s %s %s %s" % (f(cx_), f(cy_), f(tip[0]), f(tip[1]))
            prev = tip
        d += " Z"
        out = [path(d, color)]
        for tip in tips:
            out.append(path("M%s %s L%s %s" % (f(wrist[0]), f(wrist[1]), f(tip[0]), f(tip[1])), None, stroke=red_dark, width=3))
        out.append(circle(wrist[0], wrist[1], 4, horn, width=2.5))
        return out
    legs = (leg(140, 200 + y, 36, -sw * 0.7, red_dark, 22, foot=red_dark) + leg(214, 198 + y, 36, sw * 0.7, red_dark, 22, foot=red_dark)
            + leg(162, 204 + y, 36, sw * 0.7, red, 24, foot=red) + leg(236, 200 + y, 34, -sw * 0.7, red, 24, foot=red))
    tail = [
        tube("M124 %s C84 %s 56 %s 30 %s" % (f(180 + y), f(204 + y), f(236 + y), f(214 + sw * 10 + y)), red, 24),
        poly([(30, 200 + sw * 10 + y), (4, 196 + sw * 10 + y), (22, 232 + sw * 10 + y)], red_dark)]
    body = [path(blob(190, 172 + y, 74, 46, n=12), red),
            path("M130 %s C160 %s 220 %s 250 %s" % (f(196 + y), f(216 + y), f(214 + y), f(190 + y)), None, stroke=belly, width=16),
            path("M150 %s L152 %s M172 %s L174 %s M196 %s L198 %s M220 %s L222 %s" % (
                f(200 + y), f(214 + y), f(206 + y), f(218 + y), f(208 + y), f(220 + y), f(204 + y), f(214 + y)), None, stroke="#e0b070", width=2.5),
            highlight(170, 146 + y, 20, 7, rot=-10, opacity=0.3)]
    spikes = [poly([(x, 130 + y + (x - 150) * 0.02), (x + 8, 112 + y), (x + 16, 132 + y)], horn, width=3) for x in (140, 166, 192)]
    nx, ny = (262, 110) if not charge else (272, 128)
    neck = [tube("M228 %s C248 %s %s %s %s %s" % (f(160 + y), f(140 + y), f(nx - 8), f(ny + 40 + y), f(nx), f(ny + 10 + y)), red, 36),
            tube("M236 %s C252 %s %s %s %s %s" % (f(170 + y), f(150 + y), f(nx + 4), f(ny + 50 + y), f(nx + 10), f(ny + 20 + y)), belly, 10)]
    hy = ny + y
    jaw_open = 16 if charge else 0
    head = [poly([(nx - 24, hy - 10), (nx - 50, hy - 36), (nx - 14, hy - 24)], horn),
            poly([(nx - 10, hy - 22), (nx - 26, hy - 54), (nx + 4, hy - 26)], horn),
            path("M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z" % (
                f(nx - 28), f(hy + 8), f(nx - 30), f(hy - 24), f(nx + 10), f(hy - 34), f(nx + 30), f(hy - 16),
                f(nx + 64), f(hy - 6), f(nx + 70), f(hy + 6), f(nx + 40), f(hy + 12), f(nx - 28), f(hy + 8)), red),
            path("M%s %s L%s %s C%s %s %s %s %s %s Z" % (
                f(nx - 20), f(hy + 8), f(nx + 56), f(hy + 10 + jaw_open * 0.5), f(nx + 50), f(hy + 22 + jaw_open),
                f(nx + 10), f(hy + 30 + jaw_open * 0.6), f(nx - 20), f(hy + 20)), red_dark),
            circle(nx + 60, hy - 2, 2.8, OUTLINE, stroke=None),
            highlight(nx, hy - 20, 12, 4, rot=-15, opacity=0.35)] \
        + eye(nx + 16, hy - 12, 8, look=(1, 0), angry=5, white="#ffe36e", pupil="#2b2140")
    for k in range(3):
        tx = nx + 20 + k * 12
        head.append(poly([(tx, hy + 10), (tx + 5, hy + 10), (tx + 2.5, hy + 17)], "#ffffff", width=1.8))
    fire = []
    if charge:
        fire = [circle(nx + 64, hy + 16, 30, "#ffb347", stroke=None, opacity=0.35),
                path(blob(nx + 60, hy + 16, 16, 10, n=8, wobble=0.2, seed=3), "#ffc24a", width=3),
                circle(nx + 60, hy + 16, 6, "#fff2b0", stroke=None)]
    return [group(rage_aura(180, 160, 150, 110, charge) + [shadow(190, 248, 110)] + wing_shape(170, 134 + y, 0.8, red_dark)
                  + tail + legs[:6] + body + spikes + legs[6:] + neck + wing_shape(192, 136 + y, 0.95, wing) + head + fire,
                  "translate(0 34)")]


BOSSES = {"Boss_KingSlime": (280, 250, king_slime), "Boss_Minotaur": (280, 330, minotaur),
          "Boss_Lich": (240, 310, lich), "Boss_Dragon": (360, 300, dragon)}


def frames():
    out = {}
    for name, (w, h, draw) in BOSSES.items():
        for i in range(4):
            out["%s_%d" % (name, i)] = document(w, h, draw(Phase(i)), mirror=True)
        out["%s_Charge" % name] = document(w, h, draw(Phase(0), charge=True), mirror=True)
    return out


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Atlas/Enemy", name, svg)
