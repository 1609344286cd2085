"""The front door's art: the title screen (atlas "Title") and the screen transition (atlas
"Transition", apart so that the title's page can be let go once the title has gone).

Title_Background   1080x1920 drawn on a 540x960 view box, the whole screen: a moonlit
                   meadow with a wizard's tower, stars and fireflies.
Title_Logo         the game's name, "ARCANE PAWS", in chunky gold strokes (drawn letters,
                   not text) with cat ears on the A of PAWS.
Title_CatMage      the hero of the battle art, large, with the glow of its staff.
Title_Glow         a soft magic glow behind the hero.
Title_Star, Title_Paw   small sparkles and paw prints scattered over both screens.
Transition_EdgeTop / Transition_EdgeBottom   the leading and trailing edge of the sheet
                   that sweeps over the screen: a row of cat heads and a scalloped hem.
Transition_Paws_0..3   a trail of four paw prints lighting up one after another (the
                   loading loop).

Run: python3 tools/artgen/title.py
"""
import math
import os
import random
import sys

from svg import OUT, dark, light, mix, write

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "artgen-battle"))
import hero  # noqa: E402  (the battle hero, drawn large here)

FOLDER = "assets/Atlas/Title"
TRANSITION_FOLDER = "assets/Atlas/Transition"
GOLD = "#ffd447"
GOLD_DEEP = "#ff9d2e"
SHEET = "#3a2a63"  # the transition sheet; the layout fills its body with the same colour
SKY_TOP = "#140f33"
SKY_LOW = "#5b3f93"
MUSHROOM_CAPS = ("#ff6fae", "#6ff2ff", "#b98cff")


def n(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def star_points(cx, cy, outer, inner, points=4, turn=0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points + turn - math.pi / 2
        pts.append("%s %s" % (n(cx + r * math.cos(a)), n(cy + r * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


def paw(cx, cy, s, fill, opacity=1.0, outline=None):
    """A paw print: a pad and four toes, about 2.2 s wide."""
    stroke = f' stroke="{outline}" stroke-width="{n(s * 0.18)}"' if outline else ""
    body = f'<g fill="{fill}" opacity="{n(opacity)}"{stroke}>'
    body += f'<ellipse cx="{n(cx)}" cy="{n(cy + s * 0.35)}" rx="{n(s * 0.62)}" ry="{n(s * 0.5)}"/>'
    for dx, dy, r in ((-0.78, -0.3, 0.25), (-0.3, -0.72, 0.27), (0.3, -0.72, 0.27), (0.78, -0.3, 0.25)):
        body += f'<ellipse cx="{n(cx + dx * s)}" cy="{n(cy + dy * s)}" rx="{n(r * s)}" ry="{n(r * s * 1.2)}"/>'
    return body + "</g>"


# ---------------------------------------------------------------------------
# Background
# ---------------------------------------------------------------------------

def background():
    w, h = 540, 960
    rnd = random.Random(7)
    out = ['<defs>',
           f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY_TOP}"/>'
           f'<stop offset="1" stop-color="{SKY_LOW}"/></linearGradient>',
           '<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#140f33" stop-opacity="0"/>'
           '<stop offset="1" stop-color="#140f33" stop-opacity="0.75"/></linearGradient>',
           '<radialGradient id="halo"><stop offset="0" stop-color="#fff3c4" stop-opacity="0.45"/>'
           '<stop offset="1" stop-color="#fff3c4" stop-opacity="0"/></radialGradient>',
           '<radialGradient id="firefly"><stop offset="0" stop-color="#fff27a" stop-opacity="0.55"/>'
           '<stop offset="1" stop-color="#fff27a" stop-opacity="0"/></radialGradient>',
           *[f'<radialGradient id="glow{i}"><stop offset="0" stop-color="{c}" stop-opacity="0.6"/>'
             f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>'
             for i, c in enumerate(MUSHROOM_CAPS)],
           '</defs>',
           f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    # stars, denser high up
    for _ in range(120):
        x, y = rnd.uniform(0, w), rnd.uniform(0, 560) ** 1.08 / 1.6
        r = rnd.uniform(0.6, 1.9)
        c = rnd.choice(["#ffffff", "#ffffff", "#fff3c4", "#c9b8ff"])
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{c}" opacity="{n(rnd.uniform(0.4, 1))}"/>')
    for x, y, s in ((70, 120, 9), (470, 330, 7), (140, 300, 6), (300, 70, 8), (505, 60, 6)):
        out.append(f'<path d="{star_points(x, y, s, s * 0.3)}" fill="#fff3c4"/>')
    # the moon
    # the moon rises behind the game's name
    mx, my, mr = 270, 150, 96
    out.append(f'<circle cx="{mx}" cy="{my}" r="{mr * 2.1}" fill="url(#halo)"/>')
    out.append(f'<circle cx="{mx}" cy="{my}" r="{mr}" fill="#fff1bf" stroke="{OUT}" stroke-width="3"/>')
    for dx, dy, r in ((-30, -22, 17), (36, 30, 12), (22, -34, 8), (-14, 44, 9), (50, -6, 6)):
        out.append(f'<circle cx="{mx + dx}" cy="{my + dy}" r="{r}" fill="#f1dc9c" opacity="0.9"/>')
    out.append(f'<ellipse cx="{mx - 40}" cy="{my - 45}" rx="32" ry="15" fill="#fff" opacity="0.35" '
               f'transform="rotate(-35 {mx - 40} {my - 45})"/>')
    # far hills with the wizard's tower
    far = "M0 610 C60 560 120 545 190 575 C250 600 300 540 370 535 C440 530 500 570 540 560 L540 960 L0 960 Z"
    out.append(f'<path d="{far}" fill="#33285f"/>')
    tower = [f'<rect x="74" y="470" width="44" height="120" fill="#2a2150" stroke="{OUT}" stroke-width="3"/>',
             f'<path d="M64 474 L96 400 L128 474 Z" fill="#4a3390" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>',
             f'<path d="{star_points(96, 396, 8, 3, 5)}" fill="{GOLD}"/>',
             '<rect x="88" y="495" width="16" height="22" rx="8" fill="#ffd86b"/>',
             '<rect x="90" y="540" width="12" height="16" rx="6" fill="#ffd86b" opacity="0.8"/>',
             '<circle cx="96" cy="506" r="36" fill="url(#firefly)"/>']
    out += tower
    # middle hills
    mid = "M0 690 C80 640 150 650 220 670 C300 690 360 640 450 645 C500 648 525 660 540 665 L540 960 L0 960 Z"
    out.append(f'<path d="{mid}" fill="#2d5a67"/>')
    out.append(f'<path d="M0 690 C80 640 150 650 220 670 C300 690 360 640 450 645 C500 648 525 660 540 665" '
               f'fill="none" stroke="{light("#2d5a67", 0.25)}" stroke-width="3"/>')
    # the knoll the hero stands on, and the foreground meadow
    near = ("M0 760 C60 720 130 700 190 675 C230 660 310 660 350 675 C410 700 480 730 540 745 "
            "L540 960 L0 960 Z")
    out.append(f'<path d="{near}" fill="#3f7d56" stroke="{OUT}" stroke-width="3"/>')
    out.append('<path d="M150 690 C200 668 330 664 380 688" fill="none" stroke="#7fc27a" stroke-width="5" '
               'stroke-linecap="round" opacity="0.7"/>')
    # grass tufts
    for _ in range(26):
        x, y = rnd.uniform(10, 530), rnd.uniform(770, 930)
        c = rnd.choice(["#5fa36a", "#4e925c", "#6fb872"])
        out.append(f'<path d="M{n(x - 6)} {n(y)} Q{n(x - 4)} {n(y - 12)} {n(x - 1)} {n(y - 16)} '
                   f'Q{n(x)} {n(y - 8)} {n(x + 2)} {n(y)} Q{n(x + 5)} {n(y - 10)} {n(x + 8)} {n(y - 13)} '
                   f'Q{n(x + 8)} {n(y - 5)} {n(x + 9)} {n(y)} Z" fill="{c}"/>')
    # glowing mushrooms
    for x, y, s, cap in ((60, 820, 1.0, 0), (95, 838, 0.7, 1), (470, 800, 1.1, 2), (440, 830, 0.7, 0), (500, 860, 0.6, 1)):
        out.append(f'<circle cx="{n(x)}" cy="{n(y - 18 * s)}" r="{n(34 * s)}" fill="url(#glow{cap})"/>')
        cap = MUSHROOM_CAPS[cap]
        out.append(f'<rect x="{n(x - 4 * s)}" y="{n(y - 16 * s)}" width="{n(8 * s)}" height="{n(18 * s)}" rx="{n(3 * s)}" '
                   f'fill="#f3e6d0" stroke="{OUT}" stroke-width="2.5"/>')
        out.append(f'<path d="M{n(x - 16 * s)} {n(y - 14 * s)} Q{n(x)} {n(y - 40 * s)} {n(x + 16 * s)} {n(y - 14 * s)} Z" '
                   f'fill="{cap}" stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"/>')
        out.append(f'<circle cx="{n(x - 5 * s)}" cy="{n(y - 24 * s)}" r="{n(2.6 * s)}" fill="#fff" opacity="0.8"/>')
    # fireflies
    for _ in range(16):
        x, y = rnd.uniform(20, 520), rnd.uniform(560, 900)
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="9" fill="url(#firefly)"/>')
        out.append(f'<circle cx="{n(x)}" cy="{n(y)}" r="2.2" fill="#fff7b0"/>')
    # the texts at the bottom read on a darker ground
    out.append(f'<rect y="720" width="{w}" height="240" fill="url(#shade)"/>')
    return w, h, "\n".join(out)


# ---------------------------------------------------------------------------
# Logo
# ---------------------------------------------------------------------------
# (the moon of the background rises behind it, so the name carries stars only)

# Letters as strokes in a cell 100 units high (y down); (width, path data).
LETTERS = {
    "A": (84, "M2 100 L42 2 L82 100 M18 64 L66 64"),
    "R": (74, "M4 100 L4 2 L40 2 Q72 2 72 30 Q72 58 40 58 L4 58 M38 58 L72 100"),
    "C": (76, "M74 20 Q60 2 42 2 Q4 2 4 51 Q4 100 42 100 Q60 100 74 82"),
    "N": (74, "M4 100 L4 2 L70 100 L70 2"),
    "E": (64, "M62 2 L4 2 L4 100 L62 100 M4 51 L50 51"),
    "P": (74, "M4 100 L4 2 L40 2 Q72 2 72 31 Q72 60 40 60 L4 60"),
    "W": (100, "M2 2 L24 100 L50 38 L76 100 L98 2"),
    "S": (72, "M68 16 Q56 2 36 2 Q6 2 6 27 Q6 49 36 51 Q68 53 68 76 Q68 100 36 100 Q12 100 2 84"),
}


def word(text, x, y, height, gap, outline, fill, grad):
    """A word of stroke letters with its left edge at x and top at y."""
    s = height / 100.0
    layers = ([], [], [])
    cx = x
    for ch in text:
        w, d = LETTERS[ch]
        t = f'translate({n(cx)} {n(y)}) scale({n(s)})'
        common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
        layers[0].append(f'<path d="{d}" transform="{t}" {common} stroke="{OUT}" stroke-width="{n(outline / s)}"/>')
        layers[1].append(f'<path d="{d}" transform="{t}" {common} stroke="url(#{grad})" stroke-width="{n(fill / s)}"/>')
        layers[2].append(f'<path d="{d}" transform="translate({n(cx - 2)} {n(y - 3)}) scale({n(s)})" {common} '
                         f'stroke="#fff" stroke-opacity="0.45" stroke-width="{n(fill * 0.28 / s)}"/>')
        cx += w * s + gap
    return layers, cx - gap - x


def logo():
    w, h = 900, 420
    defs = ('<defs>'
            f'<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0.15" stop-color="#fff1a0"/>'
            f'<stop offset="0.9" stop-color="{GOLD_DEEP}"/></linearGradient>'
            f'<linearGradient id="violet" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e6d4ff"/>'
            f'<stop offset="1" stop-color="#9a6cff"/></linearGradient>'
            '<radialGradient id="aura"><stop offset="0" stop-color="#b98cff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#b98cff" stop-opacity="0"/></radialGradient>'
            '</defs>')
    out = [defs, f'<ellipse cx="450" cy="230" rx="450" ry="200" fill="url(#aura)"/>']
    # measure, then centre each word
    _, top_w = word("ARCANE", 0, 0, 86, 22, 34, 20, "violet")
    _, low_w = word("PAWS", 0, 0, 190, 34, 50, 30, "gold")
    top, _ = word("ARCANE", (w - top_w) / 2, 34, 86, 22, 34, 20, "violet")
    low_x = (w - low_w) / 2
    low, _ = word("PAWS", low_x, 180, 190, 34, 50, 30, "gold")
    # cat ears on the A of PAWS (the second letter): its apex sits at x = low_x + P + gap + A/2
    s = 1.9
    apex = low_x + LETTERS["P"][0] * s + 34 + 42 * s
    ears = []
    for side in (-1, 1):
        ex = apex + side * 34
        ears.append(f'<path d="M{n(ex - 26)} {n(196)} L{n(ex + side * 8)} {n(132)} L{n(ex + 26)} {n(196)} Z" '
                    f'fill="{GOLD}" stroke="{OUT}" stroke-width="12" stroke-linejoin="round"/>')
        ears.append(f'<path d="M{n(ex - 12)} {n(186)} L{n(ex + side * 5)} {n(152)} L{n(ex + 12)} {n(186)} Z" fill="#ff9fb0"/>')
    # a crescent and sparkles around the name
    deco = [f'<path d="{star_points(100, 78, 36, 10)}" fill="{GOLD}" stroke="{OUT}" stroke-width="6" '
            'stroke-linejoin="round"/>',
            '<circle cx="100" cy="78" r="7" fill="#fff"/>',
            f'<path d="{star_points(812, 70, 26, 8)}" fill="#fff3c4" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>',
            f'<path d="{star_points(770, 150, 14, 4.5)}" fill="#fff3c4"/>',
            f'<path d="{star_points(60, 300, 16, 5)}" fill="#fff3c4"/>',
            f'<path d="{star_points(860, 330, 18, 5.5)}" fill="#fff3c4"/>',
            paw(816, 396, 13, "#ffd447", 0.9, OUT)]
    body = out + ears + top[0] + top[1] + top[2] + low[0] + low[1] + low[2] + deco
    return w, h, "\n".join(body)


def cat_mage():
    """The battle hero at five times its size, so the title shows the same cat."""
    doc = hero.hero(bob=0, sway=18, step=0, lean=0, glow=1.5, flop=0.5)
    inner = doc[doc.index(">") + 1: doc.rindex("</svg>")]
    s = 5
    return hero.W * s, hero.H * s, f'<g transform="scale({s})">{inner}</g>'


def glow():
    return 400, 400, ('<defs><radialGradient id="g"><stop offset="0" stop-color="#8ff6ff" stop-opacity="0.6"/>'
                      '<stop offset="1" stop-color="#b98cff" stop-opacity="0"/></radialGradient></defs>'
                      '<circle cx="200" cy="200" r="200" fill="url(#g)"/>')


def star():
    return 48, 48, (f'<path d="{star_points(24, 24, 22, 6)}" fill="#fff3c4" stroke="{OUT}" stroke-width="2.5" '
                    'stroke-linejoin="round"/><circle cx="24" cy="24" r="4" fill="#fff"/>')


def paw_sprite():
    return 64, 64, paw(32, 34, 14, "#ffffff")


# ---------------------------------------------------------------------------
# Transition
# ---------------------------------------------------------------------------

def edge_top():
    """Cat heads peeking over the top of the rising sheet; the sheet joins at the bottom."""
    w, h = 1080, 200
    heads = 6
    d = f"M0 {h} L0 150"
    trim = "M0 150"
    step = w / heads
    for i in range(heads):
        x0 = i * step
        cx = x0 + step / 2
        top = 78 if i % 2 == 0 else 96
        seg = (f" L{n(x0 + 14)} 150 C{n(x0 + 20)} {n(top + 40)} {n(cx - 62)} {n(top + 10)} {n(cx - 52)} {n(top + 4)}"
               f" L{n(cx - 58)} {n(top - 50)} L{n(cx - 18)} {n(top - 10)}"
               f" C{n(cx - 8)} {n(top - 14)} {n(cx + 8)} {n(top - 14)} {n(cx + 18)} {n(top - 10)}"
               f" L{n(cx + 58)} {n(top - 50)} L{n(cx + 52)} {n(top + 4)}"
               f" C{n(cx + 62)} {n(top + 10)} {n(x0 + step - 20)} {n(top + 40)} {n(x0 + step - 14)} 150")
        d += seg
        trim += seg
    d += f" L{w} 150 L{w} {h} Z"
    trim += f" L{w} 150"
    out = [f'<path d="{d}" fill="{SHEET}"/>',
           f'<path d="{trim}" fill="none" stroke="{GOLD}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>']
    # faces: eyes and inner ears
    for i in range(heads):
        cx = i * step + step / 2
        top = 78 if i % 2 == 0 else 96
        for side in (-1, 1):
            out.append(f'<path d="M{n(cx + side * 48)} {n(top - 2)} L{n(cx + side * 52)} {n(top - 36)} '
                       f'L{n(cx + side * 26)} {n(top - 10)} Z" fill="#ff9fb0" opacity="0.8"/>')
            out.append(f'<ellipse cx="{n(cx + side * 22)}" cy="{n(top + 34)}" rx="8" ry="11" fill="{GOLD}"/>')
            out.append(f'<ellipse cx="{n(cx + side * 22)}" cy="{n(top + 35)}" rx="3" ry="9" fill="{OUT}"/>')
        out.append(f'<path d="M{n(cx - 7)} {n(top + 54)} L{n(cx + 7)} {n(top + 54)} L{n(cx)} {n(top + 61)} Z" fill="#ff9fb0"/>')
    return w, h, "\n".join(out)


def edge_bottom():
    """The hem that trails the sheet: scallops with a gold trim and paw prints."""
    w, h = 1080, 140
    count = 9
    step = w / count
    d = "M0 0 L0 40"
    trim = "M0 40"
    for i in range(count):
        x0 = i * step
        seg = f" Q{n(x0 + step / 2)} 120 {n(x0 + step)} 40"
        d += seg
        trim += seg
    d += f" L{w} 0 Z"
    out = [f'<path d="{d}" fill="{SHEET}"/>',
           f'<path d="{trim}" fill="none" stroke="{GOLD}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>']
    for i in range(count):
        out.append(paw(i * step + step / 2, 52, 11, GOLD, 0.55))
    return w, h, "\n".join(out)


def paws_frame(lit):
    w, h = 480, 120
    out = []
    for i in range(4):
        x = 60 + i * 120
        y = 74 if i % 2 == 0 else 46
        on = i <= lit
        out.append(paw(x, y, 20, GOLD if on else "#ffffff", 1.0 if on else 0.22, OUT if on else None))
    return w, h, "\n".join(out)


def main():
    w, h, body = background()
    # Baked at the screen's pixels: the atlases are baked at one pixel per layout unit.
    write(FOLDER, "Title_Background", w * 2, h * 2, body, viewbox=f"0 0 {w} {h}")
    sprites = {
        "Title_Logo": logo(),
        "Title_CatMage": cat_mage(),
        "Title_Glow": glow(),
        "Title_Star": star(),
        "Title_Paw": paw_sprite(),
    }
    for name, (w, h, body) in sprites.items():
        write(FOLDER, name, w, h, body)
    transition = {
        "Title_Star": star(),
        "Title_Paw": paw_sprite(),
        "Transition_EdgeTop": edge_top(),
        "Transition_EdgeBottom": edge_bottom(),
    }
    for i in range(4):
        transition["Transition_Paws_%d" % i] = paws_frame(i)
    for name, (w, h, body) in transition.items():
        write(TRANSITION_FOLDER, name, w, h, body)


if __name__ == "__main__":
    main()
