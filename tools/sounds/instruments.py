"""Instruments for the music, the jingle and the stings, by additive and FM
synthesis. Each returns a mono note (its release included) as a numpy array."""

import numpy as np

from synth import (RATE, adsr, bandpass, exp_decay, fade_edges, highpass, lowpass, midi_hz,
                   noise, t_axis)


def epiano(note, seconds, velocity=0.7, release=0.15):
    """Tine electric piano: FM with an index that falls after the strike,
    plus a short high "tine" partial on the attack."""
    f = midi_hz(note)
    length = seconds + release
    t = t_axis(length)
    n = len(t)
    index = (0.6 + 2.2 * velocity) * np.exp(-t / 0.35) + 0.25
    tone = np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * t))
    tine = np.sin(2 * np.pi * f * t + 1.2 * velocity * np.exp(-t / 0.02) * np.sin(2 * np.pi * f * 14 * t))
    decay = exp_decay(n, 4.5 - 0.03 * (note - 48))
    env = decay * adsr(n, 0.002, 1, 1, release, hold=seconds)
    x = (0.8 * tone + 0.2 * tine) * env * velocity
    return fade_edges(x, 0.001, 0.005)


def bass(note, seconds, velocity=0.8, release=0.06):
    """Round plucked bass: low partials, a soft thump, gentle saturation."""
    f = midi_hz(note)
    length = seconds + release
    t = t_axis(length)
    n = len(t)
    x = (np.sin(2 * np.pi * f * t)
         + 0.45 * np.sin(4 * np.pi * f * t) * np.exp(-t / 0.25)
         + 0.18 * np.sin(6 * np.pi * f * t) * np.exp(-t / 0.12))
    env = exp_decay(n, 2.4) * adsr(n, 0.004, 1, 1, release, hold=seconds)
    x = np.tanh(1.6 * x * env) / np.tanh(1.6)
    return fade_edges(x * velocity, 0.002, 0.005)


def vibes(note, seconds, velocity=0.7, rng=None):
    """Vibraphone: bar partials at 1, 4 and 10 times the fundamental with
    their own decays, the motor's tremolo and a soft mallet tick."""
    f = midi_hz(note)
    length = max(seconds, 0.2) + 0.6
    t = t_axis(length)
    n = len(t)
    x = (np.sin(2 * np.pi * f * t) * exp_decay(n, 3.0)
         + 0.22 * np.sin(2 * np.pi * 4 * f * t) * exp_decay(n, 0.7)
         + 0.06 * np.sin(2 * np.pi * 10 * f * t) * exp_decay(n, 0.18))
    x *= 1 - 0.22 * (1 - np.cos(2 * np.pi * 5.2 * t)) / 2
    damp = np.clip(1 - (t - seconds) / 0.6, 0, 1)  # the pedal lifts at note off
    return fade_edges(x * damp * velocity, 0.001, 0.01)


def bell(note, seconds=1.4, velocity=0.8):
    """Bright FM bell (inharmonic ratio) for chimes and sparkles."""
    f = midi_hz(note)
    t = t_axis(seconds)
    n = len(t)
    index = 3.0 * np.exp(-t / 0.25) + 0.4
    x = np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * 3.5 * t))
    return fade_edges(x * exp_decay(n, seconds) * velocity, 0.001, 0.02)


def brass(note, seconds, velocity=0.8, release=0.12, vibrato=0.0, bend=0.0):
    """Brass-like: harmonics whose upper range opens on the attack and
    closes as the note goes on (a filter envelope done per harmonic)."""
    f0 = midi_hz(note)
    length = seconds + release
    t = t_axis(length)
    n = len(t)
    # Pitch: an optional bend (semitones over the note) and delayed vibrato.
    vib = vibrato * np.clip((t - 0.25) / 0.3, 0, 1) * np.sin(2 * np.pi * 5.5 * t)
    semis = bend * np.clip(t / max(seconds, 1e-3), 0, 1) + vib
    phase = 2 * np.pi * np.cumsum(f0 * 2 ** (semis / 12)) / RATE
    openness = 0.35 + 0.55 * velocity * np.exp(-t / 0.18) + 0.1 * velocity
    x = np.zeros(n)
    for k in range(1, 16):
        if f0 * k > RATE / 2 - 1000:
            break
        x += np.sin(k * phase) / k * openness ** (k - 1)
    env = adsr(n, 0.03, 0.3, 0.8, release, hold=seconds)
    return fade_edges(x * env * velocity * 0.6, 0.002, 0.01)


def pad(notes, seconds, velocity=0.5, rng=None, attack=0.5, release=0.8):
    """Soft pad: two detuned, darkened saws per note, slow in and out."""
    length = seconds + release
    n = int(round(length * RATE))
    t = np.arange(n) / RATE
    x = np.zeros(n)
    for note in notes:
        f = midi_hz(note)
        for detune in (-0.07, 0.07):
            fd = f * 2 ** (detune / 12)
            for k in range(1, 9):
                x += np.sin(2 * np.pi * fd * k * t + k * detune * 10) / k * 0.55 ** (k - 1)
    env = adsr(n, attack, 1, 1, release, hold=seconds)
    return x * env * velocity / (2 * len(notes))


# --- percussion ----------------------------------------------------------------

def kick(velocity=0.8, seconds=0.35):
    t = t_axis(seconds)
    n = len(t)
    freq = 48 + 70 * np.exp(-t / 0.04)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    x = np.sin(phase) * exp_decay(n, 0.32)
    click = np.exp(-t / 0.002) * 0.25
    return fade_edges((x + click) * velocity, 0.0005, 0.01)


def rim(rng, velocity=0.5):
    n = int(0.08 * RATE)
    t = np.arange(n) / RATE
    tone = np.sin(2 * np.pi * 1750 * t) * exp_decay(n, 0.035)
    tick = bandpass(noise(rng, n), 2000, 7000) * exp_decay(n, 0.01)
    return fade_edges((0.7 * tone + 0.5 * tick / 3) * velocity, 0.0003, 0.01)


def brush(rng, seconds=0.22, velocity=0.4):
    """A brush swished on the snare: soft, band-limited noise that swells
    and fades."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    x = bandpass(noise(rng, n), 1800, 9000)
    env = np.minimum(t / 0.02, 1) * np.exp(-t / (seconds / 3))
    return fade_edges(x * env * velocity * 0.2, 0.001, 0.01)


def ride(rng, velocity=0.4, seconds=0.9):
    """Ride cymbal: a cluster of inharmonic partials over airy noise."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    partials = [3150, 4220, 5270, 6410, 7730, 8900]
    x = sum(np.sin(2 * np.pi * f * t + rng.uniform(0, 6.28)) for f in partials) / len(partials)
    x = x * exp_decay(n, seconds) + 0.5 * highpass(noise(rng, n), 6000) * exp_decay(n, 0.25) / 3
    ping = np.sin(2 * np.pi * 2600 * t) * exp_decay(n, 0.08) * 0.3
    return fade_edges((x + ping) * velocity * 0.35, 0.0005, 0.02)


def shaker(rng, velocity=0.3):
    n = int(0.07 * RATE)
    t = np.arange(n) / RATE
    x = highpass(noise(rng, n), 5000)
    env = np.minimum(t / 0.012, 1) * np.exp(-t / 0.018)
    return fade_edges(x * env * velocity * 0.25, 0.001, 0.005)


def hat(rng, velocity=0.3):
    n = int(0.05 * RATE)
    x = highpass(noise(rng, n), 7000) * exp_decay(n, 0.04)
    return fade_edges(x * velocity * 0.3, 0.0003, 0.005)


def cymbal_swell(rng, seconds=1.2, velocity=0.3):
    """A soft mallet roll on a cymbal, swelling up to the downbeat."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    x = highpass(noise(rng, n), 3500)
    return x * (t / seconds) ** 2 * velocity * 0.25
