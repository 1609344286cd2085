"""The battlefield floors: twelve seamless 512 x 512 tiles, three per chapter.

Every motif that crosses an edge is drawn again on the opposite side, so the tile wraps in both
directions. Contrast stays low so monsters and gems read clearly on top.
"""

import math
import random

from common import *

S = 512


def wrapped(x, y, r, draw):
    """Draw a motif of radius r at (x, y) and wherever it re-enters the tile across an edge."""
    out = []
    for dx in (-S, 0, S):
        for dy in (-S, 0, S):
            px, py = x + dx, y + dy
            if -r < px < S + r and -r < py < S + r:
                out.append(draw(px, py))
    return "".join(out)


def scatter(rng, count, r, draw, min_gap=0):
    placed = []
    out = []
    tries = 0
    while len(placed) < count and tries < count * 30:
        tries += 1
        x, y = rng.uniform(0, S), rng.uniform(0, S)
        if min_gap and any(min(abs(x - a), S - abs(x - a)) ** 2 + min(abs(y - b), S - abs(y - b)) ** 2 < min_gap ** 2
                           for a, b in placed):
            continue
        placed.append((x, y))
        out.append(wrapped(x, y, r, lambda px, py, k=len(placed): draw(px, py, k)))
    return out


def soft(color, opacity):
    return dict(stroke=None, opacity=opacity)


def patches(rng, count, rmin, rmax, color, opacity):
    def draw(x, y, k):
        rx = rng_sizes[k - 1]
        return path(blob(x, y, rx, rx * 0.7, n=9, wobble=0.18, seed=k), color, stroke=None, opacity=opacity)
    rng_sizes = [rng.uniform(rmin, rmax) for _ in range(count)]
    return scatter(rng, count, rmax * 1.3, draw)


def tuft(color):
    def draw(x, y, k):
        return path("M%s %s l-4 -9 M%s %s l0 -11 M%s %s l4 -8" % (f(x - 2), f(y), f(x), f(y), f(x + 2), f(y)), None,
                    stroke=color, width=2.4)
    return draw


def flower(petal, centre):
    def draw(x, y, k):
        out = [circle(x + math.cos(a) * 3.2, y + math.sin(a) * 3.2, 2.6, petal, stroke=None, opacity=0.8)
               for a in (0, 1.26, 2.51, 3.77, 5.03)]
        return "".join(out) + circle(x, y, 1.8, centre, stroke=None, opacity=0.9)
    return draw


def pebble(color, edge):
    def draw(x, y, k):
        return ellipse(x, y, 4 + k % 3, 2.6 + k % 2, color, stroke=edge, width=1.4, opacity=0.8)
    return draw


def leaf(colors):
    def draw(x, y, k):
        c = colors[k % len(colors)]
        a = (k * 47) % 360
        return ellipse(x, y, 7, 3.2, c, rot=a, stroke=None, opacity=0.55)
    return draw


def ripples(color, opacity, rows, amp, waves):
    out = []
    for r in range(rows):
        y0 = (r + 0.5) * S / rows
        pts = []
        for i in range(0, 65):
            x = i * S / 64
            pts.append((x, y0 + amp * math.sin(2 * math.pi * waves * x / S + r * 1.3)))
        d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="%s"/>' % (d, color, f(opacity)))
    return out


def flagstones(rng, cell, color, joint, opacity, missing=0.15):
    out = []
    n = S // cell
    for j in range(n):
        off = (cell / 2) if j % 2 else 0
        for i in range(n):
            if rng.random() < missing:
                continue
            x, y = i * cell + off + 3, j * cell + 3
            shade = mix(color, "#ffffff", rng.uniform(-0.05, 0.08)) if rng.random() < 0.5 else mix(color, "#000000", rng.uniform(0, 0.06))
            def draw(px, py, k=0, shade=shade):
                return rect(px, py, cell - 6, cell - 6, shade, rx=5, stroke=joint, width=2, opacity=opacity)
            out.append(wrapped(x + (cell - 6) / 2, y + (cell - 6) / 2, cell, lambda px, py, d=draw: d(px - (cell - 6) / 2, py - (cell - 6) / 2)))
    return out


def cracks(rng, count, color, width, opacity, length=60):
    def draw(x, y, k):
        pts = [(x, y)]
        a = rng_angles[k - 1]
        for s in range(4):
            a += rng_turns[k - 1][s]
            pts.append((pts[-1][0] + math.cos(a) * length / 4, pts[-1][1] + math.sin(a) * length / 4))
        d = "M" + " L".join("%s %s" % (f(px), f(py)) for px, py in pts)
        return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" opacity="%s"/>' % (
            d, color, f(width), f(opacity))
    rng_angles = [rng.uniform(0, 6.28) for _ in range(count)]
    rng_turns = [[rng.uniform(-0.7, 0.7) for _ in range(4)] for _ in range(count)]
    return scatter(rng, count, length + 10, draw)


def tile(base, layers):
    body = [rect(0, 0, S, S, base, stroke=None)] + [x for layer in layers for x in (layer if isinstance(layer, list) else [layer])]
    return document(S, S, body)


def meadow(seed, flowers_n, dirt):
    rng = random.Random(seed)
    base = "#8fcf6e"
    layers = [patches(rng, 10, 40, 80, "#9cd878", 0.6), patches(rng, 8, 30, 60, "#82c263", 0.5)]
    if dirt:
        layers.append(patches(rng, dirt, 30, 55, "#c8b47a", 0.45))
    layers += [scatter(rng, 70, 14, tuft("#6fae52"), min_gap=18),
               scatter(rng, flowers_n, 8, flower("#fff8e0", "#ffd86a"), min_gap=30),
               scatter(rng, flowers_n // 2, 8, flower("#ffd0e0", "#ffffff"), min_gap=30),
               scatter(rng, 10, 8, pebble("#b8c0a8", "#8a9a7a"), min_gap=40)]
    return tile(base, layers)


def forest(seed, base, leaf_colors, stones):
    rng = random.Random(seed)
    layers = [patches(rng, 10, 40, 90, mix(base, "#ffffff", 0.07), 0.7), patches(rng, 9, 30, 70, mix(base, "#000000", 0.1), 0.5),
              scatter(rng, 120, 10, leaf(leaf_colors), min_gap=12),
              scatter(rng, 40, 14, tuft(mix(base, "#000000", 0.18)), min_gap=22)]
    if stones:
        layers.append(scatter(rng, stones, 14, lambda x, y, k: path(blob(x, y, 11, 8, n=8, wobble=0.12, seed=k),
                                                                     mix(base, "#a0a0a0", 0.45), stroke=mix(base, "#000000", 0.25),
                                                                     width=2, opacity=0.75), min_gap=50))
    layers.append(scatter(rng, 8, 10, lambda x, y, k: circle(x, y, 3.5, "#e8806a", stroke=None, opacity=0.55)
                          + rect(x - 1, y, 2, 5, "#f0e0c0", stroke=None, opacity=0.55), min_gap=60))
    return tile(base, layers)


def desert(seed, variant):
    rng = random.Random(seed)
    base = "#e8cf94"
    layers = [patches(rng, 8, 50, 90, "#f0d9a4", 0.6), patches(rng, 6, 40, 70, "#dcc085", 0.5)]
    if variant == 0:
        layers += [ripples("#d6b878", 0.55, 16, 6, 4), scatter(rng, 14, 8, pebble("#c8a874", "#a88858"), min_gap=50)]
    elif variant == 1:
        layers += [flagstones(rng, 64, "#d8c49a", "#b8a070", 0.7, missing=0.3), ripples("#d6b878", 0.35, 8, 5, 3),
                   cracks(rng, 10, "#a88858", 2, 0.5, length=40)]
    else:
        layers += [scatter(rng, 16, 30, lambda x, y, k: path(blob(x, y, 20 + k % 8, 14 + k % 5, n=8, wobble=0.15, seed=k),
                                                              "#c8a874", stroke="#a88858", width=2, opacity=0.6), min_gap=90),
                   cracks(rng, 14, "#b89868", 2.2, 0.5), scatter(rng, 20, 8, pebble("#b8986a", "#987848"), min_gap=40)]
    return tile(base, layers)


def volcano(seed):
    rng = random.Random(seed)
    base = "#5a4a52"
    return tile(base, [patches(rng, 10, 40, 90, "#645258", 0.7), patches(rng, 8, 30, 60, "#4c3e46", 0.6),
                       cracks(rng, 14, "#ff7a3b", 5, 0.22, length=70), cracks(rng, 14, "#ffb347", 2, 0.4, length=70),
                       scatter(rng, 18, 12, lambda x, y, k: path(blob(x, y, 9, 6, n=7, wobble=0.15, seed=k), "#3e3238",
                                                                 stroke=None, opacity=0.7), min_gap=40)])


def ash(seed):
    rng = random.Random(seed)
    base = "#7a6e74"
    return tile(base, [patches(rng, 12, 40, 90, "#857a80", 0.7), patches(rng, 8, 30, 60, "#6a5e64", 0.6),
                       ripples("#6a5e64", 0.35, 10, 5, 3),
                       scatter(rng, 24, 8, pebble("#5a4e54", "#4a3e44"), min_gap=40),
                       scatter(rng, 10, 6, lambda x, y, k: circle(x, y, 2.2, "#ff9a4a", stroke=None, opacity=0.45), min_gap=80)])


def ice(seed):
    rng = random.Random(seed)
    base = "#cfeaf6"
    return tile(base, [patches(rng, 10, 50, 90, "#e4f5fb", 0.8), patches(rng, 8, 30, 70, "#bcdfee", 0.6),
                       cracks(rng, 16, "#9ccbe0", 2.2, 0.7, length=60),
                       scatter(rng, 30, 10, lambda x, y, k: poly(star(x, y, 4, 1.2, 4), "#ffffff", stroke=None, opacity=0.7), min_gap=40)])


def frames():
    return {
        "Field_1": meadow(11, 16, 0),
        "Field_2": meadow(12, 8, 6),
        "Field_3": meadow(13, 30, 0),
        "Field_4": forest(21, "#5f8f4a", ["#7aa34e", "#a08a3c", "#4f7a3c"], 0),
        "Field_5": forest(22, "#5a8a5a", ["#6f9f5a", "#8aa050"], 14),
        "Field_6": forest(23, "#4a7a6a", ["#5a8f7a", "#7a9a6a", "#8a7a4a"], 6),
        "Field_7": desert(31, 0),
        "Field_8": desert(32, 1),
        "Field_9": desert(33, 2),
        "Field_10": volcano(41),
        "Field_11": ash(42),
        "Field_12": ice(43),
    }


if __name__ == "__main__":
    for name, svg in frames().items():
        write("assets/Backgrounds", name, svg)
