"""Shared drawing helpers for the battle art: one outline colour, flat fills, soft highlights."""

import math
import os

OUTLINE = "#2b2140"
LINE = 3.5  # outline width in layout px

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#1d1530", t)


def f(v):
    """Short number text for SVG attributes."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(fill=None, stroke=OUTLINE, width=LINE, opacity=None, extra=""):
    out = []
    out.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        out.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(width)))
    if opacity is not None:
        out.append('opacity="%s"' % f(opacity))
    if extra:
        out.append(extra)
    return " ".join(out)


def circle(cx, cy, r, fill=None, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(fill, **kw))


def ellipse(cx, cy, rx, ry, fill=None, rot=0, **kw):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (f(cx), f(cy), f(rx), f(ry), t, attrs(fill, **kw))


def rect(x, y, w, h, fill=None, rx=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(rx), attrs(fill, **kw))


def path(d, fill=None, **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill, **kw))


def poly(points, fill=None, closed=True, **kw):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + (" Z" if closed else "")
    return path(d, fill, **kw)


def smooth(points, closed=True, tension=0.5):
    """A Catmull-Rom curve through the points, as path data."""
    n = len(points)
    pts = points
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (" Z" if closed else "")


def blob(cx, cy, rx, ry, n=10, wobble=0.0, seed=0, rot=0.0):
    """A closed rounded shape around a centre; wobble roughens it a little."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rot
        w = 1 + wobble * math.sin(i * 2.3 + seed * 1.7) * math.cos(i * 1.1 + seed)
        pts.append((cx + math.cos(a) * rx * w, cy + math.sin(a) * ry * w))
    return smooth(pts)


def tube(d, color, width, outline=LINE):
    """A stroked limb or tail: a dark wide stroke under a coloured one gives it an outline."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, OUTLINE, f(width + 2 * outline), d, color, f(width)))


def highlight(cx, cy, rx, ry, rot=-25, opacity=0.45):
    return ellipse(cx, cy, rx, ry, "#ffffff", rot=rot, stroke=None, opacity=opacity)


def shadow(cx, cy, rx, ry=None, opacity=0.22):
    return ellipse(cx, cy, rx, ry if ry else rx * 0.28, "#1d1530", stroke=None, opacity=opacity)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / points)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def group(content, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(content) if isinstance(content, (list, tuple)) else content)


def radial(id_, stops):
    """A radial gradient definition; stops are (offset, colour, opacity)."""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a)) for o, c, a in stops)
    return '<radialGradient id="%s">%s</radialGradient>' % (id_, s)


def linear(id_, stops, x1=0, y1=0, x2=1, y2=0):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a)) for o, c, a in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        id_, f(x1), f(y1), f(x2), f(y2), s)


def document(w, h, body, defs="", pivot=None, mirror=False):
    p = ' data-pivot="%s %s"' % (f(pivot[0]), f(pivot[1])) if pivot else ""
    content = "".join(body) if isinstance(body, (list, tuple)) else body
    if mirror:
        content = '<g transform="translate(%s 0) scale(-1 1)">%s</g>' % (f(w), content)
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>%s%s</svg>\n'
            % (f(w), f(h), f(w), f(h), p, d, content))


def write(folder, name, text):
    out = os.path.join(ROOT, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as fh:
        fh.write(text)
