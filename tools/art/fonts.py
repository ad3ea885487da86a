"""Fonts: Latin subsets of three packaged faces, with their licence texts."""
import shutil
import subprocess
from pathlib import Path

PIXEL_SRC = Path("/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf")
PIXEL_LICENSE = Path("/usr/share/doc/fonts-dotgothic16/copyright")
SANS_SRC = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
SANS_LICENSE = Path("/usr/share/doc/fonts-dejavu-core/copyright")
# The framework's default face: a hinted screen font that stays crisp down to
# 8 px, condensed so texts laid out for narrow faces still fit.
UI_SRC = Path("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf")
UI_LICENSE = Path("/usr/share/doc/fonts-dejavu-extra/copyright")

# Basic Latin, Latin-1, Latin Extended-A, and the punctuation the game's texts use
# (curly quotes, dashes, ellipsis, euro, bullet).
LATIN = "U+0020-007E,U+00A0-017F,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC,U+2122"


def subset(src: Path, dst: Path) -> None:
    # Without --recalc-timestamp the head table keeps the source's date, so the
    # output is the same on every run.
    subprocess.run(
        ["pyftsubset", str(src), f"--unicodes={LATIN}", f"--output-file={dst}",
         "--layout-features=kern,liga", "--name-IDs=*", "--name-languages=*",
         "--notdef-outline"],
        check=True)


def build(lib: Path) -> None:
    out = lib / "fonts"
    out.mkdir(parents=True, exist_ok=True)
    subset(PIXEL_SRC, out / "pixel.ttf")
    shutil.copyfile(PIXEL_LICENSE, out / "pixel-license.txt")
    subset(SANS_SRC, out / "sans.ttf")
    shutil.copyfile(SANS_LICENSE, out / "sans-license.txt")
    subset(UI_SRC, out / "ui.ttf")
    shutil.copyfile(UI_LICENSE, out / "ui-license.txt")
