#!/usr/bin/env python3
"""Draws the 9Slice atlas: panels, buttons, slots, bars, tabs and badges that stretch.

Run from anywhere: python3 tools/artgen/nineslice.py. Writes assets/Atlas/9Slice/*.svg with
data-border="left top right bottom" (layout units) on each. Corners must stay inside the
border, so every rounded corner radius is at most the border minus the outline.
"""
import sys

sys.dont_write_bytecode = True
from svg import OUT, dark, light, write  # noqa: E402

FOLDER = "assets/Atlas/9Slice"


def box(w, h, r, fill, sw=5, shade=None, shade_h=0, highlight=True, opacity=1.0, inset=0):
    """A rounded box with an optional darker band at the bottom and a highlight on top."""
    x = y = sw / 2 + inset
    bw, bh = w - 2 * x, h - 2 * y
    out = f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="{r}" fill="{fill}" opacity="{opacity}"/>'
    if shade:
        out += (f'<path d="M{x} {h - y - shade_h} H{w - x} V{h - y - r} A{r} {r} 0 0 1 {w - x - r} {h - y} '
                f'H{x + r} A{r} {r} 0 0 1 {x} {h - y - r} Z" fill="{shade}" opacity="{opacity}"/>')
    if highlight:
        out += (f'<path d="M{x + r} {y + sw * 1.2:.1f} H{w - x - r}" stroke="#fff" stroke-width="{max(3, sw * 0.8):.1f}" '
                f'stroke-linecap="round" opacity="0.55"/>')
    out += f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="{r}" fill="none" stroke="{OUT}" stroke-width="{sw}"/>'
    return out


def button(color):
    return box(96, 96, 18, color, 5, dark(color, 0.25), 14)


def panel():
    corners = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#b640ea" stroke="{OUT}" stroke-width="3"/>'
                      for x, y in ((22, 22), (138, 22), (22, 138), (138, 138)))
    return (f'<rect x="4" y="4" width="152" height="152" rx="30" fill="#6b3fa0" stroke="{OUT}" stroke-width="8"/>'
            f'<rect x="16" y="16" width="128" height="128" rx="20" fill="#fff4dc"/>'
            f'<rect x="16" y="16" width="128" height="128" rx="20" fill="none" stroke="#e8c88a" stroke-width="4"/>'
            f'<path d="M36 10 H124" stroke="#a66cff" stroke-width="4" stroke-linecap="round"/>' + corners)


def inner():
    return (f'<rect x="2" y="2" width="60" height="60" rx="14" fill="#f0dfbf" stroke="#c8a878" stroke-width="4"/>'
            f'<path d="M16 6 H48" stroke="#d8c098" stroke-width="5" stroke-linecap="round"/>')


def title():
    return (f'<path d="M6 10 H114 L106 32 L114 54 H6 L14 32 Z" fill="#8a4ad0" stroke="{OUT}" stroke-width="5" '
            f'stroke-linejoin="round"/>'
            f'<path d="M24 18 H96" stroke="#c79bff" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M14 46 H106" stroke="#6b3fa0" stroke-width="6"/>')


def slot():
    return (f'<rect x="3" y="3" width="58" height="58" rx="12" fill="#4a3c6a" stroke="{OUT}" stroke-width="5"/>'
            f'<path d="M12 10 H52" stroke="#2f2548" stroke-width="6" stroke-linecap="round"/>')


def bar_back():
    return (f'<rect x="2.5" y="2.5" width="43" height="27" rx="13.5" fill="#3a2f58" stroke="{OUT}" stroke-width="5"/>'
            f'<path d="M14 9 H34" stroke="#2a2040" stroke-width="4" stroke-linecap="round"/>')


def bar_fill(color):
    return (f'<rect x="0" y="0" width="40" height="24" rx="12" fill="{color}"/>'
            f'<path d="M0 16 H40 V12 A12 12 0 0 1 28 24 H12 A12 12 0 0 1 0 12 Z" fill="{dark(color, 0.2)}"/>'
            f'<path d="M10 6 H30" stroke="{light(color, 0.6)}" stroke-width="4" stroke-linecap="round"/>')


def tab():
    # Drawn white so that the menu's enable and disable tints colour it.
    return (f'<path d="M2.5 93.5 V30 A27.5 27.5 0 0 1 30 2.5 H66 A27.5 27.5 0 0 1 93.5 30 V93.5 Z" fill="#ffffff" '
            f'stroke="{OUT}" stroke-width="5"/>'
            f'<path d="M24 12 H72" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M5 78 H91 V91 H5 Z" fill="#d8d8e0"/>')


def tab_bar():
    return (f'<rect x="0" y="6" width="64" height="58" fill="#3a2f58"/>'
            f'<rect x="0" y="0" width="64" height="8" fill="#6b3fa0"/>'
            f'<path d="M0 9 H64" stroke="{OUT}" stroke-width="3"/>')


def select_frame():
    """The chosen tile's ring: bright yellow on a dark rim, open in the middle."""
    return (f'<rect x="5" y="5" width="54" height="54" rx="14" fill="none" stroke="{OUT}" stroke-width="9"/>'
            f'<rect x="5" y="5" width="54" height="54" rx="14" fill="none" stroke="#ffd447" stroke-width="5"/>'
            f'<path d="M18 7.5 H40" stroke="#fff" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>')


def top_bar():
    return (f'<rect x="2.5" y="2.5" width="59" height="43" rx="21.5" fill="#2b2140" opacity="0.72"/>'
            f'<rect x="2.5" y="2.5" width="59" height="43" rx="21.5" fill="none" stroke="#6b5e8a" stroke-width="4"/>')


def badge():
    return box(40, 40, 17, "#ff3b3b", 4, "#c81e2a", 8)


def select():
    """The roulette's highlight: a glowing gold ring with a warm glow inside, laid over a tile's
    background and under its picture."""
    return (f'<rect x="12" y="12" width="72" height="72" rx="16" fill="#ffd95a" opacity="0.55"/>'
            f'<rect x="4" y="4" width="88" height="88" rx="24" fill="none" stroke="#fff3a0" stroke-width="8" opacity="0.6"/>'
            f'<rect x="9" y="9" width="78" height="78" rx="19" fill="none" stroke="{OUT}" stroke-width="10"/>'
            f'<rect x="9" y="9" width="78" height="78" rx="19" fill="none" stroke="#ffc93b" stroke-width="6"/>'
            f'<path d="M30 10 H66" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')


def main():
    write(FOLDER, "9Slice_Rect_Yellow_Shaded_Hilighted", 96, 96, box(96, 96, 18, "#ffc93b", 5, "#e09a1a", 14),
          border="24 24 24 24")
    write(FOLDER, "9Slice_Rect_Brown80", 96, 96, box(96, 96, 18, "#8a6a4a", 5, highlight=False, opacity=0.8),
          border="24 24 24 24")
    write(FOLDER, "9Slice_Round_Yellow_HilightedOnly", 96, 96, box(96, 96, 34, "#ffc93b", 5), border="40 40 40 40")
    write(FOLDER, "9Slice_Panel_Popup", 160, 160, panel(), border="56 56 56 56")
    write(FOLDER, "9Slice_Panel_Inner", 64, 64, inner(), border="20 20 20 20")
    write(FOLDER, "9Slice_Panel_Title", 120, 64, title(), border="36 24 36 24")
    for name, color in (("Green", "#5ecc3c"), ("Blue", "#3a8cff"), ("Red", "#ff5a5a"), ("Yellow", "#ffc93b"),
                        ("Grey", "#a8a4b8")):
        write(FOLDER, f"9Slice_Button_{name}", 96, 96, button(color), border="28 28 28 28")
    write(FOLDER, "9Slice_Slot", 64, 64, slot(), border="20 20 20 20")
    write(FOLDER, "9Slice_SkillSelect", 64, 64, select_frame(), border="20 20 20 20")
    write(FOLDER, "9Slice_Bar_Back", 48, 32, bar_back(), border="16 16 16 16")
    for name, color in (("Red", "#ff4d6a"), ("Blue", "#3aa0ff"), ("Green", "#5ecc3c"), ("Yellow", "#ffc93b")):
        write(FOLDER, f"9Slice_Bar_Fill_{name}", 40, 24, bar_fill(color), border="12 12 12 12")
    write(FOLDER, "9Slice_Tab", 96, 96, tab(), border="34 34 34 20")
    write(FOLDER, "9Slice_TabBar", 64, 64, tab_bar(), border="8 12 8 8")
    write(FOLDER, "9Slice_TopBar", 64, 48, top_bar(), border="24 24 24 24")
    write(FOLDER, "9Slice_Badge", 40, 40, badge(), border="18 18 18 18")
    write(FOLDER, "9Slice_Select", 96, 96, select(), border="32 32 32 32")


if __name__ == "__main__":
    main()
