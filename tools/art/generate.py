#!/usr/bin/python3
"""Regenerates every picture and font under lib/. Deterministic: same bytes on every run.

Usage: tools/art/generate.py [group ...]   (groups: fonts table balls cue ui; default all)
Needs Debian python3-cairo, python3-numpy, python3-pil, fonttools, fonts-dotgothic16,
fonts-dejavu-core. The game build never runs this; its output is committed.
"""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
LIB = HERE.parent.parent / "lib"

import fonts  # noqa: E402

GROUPS = {"fonts": fonts.build}


def _lazy(name):
    def run(lib):
        __import__(name).build(lib)
    return run


for _g in ("table", "balls", "cue", "ui"):
    GROUPS[_g] = _lazy(_g)


def main(argv):
    wanted = argv or list(GROUPS)
    for name in wanted:
        if name not in GROUPS:
            sys.exit(f"unknown group '{name}' (known: {' '.join(GROUPS)})")
        print(f"art: {name}")
        GROUPS[name](LIB)


if __name__ == "__main__":
    main(sys.argv[1:])
