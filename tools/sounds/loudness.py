"""Loudness as ITU-R BS.1770 measures it: K-weighting, 400 ms blocks every
100 ms, the -70 LUFS absolute and -10 LU relative gates. A mono sound counts
as heard on both speakers (the mixer plays it on both). A sound shorter than
one block is measured as one block padded with silence, so a click's figure
is its energy over 400 ms, comparable across all the short impacts."""

import numpy as np
from scipy import signal

BLOCK = 0.4
STEP = 0.1


def k_weighting(rate):
    """The two K-weighting biquads (a high shelf, then a high-pass) at `rate`."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, high


def integrated_lufs(x, rate):
    """Integrated loudness of a (channels x frames) or mono array, in LUFS."""
    x = np.atleast_2d(np.asarray(x, dtype=np.float64))
    if x.shape[0] == 1:
        x = np.vstack([x, x])
    block, step = int(round(BLOCK * rate)), int(round(STEP * rate))
    if x.shape[1] < block:
        x = np.hstack([x, np.zeros((x.shape[0], block - x.shape[1]))])
    (b1, a1), (b2, a2) = k_weighting(rate)
    y = signal.lfilter(b2, a2, signal.lfilter(b1, a1, x, axis=1), axis=1)
    power = np.square(y).sum(axis=0)
    starts = range(0, y.shape[1] - block + 1, step)
    z = np.array([power[s:s + block].mean() for s in starts])
    with np.errstate(divide="ignore"):
        loud = -0.691 + 10 * np.log10(z)
    z = z[loud > -70]
    if not len(z):
        return float("-inf")
    relative = -0.691 + 10 * np.log10(z.mean()) - 10
    kept = z[-0.691 + 10 * np.log10(z) > relative]
    return float(-0.691 + 10 * np.log10(kept.mean()))


def centroid_hz(x, rate):
    """Spectral centre of gravity (power-weighted mean frequency): where a
    hit "sits" in pitch."""
    mono = np.atleast_2d(x).mean(axis=0)
    power = np.square(np.abs(np.fft.rfft(mono)))
    freqs = np.fft.rfftfreq(len(mono), 1 / rate)
    return float((power * freqs).sum() / (power.sum() + 1e-30))


def onset_centroid_hz(x, rate, seconds=0.02):
    """Spectral centre of the first `seconds` after the sound starts (its
    first sample above a hundredth of its peak): how bright the hit itself
    is, before the ring and the room take over. Windowed, zero-padded to
    a common length so layers compare alike."""
    mono = np.atleast_2d(x).mean(axis=0)
    start = int(np.argmax(np.abs(mono) > 0.01 * np.abs(mono).max()))
    n = int(round(seconds * rate))
    part = mono[start:start + n]
    part = np.pad(part, (0, n - len(part))) * np.hanning(n)
    power = np.square(np.abs(np.fft.rfft(part, 4 * n)))
    freqs = np.fft.rfftfreq(4 * n, 1 / rate)
    return float((power * freqs).sum() / (power.sum() + 1e-30))


def small_speaker_loss(x, rate, cutoff=500.0):
    """LU a sound loses through a phone-sized speaker, modelled as a 4th-order
    high-pass at `cutoff`: what is left to hear where the bass is gone."""
    sos = signal.butter(4, cutoff, "highpass", fs=rate, output="sos")
    return integrated_lufs(x, rate) - integrated_lufs(signal.sosfilt(sos, np.atleast_2d(x), axis=1), rate)


def low_share(x, rate, cutoff=300.0):
    """Share of a sound's energy below `cutoff` Hz: its body."""
    mono = np.atleast_2d(x).mean(axis=0)
    power = np.square(np.abs(np.fft.rfft(mono)))
    freqs = np.fft.rfftfreq(len(mono), 1 / rate)
    return float(power[freqs < cutoff].sum() / (power.sum() + 1e-30))
