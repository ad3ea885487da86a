#!/usr/bin/python3
"""Regenerates every picture and font under lib/. Deterministic: same bytes on every run.

Usage: tools/art/generate.py [group ...]   (groups: fonts table balls cue ui; default all)
       tools/art/generate.py --scale N --out DIR [group ...]
Needs Debian python3-cairo, python3-numpy, python3-pil, fonttools, fonts-dotgothic16,
fonts-dejavu-core. The design-size set it writes to lib/ is committed. With --scale it
draws the pictures of the groups that have them (SCALED) N times finer into DIR instead:
the build makes the 2x and 4x sets that way, as they are large and follow from the code.
"""
import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
LIB = HERE.parent.parent / "lib"

import fonts  # noqa: E402

GROUPS = {"fonts": fonts.build}
# Groups that draw at any whole scale.
SCALED = ("table", "balls", "cue", "ui")


def _lazy(name):
    def run(lib, scale=1):
        build = __import__(name).build
        build(lib) if scale == 1 else build(lib, scale)
    return run


for _g in ("table", "balls", "cue", "ui"):
    GROUPS[_g] = _lazy(_g)


def main(argv):
    parser = argparse.ArgumentParser(description="Regenerates the pictures and fonts.")
    parser.add_argument("--scale", type=int, default=1, help="pixels per design pixel (2, 4)")
    parser.add_argument("--out", type=Path, help="folder of a scaled set (with --scale)")
    parser.add_argument("groups", nargs="*")
    args = parser.parse_args(argv)
    if (args.scale != 1) != (args.out is not None):
        parser.error("--scale and --out go together")
    if args.scale < 1:
        parser.error("--scale is a whole number from 1")
    known = SCALED if args.scale != 1 else tuple(GROUPS)
    wanted = args.groups or list(known)
    for name in wanted:
        if name not in known:
            sys.exit(f"unknown group '{name}' (known{' at a scale' if args.scale != 1 else ''}: {' '.join(known)})")
        print(f"art: {name}" + (f" at {args.scale}x" if args.scale != 1 else ""))
        if args.scale == 1:
            GROUPS[name](LIB)
        else:
            GROUPS[name](args.out, args.scale)


if __name__ == "__main__":
    main(sys.argv[1:])
