"""Projectiles, their hit and muzzle-flash bursts, and the skill objects. Everything that flies points right."""

import math
import random

from common import *
from spirits import bolt, flame_path

# colour schemes per projectile kind: main, light, deep
KINDS = {
    "Hero": ("#c86bff", "#ffd6ff", "#7a3fd6"),
    "Earth": ("#c98a4a", "#f2d2a0", "#7a5230"),
    "Air": ("#8ff0ff", "#ffffff", "#3fb8d6"),
    "Water": ("#4aa8ff", "#c8ecff", "#2d6fd6"),
    "Fire": ("#ff7a3b", "#ffe07a", "#d63a2d"),
    "Lightning": ("#ffe03a", "#fffbd0", "#e0a020"),
    "E": ("#ff4d7a", "#ffc0d6", "#8a1f5a"),
    "Arrow": ("#f2eee0", "#ffffff", "#a08060"),
    "Laser": ("#7af6ff", "#ffffff", "#3a8aff"),
}


def projectile(kind):
    main, lit, deep = KINDS[kind]
    if kind == "Hero":
        w, h = 44, 26
        return w, h, [path("M4 13 Q16 6 30 9 L30 17 Q16 20 4 13 Z", main, stroke=None, opacity=0.55),
                      circle(31, 13, 10, lit, stroke=None, opacity=0.4),
                      poly(star(31, 13, 10, 4.5, 5, rot=0), main, width=2.5),
                      circle(31, 13, 3, "#ffffff", stroke=None)]
    if kind == "Earth":
        w, h = 40, 30
        return w, h, [circle(8, 15, 4, lit, stroke=None, opacity=0.5), circle(3, 12, 2.5, lit, stroke=None, opacity=0.35),
                      poly([(14, 9), (26, 4), (37, 14), (28, 25), (15, 22)], main),
                      poly([(17, 11), (26, 7), (31, 13), (22, 14)], lit, stroke=None, opacity=0.7)]
    if kind == "Air":
        w, h = 40, 30
        return w, h, [path("M10 3 C30 5 38 12 38 15 C38 18 30 25 10 27 C22 20 24 10 10 3 Z", main, width=2.5),
                      path("M14 7 C26 9 32 13 33 15", None, stroke="#ffffff", width=2),
                      path("M2 11 L12 11 M4 19 L13 19", None, stroke=lit, width=2)]
    if kind == "Water":
        w, h = 40, 26
        return w, h, [circle(6, 13, 2.5, lit, stroke=None, opacity=0.6), circle(12, 8, 1.8, lit, stroke=None, opacity=0.6),
                      path("M12 13 C18 5 30 4 36 13 C30 22 18 21 12 13 Z", main),
                      highlight(26, 10, 4, 1.8, rot=-10, opacity=0.8)]
    if kind == "Fire":
        w, h = 46, 30
        tail = "M4 15 C12 6 20 5 28 7 L28 23 C20 25 12 24 4 15 Z"
        return w, h, [path(tail, "#ffb347", stroke=None, opacity=0.7),
                      path("M10 15 C16 10 22 9 28 10 L28 20 C22 21 16 20 10 15 Z", "#ffe07a", stroke=None, opacity=0.8),
                      circle(32, 15, 10, main), circle(33, 14, 5.5, lit, stroke=None), circle(34, 13, 2, "#ffffff", stroke=None)]
    if kind == "Lightning":
        w, h = 46, 26
        zig = [(3, 13), (12, 7), (18, 16), (27, 6), (33, 15), (43, 12)]
        return w, h, [poly(zig, None, closed=False, stroke=lit, width=9, opacity=0.5),
                      poly(zig, None, closed=False, stroke=OUTLINE, width=6),
                      poly(zig, None, closed=False, stroke=main, width=3),
                      circle(41, 12, 5, "#fffbd0", width=2)]
    if kind == "E":
        w, h = 32, 32
        return w, h, [circle(16, 16, 14, main, stroke=None, opacity=0.35), circle(16, 16, 9, main),
                      circle(16, 16, 4, deep, stroke=None), highlight(13, 12, 3, 1.6, opacity=0.7)]
    if kind == "Arrow":
        w, h = 52, 16
        return w, h, [tube("M8 8 L40 8", "#c89a6a", 3),
                      poly([(38, 3), (50, 8), (38, 13)], "#c8d2e2", width=2.5),
                      poly([(2, 3), (12, 3), (16, 8), (6, 8)], "#ef4f5a", width=2),
                      poly([(2, 13), (12, 13), (16, 8), (6, 8)], "#ef4f5a", width=2)]
    raise KeyError(kind)


def hit_burst(kind, t):
    """Frame t (0..3) of a hit: a bright star, then a ring that widens and fades while sparks fly out."""
    main, lit, deep = KINDS[kind]
    size = 72
    c = size / 2
    out = []
    if t == 0:
        out.append(circle(c, c, 18, lit, stroke=None, opacity=0.8))
        out.append(poly(star(c, c, 22, 8, 6, rot=15), main, width=3))
        out.append(circle(c, c, 7, "#ffffff", stroke=None))
        return document(size, size, out)
    r, width, op = [(0, 0, 0), (15, 8, 1.0), (23, 5.5, 0.85), (30, 3, 0.55)][t]
    out.append(circle(c, c, r + width / 2 + 1.5, None, stroke=OUTLINE, width=2, opacity=op * 0.6))
    out.append(circle(c, c, r, None, stroke=main, width=width, opacity=op))
    if t == 1:
        out.append(circle(c, c, 9, lit, stroke=None, opacity=0.9))
    for n in range(7):
        a = math.radians(n * 360 / 7 + 10)
        d0 = r * 0.7 + 4
        d1 = d0 + [0, 12, 10, 6][t]
        x0, y0 = c + math.cos(a) * d0, c + math.sin(a) * d0
        x1, y1 = c + math.cos(a) * d1, c + math.sin(a) * d1
        out.append(path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), None, stroke=lit if n % 2 else main,
                        width=[0, 5, 4, 3][t], opacity=op))
    if kind == "Earth":
        for n in range(4):
            a = math.radians(n * 90 + 45)
            d = r + 4
            x, y = c + math.cos(a) * d, c + math.sin(a) * d
            out.append(poly([(x - 4, y - 2), (x + 4, y - 4), (x + 1, y + 4)], main, width=2, opacity=op))
    return document(size, size, out)


def flash_burst(kind, t):
    """Frame t (0..2) of a muzzle flash: a bright star that opens and shrinks away."""
    main, lit, deep = KINDS[kind]
    size = 48
    c = size / 2
    r = [12, 18, 10][t]
    op = [1, 0.85, 0.5][t]
    return document(size, size, [circle(c, c, r * 1.2, lit, stroke=None, opacity=0.45 * op),
                                 poly(star(c, c, r, r * 0.38, 4, rot=t * 20), main, width=2, opacity=op),
                                 circle(c, c, r * 0.35, "#ffffff", stroke=None, opacity=op)])


def dark_pulse(t):
    size = 200
    c = size / 2
    k = t / 3.0
    r = 40 + k * 56
    out = [circle(c, c, r, "#5a2d9e", stroke=None, opacity=0.35 * (1 - k * 0.6)),
           circle(c, c, r, None, stroke="#2b2140", width=14 * (1 - k * 0.5), opacity=1 - k * 0.5),
           circle(c, c, r, None, stroke="#b26bff", width=8 * (1 - k * 0.5), opacity=1 - k * 0.4),
           circle(c, c, r * 0.75, None, stroke="#e0c0ff", width=3, opacity=0.7 * (1 - k))]
    for n in range(10):
        a = math.radians(n * 36 + t * 9)
        x, y = c + math.cos(a) * r, c + math.sin(a) * r
        out.append(poly(star(x, y, 7 * (1 - k * 0.5), 2.5, 4, rot=n * 20), "#e0c0ff", width=1.5, opacity=1 - k * 0.5))
    return document(size, size, out)


def dark_pulse_charge(t):
    size = 200
    c = size / 2
    out = [circle(c, c, 30 + t * 4, "#5a2d9e", stroke=None, opacity=0.3)]
    for n in range(6):
        a0 = math.radians(n * 60 + t * 30)
        pts = []
        for s in range(6):
            a = a0 + s * 0.25
            r = 90 - s * 14
            pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
        out.append(path(smooth(pts, closed=False), None, stroke="#b26bff", width=4, opacity=0.8))
    out.append(circle(c, c, 14 + t * 3, "#2b2140", stroke="#b26bff", width=4))
    out.append(circle(c - 3, c - 3, 4, "#e0c0ff", stroke=None))
    return document(size, size, out)


def tornado(t):
    w, h = 100, 130
    out = [shadow(50, 120, 26, opacity=0.2)]
    rings = 6
    for n in range(rings):
        y = 112 - n * 17
        rx = 9 + n * 6.5
        off = math.sin(t * math.pi / 2 + n * 0.9) * 5
        out.append(ellipse(50 + off, y, rx, 6 + n * 0.8, "#dff4ff" if n % 2 else "#b8e4f4", width=3))
        out.append(path("M%s %s Q%s %s %s %s" % (f(50 + off - rx * 0.6), f(y - 1), f(50 + off), f(y + 3), f(50 + off + rx * 0.7), f(y - 2)),
                        None, stroke="#ffffff", width=2, opacity=0.9))
    for n in range(3):
        a = t * math.pi / 2 + n * 2.1
        x, y = 50 + math.cos(a) * (20 + n * 8), 30 + n * 28
        out.append(ellipse(x, y, 4, 2.5, "#6fd66a", rot=math.degrees(a), width=2))
    return document(w, h, out)


def sharp_spear():
    w, h = 160, 40
    return document(w, h, [
        path("M6 20 L112 20", None, stroke="#9ff0ff", width=18, opacity=0.25),
        tube("M10 20 L110 20", "#8a5a3c", 6),
        path("M104 20 L118 8 L156 20 L118 32 Z", "#dfe6f2"),
        path("M118 13 L150 20", None, stroke="#ffffff", width=2),
        rect(98, 13, 10, 14, "#ffd04a", rx=3, width=2.5),
        poly([(6, 12), (18, 20), (6, 28)], "#4fb3ff", width=2.5)])


def meteor_rock():
    size = 100
    return document(size, size, [
        path("M16 14 C36 26 50 40 62 56 L46 70 C34 52 24 36 16 14 Z", "#ffb347", stroke=None, opacity=0.7),
        path("M28 26 C40 38 48 48 58 60 L50 66 C40 52 34 40 28 26 Z", "#ffe07a", stroke=None, opacity=0.8),
        path(blob(64, 66, 22, 20, n=9, wobble=0.1, seed=2), "#8a5a4a"),
        path(blob(70, 62, 9, 7, n=7, seed=3), "#ff7a3b", stroke=None),
        circle(56, 74, 3.5, "#5c3a30", stroke=None), circle(74, 76, 2.5, "#5c3a30", stroke=None),
        highlight(58, 56, 6, 3, rot=-30, opacity=0.4)])


def meteor_mark():
    w, h = 140, 80
    return document(w, h, [ellipse(70, 40, 62, 32, "#ff4d3b", stroke=None, opacity=0.18),
                           ellipse(70, 40, 62, 32, None, stroke="#ff4d3b", width=4, opacity=0.9,
                                   extra='stroke-dasharray="14 8"'),
                           ellipse(70, 40, 30, 15, None, stroke="#ff7a3b", width=3, opacity=0.8)])


def meteor_blast(t):
    size = 180
    c = size / 2
    k = t / 3.0
    r = 38 + k * 34
    outer = ["#ff7a3b", "#ff9a4a", "#c8b8b0", "#e6dcd6"][t]
    inner = ["#ffe07a", "#ffd04a", "#f2ece8", "#ffffff"][t]
    out = [circle(c, c, r * 1.1, "#ffb347", stroke=None, opacity=0.4 * (1 - k)),
           group([path(blob(c, c, r, r * 0.9, n=12, wobble=0.12, seed=t), outer),
                  path(blob(c, c - 4, r * 0.65, r * 0.6, n=10, wobble=0.15, seed=t + 4), inner, stroke=None)],
                 opacity=1 - k * 0.55)]
    if t < 3:
        out.append(circle(c, c, r * 0.3 * (1 - k), "#ffffff", stroke=None))
    for n in range(6):
        a = math.radians(n * 60 + 20)
        d = r * 0.9 + k * 12
        out.append(path(blob(c + math.cos(a) * d, c + math.sin(a) * d, 8 - t, 7 - t, n=7, seed=n), "#8a6a60", width=2.5,
                        opacity=0.9 - k * 0.4))
    return document(size, size, out)


def lightning_ball(t):
    size = 72
    c = size / 2
    out = [circle(c, c, 32, "#fff27a", stroke=None, opacity=0.25), circle(c, c, 20, "#ffe03a"),
           circle(c, c, 12, "#fffbd0", stroke=None)]
    for n in range(5):
        a = math.radians(n * 72 + t * 36)
        pts = [(c + math.cos(a) * 8, c + math.sin(a) * 8)]
        for s in range(1, 4):
            r = 8 + s * 8
            j = 0.35 if (s + n + t) % 2 else -0.35
            pts.append((c + math.cos(a + j) * r, c + math.sin(a + j) * r))
        out.append(poly(pts, None, closed=False, stroke="#fff6a0", width=3))
    out.append(highlight(c - 6, c - 7, 5, 2.5, opacity=0.8))
    return document(size, size, out)


def chain_lightning(t):
    size = 60
    c = size / 2
    out = [circle(c, c, 26, "#bfe8ff", stroke=None, opacity=0.3)]
    out.append(poly(star(c, c, 22 if t == 0 else 18, 7, 8, rot=t * 22), "#9fdcff", width=2.5))
    out.append(poly(bolt(c, c, 1.3), "#ffffff", width=2))
    return document(size, size, out)


def ice_frame(t):
    size = 240
    c = size / 2
    out = [circle(c, c, 112, "#bdeeff", stroke=None, opacity=0.3),
           circle(c, c, 112, None, stroke="#7fd6ff", width=5, opacity=0.9),
           circle(c, c, 80, None, stroke="#e8faff", width=2.5, opacity=0.7)]
    for n in range(8):
        a = math.radians(n * 45 + (t * 10))
        x, y = c + math.cos(a) * 98, c + math.sin(a) * 98
        pts = [(x + math.cos(a) * 14, y + math.sin(a) * 14), (x + math.cos(a + 1.6) * 6, y + math.sin(a + 1.6) * 6),
               (x - math.cos(a) * 10, y - math.sin(a) * 10), (x + math.cos(a - 1.6) * 6, y + math.sin(a - 1.6) * 6)]
        out.append(poly(pts, "#e8faff" if n % 2 else "#9fe6ff", width=2.5))
    for n in range(6):
        a = math.radians(n * 60 + 30)
        x0, y0 = c + math.cos(a) * 20, c + math.sin(a) * 20
        x1, y1 = c + math.cos(a) * 64, c + math.sin(a) * 64
        out.append(path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), None, stroke="#ffffff", width=3, opacity=0.6))
    sparkle = [(c - 40, c - 30), (c + 36, c + 20), (c + 10, c - 60)][t % 3]
    out.append(poly(star(sparkle[0], sparkle[1], 8, 2, 4), "#ffffff", stroke=None))
    return document(size, size, out)


def laser_beam():
    # repeats along x: every shape that crosses the right edge is repeated at the left
    w, h = 128, 32
    out = [rect(0, 6, w, 20, "#3a8aff", stroke=None, opacity=0.45), rect(0, 10, w, 12, "#7af6ff", stroke=None),
           rect(0, 13.5, w, 5, "#ffffff", stroke=None)]
    for x in (0, 128):
        out.append(path("M%s 16 Q%s 8 %s 16 T%s 16" % (f(x - 64), f(x - 48), f(x - 32), f(x)), None, stroke="#e0fbff", width=2, opacity=0.8))
        out.append(path("M%s 16 Q%s 24 %s 16 T%s 16" % (f(x - 32), f(x - 16), f(x), f(x + 32)), None, stroke="#e0fbff", width=2, opacity=0.8))
    return document(w, h, out)


def noise_texture(w, h, seed, sizes):
    """Grey cloud noise that wraps at the edges: soft light and dark blots of a few sizes on mid grey.

    `sizes` lists (count, smallest radius, largest radius, opacity) per octave."""
    rng = random.Random(seed)
    out = [rect(0, 0, w, h, "#808080", stroke=None)]
    for count, rmin, rmax, opacity in sizes:
        for _ in range(count):
            x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(rmin, rmax)
            color = "#ffffff" if rng.random() < 0.5 else "#000000"
            for dx in (-w, 0, w):
                for dy in (-h, 0, h):
                    if -r < x + dx < w + r and -r < y + dy < h + r:
                        out.append(ellipse(x + dx, y + dy, r, r * 0.85, color,
                                           stroke=None, opacity=opacity))
    return document(w, h, out)


def shield_bubble():
    size = 150
    c = size / 2
    return document(size, size, [circle(c, c, 68, "#7ae0ff", stroke=None, opacity=0.18),
                                 circle(c, c, 68, None, stroke="#7ae0ff", width=5, opacity=0.8),
                                 circle(c, c, 60, None, stroke="#ffffff", width=2, opacity=0.5),
                                 highlight(c - 30, c - 34, 16, 7, rot=-40, opacity=0.55),
                                 circle(c + 36, c + 30, 4, "#ffffff", stroke=None, opacity=0.6)])


def heal_particle():
    size = 28
    return document(size, size, [circle(14, 14, 13, "#8aff9e", stroke=None, opacity=0.3),
                                 path("M10 4 L18 4 L18 10 L24 10 L24 18 L18 18 L18 24 L10 24 L10 18 L4 18 L4 10 L10 10 Z",
                                      "#5fe07a", width=2.5)])


def glow():
    size = 128
    defs = radial("g", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    return document(size, size, [circle(64, 64, 64, "url(#g)", stroke=None)], defs=defs)


def spark():
    size = 24
    return document(size, size, [poly(star(12, 12, 11, 3, 4), "#ffffff", stroke=None)])


def ground_shadow():
    return document(80, 28, [ellipse(40, 14, 38, 12, "#1d1530", stroke=None, opacity=0.3)])


def frames():
    out = {}
    for kind in ("Hero", "Earth", "Air", "Water", "Fire", "Lightning", "E"):
        w, h, body = projectile(kind)
        out["Projectile_" + kind] = document(w, h, body)
    w, h, body = projectile("Arrow")
    out["Arrow"] = document(w, h, body)
    for kind in ("Hero", "Earth", "Air", "Water", "Fire", "Lightning", "E", "Arrow", "Laser"):
        for t in range(4):
            out["Hit_%s_%d" % (kind, t)] = hit_burst(kind, t)
        if kind != "Arrow":
            for t in range(3):
                out["Flash_%s_%d" % (kind, t)] = flash_burst(kind, t)
    for t in range(4):
        out["DarkPulse_%d" % t] = dark_pulse(t)
        out["Tornado_%d" % t] = tornado(t)
        out["Meteor_Blast_%d" % t] = meteor_blast(t)
    for t in range(2):
        out["DarkPulse_Charge_%d" % t] = dark_pulse_charge(t)
        out["LightningBall_%d" % t] = lightning_ball(t)
        out["ChainLightning_%d" % t] = chain_lightning(t)
        out["IceFrame_%d" % t] = ice_frame(t)
    out["SharpSpear"] = sharp_spear()
    out["Meteor_Rock"] = meteor_rock()
    out["Meteor_Mark"] = meteor_mark()
    out["Laser_Beam"] = laser_beam()
    out["Laser_Noise"] = noise_texture(128, 32, 7, [(14, 8, 14, 0.22), (50, 3, 6, 0.25)])
    out["Dissolve_Noise"] = noise_texture(128, 128, 3, [(24, 16, 26, 0.2), (70, 7, 12, 0.22), (200, 2, 5, 0.25)])
    out["Shield_Bubble"] = shield_bubble()
    out["Heal_Particle"] = heal_particle()
    out["Glow"] = glow()
    out["Spark"] = spark()
    out["Shadow"] = ground_shadow()
    return out


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Atlas/Battle", name, svg)
