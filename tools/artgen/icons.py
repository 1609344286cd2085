#!/usr/bin/env python3
"""Draws the Icon atlas: spirit and skill icons, gems, currencies, shop goods, UI icons.

Run from anywhere: python3 tools/artgen/icons.py. Writes assets/Atlas/Icon/*.svg.
"""
import sys

sys.dont_write_bytecode = True
import math  # noqa: E402

from svg import OUT, SW, dark, light, shine, stroke, write

FOLDER = "assets/Atlas/Icon"
ICONS = {}


def icon(name, size=128):
    def register(fn):
        ICONS[name] = (fn, size)
        return fn
    return register


def tube(d, color, width=10, outline=SW):
    """A thick outlined stroke: the outline first, the colour on top."""
    return (f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{width + 2 * outline}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def star_points(cx, cy, r1, r2, n, start=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(start + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, r1, r2, n, fill, sw=SW, start=-90):
    return f'<polygon points="{star_points(cx, cy, r1, r2, n, start)}" fill="{fill}" {stroke(sw)}/>'


def aura(color):
    """The burst behind a spirit at its top level."""
    return (star(64, 64, 62, 46, 12, light(color, 0.55), 4, start=-75) +
            f'<circle cx="64" cy="64" r="44" fill="{light(color, 0.2)}" opacity="0.9"/>')


def cat_face(cx, cy, r, fill, inner="#ffb3c8", eyes=OUT, ears=True):
    ear = ""
    if ears:
        for s in (-1, 1):
            x0, x1, x2 = cx + s * r * 0.95, cx + s * r * 0.85, cx + s * r * 0.25
            ear += (f'<path d="M{x0:.1f} {cy - r * 0.1:.1f} L{x1:.1f} {cy - r * 1.15:.1f} '
                    f'L{x2:.1f} {cy - r * 0.75:.1f} Z" fill="{fill}" {stroke()}/>')
            ear += (f'<path d="M{cx + s * r * 0.78:.1f} {cy - r * 0.35:.1f} L{cx + s * r * 0.78:.1f} '
                    f'{cy - r * 0.88:.1f} L{cx + s * r * 0.42:.1f} {cy - r * 0.66:.1f} Z" fill="{inner}"/>')
    head = f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.86:.1f}" fill="{fill}" {stroke()}/>'
    face = ""
    for s in (-1, 1):
        ex = cx + s * r * 0.4
        face += f'<ellipse cx="{ex:.1f}" cy="{cy - r * 0.05:.1f}" rx="{r * 0.15:.1f}" ry="{r * 0.2:.1f}" fill="{eyes}"/>'
        face += f'<circle cx="{ex - r * 0.05:.1f}" cy="{cy - r * 0.13:.1f}" r="{r * 0.06:.1f}" fill="#fff"/>'
        face += (f'<ellipse cx="{cx + s * r * 0.62:.1f}" cy="{cy + r * 0.28:.1f}" rx="{r * 0.13:.1f}" '
                 f'ry="{r * 0.07:.1f}" fill="#ff8fb0" opacity="0.7"/>')
    face += f'<path d="M{cx - r * 0.09:.1f} {cy + r * 0.16:.1f} h{r * 0.18:.1f} l{-r * 0.09:.1f} {r * 0.1:.1f} Z" fill="#ff6f91" {stroke(2)}/>'
    face += (f'<path d="M{cx - r * 0.2:.1f} {cy + r * 0.32:.1f} q{r * 0.1:.1f} {r * 0.12:.1f} {r * 0.2:.1f} 0 '
             f'q{r * 0.1:.1f} {r * 0.12:.1f} {r * 0.2:.1f} 0" fill="none" {stroke(3)}/>')
    return ear + head + shine(cx - r * 0.45, cy - r * 0.45, r * 0.25, r * 0.13, -35, 0.35) + face


# Spirits ---------------------------------------------------------------------------------

FIRE, WATER, EARTH, AIR, BOLT = "#ff6b2c", "#3aa0ff", "#a27a52", "#6fdcb4", "#ffd23b"

FLAME = ("M64 8 C78 30 104 46 102 80 C100 106 82 120 64 120 C44 120 26 106 26 80 "
         "C26 62 36 50 44 38 C48 52 54 58 60 60 C56 44 58 24 64 8 Z")
FLAME_IN = ("M64 60 C74 72 86 82 84 96 C82 108 74 114 64 114 C54 114 44 108 44 96 "
            "C44 86 52 80 56 72 C60 78 62 80 66 82 C66 74 64 66 64 60 Z")


@icon("Fire")
def fire():
    return (f'<path d="{FLAME}" fill="{FIRE}" {stroke()}/>'
            f'<path d="{FLAME_IN}" fill="#ffc93b"/>'
            f'<ellipse cx="64" cy="100" rx="10" ry="9" fill="#fff3b0"/>' + shine(48, 66, 7, 14, 20))


@icon("Water")
def water():
    d = "M64 8 C64 8 24 58 24 82 A40 38 0 0 0 104 82 C104 58 64 8 64 8 Z"
    return (f'<path d="{d}" fill="{WATER}" {stroke()}/>'
            '<path d="M64 118 A38 36 0 0 0 102 86 C96 100 82 110 64 110 Z" fill="#2277d8"/>'
            + shine(46, 74, 9, 18, 25, 0.55) +
            f'<circle cx="78" cy="90" r="6" fill="#bfe8ff" {stroke(3)}/>')


@icon("Earth")
def earth():
    rock = "M14 100 L24 58 L50 40 L86 44 L112 68 L116 100 Q112 116 64 118 Q18 116 14 100 Z"
    moss = "M22 62 L50 42 L86 46 L108 66 Q92 60 80 68 Q66 58 54 66 Q38 58 22 62 Z"
    return (f'<path d="{rock}" fill="{EARTH}" {stroke()}/>'
            f'<path d="{moss}" fill="#7bd44a" {stroke(3)}/>'
            '<path d="M40 86 L52 96 M78 84 L92 92 L86 104" fill="none" stroke="#6b4a32" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M64 46 C62 32 62 24 64 16" fill="none" {stroke(5)}/>'
            f'<path d="M64 26 C52 12 36 16 34 24 C44 32 56 32 64 26 Z" fill="#5ecc3c" {stroke(4)}/>'
            f'<path d="M64 22 C74 6 92 8 94 16 C86 26 72 28 64 22 Z" fill="#8fe05a" {stroke(4)}/>'
            + shine(40, 74, 10, 6, -30, 0.35))


@icon("Air")
def air():
    return (tube("M14 44 H66 A16 16 0 1 0 52 26", "#d8fff0", 10) +
            tube("M10 70 H94 A16 16 0 1 1 80 96", AIR, 12) +
            tube("M26 96 H58", "#d8fff0", 8) +
            f'<circle cx="104" cy="40" r="6" fill="#d8fff0" {stroke(3)}/>')


BOLT_PTS = "72,6 26,72 56,72 42,122 102,50 70,50 88,6"


@icon("Lightning")
def lightning():
    return (f'<polygon points="{BOLT_PTS}" fill="{BOLT}" {stroke()}/>'
            '<polygon points="72,14 40,64 62,64 56,92 88,56 62,56 78,14" fill="#fff2a0"/>')


@icon("Gnome")
def gnome():
    return (aura(EARTH) + cat_face(64, 68, 36, "#b89068", "#e8c0a0") +
            '<path d="M38 82 Q64 120 90 82 Q78 96 64 90 Q50 96 38 82 Z" fill="#f4f0e8" stroke="#2b2140" stroke-width="4" stroke-linejoin="round"/>'
            f'<polygon points="64,10 52,36 64,44 76,36" fill="#5ecc3c" {stroke(4)}/>'
            '<polygon points="64,16 58,34 64,38" fill="#c8ffb0"/>')


@icon("Sylph")
def sylph():
    wings = ""
    for s in (-1, 1):
        x = 64 + s * 30
        wings += (f'<path d="M{x} 60 Q{64 + s * 66} 20 {64 + s * 58} 70 Q{64 + s * 62} 92 {x} 78 Z" '
                  f'fill="#e4fff6" {stroke(4)}/>')
    return (aura(AIR) + wings + cat_face(64, 70, 32, "#9af0cf", "#ffd0e0") +
            tube("M34 34 Q64 18 94 34", "#d8fff0", 6, 4))


@icon("Undine")
def undine():
    crown = ("M30 52 Q34 24 46 40 Q52 18 64 36 Q76 18 82 40 Q94 24 98 52 Z")
    return (aura(WATER) + cat_face(64, 72, 34, "#6cc0ff", "#d0ecff") +
            f'<path d="{crown}" fill="#2f8cf0" {stroke(4)}/>'
            f'<circle cx="64" cy="42" r="6" fill="#e9fbff" {stroke(3)}/>'
            '<path d="M34 104 Q48 96 64 104 Q80 112 94 104" fill="none" stroke="#e9fbff" stroke-width="5" stroke-linecap="round"/>')


@icon("Salamander")
def salamander():
    flames = ""
    for x, h in ((36, 22), (64, 10), (92, 22)):
        flames += (f'<path d="M{x - 12} 46 C{x - 10} {h + 14} {x} {h + 8} {x} {h} C{x + 4} {h + 10} {x + 14} {h + 18} {x + 12} 46 Z" '
                   f'fill="#ffb13b" {stroke(4)}/>')
    return (aura(FIRE) + flames + cat_face(64, 72, 34, "#ff7a3c", "#ffd27a", ears=False) +
            '<path d="M44 96 Q64 106 84 96" fill="none" stroke="#ffd27a" stroke-width="4" stroke-linecap="round"/>')


@icon("Will")
def will():
    rays = ""
    for a in range(0, 360, 45):
        x = 64 + 50 * math.cos(math.radians(a))
        y = 66 + 50 * math.sin(math.radians(a))
        rays += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4" fill="#fff8c0" {stroke(2)}/>'
    crown = "M36 46 L44 18 L54 38 L64 12 L74 38 L84 18 L92 46 Z"
    return (aura(BOLT) + rays + cat_face(64, 72, 32, "#ffe46a", "#fff6c0") +
            f'<path d="{crown}" fill="#ffd23b" {stroke(4)}/>'
            '<polygon points="64,20 60,34 68,34" fill="#fff"/>')


@icon("Meat")
def meat():
    return (f'<path d="M86 34 L104 16 A10 10 0 1 1 114 30 A10 10 0 1 1 100 44 L84 58" fill="#fff6e6" {stroke()}/>'
            f'<path d="M24 76 C16 50 40 26 66 30 C92 34 100 60 86 80 C72 100 32 108 24 76 Z" fill="#c8552e" {stroke()}/>'
            '<path d="M30 74 C26 54 44 36 64 38 C56 50 44 62 30 74 Z" fill="#e8825a"/>'
            + shine(44, 48, 12, 6, -35, 0.5) +
            '<path d="M46 86 Q58 90 70 80" fill="none" stroke="#8e3419" stroke-width="4" stroke-linecap="round"/>')


# Skills ----------------------------------------------------------------------------------

@icon("DarkPulse")
def dark_pulse():
    return (f'<circle cx="64" cy="64" r="56" fill="none" stroke="#a66cff" stroke-width="8" opacity="0.6"/>'
            f'<circle cx="64" cy="64" r="44" fill="#3a2060" {stroke()}/>'
            f'<circle cx="64" cy="64" r="32" fill="none" stroke="#c79bff" stroke-width="5"/>'
            f'<circle cx="64" cy="64" r="18" fill="#150b28" stroke="#e0c8ff" stroke-width="4"/>'
            + star(64, 64, 10, 4, 4, "#f0e0ff", 0) + shine(46, 44, 10, 5, -35, 0.3))


@icon("Meteor")
def meteor():
    return (f'<path d="M14 18 Q40 30 76 52 L60 76 Q34 50 14 18 Z" fill="#ffb13b" {stroke()}/>'
            f'<path d="M34 16 Q60 34 84 44 L68 60 Q50 36 34 16 Z" fill="#ffe07a" {stroke(4)}/>'
            f'<circle cx="80" cy="80" r="30" fill="#8a5a4a" {stroke()}/>'
            '<circle cx="72" cy="74" r="7" fill="#6b4036"/><circle cx="92" cy="88" r="5" fill="#6b4036"/>'
            '<path d="M88 56 A26 26 0 0 1 106 80" fill="none" stroke="#ff7a3c" stroke-width="6" stroke-linecap="round"/>'
            + shine(68, 66, 8, 4, -35, 0.4))


@icon("Laser")
def laser():
    return (f'<path d="M34 94 L108 20" stroke="{OUT}" stroke-width="30" stroke-linecap="round"/>'
            '<path d="M34 94 L108 20" stroke="#ff5fa8" stroke-width="20" stroke-linecap="round"/>'
            '<path d="M34 94 L108 20" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
            f'<polygon points="34,70 58,94 42,124 6,112 8,82" fill="#b640ea" {stroke()}/>'
            '<polygon points="32,78 50,94 38,116 16,106" fill="#e0a0ff"/>'
            + star(108, 20, 14, 5, 4, "#fff", 3))


@icon("Tornado")
def tornado():
    rings = ""
    for i, (y, rx) in enumerate(((26, 48), (46, 38), (64, 30), (82, 22), (100, 14))):
        c = "#c9f7e6" if i % 2 == 0 else "#8fd8bd"
        rings += f'<ellipse cx="{64 + (i - 2) * 3}" cy="{y}" rx="{rx}" ry="10" fill="{c}" {stroke(4)}/>'
    return rings + tube("M60 112 Q64 118 70 114", "#8fd8bd", 6, 4)


@icon("LightningBall")
def lightning_ball():
    return (f'<circle cx="64" cy="64" r="50" fill="#5a4ae0" {stroke()}/>'
            f'<circle cx="64" cy="64" r="38" fill="#8f7bff"/>'
            '<path d="M40 40 L58 58 L48 66 L74 90 M88 36 L70 56 L84 62 L62 88" fill="none" stroke="#fff2a0" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
            + shine(44, 40, 14, 7, -35, 0.45) + star(98, 22, 12, 4, 4, "#ffd23b", 3))


@icon("Healing")
def healing():
    heart = "M64 116 C28 90 10 70 12 46 C14 24 40 14 64 36 C88 14 114 24 116 46 C118 70 100 90 64 116 Z"
    return (f'<path d="{heart}" fill="#ff6f91" {stroke()}/>' + shine(36, 42, 12, 7, -35, 0.45) +
            f'<path d="M54 44 H74 V58 H88 V78 H74 V92 H54 V78 H40 V58 H54 Z" fill="#7ee85a" {stroke(4)}/>')


@icon("ElementalAttack")
def elemental_attack():
    colours = ["#ff6b2c", "#3aa0ff", "#a27a52", "#6fdcb4", "#ffd23b"]
    orbs = ""
    for i, c in enumerate(colours):
        a = math.radians(-90 + i * 72)
        x, y = 64 + 40 * math.cos(a), 64 + 40 * math.sin(a)
        orbs += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="17" fill="{c}" {stroke()}/>' + shine(x - 5, y - 6, 5, 3, -35, 0.5)
    return (f'<circle cx="64" cy="64" r="40" fill="none" stroke="#e8dcff" stroke-width="6" stroke-dasharray="6 8"/>'
            + star(64, 64, 18, 8, 5, "#fff6c0", 4) + orbs)


@icon("Shield")
def shield():
    d = "M64 8 L110 24 C110 70 96 100 64 120 C32 100 18 70 18 24 Z"
    paw = ('<ellipse cx="64" cy="74" rx="14" ry="11" fill="#ffd23b"/>'
           '<circle cx="46" cy="56" r="6" fill="#ffd23b"/><circle cx="58" cy="48" r="6" fill="#ffd23b"/>'
           '<circle cx="70" cy="48" r="6" fill="#ffd23b"/><circle cx="82" cy="56" r="6" fill="#ffd23b"/>')
    return (f'<path d="{d}" fill="#3a8cff" {stroke()}/>'
            '<path d="M64 18 L100 30 C100 68 90 92 64 108 C38 92 28 68 28 30 Z" fill="#66b0ff" stroke="#ffd23b" stroke-width="5"/>'
            + paw + shine(42, 38, 10, 6, -35, 0.4))


@icon("IceFrame")
def ice_frame():
    def crystal(x, y, w, h, angle, c):
        pts = f"{x},{y - h} {x + w},{y - h + w} {x + w},{y} {x},{y + w * 0.6:.1f} {x - w},{y} {x - w},{y - h + w}"
        facet = f"{x},{y - h} {x + w},{y - h + w} {x + w},{y} {x},{y + w * 0.6:.1f}"
        return (f'<g transform="rotate({angle} {x} {y})"><polygon points="{pts}" fill="{c}" {stroke()}/>'
                f'<polygon points="{facet}" fill="{dark(c, 0.12)}"/>'
                f'<polygon points="{pts}" fill="none" {stroke()}/></g>')
    return (crystal(40, 104, 16, 60, -28, "#9fe8ff") + crystal(90, 104, 16, 60, 28, "#9fe8ff") +
            crystal(64, 108, 22, 94, 0, "#c8f4ff") + shine(56, 40, 4, 14, 0, 0.7) +
            star(102, 24, 10, 3, 4, "#fff", 2) + star(24, 40, 7, 2.5, 4, "#fff", 2))


@icon("ChainLightning")
def chain_lightning():
    nodes = ((24, 96), (58, 34), (104, 84))
    bolt = "M24 96 L46 70 L36 64 L58 34 L70 62 L84 56 L104 84"
    out = (f'<path d="{bolt}" fill="none" stroke="{OUT}" stroke-width="16" stroke-linejoin="round" stroke-linecap="round"/>'
           f'<path d="{bolt}" fill="none" stroke="{BOLT}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"/>')
    for x, y in nodes:
        out += f'<circle cx="{x}" cy="{y}" r="14" fill="#fff2a0" {stroke()}/>' + star(x, y, 7, 3, 4, "#fff", 0)
    return out


@icon("SharpSpear")
def sharp_spear():
    return (tube("M22 110 L84 44", "#b07a4a", 10) +
            f'<polygon points="118,10 74,36 92,54" fill="#c8f4ff" {stroke()}/>'
            '<polygon points="112,16 84,36 92,44" fill="#fff"/>'
            f'<path d="M70 40 L96 60 L88 68 L62 48 Z" fill="#ffd23b" {stroke(4)}/>'
            + star(116, 12, 10, 3, 4, "#fff", 2))


@icon("Arrow")
def arrow():
    out = ""
    for dy in (-26, 0, 26):
        x0, y0, x1, y1 = 18, 86 + dy, 92, 30 + dy
        out += tube(f"M{x0} {y0} L{x1} {y1}", "#c79bff", 6, 4)
        out += (f'<polygon points="{x1 + 16},{y1 - 12} {x1 - 10},{y1 - 2} {x1 + 2},{y1 + 12}" '
                f'fill="#f0e0ff" {stroke(4)}/>')
        out += f'<path d="M{x0 + 2} {y0 - 12} L{x0 + 8} {y0 - 2} L{x0 - 4} {y0 + 6}" fill="#a66cff" {stroke(3)}/>'
    return out


# Gems --------------------------------------------------------------------------------------

def gem(color, sw=8):
    return (f'<polygon points="64,8 108,44 64,120 20,44" fill="{color}" {stroke(sw)}/>'
            f'<polygon points="64,8 82,44 64,120 46,44" fill="{light(color, 0.3)}"/>'
            f'<polygon points="20,44 108,44 82,44 64,8 46,44" fill="{light(color, 0.5)}"/>'
            f'<polygon points="64,8 108,44 64,120 20,44" fill="none" {stroke(sw)}/>'
            + shine(48, 30, 9, 5, -35, 0.6))


def gem_icon(name, size, color):
    ICONS[name] = (lambda: gem(color), size)


gem_icon("exp1", 40, "#5ecc3c")
gem_icon("exp2", 48, "#3aa0ff")
gem_icon("exp3", 56, "#b640ea")


def chest(body, trim, lid_gem=None, star_on=False):
    out = (f'<path d="M14 58 H114 V108 Q114 116 106 116 H22 Q14 116 14 108 Z" fill="{body}" {stroke()}/>'
           f'<path d="M14 58 V44 Q14 18 64 18 Q114 18 114 44 V58 Z" fill="{light(body, 0.15)}" {stroke()}/>'
           f'<rect x="14" y="54" width="100" height="12" fill="{trim}" {stroke(4)}/>'
           f'<path d="M32 20 V116 M96 20 V116" stroke="{trim}" stroke-width="10"/>'
           f'<path d="M32 20 V116 M96 20 V116" fill="none" stroke="{OUT}" stroke-width="2" opacity="0.4"/>'
           f'<rect x="52" y="52" width="24" height="28" rx="5" fill="{trim}" {stroke(4)}/>'
           f'<circle cx="64" cy="64" r="5" fill="{OUT}"/>' + shine(44, 32, 14, 5, -10, 0.35))
    if lid_gem:
        out += f'<polygon points="64,26 74,36 64,46 54,36" fill="{lid_gem}" {stroke(3)}/>'
    if star_on:
        out += star(64, 92, 14, 6, 5, "#fff6c0", 4)
    return out


ICONS["expBoss"] = (lambda: chest("#e8a93b", "#fff0a0", star_on=True), 80)


@icon("Box_Basic")
def box_basic():
    return chest("#b87a46", "#d9d2c4")


@icon("Box_Unique")
def box_unique():
    return chest("#8a4ad0", "#ffd23b", lid_gem="#ff5fa8", star_on=True)


# Currencies and bundles ------------------------------------------------------------------

def coin(cx=64, cy=64, r=52, sw=SW):
    k = r / 52
    paw = (f'<ellipse cx="{cx}" cy="{cy + 10 * k:.1f}" rx="{13 * k:.1f}" ry="{10 * k:.1f}" fill="#e09a1a"/>' +
           "".join(f'<circle cx="{cx + dx * k:.1f}" cy="{cy + dy * k:.1f}" r="{5.5 * k:.1f}" fill="#e09a1a"/>'
                   for dx, dy in ((-17, -6), (-7, -15), (7, -15), (17, -6))))
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffc93b" {stroke(sw)}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.74:.1f}" fill="#ffdd6b" stroke="#e09a1a" stroke-width="{4 * k:.1f}"/>'
            + paw + shine(cx - r * 0.45, cy - r * 0.45, r * 0.22, r * 0.12, -35, 0.6))


def diamond(cx=64, cy=64, s=1.0, color="#4fd8ff", sw=SW):
    def p(points):
        return " ".join(f"{cx + x * s:.1f},{cy + y * s:.1f}" for x, y in points)
    outline = p([(-30, -40), (30, -40), (52, -14), (0, 48), (-52, -14)])
    return (f'<polygon points="{outline}" fill="{color}" {stroke(sw)}/>'
            f'<polygon points="{p([(-52, -14), (52, -14), (0, 48)])}" fill="{dark(color, 0.15)}"/>'
            f'<polygon points="{p([(-18, -14), (18, -14), (0, 48)])}" fill="{light(color, 0.3)}"/>'
            f'<polygon points="{p([(-30, -40), (-18, -14), (0, -40), (18, -14), (30, -40)])}" fill="{light(color, 0.55)}"/>'
            f'<polygon points="{outline}" fill="none" {stroke(sw)}/>'
            + shine(cx - 22 * s, cy - 28 * s, 8 * s, 4 * s, -20, 0.7))


def screen_play():
    return (f'<rect x="10" y="22" width="108" height="78" rx="14" fill="#3aa0ff" {stroke()}/>'
            f'<rect x="20" y="32" width="88" height="58" rx="8" fill="#1b4f9a"/>'
            f'<path d="M52 44 L84 61 L52 78 Z" fill="#fff" {stroke(4)}/>'
            f'<path d="M44 100 L36 116 M84 100 L92 116" {stroke(6)}/>' + shine(26, 40, 10, 5, -20, 0.3))


def potion(cx=64, cy=64, s=1.0):
    def t(x, y):
        return f"{cx + x * s:.1f} {cy + y * s:.1f}"
    body = (f"M{t(-10, -34)} L{t(-10, -18)} C{t(-34, -8)} {t(-38, 30)} {t(-20, 44)} "
            f"L{t(20, 44)} C{t(38, 30)} {t(34, -8)} {t(10, -18)} L{t(10, -34)} Z")
    bolt = " ".join(f"{cx + x * s:.1f},{cy + y * s:.1f}" for x, y in
                    ((4, -8), (-12, 16), (-1, 16), (-6, 36), (12, 8), (1, 8), (6, -8)))
    return (f'<path d="{body}" fill="#7ee85a" {stroke(SW * min(1, s + 0.2))}/>'
            f'<rect x="{cx - 14 * s:.1f}" y="{cy - 44 * s:.1f}" width="{28 * s:.1f}" height="{12 * s:.1f}" rx="{4 * s:.1f}" '
            f'fill="#b87a46" {stroke(4 * s + 1)}/>'
            f'<polygon points="{bolt}" fill="#fff6a0" {stroke(3 * s)}/>'
            + shine(cx - 16 * s, cy + 2 * s, 5 * s, 10 * s, 20, 0.5))


for name in ("Coin", "Icon_Gold"):
    ICONS[name] = (lambda: coin(), 128)
for name in ("Diamond", "Icon_Diamond"):
    ICONS[name] = (lambda: diamond(), 128)
for name in ("AD", "Icon_AD"):
    ICONS[name] = (screen_play, 128)
ICONS["Icon_Energy"] = (lambda: potion(64, 70, 1.15), 128)
ICONS["Energy_1"] = (lambda: potion(64, 70, 1.15), 128)
ICONS["Energy_2"] = (lambda: potion(44, 74, 0.9) + potion(84, 66, 0.95), 128)


@icon("Energy_3")
def energy_3():
    return (potion(36, 50, 0.7) + potion(64, 44, 0.75) + potion(92, 50, 0.7) +
            f'<path d="M12 70 H116 L108 118 H20 Z" fill="#b87a46" {stroke()}/>'
            '<path d="M22 86 H106 M26 102 H102" stroke="#8a5530" stroke-width="4"/>')


@icon("Icon_Scroll")
def scroll():
    return (f'<rect x="26" y="22" width="76" height="84" fill="#fff0c8" {stroke()}/>'
            f'<rect x="16" y="12" width="96" height="18" rx="9" fill="#e8c88a" {stroke()}/>'
            f'<rect x="16" y="98" width="96" height="18" rx="9" fill="#e8c88a" {stroke()}/>'
            '<circle cx="64" cy="64" r="18" fill="none" stroke="#b640ea" stroke-width="5"/>'
            '<path d="M64 50 V78 M52 58 L76 70 M76 58 L52 70" stroke="#b640ea" stroke-width="4" stroke-linecap="round"/>')


ICONS["Gold_1"] = (lambda: coin(40, 80, 30) + coin(88, 80, 30) + coin(64, 50, 32), 128)


@icon("Gold_2")
def gold_2():
    out = ""
    for x, y, r in ((26, 96, 22), (64, 100, 24), (102, 96, 22), (44, 70, 24), (84, 70, 24), (64, 40, 26)):
        out += coin(x, y, r, 4)
    return out


@icon("Gold_3")
def gold_3():
    return (f'<path d="M40 34 Q20 60 18 90 Q18 118 64 118 Q110 118 110 90 Q108 60 88 34 Z" fill="#c89a5a" {stroke()}/>'
            f'<path d="M38 34 Q64 20 90 34 Q64 44 38 34 Z" fill="#a87a42" {stroke(4)}/>'
            f'<path d="M44 24 L40 10 L52 18 L64 6 L76 18 L88 10 L84 24" fill="#c89a5a" {stroke(4)}/>'
            + coin(64, 82, 22, 4) + coin(26, 104, 16, 4) + coin(104, 106, 16, 4)
            + shine(40, 56, 8, 14, 20, 0.3))


ICONS["Diamond_1"] = (lambda: diamond(64, 66, 1.05), 128)
ICONS["Diamond_2"] = (lambda: diamond(36, 76, 0.55, "#ff7ad0") + diamond(92, 76, 0.55, "#7ee8ff") +
                      diamond(64, 52, 0.75), 128)


@icon("Diamond_3")
def diamond_3():
    return (diamond(34, 44, 0.5, "#ff7ad0") + diamond(94, 44, 0.5, "#7ee85a") + diamond(64, 36, 0.62) +
            f'<path d="M10 64 H118 Q112 118 64 118 Q16 118 10 64 Z" fill="#8a4ad0" {stroke()}/>'
            '<path d="M20 78 H108" stroke="#ffd23b" stroke-width="6"/>' + star(64, 98, 10, 4, 5, "#ffd23b", 3))


# UI ----------------------------------------------------------------------------------------

def speaker():
    return (f'<path d="M14 48 H36 L66 22 V106 L36 80 H14 Z" fill="#fff6e6" {stroke()}/>'
            '<path d="M14 48 H36 V80 H14 Z" fill="#c8b8e8"/>'
            f'<path d="M14 48 H36 L66 22 V106 L36 80 H14 Z" fill="none" {stroke()}/>')


@icon("SoundOn")
def sound_on():
    return (speaker() + tube("M80 48 Q90 64 80 80", "#7ee85a", 6, 4) +
            tube("M94 34 Q114 64 94 94", "#7ee85a", 6, 4))


@icon("SoundOff")
def sound_off():
    return speaker() + tube("M82 46 L114 82 M114 46 L82 82", "#ff5a5a", 8, 4)


def padlock(open_):
    shackle = "M38 58 V40 A26 26 0 0 1 90 40 V58" if not open_ else "M38 58 V40 A26 26 0 0 1 90 40 V30"
    move = "" if not open_ else ' transform="translate(0 -14)"'
    return (f'<g{move}>{tube(shackle, "#c8c8d8", 8, 4)}</g>'
            f'<rect x="22" y="56" width="84" height="62" rx="12" fill="{"#ffc93b" if not open_ else "#7ee85a"}" {stroke()}/>'
            f'<circle cx="64" cy="82" r="8" fill="{OUT}"/><path d="M64 86 V102" {stroke(6)}/>'
            + shine(40, 68, 10, 5, -20, 0.45))


ICONS["pictoicon_lock"] = (lambda: padlock(False), 128)
ICONS["pictoicon_unlock"] = (lambda: padlock(True), 128)


@icon("Mark_Question")
def question():
    return (f'<circle cx="64" cy="64" r="56" fill="#8a4ad0" {stroke()}/>' + shine(40, 36, 14, 7, -35, 0.35) +
            tube("M42 48 A22 22 0 1 1 72 68 Q64 72 64 82", "#fff6c0", 12, 4) +
            f'<circle cx="64" cy="102" r="8" fill="#fff6c0" {stroke(4)}/>')


@icon("RuneIcon_Frame_0", 160)
def rune_frame():
    notches = ""
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 80 + 66 * math.cos(a), 80 + 66 * math.sin(a)
        notches += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="5" fill="#a66cff"/>'
    return (f'<circle cx="80" cy="80" r="74" fill="#7a6e8e" {stroke(6)}/>'
            f'<circle cx="80" cy="80" r="58" fill="#3a2f58" {stroke(5)}/>'
            f'<circle cx="80" cy="80" r="50" fill="none" stroke="#5a4c80" stroke-width="3"/>'
            + notches + shine(44, 40, 16, 7, -40, 0.25))


@icon("Tab_Shop")
def tab_shop():
    stripes = ""
    for i in range(5):
        c = "#ff5a5a" if i % 2 == 0 else "#fff6e6"
        stripes += f'<path d="M{14 + i * 20} 26 H{34 + i * 20} V52 A10 10 0 0 1 {14 + i * 20} 52 Z" fill="{c}" {stroke(4)}/>'
    return (f'<rect x="20" y="52" width="88" height="62" fill="#e8c88a" {stroke()}/>'
            f'<rect x="44" y="74" width="40" height="40" fill="#b87a46" {stroke(4)}/>'
            + stripes + f'<rect x="10" y="14" width="108" height="14" rx="6" fill="#b87a46" {stroke(4)}/>'
            + coin(92, 70, 12, 3))


@icon("Tab_Equipment")
def tab_equipment():
    return (f'<ellipse cx="64" cy="104" rx="56" ry="14" fill="#6b3fa0" {stroke()}/>'
            f'<path d="M30 102 Q48 60 56 20 Q70 6 90 26 Q82 30 80 36 Q92 70 98 102 Z" fill="#8a4ad0" {stroke()}/>'
            f'<path d="M34 92 Q64 100 94 92 L97 102 Q64 110 31 102 Z" fill="#ffd23b" {stroke(4)}/>'
            + star(64, 60, 12, 5, 5, "#ffd23b", 3) + star(80, 40, 6, 2.5, 4, "#fff", 0))


@icon("Tab_Stage")
def tab_stage():
    return (f'<path d="M10 26 L44 14 L84 26 L118 14 V102 L84 114 L44 102 L10 114 Z" fill="#fff0c8" {stroke()}/>'
            '<path d="M44 14 V102 M84 26 V114" stroke="#d8c090" stroke-width="4"/>'
            '<path d="M24 92 Q40 60 60 70 Q80 80 92 48" fill="none" stroke="#ff5a5a" stroke-width="5" stroke-dasharray="8 7" stroke-linecap="round"/>'
            + "".join(f'<circle cx="{92 + dx}" cy="{40 + dy}" r="4.5" fill="#8a4ad0"/>'
                      for dx, dy in ((-12, -6), (-5, -13), (5, -13), (12, -6)))
            + '<ellipse cx="92" cy="46" rx="10" ry="8" fill="#8a4ad0"/>')


@icon("Tab_StatUpgrade")
def tab_stat_upgrade():
    wedges = ""
    colours = ["#ff5a5a", "#ffd23b", "#5ecc3c", "#3aa0ff", "#b640ea", "#ff9a3c"]
    for i, c in enumerate(colours):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        x0, y0 = 64 + 50 * math.cos(a0), 68 + 50 * math.sin(a0)
        x1, y1 = 64 + 50 * math.cos(a1), 68 + 50 * math.sin(a1)
        wedges += f'<path d="M64 68 L{x0:.1f} {y0:.1f} A50 50 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{c}"/>'
    return (f'<circle cx="64" cy="68" r="50" fill="#fff" {stroke()}/>' + wedges +
            f'<circle cx="64" cy="68" r="50" fill="none" {stroke()}/>'
            f'<circle cx="64" cy="68" r="10" fill="#fff6e6" {stroke(4)}/>'
            f'<polygon points="54,6 74,6 64,26" fill="#fff6e6" {stroke(4)}/>')


@icon("Tab_SkillUpgrade")
def tab_skill_upgrade():
    return (f'<path d="M64 30 Q40 16 10 22 V104 Q40 98 64 112 Q88 98 118 104 V22 Q88 16 64 30 Z" fill="#8a4ad0" {stroke()}/>'
            f'<path d="M64 34 Q42 24 18 28 V96 Q42 92 64 104 Z" fill="#fff6e6" {stroke(4)}/>'
            f'<path d="M64 34 Q86 24 110 28 V96 Q86 92 64 104 Z" fill="#fff6e6" {stroke(4)}/>'
            '<path d="M28 46 H54 M28 58 H50 M28 70 H54" stroke="#c8b8e8" stroke-width="4" stroke-linecap="round"/>'
            + star(86, 62, 16, 7, 5, "#ffd23b", 3) + star(100, 40, 5, 2, 4, "#ff5fa8", 0))


@icon("Icon_Setting")
def setting():
    teeth = "".join(f'<rect x="54" y="6" width="20" height="28" rx="4" fill="#c8c8d8" {stroke()} '
                    f'transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
    return (teeth + f'<circle cx="64" cy="64" r="42" fill="#c8c8d8" {stroke()}/>'
            f'<circle cx="64" cy="64" r="17" fill="#6b5e8a" {stroke()}/>' + shine(44, 40, 12, 6, -35, 0.45))


@icon("Icon_Pause")
def pause():
    return (f'<rect x="26" y="18" width="28" height="92" rx="8" fill="#fff6e6" {stroke()}/>'
            f'<rect x="74" y="18" width="28" height="92" rx="8" fill="#fff6e6" {stroke()}/>')


@icon("Icon_Close")
def close():
    return tube("M30 30 L98 98 M98 30 L30 98", "#ff5a5a", 16, 5)


@icon("Icon_Quest")
def quest():
    return (scroll() + f'<circle cx="94" cy="94" r="22" fill="#5ecc3c" {stroke()}/>'
            '<path d="M84 94 L92 102 L106 86" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')


@icon("Icon_Patrol")
def patrol():
    return (f'<path d="M18 58 L26 14 L50 36 Z M110 58 L102 14 L78 36 Z" fill="#9aa8c8" {stroke()}/>'
            f'<path d="M14 84 Q14 30 64 30 Q114 30 114 84 Z" fill="#b8c4dc" {stroke()}/>'
            f'<rect x="8" y="80" width="112" height="18" rx="8" fill="#8a96b8" {stroke()}/>'
            f'<path d="M64 30 V80" stroke="#8a96b8" stroke-width="8"/>' + star(64, 62, 10, 4, 5, "#ffd23b", 3)
            + shine(38, 48, 10, 5, -35, 0.45))


@icon("Icon_Reroll")
def reroll():
    return (tube("M24 64 A40 40 0 0 1 96 40", "#7ee85a", 12, 4) +
            f'<polygon points="104,18 110,54 78,46" fill="#7ee85a" {stroke(4)}/>' +
            tube("M104 64 A40 40 0 0 1 32 88", "#3aa0ff", 12, 4) +
            f'<polygon points="24,110 18,74 50,82" fill="#3aa0ff" {stroke(4)}/>')


@icon("Icon_CatMage")
def cat_mage():
    return (cat_face(64, 80, 42, "#ffb35c", "#ffd8c8") +
            '<path d="M40 74 Q52 70 60 76 M88 74 Q76 70 68 76" fill="none" stroke="#e08a30" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M20 52 Q64 38 108 52 Q100 60 64 58 Q28 60 20 52 Z" fill="#6b3fa0" {stroke()}/>'
            f'<path d="M34 50 Q52 26 58 6 Q72 0 88 18 Q78 22 78 28 Q84 40 94 48 Q64 40 34 50 Z" fill="#8a4ad0" {stroke()}/>'
            + star(64, 36, 8, 3.5, 5, "#ffd23b", 2))


@icon("Icon_Notice", 48)
def notice():
    return (f'<circle cx="64" cy="64" r="54" fill="#ff3b3b" stroke="{OUT}" stroke-width="12"/>'
            '<path d="M64 30 V72" stroke="#fff" stroke-width="18" stroke-linecap="round"/>'
            '<circle cx="64" cy="96" r="10" fill="#fff"/>')


def page_arrow(flip):
    """A chunky golden arrow for paging, pointing right (or left when flipped)."""
    d = "M22 46 H64 V20 L112 64 L64 108 V82 H22 Z"
    turn = ' transform="translate(128 0) scale(-1 1)"' if flip else ""
    return (f'<g{turn}><path d="{d}" fill="#ffd23b" {stroke(6)}/>'
            '<path d="M30 54 H70 V36" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="0.5"/></g>')


@icon("Icon_ArrowLeft")
def arrow_left():
    return page_arrow(True)


@icon("Icon_ArrowRight")
def arrow_right():
    return page_arrow(False)


@icon("Icon_Timer")
def timer():
    return (f'<path d="M34 20 H94 Q94 52 68 64 Q94 76 94 108 H34 Q34 76 60 64 Q34 52 34 20 Z" fill="#d8f4ff" {stroke()}/>'
            '<path d="M44 30 H84 Q80 46 64 54 Q48 46 44 30 Z M42 102 Q50 84 64 80 Q78 84 86 102 Z" fill="#ffc93b"/>'
            f'<rect x="24" y="10" width="80" height="14" rx="6" fill="#b87a46" {stroke(4)}/>'
            f'<rect x="24" y="104" width="80" height="14" rx="6" fill="#b87a46" {stroke(4)}/>')


@icon("Icon_Skull")
def skull():
    return (f'<path d="M64 10 C30 10 14 34 14 60 C14 78 26 88 34 92 V112 H94 V92 C102 88 114 78 114 60 C114 34 98 10 64 10 Z" fill="#f4f0e8" {stroke()}/>'
            f'<ellipse cx="44" cy="62" rx="14" ry="15" fill="{OUT}"/><ellipse cx="84" cy="62" rx="14" ry="15" fill="{OUT}"/>'
            f'<path d="M64 76 L56 90 H72 Z" fill="{OUT}"/>'
            '<path d="M52 100 V112 M64 100 V112 M76 100 V112" stroke="#2b2140" stroke-width="4"/>'
            + shine(40, 30, 14, 6, -30, 0.5))


@icon("Icon_Heart")
def heart():
    d = "M64 114 C28 88 10 68 12 44 C14 22 40 12 64 34 C88 12 114 22 116 44 C118 68 100 88 64 114 Z"
    return f'<path d="{d}" fill="#ff4d6a" {stroke()}/>' + shine(36, 40, 13, 7, -35, 0.5)


def sword_body():
    return (tube("M18 110 L34 94", "#8a5530", 12, 4) +
            f'<path d="M20 80 L48 108 L42 114 L14 86 Z" fill="#ffd23b" {stroke(4)}/>'
            f'<path d="M30 84 L96 18 L116 12 L110 32 L44 98 Z" fill="#e4ecf8" {stroke()}/>'
            '<path d="M38 88 L104 22" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            '<path d="M44 96 L108 30" stroke="#b8c4dc" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="16" cy="112" r="8" fill="#ffd23b" {stroke(4)}/>')


ICONS["Icon_Sword"] = (sword_body, 128)


# The stat upgrade tab's tiles: attack and hit points wear Icon_Sword and Icon_Heart; the other
# seven stats have their own picture. A green arrow marks the stats that raise a share.

def up_arrow(cx, cy, s=1.0):
    pts = " ".join(f"{cx + x * s:.1f},{cy + y * s:.1f}" for x, y in
                   ((0, -26), (22, 0), (9, 0), (9, 24), (-9, 24), (-9, 0), (-22, 0)))
    return f'<polygon points="{pts}" fill="#5ecc3c" {stroke(4)}/>'


@icon("Stat_Defence")
def stat_defence():
    rivets = "".join(f'<circle cx="{64 + 40 * math.cos(math.radians(a)):.1f}" cy="{64 + 40 * math.sin(math.radians(a)):.1f}" '
                     f'r="4" fill="#e4ecf8" stroke="{OUT}" stroke-width="2"/>' for a in range(0, 360, 45))
    paw = ('<ellipse cx="64" cy="72" rx="13" ry="10" fill="#5a6a8a"/>' +
           "".join(f'<circle cx="{x}" cy="{y}" r="5.5" fill="#5a6a8a"/>' for x, y in ((47, 58), (57, 49), (71, 49), (81, 58))))
    return (f'<circle cx="64" cy="64" r="54" fill="#8a98b4" {stroke()}/>'
            f'<circle cx="64" cy="64" r="32" fill="#c8d2e4" stroke="{OUT}" stroke-width="4"/>'
            + rivets + paw + shine(40, 36, 14, 7, -35, 0.45))


@icon("Stat_PickupRange")
def stat_pickup_range():
    magnet = tube("M34 26 V62 A30 30 0 0 0 94 62 V26", "#ff4d6a", 24, SW)
    tips = (f'<rect x="20" y="14" width="28" height="22" rx="4" fill="#e4ecf8" {stroke(4)}/>'
            f'<rect x="80" y="14" width="28" height="22" rx="4" fill="#e4ecf8" {stroke(4)}/>')
    pull = ('<path d="M18 100 Q10 110 16 120" fill="none" stroke="#ffd23b" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M110 100 Q118 110 112 120" fill="none" stroke="#ffd23b" stroke-width="5" stroke-linecap="round"/>')
    return magnet + tips + pull + shine(30, 60, 5, 12, 0, 0.4)


@icon("Stat_MoveSpeed")
def stat_move_speed():
    wing = "".join(f'<ellipse cx="{x}" cy="{y}" rx="22" ry="8" fill="#ffffff" {stroke(4)} transform="rotate({r} {x} {y})"/>'
                   for x, y, r in ((30, 36, -30), (26, 52, -15), (26, 68, 0)))
    boot = (f'<path d="M44 20 H78 V70 L104 82 Q116 88 112 104 H40 Z" fill="#b87a46" {stroke()}/>'
            f'<path d="M40 96 H112" stroke="{OUT}" stroke-width="4"/>'
            f'<rect x="40" y="20" width="38" height="12" rx="4" fill="#ffd23b" {stroke(4)}/>')
    lines = ('<path d="M6 92 H28 M10 106 H32 M14 120 H40" stroke="#5ecc3c" stroke-width="5" stroke-linecap="round"/>')
    return wing + boot + lines + shine(54, 40, 6, 12, 0, 0.4)


@icon("Stat_CriticalDamage")
def stat_critical_damage():
    slashes = "".join(f'<path d="M{x} 34 Q{x + 12} 64 {x - 4} 96" fill="none" stroke="#ffffff" stroke-width="7" '
                      f'stroke-linecap="round"/>' for x in (46, 62, 78))
    return (star(64, 64, 60, 34, 8, "#ff7a2e", start=-90) + star(64, 64, 40, 24, 8, "#ffd23b", 3, start=-67.5)
            + slashes + shine(40, 34, 10, 5, -35, 0.45))


@icon("Stat_SellValue")
def stat_sell_value():
    tag = (f'<path d="M20 44 L56 10 H110 V64 L74 98 Z" fill="#ffe0a0" {stroke()} transform="rotate(10 64 54)"/>'
           f'<circle cx="92" cy="28" r="7" fill="#ffffff" {stroke(4)}/>'
           '<path d="M92 28 Q110 6 120 12" fill="none" stroke="#b87a46" stroke-width="4" stroke-linecap="round"/>')
    return tag + coin(56, 84, 32, 4)


@icon("Stat_GoldRatio")
def stat_gold_ratio():
    return (coin(46, 96, 26, 4) + coin(82, 96, 26, 4) + coin(60, 66, 30, 4) + up_arrow(100, 36, 1.0))


@icon("Stat_ExpRatio")
def stat_exp_ratio():
    crystal = (f'<g transform="translate(6 14) scale(0.8)">{gem("#5ecc3c", 7)}</g>')
    return crystal + up_arrow(100, 36, 1.0)


# The on-screen stick: a see-through base ring with four arrow marks, and a bright knob with a
# paw pad on it. The base is drawn large (the stick's reach) and stays readable over any field.
@icon("Joystick_Base", 320)
def joystick_base():
    marks = "".join(
        f'<polygon points="64,14 56,26 72,26" fill="#ffffff" opacity="0.85" transform="rotate({a} 64 64)"/>'
        for a in (0, 90, 180, 270))
    return (f'<circle cx="64" cy="64" r="60" fill="#2b2140" opacity="0.28"/>'
            f'<circle cx="64" cy="64" r="58" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.75"/>'
            f'<circle cx="64" cy="64" r="38" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.35"/>'
            + marks)


@icon("Joystick_Knob", 144)
def joystick_knob():
    toes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="9" ry="11" fill="#ff8fb0" transform="rotate({r} {x} {y})"/>'
                   for x, y, r in ((38, 50, -25), (54, 38, -8), (74, 38, 8), (90, 50, 25)))
    return (f'<circle cx="64" cy="64" r="56" fill="#ffd23b" {stroke(6)}/>'
            f'<circle cx="64" cy="70" r="44" fill="#ffb52e"/>'
            f'<path d="M44 82 Q44 62 64 62 Q84 62 84 82 Q84 96 64 96 Q44 96 44 82 Z" fill="#ff8fb0"/>'
            + toes + shine(42, 36, 16, 9, -35, 0.45))


def main():
    for name, (fn, size) in sorted(ICONS.items()):
        # Everything is drawn on a 128-unit grid; the frame is drawn on its own 160 grid.
        grid = 160 if name == "RuneIcon_Frame_0" else 128
        write(FOLDER, name, size, size, fn(), viewbox=f"0 0 {grid} {grid}")


if __name__ == "__main__":
    main()
