#!/usr/bin/env python3
"""Paints the stage-select pictures of the BackGround atlas: four chapter themes (meadow,
forest, desert ruins, volcano), three variations each, the endless horde and the "under
construction" card.

Run from anywhere: python3 tools/artgen/stages.py. Writes assets/Atlas/BackGround/*.svg.
Each picture is layered: sky, sun or moon, far and near land shapes, then props. The props
are placed by a seeded random generator, so running the script again gives the same files.
"""
import math
import random
import sys

sys.dont_write_bytecode = True
from svg import OUT, dark, light, shine, write  # noqa: E402

FOLDER = "assets/Atlas/BackGround"
W, H = 640, 400
S = 'stroke="#2b2140" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def hills(y, amp, color, rng, waves=3, outline=True):
    """A rolling land layer from y downwards."""
    pts = []
    phase = rng.uniform(0, math.tau)
    for i in range(0, 33):
        x = i * W / 32
        pts.append(f"{x:.0f},{y + amp * math.sin(phase + waves * math.tau * i / 32) + amp * 0.4 * math.sin(phase * 2 + 7 * i / 32 * math.tau):.1f}")
    d = f'M-10 {H + 10} L-10 {y} L' + " L".join(pts) + f" L{W + 10} {y} L{W + 10} {H + 10} Z"
    return f'<path d="{d}" fill="{color}" {S if outline else ""}/>'


def dunes(y, amp, color, rng):
    d = f"M-10 {H + 10} L-10 {y}"
    x = -10
    while x < W + 10:
        w = rng.uniform(120, 220)
        d += f" Q{x + w * 0.6:.0f} {y - amp * rng.uniform(0.6, 1.2):.0f} {x + w:.0f} {y + rng.uniform(-8, 8):.0f}"
        x += w
    return f'<path d="{d} L{W + 10} {H + 10} Z" fill="{color}" {S}/>'


def sky(top, bottom):
    return (f'<rect width="{W}" height="{H}" fill="{bottom}"/>'
            f'<rect width="{W}" height="{H * 0.45:.0f}" fill="{top}"/>'
            f'<rect y="{H * 0.45:.0f}" width="{W}" height="{H * 0.1:.0f}" fill="{light(top, 0.5)}" opacity="0.3"/>')


def sun(x, y, r, color="#ffe07a"):
    return (f'<circle cx="{x}" cy="{y}" r="{r * 1.5}" fill="{color}" opacity="0.3"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}" {S}/>')


def moon(x, y, r):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff6d0" {S}/>'
            f'<circle cx="{x + r * 0.3}" cy="{y - r * 0.2}" r="{r * 0.25}" fill="#e8dcb0"/>')


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M0 20 Q-4 0 18 2 Q26 -14 46 -4 Q66 -10 70 10 '
            f'Q86 14 78 26 H4 Q-8 26 0 20 Z" fill="#ffffff" {S}/></g>')


def stars(rng, n):
    return "".join(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, H * 0.45):.0f}" r="{rng.uniform(1.5, 3):.1f}" fill="#fff6d0"/>'
                   for _ in range(n))


def tree(x, y, s, leaf="#5ecc3c"):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<rect x="-7" y="-30" width="14" height="34" fill="#8a5a3b" {S}/>'
            f'<circle cx="0" cy="-50" r="30" fill="{leaf}" {S}/>'
            f'<circle cx="-10" cy="-60" r="10" fill="{light(leaf, 0.35)}"/></g>')


def pine(x, y, s, color="#2f8a5a"):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<rect x="-6" y="-14" width="12" height="18" fill="#6b4a32" {S}/>'
            f'<path d="M0 -100 L26 -52 H14 L34 -14 H-34 L-14 -52 H-26 Z" fill="{color}" {S}/>'
            f'<path d="M0 -92 L-12 -62" stroke="{light(color, 0.35)}" stroke-width="4" stroke-linecap="round"/></g>')


def flower(x, y, color):
    petals = "".join(f'<circle cx="{x + 5 * math.cos(a):.1f}" cy="{y + 5 * math.sin(a):.1f}" r="4" fill="{color}"/>'
                     for a in [i * math.tau / 5 for i in range(5)])
    return petals + f'<circle cx="{x}" cy="{y}" r="3" fill="#ffe07a"/>'


def mushroom(x, y, s, cap="#ff5a5a"):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<path d="M-8 0 Q-10 -20 -6 -26 H6 Q10 -20 8 0 Z" fill="#fff0d8" {S}/>'
            f'<path d="M-30 -24 Q-28 -56 0 -58 Q28 -56 30 -24 Z" fill="{cap}" {S}/>'
            f'<circle cx="-12" cy="-40" r="5" fill="#fff"/><circle cx="10" cy="-46" r="4" fill="#fff"/>'
            f'<circle cx="16" cy="-32" r="3.5" fill="#fff"/></g>')


def column(x, y, h, broken=False, color="#e8c88a"):
    top = y - h
    cap = "" if broken else f'<rect x="{x - 20}" y="{top - 12}" width="40" height="12" fill="{light(color, 0.2)}" {S}/>'
    shaft = (f'<path d="M{x - 14} {y} V{top + (10 if broken else 0)} L{x - 4} {top - (6 if broken else 0)} L{x + 4} {top + 8 if broken else top} '
             f'L{x + 14} {top} V{y} Z" fill="{color}" {S}/>')
    grooves = f'<path d="M{x - 5} {y - 6} V{top + 14} M{x + 5} {y - 6} V{top + 14}" stroke="{dark(color, 0.2)}" stroke-width="3"/>'
    return shaft + grooves + cap + f'<rect x="{x - 20}" y="{y - 6}" width="40" height="10" fill="{light(color, 0.2)}" {S}/>'


def arch(x, y, color="#e8b070"):
    """A ruined arch: the left pillar carries half the arch, the right pillar has crumbled."""
    left = (f'<path d="M{x - 110} {y} V{y - 120} Q{x - 110} {y - 200} {x - 10} {y - 204} L{x + 6} {y - 186} '
            f'L{x - 8} {y - 170} Q{x - 70} {y - 164} {x - 70} {y - 110} V{y} Z" fill="{color}" {S}/>')
    blocks = "".join(f'<path d="M{x - 110} {y - k} H{x - 70}" stroke="{dark(color, 0.2)}" stroke-width="4"/>'
                     for k in (30, 60, 90))
    right = (f'<path d="M{x + 70} {y} V{y - 80} L{x + 84} {y - 96} L{x + 96} {y - 84} L{x + 110} {y - 100} V{y} Z" '
             f'fill="{color}" {S}/>')
    rubble = "".join(f'<rect x="{x + dx}" y="{y - 14}" width="22" height="16" rx="3" fill="{color}" {S}/>'
                     for dx in (-40, -12, 24))
    return left + blocks + right + rubble


def palm(x, y, s):
    leaves = "".join(f'<path d="M0 -90 Q{dx * 0.5:.0f} {-110 + dy:.0f} {dx:.0f} {-80 + dy:.0f} Q{dx * 0.4:.0f} {-92 + dy * 0.3:.0f} 0 -90 Z" '
                     f'fill="#4fb84a" {S}/>' for dx, dy in ((-60, 10), (60, 10), (-44, 34), (44, 34), (0, -30)))
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<path d="M-6 0 Q-2 -50 4 -92 L10 -90 Q6 -50 8 0 Z" fill="#b07a4a" {S}/>{leaves}</g>')


def volcano(x, y, w, h, color="#5a4060"):
    return (f'<path d="M{x - w / 2} {y} L{x - w * 0.12} {y - h} H{x + w * 0.12} L{x + w / 2} {y} Z" fill="{color}" {S}/>'
            f'<path d="M{x - w * 0.12} {y - h} Q{x - w * 0.06} {y - h * 0.7} {x - w * 0.1} {y - h * 0.5} '
            f'Q{x} {y - h * 0.62} {x + w * 0.06} {y - h * 0.4} Q{x + w * 0.08} {y - h * 0.75} {x + w * 0.12} {y - h} Z" fill="#ff7a3c" {S}/>'
            f'<circle cx="{x - 10}" cy="{y - h - 30}" r="18" fill="#8a7a90" opacity="0.7"/>'
            f'<circle cx="{x + 14}" cy="{y - h - 56}" r="24" fill="#8a7a90" opacity="0.55"/>')


def lava_river(y):
    return (f'<path d="M-10 {y} Q160 {y - 30} 320 {y + 10} Q480 {y + 50} 650 {y + 10} V{y + 60} Q480 {y + 100} 320 {y + 60} '
            f'Q160 {y + 20} -10 {y + 50} Z" fill="#ff7a3c" {S}/>'
            f'<path d="M40 {y + 24} Q160 {y} 300 {y + 34} M380 {y + 60} Q480 {y + 74} 600 {y + 44}" stroke="#ffe07a" '
            f'stroke-width="6" fill="none" stroke-linecap="round"/>')


def rocks(rng, n, y0, y1, color):
    out = ""
    for _ in range(n):
        x, y, r = rng.uniform(20, W - 20), rng.uniform(y0, y1), rng.uniform(10, 22)
        out += (f'<path d="M{x - r:.0f} {y:.0f} L{x - r * 0.6:.0f} {y - r:.0f} L{x + r * 0.5:.0f} {y - r * 1.1:.0f} '
                f'L{x + r:.0f} {y:.0f} Z" fill="{color}" {S}/>')
    return out


def cat_path(y):
    return (f'<path d="M240 {H + 10} Q300 {y + 60} 330 {y + 20} Q350 {y} 420 {y - 10}" fill="none" stroke="#f0d8a0" '
            f'stroke-width="36" stroke-linecap="round"/>'
            f'<path d="M240 {H + 10} Q300 {y + 60} 330 {y + 20} Q350 {y} 420 {y - 10}" fill="none" stroke="#e8c88a" '
            f'stroke-width="4" stroke-dasharray="4 14" stroke-linecap="round"/>')


def meadow(variant, rng):
    if variant == 2:
        out = sky("#ff9a6a", "#ffd08a") + sun(500, 190, 44, "#fff0a0")
        land = ("#8ac070", "#6aaa50", "#4f9a44")
    else:
        out = sky("#7fd0ff", "#c8f0ff") + sun(540, 70, 34)
        land = ("#9ee07a", "#7bd44a", "#5ecc3c")
    out += cloud(60, 60, 1.1) + cloud(300, 40, 0.8) + cloud(420, 110, 0.7)
    out += hills(200, 20, land[0], rng, 2) + hills(250, 18, land[1], rng, 3)
    for i in range(4):
        out += tree(rng.uniform(30, 610), rng.uniform(240, 260), rng.uniform(0.6, 0.8))
    if variant == 1:
        out += hills(300, 10, land[2], rng, 2)
        out += (f'<ellipse cx="420" cy="350" rx="140" ry="34" fill="#5ab0ff" {S}/>'
                f'<ellipse cx="390" cy="342" rx="60" ry="8" fill="#c8f0ff" opacity="0.7"/>')
        for _ in range(40):
            out += flower(rng.uniform(0, 300), rng.uniform(310, 395), rng.choice(["#ff8fb0", "#fff", "#ffd23b", "#c79bff"]))
    else:
        out += hills(300, 12, land[2], rng, 2) + cat_path(300)
        for _ in range(26):
            out += flower(rng.uniform(0, W), rng.uniform(315, 395), rng.choice(["#ff8fb0", "#fff", "#ffd23b"]))
    return out


def forest(variant, rng):
    if variant == 2:
        out = sky("#2a2f5a", "#3a4a70") + moon(520, 70, 30) + stars(rng, 30)
        colours = ("#2a5a50", "#1f4a40", "#2f6a4a")
    else:
        out = sky("#9fe0d0", "#d8f8e8") + sun(100, 70, 30)
        colours = ("#4f9a70", "#3a8a5a", "#2f8a5a")
    out += hills(210, 14, colours[0], rng, 2)
    for i in range(12):
        out += pine(i * 56 + rng.uniform(-10, 10), 240 + rng.uniform(-6, 6), rng.uniform(0.7, 0.9), colours[0])
    out += hills(280, 10, colours[1], rng, 3)
    if variant == 1:
        out += hills(330, 8, "#6aaa50", rng, 2)
        for _ in range(7):
            out += mushroom(rng.uniform(30, 610), rng.uniform(340, 390), rng.uniform(0.8, 1.4),
                            rng.choice(["#ff5a5a", "#c79bff", "#ffb13b"]))
    else:
        for i in range(7):
            out += pine(i * 100 + rng.uniform(-20, 20), 330 + rng.uniform(-10, 10), rng.uniform(1.0, 1.3), colours[2])
        out += hills(350, 6, "#3f7a44" if variant == 2 else "#6aaa50", rng, 2) + cat_path(350)
    if variant == 2:
        for _ in range(24):
            x, y = rng.uniform(0, W), rng.uniform(180, 380)
            out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="7" fill="#fff6a0" opacity="0.35"/><circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="#fff6a0"/>'
    return out


def desert(variant, rng):
    if variant == 2:
        out = sky("#ff8a6a", "#ffc08a") + sun(120, 180, 40, "#fff0a0")
    else:
        out = sky("#8fd8ff", "#fff0c8") + sun(520, 70, 36, "#fff6a0")
    out += dunes(230, 40, "#f0c878", rng)
    if variant == 0:
        out += arch(440, 330)
        out += dunes(300, 30, "#e8b060", rng)
        out += column(140, 360, 90, True) + column(220, 370, 60, True)
    elif variant == 1:
        out += (f'<path d="M170 250 L320 170 L470 250 Z" fill="#e8b070" {S}/>'
                f'<rect x="180" y="250" width="280" height="30" fill="#e0a860" {S}/>')
        for x in (200, 260, 380, 440):
            out += column(x, 340, 84, False)
        out += column(320, 345, 64, True)
        out += dunes(330, 18, "#e8b060", rng)
    else:
        out += dunes(290, 26, "#e8b060", rng)
        out += (f'<ellipse cx="330" cy="340" rx="160" ry="30" fill="#3aa0ff" {S}/>'
                f'<ellipse cx="300" cy="334" rx="70" ry="8" fill="#a8e0ff" opacity="0.7"/>')
        out += palm(200, 330, 1.1) + palm(470, 336, 1.3) + palm(520, 340, 0.9)
    out += rocks(rng, 5, 360, 395, "#c89050")
    return out


def lava(variant, rng):
    if variant == 2:
        out = sky("#1f1830", "#3a2040") + moon(90, 70, 24) + stars(rng, 24)
    else:
        out = sky("#6a3050", "#c85a4a")
    if variant == 1:
        out += volcano(320, 300, 520, 180, "#4a3050")
        out += hills(300, 10, "#3a2838", rng, 2)
        out += lava_river(320)
    elif variant == 0:
        out += volcano(480, 220, 300, 120, "#5a3a58")
        out += hills(230, 14, "#4a3050", rng, 2)
        out += lava_river(270)
        out += hills(350, 8, "#3a2838", rng, 2)
    else:
        out += volcano(200, 240, 260, 110, "#3a2848")
        for x, h in ((420, 170), (500, 220), (580, 150)):
            out += (f'<path d="M{x - 40} 300 L{x - 20} {300 - h} L{x + 14} {300 - h + 20} L{x + 40} 300 Z" fill="#2a1f38" {S}/>'
                    f'<path d="M{x - 18} {300 - h + 20} L{x - 4} {300 - h + 60}" stroke="#a66cff" stroke-width="4" stroke-linecap="round"/>')
        out += hills(300, 10, "#2a1f38", rng, 2)
        out += lava_river(330)
    out += rocks(rng, 5, 370, 398, "#3a2838")
    for _ in range(14):
        x, y = rng.uniform(0, W), rng.uniform(120, 300)
        out += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="#ffb13b"/>'
    return out


def under_construction():
    stripes = "".join(f'<path d="M{x} 230 L{x + 30} 230 L{x + 10} 270 L{x - 20} 270 Z" fill="#2b2140"/>' for x in range(110, 540, 60))
    return (f'<rect width="{W}" height="{H}" fill="#c8c0d8"/>' + hills(300, 8, "#a89cc0", random.Random(13), 2) +
            f'<rect x="120" y="270" width="16" height="100" fill="#8a6a4a" {S}/><rect x="504" y="270" width="16" height="100" fill="#8a6a4a" {S}/>'
            f'<rect x="90" y="230" width="460" height="40" rx="6" fill="#ffc93b" {S}/>' + stripes +
            f'<rect x="90" y="230" width="460" height="40" rx="6" fill="none" {S}/>'
            f'<rect x="250" y="60" width="140" height="140" rx="20" fill="#fff6e6" {S}/>'
            f'<path d="M282 150 Q282 100 320 100 Q358 100 358 150 Z" fill="#ffc93b" {S}/>'
            f'<rect x="270" y="146" width="100" height="14" rx="6" fill="#ffc93b" {S}/>'
            f'<path d="M320 100 V146" stroke="#e09a1a" stroke-width="6"/>'
            + "".join(f'<circle cx="{320 + dx}" cy="{182 + dy}" r="5" fill="#8a4ad0"/>' for dx, dy in ((-14, -6), (-5, -11), (5, -11), (14, -6)))
            + '<ellipse cx="320" cy="188" rx="10" ry="7" fill="#8a4ad0"/>'
            + shine(280, 80, 20, 8, -20, 0.5))


def horde():
    """The endless horde: a night field filled to the hills with glowing eyes."""
    rng = random.Random(1313)
    out = sky("#1a1430", "#3a2050") + moon(540, 70, 26) + stars(rng, 30)
    out += hills(220, 16, "#2e2246", rng, 3)
    out += hills(290, 10, "#241a3a", rng, 2, outline=False)
    for _ in range(170):
        y = rng.uniform(215, 395)
        x = rng.uniform(-10, W + 10)
        if abs(x - 320) < 46 and y > 300:
            continue  # a clearing where the hero stands
        r = 1.5 + (y - 215) / 45
        color = rng.choice(("#ffd84a", "#ff7a5a", "#b8ff6a"))
        out += (f'<circle cx="{x - r * 1.6:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="{color}"/>'
                f'<circle cx="{x + r * 1.6:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="{color}"/>')
    out += f'<ellipse cx="320" cy="352" rx="40" ry="12" fill="#ffe07a" opacity="0.35"/>'
    out += f'<path d="M304 350 L308 326 L316 336 L324 336 L332 326 L336 350 Z" fill="#fff6e6" {S}/>'
    return out


THEMES = [meadow, forest, desert, lava]


def main():
    for stage in range(1, 13):
        chapter, variant = (stage - 1) // 3, (stage - 1) % 3
        rng = random.Random(stage * 7919)
        body = THEMES[chapter](variant, rng)
        # A dark rim frames every picture the same way.
        body += f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="18" fill="none" stroke="{OUT}" stroke-width="6"/>'
        write(FOLDER, f"Stage_{stage}", W, H, f'<clipPath id="c"><rect width="{W}" height="{H}" rx="20"/></clipPath>'
              f'<g clip-path="url(#c)">{body}</g>')
    write(FOLDER, "Stage_Horde", W, H, f'<clipPath id="c"><rect width="{W}" height="{H}" rx="20"/></clipPath>'
          f'<g clip-path="url(#c)">{horde()}<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="18" '
          f'fill="none" stroke="{OUT}" stroke-width="6"/></g>')
    write(FOLDER, "IMG_Stage_UnderConstruction", W, H,
          f'<clipPath id="c"><rect width="{W}" height="{H}" rx="20"/></clipPath><g clip-path="url(#c)">{under_construction()}'
          f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="18" fill="none" stroke="{OUT}" stroke-width="6"/></g>')


if __name__ == "__main__":
    main()
