#!/usr/bin/python3
"""Lists the game's sounds as the game will hear them (decoded from the
files): duration, channels, peak and RMS level in dBFS, size, the names the
game plays each by, and for loops the jump at the loop point.

    /usr/bin/python3 tools/sounds/listing.py [lib/sounds]
"""

import json
import pathlib
import subprocess
import sys
import tempfile
import wave

import numpy as np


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


def listing(folder, name_map, loops):
    folder = pathlib.Path(folder)
    by_file = {}
    for name, file in name_map.items():
        by_file.setdefault(file, []).append(name)
    lines = [f"{'file':26} {'ch':>2} {'sec':>6} {'peak dB':>8} {'RMS dB':>7} {'KB':>6}  names",
             "-" * 96]
    total = 0
    for file in sorted(by_file):
        path = folder / file
        x, rate = decode(path)
        size = path.stat().st_size
        total += size
        rms = float(np.sqrt(np.mean(x ** 2)))
        peak = float(np.abs(x).max())
        names = ", ".join(by_file[file])
        extra = f"  [loop, seam {seam_jump(x):.2f}]" if pathlib.Path(file).stem in loops else ""
        lines.append(f"{file:26} {x.shape[0]:>2} {x.shape[1] / rate:6.2f} {dbfs(peak):8.1f} "
                     f"{dbfs(rms):7.1f} {size / 1024:6.1f}  {names}{extra}")
    lines.append("-" * 96)
    lines.append(f"{len(by_file)} files, {total / 1024:.0f} KB in all")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parents[2] / "lib" / "sounds")
    name_map = json.loads((folder / "sounds.json").read_text())
    print(listing(folder, name_map, {"mainMenuBackground", "gameBackgroundMusic", "gameBackground"}), end="")
