#!/usr/bin/python3
"""Makes the menu movie: lib/menuSplash.json (the clip file, docs/clip-format.md) and its
pictures in lib/menuSplash/. Deterministic: a rerun gives the same bytes.

    /usr/bin/python3 tools/movie/make_movie.py
"""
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
from paint import LIB  # noqa: E402

# Sound symbols of the movie: the sounds the code plays by symbol name. The files and
# their names come from lib/sounds/sounds.json; names ending in .mp3 are plain files.
def sound_symbols():
    names = json.loads((LIB / "sounds" / "sounds.json").read_text(encoding="utf-8"))
    return {name: f"sounds/{file}" for name, file in names.items() if not name.endswith(".mp3")}


def main():
    movie = Movie()
    movie.sounds = sound_symbols()
    logo.build(movie)
    extras.build(movie)
    intro.build(movie)
    panel.build(movie)
    howto.build(movie)
    movie.write(LIB / "menuSplash.json")
    print(f"menuSplash.json: {len(movie.symbols)} symbols, {len(movie.pictures)} pictures, "
          f"{len(movie.sounds)} sounds")


if __name__ == "__main__":
    main()
