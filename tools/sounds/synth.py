"""Synthesis building blocks: oscillators, envelopes, filters, a room reverb,
circular (loop) buffers and mastering. Everything works on float64 numpy
arrays at RATE; randomness always comes from a generator the caller seeds."""

import numpy as np
from scipy import signal

RATE = 44100


def t_axis(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db(x):
    return 10.0 ** (x / 20.0)


# --- envelopes -----------------------------------------------------------------

def exp_decay(n, seconds):
    """exp(-t/tau) with tau so the level falls 60 dB over `seconds`."""
    tau = seconds / 6.91
    return np.exp(-np.arange(n) / RATE / tau)


def adsr(n, attack, decay, sustain, release, hold=None):
    """Linear attack, exponential decay to `sustain`, held until `hold`
    seconds (default: the end minus the release), then a linear release."""
    t = np.arange(n) / RATE
    total = n / RATE
    hold = total - release if hold is None else hold
    env = np.where(t < attack, t / max(attack, 1e-6), 1.0)
    after = np.clip(t - attack, 0, None)
    env = np.where(t >= attack, sustain + (1 - sustain) * np.exp(-after / max(decay, 1e-6)), env)
    rel = np.clip((t - hold) / max(release, 1e-6), 0, 1)
    level_at_hold = sustain + (1 - sustain) * np.exp(-max(hold - attack, 0) / max(decay, 1e-6))
    env = np.where(t >= hold, level_at_hold * (1 - rel), env)
    return env


def fade_edges(x, fade_in=0.0005, fade_out=0.01):
    """Short ramps so a one-shot starts and ends on silence (no clicks).
    Works on mono (n,) and stereo (2, n) alike."""
    x = x.copy()
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    if a:
        x[..., :a] *= np.linspace(0, 1, a)
    if b:
        x[..., -b:] *= np.linspace(1, 0, b)
    return x


# --- oscillators ---------------------------------------------------------------

def sine(freq, seconds, phase=0.0):
    return np.sin(2 * np.pi * freq * t_axis(seconds) + phase)


def saw(freq, seconds, harmonics=None, brightness=1.0):
    """Band-limited sawtooth by additive synthesis; `brightness` < 1 tilts the
    upper harmonics down (a gentle built-in low-pass)."""
    t = t_axis(seconds)
    limit = int((RATE / 2 - 500) // freq)
    count = limit if harmonics is None else min(harmonics, limit)
    out = np.zeros_like(t)
    for k in range(1, max(count, 1) + 1):
        out += np.sin(2 * np.pi * freq * k * t) / k * brightness ** (k - 1)
    return out * (2 / np.pi)


def fm(freq, seconds, ratio, index_env, carrier_phase=0.0):
    """Two-operator FM: a sine carrier at freq, modulated by a sine at
    freq*ratio with a time-varying index (array or scalar)."""
    t = t_axis(seconds)
    mod = np.sin(2 * np.pi * freq * ratio * t)
    return np.sin(2 * np.pi * freq * t + index_env * mod + carrier_phase)


def noise(rng, n):
    return rng.standard_normal(n)


def damped_modes(modes, seconds, rng=None):
    """Sum of decaying sines: modes = [(freq, t60, amplitude), ...]."""
    n = int(round(seconds * RATE))
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for freq, t60, amp in modes:
        phase = 0.0 if rng is None else rng.uniform(0, 2 * np.pi)
        out += amp * np.sin(2 * np.pi * freq * t + phase) * exp_decay(n, t60)
    return out


# --- filters -------------------------------------------------------------------

def lowpass(x, hz, order=2):
    b, a = signal.butter(order, min(hz / (RATE / 2), 0.999), "low")
    return signal.lfilter(b, a, x)


def highpass(x, hz, order=2):
    b, a = signal.butter(order, min(hz / (RATE / 2), 0.999), "high")
    return signal.lfilter(b, a, x)


def bandpass(x, lo, hi, order=2):
    b, a = signal.butter(order, [lo / (RATE / 2), min(hi / (RATE / 2), 0.999)], "band")
    return signal.lfilter(b, a, x)


def resonator(x, hz, q):
    """A two-pole peak filter (formants, body resonances)."""
    b, a = signal.iirpeak(hz / (RATE / 2), q)
    return signal.lfilter(b, a, x)


def circular_filter(x, b, a):
    """An IIR filter on a loop: run it over two periods and keep the second,
    so the filter state at the loop point matches and the seam is clean."""
    twice = np.concatenate([x, x], axis=-1)
    return signal.lfilter(b, a, twice, axis=-1)[..., x.shape[-1]:]


def circular_lowpass(x, hz, order=2):
    b, a = signal.butter(order, min(hz / (RATE / 2), 0.999), "low")
    return circular_filter(x, b, a)


def circular_highpass(x, hz, order=2):
    b, a = signal.butter(order, min(hz / (RATE / 2), 0.999), "high")
    return circular_filter(x, b, a)


# --- space ---------------------------------------------------------------------

def room_ir(rng, seconds, brightness_hz=5000, predelay=0.012, stereo=True):
    """A synthetic room: exponentially decaying noise, darker as it decays.
    Two independent tails for the stereo image."""
    n = int(seconds * RATE)
    chans = []
    for _ in range(2 if stereo else 1):
        tail = noise(rng, n) * exp_decay(n, seconds)
        # Darken the late part: mix a low-passed copy in over time.
        dark = lowpass(tail, brightness_hz / 4)
        w = np.linspace(0, 1, n)
        tail = lowpass(tail * (1 - w) + dark * w, brightness_hz)
        tail = np.concatenate([np.zeros(int(predelay * RATE)), tail])
        chans.append(tail / np.sqrt(np.sum(tail ** 2)))
    return np.array(chans)


def reverb(x, ir, wet):
    """One-shot reverb: mono or stereo in, stereo (2, n + tail) out."""
    x = np.atleast_2d(x)
    if x.shape[0] == 1:
        x = np.vstack([x, x])
    out = np.zeros((2, x.shape[1] + ir.shape[1] - 1))
    for c in range(2):
        out[c, :x.shape[1]] += x[c]
        out[c] += wet * signal.fftconvolve(x[c], ir[c % ir.shape[0]])
    return out


def circular_reverb(x, ir, wet):
    """Reverb on a loop: the tail past the end wraps to the start."""
    n = x.shape[1]
    out = x.copy()
    for c in range(2):
        full = signal.fftconvolve(x[c], ir[c % ir.shape[0]])
        wrapped = np.zeros(n)
        for start in range(0, len(full), n):
            piece = full[start:start + n]
            wrapped[:len(piece)] += piece
        out[c] += wet * wrapped
    return out


# --- loop buffers --------------------------------------------------------------

class LoopBuffer:
    """A stereo buffer of a loop's exact length; sounds placed near the end
    wrap round to the start, so the loop point is seamless by construction."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.data = np.zeros((2, self.n))

    def add(self, sig, at_seconds, gain=1.0, pan=0.0):
        sig = np.atleast_2d(sig)
        if sig.shape[0] == 1:
            # Constant-power pan of a mono source.
            angle = (pan + 1) * np.pi / 4
            sig = np.vstack([sig[0] * np.cos(angle), sig[0] * np.sin(angle)]) * np.sqrt(2)
        start = int(round(at_seconds * RATE)) % self.n
        length = sig.shape[1]
        pos = 0
        while pos < length:
            offset = (start + pos) % self.n
            chunk = min(length - pos, self.n - offset)
            self.data[:, offset:offset + chunk] += gain * sig[:, pos:pos + chunk]
            pos += chunk


def mix_sum(*parts):
    """Sums mono arrays of different lengths (zero-padded to the longest)."""
    out = np.zeros(max(len(p) for p in parts))
    for p in parts:
        out[:len(p)] += p
    return out


def place(buffer, sig, at_seconds, gain=1.0):
    """Adds a mono or stereo sound into a one-shot buffer (2, n), growing it."""
    sig = np.atleast_2d(sig)
    if sig.shape[0] == 1:
        sig = np.vstack([sig[0], sig[0]])
    start = int(round(at_seconds * RATE))
    end = start + sig.shape[1]
    if end > buffer.shape[1]:
        buffer = np.hstack([buffer, np.zeros((2, end - buffer.shape[1]))])
    buffer[:, start:end] += gain * sig
    return buffer


# --- mastering -----------------------------------------------------------------

def rms_db(x):
    return 20 * np.log10(np.sqrt(np.mean(np.square(x))) + 1e-12)


def peak_db(x):
    return 20 * np.log10(np.max(np.abs(x)) + 1e-12)


def normalize_peak(x, peak_dbfs):
    return x * (db(peak_dbfs) / (np.max(np.abs(x)) + 1e-12))


def soft_limit(x, ceiling_dbfs=-1.0, knee_db=6.0):
    """Memoryless soft knee: linear below the knee, then a tanh curve that
    approaches the ceiling. Memoryless, so it keeps a loop seamless."""
    c = db(ceiling_dbfs)
    k = c * db(-knee_db)
    mag = np.abs(x)
    over = mag > k
    shaped = k + (c - k) * np.tanh((mag - k) / (c - k))
    return np.where(over, np.sign(x) * shaped, x)


def compress_loop(x, threshold_db, ratio, window=0.05):
    """Level compression of a loop with a smoothed RMS detector, run
    circularly (the detector's state wraps with the loop)."""
    power = np.mean(np.square(np.atleast_2d(x)), axis=0)
    b, a = signal.butter(1, (1 / window) / (RATE / 2), "low")
    env = np.sqrt(np.maximum(circular_filter(power, b, a), 1e-12))
    level_db = 20 * np.log10(env)
    over = np.maximum(level_db - threshold_db, 0)
    gain = db(-over * (1 - 1 / ratio))
    return x * gain


def master_loop(x, target_rms_db, ceiling_db=-1.0, threshold_offset=-3.0, ratio=3.0):
    """Makes a loop loud and even: compress, bring to the target RMS, then
    softly limit the peaks. Two passes so the limiter's loss is made up."""
    y = compress_loop(x, rms_db(x) + threshold_offset, ratio)
    for _ in range(3):
        y = y * db(target_rms_db - rms_db(y))
        y = soft_limit(y, ceiling_db)
    return y


def to_int16(x):
    return np.clip(np.round(x * 32767), -32768, 32767).astype(np.int16)
