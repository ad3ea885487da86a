#!/usr/bin/python3
"""Makes the menu movie: lib/menuSplash.json (the clip file, docs/clip-format.md) and its
pictures in lib/menuSplash/. Deterministic: a rerun gives the same bytes.

    /usr/bin/python3 tools/movie/make_movie.py
    /usr/bin/python3 tools/movie/make_movie.py --scale N --out DIR

With --scale it draws only the pictures, N times finer, into DIR/menuSplash/ under the
same names (the clip file stays in design units): the build makes the 2x and 4x sets so.
"""
import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import extras  # noqa: E402
import howto  # noqa: E402
import intro  # noqa: E402
import logo  # noqa: E402
import panel  # noqa: E402
from clip import Movie  # noqa: E402
from paint import LIB, Canvas  # noqa: E402

# Sound symbols of the movie: the sounds the code plays by symbol name. The files and
# their names come from lib/sounds/sounds.json; names ending in .mp3 are plain files.
def sound_symbols():
    names = json.loads((LIB / "sounds" / "sounds.json").read_text(encoding="utf-8"))
    return {name: f"sounds/{file}" for name, file in names.items() if not name.endswith(".mp3")}


def build() -> Movie:
    movie = Movie()
    movie.sounds = sound_symbols()
    logo.build(movie)
    extras.build(movie)
    intro.build(movie)
    panel.build(movie)
    howto.build(movie)
    return movie


def main(argv):
    parser = argparse.ArgumentParser(description="Makes the menu movie.")
    parser.add_argument("--scale", type=int, default=1, help="pixels per design pixel (2, 4)")
    parser.add_argument("--out", type=Path, help="folder of a scaled set (with --scale)")
    args = parser.parse_args(argv)
    if (args.scale != 1) != (args.out is not None):
        parser.error("--scale and --out go together")
    if args.scale < 1:
        parser.error("--scale is a whole number from 1")
    Canvas.finer = args.scale
    movie = build()
    if args.scale != 1:
        movie.write_pictures(args.out, finer=True)
        print(f"menuSplash at {args.scale}x: {len(movie.pictures) - len(movie.design_only)} pictures "
              f"({len(movie.design_only)} at design size only)")
        return
    movie.write(LIB / "menuSplash.json")
    print(f"menuSplash.json: {len(movie.symbols)} symbols, {len(movie.pictures)} pictures, "
          f"{len(movie.sounds)} sounds")


if __name__ == "__main__":
    main(sys.argv[1:])
