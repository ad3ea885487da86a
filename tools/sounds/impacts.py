"""Table impacts: ball on ball, cue tip on ball, ball on cushion, the pocket.

Each impact is a contact force pulse (a half sine; the harder the hit the
shorter the contact, so the brighter the spectrum) exciting a few damped
modes of the bodies involved, plus a touch of room."""

import numpy as np

from synth import (RATE, bandpass, damped_modes, db, exp_decay, fade_edges, highpass,
                   lowpass, noise, normalize_peak, reverb, room_ir)


def contact_pulse(seconds, n):
    m = max(int(round(seconds * RATE)), 2)
    pulse = np.zeros(n)
    pulse[:m] = np.sin(np.pi * (np.arange(m) + 0.5) / m)
    return pulse


def pulse_spectrum(freq, contact):
    """Magnitude of a half-sine pulse's spectrum at freq (1 at DC), so the
    modes a hit excites follow its hardness."""
    x = 2 * freq * contact
    if abs(1 - x * x) < 1e-6:
        return np.pi / 4
    return abs(np.cos(np.pi * freq * contact) / (1 - x * x))


def excited(modes, contact, rng, jitter=0.01):
    return [(f * (1 + rng.uniform(-jitter, jitter)), t60, a * pulse_spectrum(f, contact))
            for f, t60, a in modes]


def small_room(rng, x, wet=0.1, seconds=0.09):
    ir = room_ir(rng, seconds, brightness_hz=7000, predelay=0.004, stereo=False)
    return reverb(x, ir, wet)[0][:len(x)]


# Resin balls: mostly the acceleration click of the contact itself (the
# balls' own modes are far above hearing); short high rings give the bite.
BALL_MODES = [(2870, 0.017, 1.0), (4130, 0.014, 0.8), (5560, 0.011, 0.65),
              (7420, 0.008, 0.5), (9650, 0.006, 0.35)]


def ball_click(rng, hardness, length=0.12):
    n = int(length * RATE)
    contact = 0.00048 - 0.00034 * hardness
    force = contact_pulse(contact, n)
    # The radiated click follows the change of the contact force.
    click = highpass(np.gradient(force), 1400)
    click /= np.max(np.abs(click)) + 1e-12
    ring = damped_modes(excited(BALL_MODES, contact, rng), length, rng)
    ring /= np.max(np.abs(ring)) + 1e-12
    thump = damped_modes([(185, 0.035, 1.0), (340, 0.025, 0.5)], length, rng)
    x = click * (0.8 + 0.4 * hardness) + ring * (0.3 + 0.2 * hardness) + 0.1 * thump
    # Softer hits are duller as well as quieter.
    x = lowpass(x, 4500 + 11000 * hardness)
    x = small_room(rng, x, wet=0.08)
    return fade_edges(x, 0, 0.02)


# Cue tip: leather on resin through a wooden shaft, a woody "tock".
CUE_MODES = [(610, 0.055, 1.0), (1090, 0.040, 0.7), (1690, 0.030, 0.45),
             (2480, 0.020, 0.3), (3900, 0.012, 0.2)]


def cue_tock(rng, hardness, length=0.16):
    n = int(length * RATE)
    contact = 0.0024 - 0.0014 * hardness
    force = contact_pulse(contact, n)
    body = damped_modes(excited(CUE_MODES, contact, rng), length, rng)
    body /= np.max(np.abs(body)) + 1e-12
    knock = lowpass(force, 2500)
    knock /= np.max(np.abs(knock)) + 1e-12
    # The leather scuffing the ball: a very short band of noise.
    scuff = bandpass(noise(rng, n), 1800, 6000) * exp_decay(n, 0.006 + 0.004 * (1 - hardness))
    scuff /= np.max(np.abs(scuff)) + 1e-12
    x = body + (0.6 - 0.35 * hardness) * knock + (0.12 + 0.3 * hardness) * scuff
    x = lowpass(x, 2200 + 7000 * hardness)
    x = small_room(rng, x, wet=0.1)
    return fade_edges(x, 0, 0.02)


# Rubber cushion on a wooden rail: low, dull and short.
# Low enough to be dull, high enough for small speakers to carry it.
CUSHION_MODES = [(150, 0.08, 0.7), (238, 0.065, 1.0), (410, 0.05, 0.7),
                 (690, 0.035, 0.4), (1080, 0.02, 0.18)]


def cushion_thump(rng, length=0.22):
    n = int(length * RATE)
    contact = 0.003
    force = contact_pulse(contact, n)
    body = damped_modes(excited(CUSHION_MODES, contact, rng, jitter=0.0), length, rng)
    body /= np.max(np.abs(body)) + 1e-12
    knock = lowpass(force, 900)
    knock /= np.max(np.abs(knock)) + 1e-12
    tick = highpass(np.gradient(contact_pulse(0.0004, n)), 1500)
    tick /= np.max(np.abs(tick)) + 1e-12
    x = highpass(body + 0.5 * knock, 90) + db(-20) * tick
    x = lowpass(x, 2400)
    x = small_room(rng, x, wet=0.12)
    return fade_edges(x, 0, 0.03)


# Pocket: a knock on the jaw, a rattle in the pocket, then the roll away
# down the gully and a soft stop against the balls already there.
LINER_MODES = [(240, 0.05, 1.0), (410, 0.04, 0.7), (760, 0.03, 0.5), (1320, 0.02, 0.3)]


def pocket_drop(rng, length=1.35):
    n = int(length * RATE)
    out = np.zeros(n)

    def add(sig, at, gain):
        start = int(at * RATE)
        end = min(n, start + len(sig))
        out[start:end] += gain * sig[:end - start]

    # The jaw: leather and rubber, then the ball clipping the pocket's lip.
    jaw = damped_modes(excited(LINER_MODES, 0.003, rng), 0.25, rng)
    jaw = lowpass(jaw + 0.6 * lowpass(contact_pulse(0.003, len(jaw)), 900), 2500)
    add(jaw / np.max(np.abs(jaw)), 0.0, 1.0)
    add(ball_click(rng, 0.35), 0.004, 0.35)
    # The rattle: bounces closer and closer together, each softer.
    at, gap, gain = 0.07, 0.085, 0.55
    for _ in range(6):
        rattle = damped_modes(excited(LINER_MODES, 0.002, rng, jitter=0.06), 0.12, rng)
        rattle = lowpass(rattle, 3000)
        add(rattle / np.max(np.abs(rattle)), at, gain)
        add(ball_click(rng, 0.2), at + 0.002, gain * 0.25)
        at += gap
        gap *= 0.72
        gain *= 0.7
    # The roll down the gully: a low rumble with the ball's rolling flutter.
    roll_start, roll_len = 0.3, 0.85
    m = int(roll_len * RATE)
    t = np.arange(m) / RATE
    rumble = bandpass(noise(rng, m), 70, 420)
    flutter = 1 + 0.5 * np.sin(2 * np.pi * (9 + 4 * t) * t)
    envelope = np.minimum(t / 0.12, 1) * np.clip(1 - t / roll_len, 0, 1) ** 1.5
    roll = rumble * flutter * envelope
    add(roll / np.max(np.abs(roll)), roll_start, 0.22)
    # The stop: a soft clack against the other balls.
    add(ball_click(rng, 0.15), roll_start + roll_len - 0.06, 0.18)
    out = small_room(rng, out, wet=0.16, seconds=0.18)
    return fade_edges(out, 0, 0.05)


def make(rng_for):
    """All impact sounds: name -> mono array."""
    sounds = {}
    for layer in range(1, 6):
        hardness = (layer - 1) / 4
        # Soft layers are quieter in themselves too; the game scales by speed on top.
        # Headroom: a break stacks many of these in the same few milliseconds.
        peak = -10 + 6 * hardness
        sounds[f"ballStrike{layer}"] = normalize_peak(ball_click(rng_for(f"ball{layer}"), hardness), peak)
        sounds[f"cueStrike{layer}"] = normalize_peak(cue_tock(rng_for(f"cue{layer}"), hardness), peak - 1)
    sounds["ballBoardEdge"] = normalize_peak(cushion_thump(rng_for("cushion")), -5)
    sounds["ballPocketed"] = normalize_peak(pocket_drop(rng_for("pocket")), -4)
    return sounds
