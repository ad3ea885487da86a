#!/usr/bin/python3
"""Lists the game's sounds as the game will hear them (decoded from the
files), grouped by kind: duration, channels, the file's peak and integrated
loudness, the volume the game plays it at and the peak and loudness heard
there, the spectral centre, size and names; for loops the jump at the loop
point. Then the mastering rules (mastering.py), each passed or failed.

    /usr/bin/python3 tools/sounds/listing.py [--check] [lib/sounds]

--check: exit 1 when a rule fails (the listing test runs this).
"""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import mastering  # noqa: E402
from loudness import centroid_hz, integrated_lufs, low_share, onset_centroid_hz, small_speaker_loss  # noqa: E402


def decode(path):
    """(channels x frames) float array and rate of an OGG or WAV file."""
    path = pathlib.Path(path)
    with tempfile.TemporaryDirectory() as tmp:
        wav = path
        if path.suffix == ".ogg":
            wav = pathlib.Path(tmp) / "decoded.wav"
            subprocess.run(["oggdec", "--quiet", "-o", str(wav), str(path)], check=True)
        with wave.open(str(wav), "rb") as w:
            channels, rate = w.getnchannels(), w.getframerate()
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.reshape(-1, channels).T.astype(np.float64) / 32768.0, rate


def dbfs(value):
    return 20 * np.log10(value) if value > 0 else float("-inf")


def seam_jump(x):
    """The step from the last sample back to the first, as a multiple of
    the loop's typical sample-to-sample step (about 1 or below: seamless)."""
    step = np.abs(np.diff(x, axis=1)).mean()
    return float(np.abs(x[:, 0] - x[:, -1]).max() / (step + 1e-12))


def measure(folder, name_map):
    """stem -> dict of the file's figures, for every file the name map plays."""
    folder = pathlib.Path(folder)
    out = {}
    for file in sorted(set(name_map.values())):
        path = folder / file
        x, rate = decode(path)
        out[pathlib.Path(file).stem] = {
            "file": file, "x": x, "rate": rate, "size": path.stat().st_size,
            "peak": dbfs(float(np.abs(x).max())), "lufs": integrated_lufs(x, rate),
            "centre": centroid_hz(x, rate), "onset": onset_centroid_hz(x, rate),
            "loss": small_speaker_loss(x, rate), "low": low_share(x, rate),
            "names": ", ".join(n for n, f in name_map.items() if f == file),
        }
    return out


def listing(folder, name_map, loops):
    figures = measure(folder, name_map)
    head = (f"{'kind':9} {'file':24} {'ch':>2} {'sec':>5} {'peak':>6} {'LUFS':>6} {'vol':>4} "
            f"{'heard':>6} {'hpeak':>6} {'centre':>6} {'onset':>6} {'phone':>5} {'KB':>5}  names")
    rule_line = "-" * 133
    lines = ["Loudness: integrated LUFS (BS.1770; mono counts on both speakers, sounds under 0.4 s",
             "as one 0.4 s block). 'heard' and 'hpeak' add the volume the game plays the sound at.",
             "'centre': spectral centre (Hz); 'onset': the same over the first 20 ms; 'phone': LU lost",
             "through a 500 Hz high-pass, as on a phone-sized speaker.",
             "", head, rule_line]
    order = {k: i for i, k in enumerate(mastering.KINDS)}
    stems = sorted(figures, key=lambda s: (order[mastering.PLAYED[s][0]], list(mastering.PLAYED).index(s)))
    total = 0
    for stem in stems:
        f = figures[stem]
        kind, volume, _ = mastering.PLAYED[stem]
        gain = mastering.volume_db(stem)
        total += f["size"]
        extra = f"  [loop, seam {seam_jump(f['x']):.2f}]" if stem in loops else ""
        lines.append(f"{kind:9} {f['file']:24} {f['x'].shape[0]:>2} {f['x'].shape[1] / f['rate']:5.2f} "
                     f"{f['peak']:6.1f} {f['lufs']:6.1f} {volume:4.2f} {f['lufs'] + gain:6.1f} "
                     f"{f['peak'] + gain:6.1f} {f['centre']:6.0f} {f['onset']:6.0f} {f['loss']:5.1f} {f['size'] / 1024:5.1f}  "
                     f"{f['names']}{extra}")
    lines.append(rule_line)
    lines.append(f"{len(figures)} files, {total / 1024:.0f} KB in all")
    rules = mastering.check(figures)
    lines += ["", "Rules:"]
    lines += [f"  {'ok  ' if ok else 'FAIL'} {text}: {detail}" for text, ok, detail in rules]
    return "\n".join(lines) + "\n", all(ok for _, ok, _ in rules)


LOOPS = {"mainMenuBackground", "gameBackgroundMusic", "gameBackground"}

if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="exit 1 when a rule fails")
    parser.add_argument("folder", nargs="?",
                        default=str(pathlib.Path(__file__).resolve().parents[2] / "lib" / "sounds"))
    args = parser.parse_args()
    folder = pathlib.Path(args.folder)
    name_map = json.loads((folder / "sounds.json").read_text())
    text, ok = listing(folder, name_map, LOOPS)
    print(text, end="")
    if args.check and not ok:
        sys.exit("listing: a mastering rule fails (see FAIL above)")
