"""Regenerates every battle sprite and battlefield background from these scripts.

    python3 tools/artgen-battle/generate.py

The SVGs it writes are committed; the build bakes them and never runs this script.
"""

import bosses
import backgrounds
import fx
import hero
import items
import monsters
import spirits
from common import write


def main():
    count = 0
    for module, folder in ((hero, "assets/Atlas/Battle"), (spirits, "assets/Atlas/Battle"), (fx, "assets/Atlas/Battle"),
                           (items, "assets/Atlas/Battle"), (monsters, "assets/Atlas/Enemy"), (bosses, "assets/Atlas/Enemy"),
                           (backgrounds, "assets/Backgrounds")):
        for name, svg in module.frames().items():
            write(folder, name, svg)
            count += 1
    print("wrote %d SVGs" % count)


if __name__ == "__main__":
    main()
