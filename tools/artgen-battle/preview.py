"""Preview aid: lays SVG sprites out on one labelled sheet and renders it with rsvg-convert.

    python3 preview.py OUT.png [--bg COLOUR] [--scale S] [--cols N] FILE.svg...
    python3 preview.py OUT.png --tile FILE.svg    (2x2 tiling, to check that a background wraps)
"""

import re
import subprocess
import sys


def inner(svg_text):
    m = re.search(r"<svg[^>]*>(.*)</svg>", svg_text, re.S)
    size = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', svg_text)
    return m.group(1), float(size.group(1)), float(size.group(2))


def sheet(files, bg, scale, cols):
    cells = []
    for path in files:
        body, w, h = inner(open(path).read())
        k = len(cells)
        body = body.replace('id="', 'id="c%d' % k).replace("url(#", "url(#c%d" % k)
        cells.append((path.rsplit("/", 1)[-1][:-4], body, w, h))
    cell = max(max(w, h) for _, _, w, h in cells) * scale + 20
    rows = (len(cells) + cols - 1) // cols
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (cols * cell, rows * (cell + 14)),
           '<rect width="100%%" height="100%%" fill="%s"/>' % bg]
    for i, (name, body, w, h) in enumerate(cells):
        x, y = (i % cols) * cell, (i // cols) * (cell + 14)
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#0003"/>' % (x + 2, y + 2, cell - 4, cell - 4))
        out.append('<svg x="%f" y="%f" width="%f" height="%f" viewBox="0 0 %f %f">%s</svg>' % (
            x + (cell - w * scale) / 2, y + (cell - h * scale) / 2, w * scale, h * scale, w, h, body))
        out.append('<text x="%d" y="%d" font-size="11" font-family="sans-serif">%s</text>' % (x + 4, y + cell + 10, name))
    out.append("</svg>")
    return "".join(out)


def tile(path):
    body, w, h = inner(open(path).read())
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (2 * w, 2 * h)]
    for ix in range(2):
        for iy in range(2):
            out.append('<svg x="%f" y="%f" width="%f" height="%f" viewBox="0 0 %f %f">%s</svg>' % (
                ix * w, iy * h, w, h, w, h, body.replace('id="', 'id="t%d%d' % (ix, iy)).replace("url(#", "url(#t%d%d" % (ix, iy))))
    out.append("</svg>")
    return "".join(out)


def main(argv):
    out, args = argv[1], argv[2:]
    bg, scale, cols, tiled = "#8fcf7a", 1.0, 8, False
    files = []
    i = 0
    while i < len(args):
        if args[i] == "--bg":
            bg = args[i + 1]; i += 2
        elif args[i] == "--scale":
            scale = float(args[i + 1]); i += 2
        elif args[i] == "--cols":
            cols = int(args[i + 1]); i += 2
        elif args[i] == "--tile":
            tiled = True; i += 1
        else:
            files.append(args[i]); i += 1
    text = tile(files[0]) if tiled else sheet(files, bg, scale, cols)
    subprocess.run(["rsvg-convert", "-o", out], input=text.encode(), check=True)


if __name__ == "__main__":
    main(sys.argv)
