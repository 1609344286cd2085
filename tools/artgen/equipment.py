#!/usr/bin/env python3
"""Composes the Equipment atlas: 48 item icons from slot shapes and tier materials, the rarity
frames and badges, the slot-type glyphs and the main-stat icons.

Run from anywhere: python3 tools/artgen/equipment.py. Writes assets/Atlas/Equipment/*.svg.
An item is "<Slot>_<tier>_<n>": the slot picks the shape (n chooses one of two), the tier
the materials (plain, iron and blue, gold and purple, glowing legendary).
"""
import sys

sys.dont_write_bytecode = True
import math  # noqa: E402

from icons import heart, star, sword_body, tube
from svg import OUT, RARITY, SW, dark, light, shine, stroke, write

FOLDER = "assets/Atlas/Equipment"

TIERS = {
    1: {"main": "#b08a62", "alt": "#8a6a4a", "trim": "#d8d0c0", "gem": None},
    2: {"main": "#4f86d8", "alt": "#3a66b0", "trim": "#cdd8ea", "gem": "#7ee8ff"},
    3: {"main": "#8a4ad0", "alt": "#6a34a8", "trim": "#ffd23b", "gem": "#ff5fa8"},
    4: {"main": "#e0403a", "alt": "#b02c30", "trim": "#ffd23b", "gem": "#7ee85a"},
}


def gem(cx, cy, r, color, sw=4):
    if not color:
        return ""
    return (f'<polygon points="{cx},{cy - r} {cx + r},{cy} {cx},{cy + r} {cx - r},{cy}" fill="{color}" {stroke(sw)}/>'
            f'<polygon points="{cx},{cy - r} {cx + r * 0.5:.1f},{cy} {cx},{cy + r * 0.4:.1f} {cx - r * 0.5:.1f},{cy}" '
            f'fill="{light(color, 0.45)}"/>')


def paw(cx, cy, s, color):
    toes = "".join(f'<circle cx="{cx + dx * s:.1f}" cy="{cy + dy * s:.1f}" r="{4.5 * s:.1f}" fill="{color}"/>'
                   for dx, dy in ((-12, -6), (-5, -13), (5, -13), (12, -6)))
    return f'<ellipse cx="{cx}" cy="{cy + 4 * s:.1f}" rx="{10 * s:.1f}" ry="{8 * s:.1f}" fill="{color}"/>' + toes


def glow(tier):
    """Legendary pieces sit on a soft burst and sparkle."""
    if tier < 4:
        return "", ""
    back = (f'<polygon points="{star_points(64, 64, 62, 44, 10)}" fill="#fff1a8" opacity="0.8"/>')
    front = star(108, 18, 10, 3.5, 4, "#fff", 2) + star(20, 104, 7, 2.5, 4, "#fff", 2)
    return back, front


def star_points(cx, cy, r1, r2, n):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(-90 + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# Slot shapes -------------------------------------------------------------------------------

def book(t, tier):
    corners = "".join(f'<path d="M{x} {y} l{dx} 0 l{-dx} {dy} Z" fill="{t["trim"]}" {stroke(3)}/>'
                      for x, y, dx, dy in ((30, 16, 16, 16), (102, 16, -16, 16), (30, 112, 16, -16), (102, 112, -16, -16)))
    emblem = gem(66, 62, 16, t["gem"], 4) if t["gem"] else paw(66, 62, 1.3, t["trim"])
    ring = f'<circle cx="66" cy="62" r="24" fill="none" stroke="{t["trim"]}" stroke-width="5"/>' if tier >= 3 else ""
    return (f'<path d="M24 20 H100 V116 H24 Z" fill="#fff6e6" {stroke()}/>'
            f'<rect x="30" y="12" width="74" height="100" rx="6" fill="{t["main"]}" {stroke()}/>'
            f'<rect x="30" y="12" width="12" height="100" fill="{t["alt"]}" {stroke(4)}/>'
            + corners + ring + emblem + shine(60, 26, 14, 4, -8, 0.35))


def staff(t, tier):
    head = t["gem"] or "#c8f4ff"
    claws = "".join(f'<path d="M{92 + dx} {36 + dy} Q{92 + dx * 2.2:.1f} {36 + dy * 2.2:.1f} {92 + dx * 0.6:.1f} {36 + dy * 1.9:.1f}" '
                    f'fill="none" stroke="{OUT}" stroke-width="12" stroke-linecap="round"/>'
                    f'<path d="M{92 + dx} {36 + dy} Q{92 + dx * 2.2:.1f} {36 + dy * 2.2:.1f} {92 + dx * 0.6:.1f} {36 + dy * 1.9:.1f}" '
                    f'fill="none" stroke="{t["trim"]}" stroke-width="5" stroke-linecap="round"/>'
                    for dx, dy in ((-14, 6), (6, -14), (12, 10)))
    wraps = "".join(f'<path d="M{x - 6} {y - 6} L{x + 6} {y + 6}" stroke="{t["trim"]}" stroke-width="6"/>'
                    for x, y in ((46, 84), (56, 74)))
    return (tube("M18 114 L84 46", "#9a6a40" if tier < 3 else t["alt"], 10) + wraps + claws +
            f'<circle cx="92" cy="36" r="20" fill="{head}" {stroke()}/>'
            f'<circle cx="92" cy="36" r="10" fill="{light(head, 0.5)}"/>' + shine(84, 28, 6, 3, -35, 0.8))


def pendant(t, tier):
    stone = t["gem"] or "#c8a070"
    return (f'<path d="M24 18 Q64 92 104 18" fill="none" stroke="{OUT}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M24 18 Q64 92 104 18" fill="none" stroke="{t["trim"]}" stroke-width="5" stroke-dasharray="7 4" stroke-linecap="round"/>'
            f'<path d="M64 52 C84 70 90 86 90 96 A26 24 0 0 1 38 96 C38 86 44 70 64 52 Z" fill="{t["trim"]}" {stroke()}/>'
            f'<path d="M64 64 C78 78 80 88 80 96 A16 14 0 0 1 48 96 C48 88 50 78 64 64 Z" fill="{stone}"/>'
            + shine(56, 86, 4, 8, 20, 0.6) + (gem(64, 48, 7, "#ffffff", 3) if tier >= 3 else ""))


def amulet(t, tier):
    centre = gem(64, 78, 12, t["gem"], 4) if t["gem"] else paw(64, 78, 1.1, t["alt"])
    points = ""
    if tier >= 2:
        points = star(64, 78, 40, 30, 8, t["alt"], 4)
    return (f'<path d="M20 14 Q64 80 108 14" fill="none" stroke="{OUT}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M20 14 Q64 80 108 14" fill="none" stroke="{t["trim"]}" stroke-width="5" stroke-linecap="round"/>'
            + points + f'<circle cx="64" cy="78" r="28" fill="{t["trim"]}" {stroke()}/>'
            f'<circle cx="64" cy="78" r="19" fill="{t["main"]}" {stroke(3)}/>' + centre + shine(52, 64, 7, 4, -35, 0.5))


def gem_ring(t, tier):
    stone = t["gem"] or "#e8d8c0"
    band = t["trim"] if tier >= 2 else "#c8b090"
    prongs = "".join(f'<path d="M{x} 46 L{x + dx} 30" {stroke(8)}/><path d="M{x} 46 L{x + dx} 30" stroke="{band}" stroke-width="3"/>'
                     for x, dx in ((50, -4), (78, 4)))
    return (f'<ellipse cx="64" cy="84" rx="40" ry="32" fill="none" stroke="{OUT}" stroke-width="22"/>'
            f'<ellipse cx="64" cy="84" rx="40" ry="32" fill="none" stroke="{band}" stroke-width="12"/>'
            '<path d="M30 72 A40 32 0 0 1 50 56" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
            + prongs + f'<polygon points="64,8 90,30 64,56 38,30" fill="{stone}" {stroke()}/>'
            f'<polygon points="64,8 76,30 64,48 52,30" fill="{light(stone, 0.45)}"/>' + shine(54, 22, 5, 3, -35, 0.7))


def band_ring(t, tier):
    band = t["trim"] if tier >= 2 else "#c8b090"
    stones = ""
    count = tier + 0
    for i in range(count):
        x = 64 + (i - (count - 1) / 2) * 18
        stones += gem(x, 50, 7, t["gem"] or t["main"], 3)
    return (f'<ellipse cx="64" cy="74" rx="44" ry="36" fill="none" stroke="{OUT}" stroke-width="30"/>'
            f'<ellipse cx="64" cy="74" rx="44" ry="36" fill="none" stroke="{band}" stroke-width="20"/>'
            f'<ellipse cx="64" cy="74" rx="44" ry="36" fill="none" stroke="{t["main"]}" stroke-width="6"/>'
            '<path d="M24 62 A44 36 0 0 1 44 44" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
            + stones)


def robe(t, tier):
    body = "M40 16 L88 16 L110 46 L98 56 L94 46 L102 116 L26 116 L34 46 L30 56 L18 46 Z"
    hem = f'<path d="M26 106 L102 106 L102 116 L26 116 Z" fill="{t["trim"]}" {stroke(4)}/>'
    collar = f'<path d="M48 16 L64 40 L80 16" fill="{t["trim"]}" {stroke(4)}/>'
    sash = f'<rect x="32" y="62" width="64" height="10" fill="{t["alt"]}" {stroke(4)}/>'
    stars = "".join(star(x, y, 6, 2.5, 4, t["trim"], 0) for x, y in ((48, 86), (78, 92), (60, 96))) if tier >= 2 else ""
    return (f'<path d="{body}" fill="{t["main"]}" {stroke()}/>' + hem + sash + collar + stars +
            gem(64, 67, 7, t["gem"], 3) + shine(46, 36, 10, 5, -35, 0.35))


def cloak(t, tier):
    return (f'<path d="M64 10 Q94 10 100 44 L116 116 Q64 104 12 116 L28 44 Q34 10 64 10 Z" fill="{t["main"]}" {stroke()}/>'
            f'<path d="M64 22 Q84 22 88 48 Q64 60 40 48 Q44 22 64 22 Z" fill="{dark(t["main"], 0.45)}" {stroke(4)}/>'
            f'<path d="M40 48 Q64 60 88 48 L92 62 Q64 74 36 62 Z" fill="{t["trim"]}" {stroke(4)}/>'
            f'<path d="M64 70 L52 116 M64 70 L76 116" stroke="{t["alt"]}" stroke-width="4"/>'
            + (gem(64, 64, 8, t["gem"], 3) if t["gem"] else f'<circle cx="64" cy="64" r="6" fill="{t["alt"]}" {stroke(3)}/>')
            + shine(44, 34, 8, 4, -35, 0.35))


def belt(t, tier):
    strap = "#9a6a40" if tier == 1 else t["alt"]
    holes = "".join(f'<circle cx="{x}" cy="64" r="3" fill="{OUT}"/>' for x in (96, 106))
    studs = "".join(f'<circle cx="{x}" cy="64" r="4" fill="{t["trim"]}" {stroke(2)}/>' for x in (22, 32)) if tier >= 2 else ""
    return (f'<path d="M8 48 Q64 40 120 48 V80 Q64 72 8 80 Z" fill="{strap}" {stroke()}/>'
            '<path d="M10 54 Q64 46 118 54" stroke="#fff" stroke-width="3" opacity="0.35" fill="none"/>'
            + holes + studs +
            f'<rect x="44" y="34" width="40" height="56" rx="8" fill="{t["trim"]}" {stroke()}/>'
            f'<rect x="54" y="46" width="20" height="32" rx="4" fill="{strap}" {stroke(3)}/>'
            + gem(64, 62, 9, t["gem"], 3) + shine(52, 42, 5, 3, -35, 0.6))


def sash(t, tier):
    return (f'<path d="M6 52 Q34 42 64 52 Q94 62 122 48 L122 74 Q94 86 64 76 Q34 66 6 78 Z" fill="{t["main"]}" {stroke()}/>'
            f'<path d="M58 70 L40 116 L54 110 L60 118 L70 74 Z" fill="{t["alt"]}" {stroke(4)}/>'
            f'<path d="M68 70 L90 112 L76 110 L74 118 L62 74 Z" fill="{t["main"]}" {stroke(4)}/>'
            f'<circle cx="64" cy="64" r="12" fill="{t["trim"]}" {stroke(4)}/>'
            + gem(64, 64, 6, t["gem"], 2) +
            f'<path d="M92 70 h20 v22 q-10 8 -20 0 Z" fill="#c8a070" {stroke(4)}/>'
            + shine(30, 52, 10, 3, -10, 0.35))


def boot(t, tier):
    leather = "#9a6a40" if tier == 1 else t["main"]
    return (f'<path d="M34 14 H82 V72 Q82 80 92 82 L112 88 Q122 92 120 106 V116 H30 Q26 116 26 108 L30 62 Z" fill="{leather}" {stroke()}/>'
            f'<rect x="28" y="10" width="58" height="18" rx="6" fill="{t["trim"]}" {stroke()}/>'
            f'<path d="M28 104 H120 V116 H30 Q26 116 26 108 Z" fill="{t["alt"]}" {stroke(4)}/>'
            + (gem(56, 19, 6, t["gem"], 3) if t["gem"] else "")
            + (f'<path d="M82 40 L94 30 L98 42 Z" fill="{t["trim"]}" {stroke(3)}/>' if tier >= 3 else "")
            + shine(44, 44, 5, 12, 10, 0.35))


def shoes(t, tier):
    colour = "#9a6a40" if tier == 1 else t["main"]
    out = ""
    for dx, dy in ((-18, -8), (18, 14)):
        x, y = 50 + dx, 70 + dy
        out += (f'<path d="M{x - 26} {y + 20} Q{x - 30} {y - 8} {x - 6} {y - 10} Q{x + 14} {y - 10} {x + 22} {y + 6} '
                f'Q{x + 40} {y + 6} {x + 48} {y - 8} Q{x + 56} {y + 4} {x + 40} {y + 20} Z" fill="{colour}" {stroke()}/>'
                f'<path d="M{x - 24} {y + 14} H{x + 42}" stroke="{t["trim"]}" stroke-width="6"/>'
                f'<circle cx="{x + 48}" cy="{y - 8}" r="5" fill="{t["trim"]}" {stroke(3)}/>')
    return out + (star(100, 30, 8, 3, 4, t["gem"], 2) if t["gem"] else "")


SLOTS = {"Weapon": (book, staff), "Neck": (pendant, amulet), "Ring": (gem_ring, band_ring),
         "Armor": (robe, cloak), "Belt": (belt, sash), "Boots": (boot, shoes)}


def item(slot, tier, n):
    back, front = glow(tier)
    return back + SLOTS[slot][n - 1](TIERS[tier], tier) + front


# Frames and small parts --------------------------------------------------------------------

def frame(color):
    return (f'<rect x="4" y="4" width="152" height="152" rx="22" fill="{dark(color, 0.25)}" {stroke(6)}/>'
            f'<rect x="14" y="14" width="132" height="132" rx="14" fill="{light(color, 0.25)}"/>'
            f'<path d="M14 96 H146 V132 Q146 146 132 146 H28 Q14 146 14 132 Z" fill="{color}" opacity="0.55"/>'
            f'<path d="M24 20 H110" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>'
            f'<rect x="4" y="4" width="152" height="152" rx="22" fill="none" {stroke(6)}/>')


def badge(color):
    return f'<circle cx="28" cy="28" r="24" fill="{color}" {stroke(4)}/>' + shine(20, 18, 7, 4, -35, 0.45)


GLYPHS = {
    "Book_Frame_Small": '<rect x="9" y="7" width="22" height="26" rx="3" fill="#fff" {s}/><path d="M14 7 V33" {s}/>',
    "Necklace_Frame_Small": '<path d="M9 6 Q20 24 31 6" fill="none" {s}/><path d="M20 18 L28 27 L20 35 L12 27 Z" fill="#fff" {s}/>',
    "Ring_Frame_Small": '<circle cx="20" cy="24" r="10" fill="none" stroke="#2b2140" stroke-width="8"/>'
                        '<circle cx="20" cy="24" r="10" fill="none" stroke="#fff" stroke-width="3.5"/>'
                        '<path d="M20 4 L26 10 L20 16 L14 10 Z" fill="#fff" {s}/>',
    "Robe_Frame_Small": '<path d="M14 6 H26 L34 14 L30 17 L31 34 H9 L10 17 L6 14 Z" fill="#fff" {s}/>',
    "Belt_Frame_Small": '<rect x="4" y="15" width="32" height="10" rx="2" fill="#fff" {s}/><rect x="14" y="11" width="12" height="18" rx="2" fill="#fff" {s}/>',
    "Boots_Frame_Small": '<path d="M12 6 H24 V22 L33 26 Q35 28 34 34 H10 Z" fill="#fff" {s}/>',
}


def main():
    for slot in SLOTS:
        for tier in range(1, 5):
            for n in (1, 2):
                write(FOLDER, f"{slot}_{tier}_{n}", 128, 128, item(slot, tier, n))
    for rarity, color in RARITY.items():
        write(FOLDER, f"Frame_{rarity}", 160, 160, frame(color))
        write(FOLDER, f"Frame_{rarity}_Icon", 56, 56, badge(color))
    write(FOLDER, "Frame_ETC", 160, 160, frame("#e8c88a"))
    write(FOLDER, "Frame_Shop", 160, 160, frame("#3cc8b4"))
    # The purchase summary finds a shop row's frame in this atlas; the shop list's naming
    # places it among the icons, so the icons carry the same frame.
    write("assets/Atlas/Icon", "Frame_Shop", 160, 160, frame("#3cc8b4"))
    for name, body in GLYPHS.items():
        write(FOLDER, name, 40, 40, body.format(s=f'stroke="{OUT}" stroke-width="2.5" stroke-linejoin="round"'))
    write(FOLDER, "Heart", 64, 64, heart(), viewbox="0 0 128 128")
    write(FOLDER, "Sword", 64, 64, sword_body(), viewbox="0 0 128 128")


if __name__ == "__main__":
    main()
