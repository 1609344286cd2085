"""Shared pieces of the game's SVG art: palette, outline, highlights, file writing.

Every generator in this folder writes finished SVG files into assets/; the baker
(tools/atlasbake) turns those into atlases. Python 3 standard library only.
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = "#2b2140"  # the one outline colour
SW = 5  # outline width on a 128-unit icon

RARITY = {1: "#968369", 2: "#5ecc3c", 3: "#117bff", 4: "#b640ea", 5: "#fc1702"}


def mix(a, b, t):
    """Colour between a and b (t=0 gives a)."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(pa, pb))


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#2b2140", t)


def stroke(width=SW):
    return f'stroke="{OUT}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def shine(cx, cy, rx, ry, rotate=-30, opacity=0.45):
    """The soft highlight on the upper left of a shape."""
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fff" opacity="{opacity}" '
            f'transform="rotate({rotate} {cx} {cy})"/>')


def document(width, height, body, viewbox=None, **attrs):
    """An SVG of width x height layout units; attrs become data-* (pivot, border)."""
    extra = "".join(f' data-{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    viewbox = viewbox or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{viewbox}"{extra}>\n{body}\n</svg>\n')


def write(folder, name, width, height, body, viewbox=None, **attrs):
    path = os.path.join(ROOT, folder, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(document(width, height, body, viewbox, **attrs))
    return path
