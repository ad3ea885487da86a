#!/usr/bin/python3
"""Makes every sound of the game into lib/sounds/ (OGG Vorbis), the name map
lib/sounds/sounds.json and the listing lib/sounds/LISTING.txt.

Deterministic: every sound draws from its own generator seeded from its
name, and the Ogg stream serial is fixed, so a rerun gives the same files
(with the same numpy, scipy and libvorbis). The game's build never runs this.

    /usr/bin/python3 tools/sounds/make_sounds.py [--out DIR] [--only NAME ...]

Needs Debian's python3-numpy, python3-scipy and vorbis-tools (oggenc, oggdec).
"""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import cues  # noqa: E402
import impacts  # noqa: E402
import listing  # noqa: E402
import loops  # noqa: E402
import mastering  # noqa: E402
from loudness import integrated_lufs  # noqa: E402
from synth import RATE, db, normalize_peak, peak_db, soft_limit, to_int16  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]

# Every name the game plays -> the file made for it.
NAME_MAP = {
    **{f"soundBallStrick{i}": f"ballStrike{i}.ogg" for i in range(1, 6)},
    **{f"soundCueStrick{i}": f"cueStrike{i}.ogg" for i in range(1, 6)},
    "soundBallBoardEdge": "ballBoardEdge.ogg",
    "ballPocketed.mp3": "ballPocketed.ogg",
    "soundMainMenuBackground": "mainMenuBackground.ogg",
    "soundgameBackground": "gameBackground.ogg",
    "soundGameBackgrounMusic": "gameBackgroundMusic.ogg",
    "soundButtonUp": "buttonUp.ogg",
    "soundButtonUp2": "buttonUp2.ogg",
    "soundButtonUp3": "buttonUp3.ogg",
    "soundLogoJingle": "logoJingle.ogg",
    "transitionEnd.mp3": "transitionEnd.ogg",
    "soundScoreBoard1.mp3": "soundScoreBoard1.ogg",
    "soundFoulShot.mp3": "soundFoulShot.ogg",
    "soundAchievement.mp3": "soundAchievement.ogg",
    "soundFoulEnd.mp3": "soundFoulEnd.ogg",
}
LOOPS = listing.LOOPS
# Vorbis quality: loops carry the size, one-shots are tiny anyway.
QUALITY_LOOP = 3
QUALITY_SHOT = 5


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def trim_tail(x, floor_db=-66.0):
    """Cuts a one-shot's tail once it stays below floor_db under its peak
    (reverb tails ring on inaudibly), with a short fade."""
    x = np.atleast_2d(x)
    level = np.abs(x).max(axis=0)
    above = np.nonzero(level > level.max() * 10 ** (floor_db / 20))[0]
    end = min(x.shape[1], above[-1] + int(0.01 * RATE)) if len(above) else x.shape[1]
    y = x[:, :end].copy()
    fade = min(int(0.01 * RATE), end)
    y[:, end - fade:] *= np.linspace(1, 0, fade)
    return y


# Mastering: every peak stays under CEILING; the reference clack is driven
# DRIVE dB into a soft knee (a denser crack, a few peak samples rounded).
CEILING = -1.0
DRIVE = 5.0
LAYER_STEP_DB = 0.6
# More limiting than this to reach a target means the sound itself must change.
MAX_LIMITING_DB = 6.0


def ceiling_for(stem):
    """Softer velocity layers get lower ceilings, so peaks keep their order
    even where the loud layers reach the limit."""
    layer = stem[-1]
    if stem.startswith(("ballStrike", "cueStrike")) and layer.isdigit():
        return CEILING - LAYER_STEP_DB * (5 - int(layer))
    return CEILING


def master(stem, x, target_lufs):
    """x scaled to target_lufs, peaks softly limited under the stem's ceiling."""
    ceiling = ceiling_for(stem)
    gain = target_lufs - integrated_lufs(x, RATE)
    y = x
    for _ in range(6):
        y = x * db(gain)
        if peak_db(y) > ceiling:
            y = soft_limit(y, ceiling)
        miss = target_lufs - integrated_lufs(y, RATE)
        if abs(miss) < 0.05:
            break
        gain += miss
    limited = peak_db(x * db(gain)) - peak_db(y)
    if abs(target_lufs - integrated_lufs(y, RATE)) > 0.2 or limited > MAX_LIMITING_DB:
        sys.exit(f"make_sounds: {stem} can't reach {target_lufs:.1f} LUFS under {ceiling} dBFS "
                 f"({limited:.1f} dB of limiting)")
    return y


def master_all(sounds):
    """Every sound scaled to its place against the reference clack."""
    ref = soft_limit(normalize_peak(sounds[mastering.REFERENCE], CEILING + DRIVE), CEILING)
    ref_lufs = integrated_lufs(ref, RATE)
    out = {mastering.REFERENCE: ref}
    for stem, x in sounds.items():
        if stem != mastering.REFERENCE:
            out[stem] = master(stem, x, mastering.file_target(stem, ref_lufs))
    return out


def write_wav(path, x):
    x = np.atleast_2d(x)
    frames = to_int16(x.T.copy())
    with wave.open(str(path), "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames.tobytes())


def encode(wav, ogg, quality):
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", "20261226",
                    "-o", str(ogg), str(wav)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=str(REPO / "lib" / "sounds"))
    parser.add_argument("--only", nargs="*", help="make only these files (stems)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    # Every sound is made, even with --only: each is mastered against the others.
    sounds = {}
    for make in (impacts.make, cues.make, loops.make):
        sounds.update(make(rng_for))
    sounds = master_all(sounds)
    with tempfile.TemporaryDirectory() as tmp:
        for stem, x in sounds.items():
            if args.only and stem not in args.only:
                continue
            wav = pathlib.Path(tmp) / f"{stem}.wav"
            write_wav(wav, x if stem in LOOPS else trim_tail(x))
            encode(wav, out / f"{stem}.ogg", QUALITY_LOOP if stem in LOOPS else QUALITY_SHOT)
            print(f"made {stem}.ogg", flush=True)

    made = {p.name for p in out.glob("*.ogg")}
    missing = sorted(set(NAME_MAP.values()) - made)
    if missing:
        sys.exit(f"make_sounds: not made: {', '.join(missing)}")
    (out / "sounds.json").write_text(json.dumps(NAME_MAP, indent=2) + "\n")
    text, ok = listing.listing(out, NAME_MAP, LOOPS)
    (out / "LISTING.txt").write_text(text)
    print(text)
    if not ok:
        sys.exit("make_sounds: a mastering rule fails (see FAIL above)")


if __name__ == "__main__":
    main()
