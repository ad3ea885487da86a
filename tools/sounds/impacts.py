"""Table impacts: ball on ball, cue tip on ball, ball on cushion, the pocket.

Each impact is a contact force pulse (a half sine; the harder the hit the
shorter the contact, so the brighter the spectrum) exciting a few damped
modes of the bodies involved, plus a touch of room."""

import numpy as np

from synth import (RATE, bandpass, damped_modes, db, exp_decay, fade_edges, highpass,
                   lowpass, noise, reverb, room_ir)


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
# A hard hit shortens the contact, which moves the energy up: the soft layer
# is a dull tick around 1.5 kHz, the hardest a bright crack reaching past
# 8 kHz with a knock of the table under it.
BALL_MODES = [(2870, 0.017, 1.0), (4130, 0.014, 0.8), (5560, 0.011, 0.65),
              (7420, 0.008, 0.5), (9650, 0.006, 0.35)]


def ball_click(rng, hardness, length=0.12):
    n = int(length * RATE)
    contact = 0.0011 - 0.00096 * hardness ** 0.8
    force = contact_pulse(contact, n)
    # The radiated click follows the change of the contact force.
    click = highpass(np.gradient(force), 700 + 1500 * hardness)
    click /= np.max(np.abs(click)) + 1e-12
    # Each layer's modes sit a little apart (two balls never ring alike) and
    # soft hits reach only the lowest ones.
    spread = 0.86 + 0.22 * hardness
    modes = [(f * spread, t60 * (1.4 - 0.5 * hardness), a) for f, t60, a in BALL_MODES]
    ring = damped_modes(excited(modes, contact, rng, jitter=0.03), length, rng)
    ring /= np.max(np.abs(ring)) + 1e-12
    # The table's knock starts from rest (sine phase 0) and stays as it is
    # whatever the hit: at a random phase or growing it could swamp the click's
    # first milliseconds and leave a harder layer duller than a softer one.
    thump = damped_modes([(185, 0.03, 1.0), (340, 0.022, 0.5)], length)
    thump /= np.max(np.abs(thump)) + 1e-12
    x = click * (0.6 + 0.6 * hardness) + ring * (0.25 + 0.45 * hardness) + 0.08 * thump
    # Softer hits are duller as well as quieter, each layer clearly so.
    x = lowpass(x, 1800 + 14000 * hardness ** 2)
    x = small_room(rng, x, wet=0.08)
    return fade_edges(x, 0, 0.02)


# Cue tip: a chalked leather tip on a resin ball, through a maple shaft. The
# ball answers with a short bright click, the tip with a damped knock and the
# shaft with a brief woody ring; harder strokes are brighter and crisper.
CUE_MODES = [(1180, 0.032, 1.0), (1760, 0.026, 0.7), (2630, 0.02, 0.5),
             (3720, 0.014, 0.35), (5200, 0.009, 0.25)]
SHAFT_MODES = [(640, 0.045, 1.0), (980, 0.03, 0.5)]


def cue_tock(rng, hardness, length=0.14):
    n = int(length * RATE)
    contact = 0.0018 - 0.0011 * hardness
    force = contact_pulse(contact, n)
    # The contact's spectrum alone barely moves the tip's modes; a firm
    # stroke drives the upper ones harder, a soft one only the lowest.
    tilt = -2 + 5 * hardness ** 0.6
    modes = [(f, t60, a * (f / CUE_MODES[0][0]) ** tilt) for f, t60, a in CUE_MODES]
    body = damped_modes(excited(modes, contact * 0.5, rng, jitter=0.02), length, rng)
    body /= np.max(np.abs(body)) + 1e-12
    shaft = damped_modes(SHAFT_MODES, length, rng)
    shaft /= np.max(np.abs(shaft)) + 1e-12
    # The push itself, without its inaudible DC that would pull the hit down.
    knock = highpass(lowpass(force, 3000), 200)
    knock /= np.max(np.abs(knock)) + 1e-12
    # The resin ball's own click: the change of the force, high-passed.
    click = highpass(np.gradient(contact_pulse(contact * 0.35, n)), 1800)
    click /= np.max(np.abs(click)) + 1e-12
    # Leather scuffing the ball: a very short band of noise.
    scuff = bandpass(noise(rng, n), 2500, 9000) * exp_decay(n, 0.005 + 0.003 * (1 - hardness))
    scuff /= np.max(np.abs(scuff)) + 1e-12
    x = (body + (0.5 - 0.4 * hardness) * shaft + (0.45 - 0.3 * hardness) * knock + (0.2 + 0.8 * hardness) * click
         + (0.05 + 0.4 * hardness) * scuff)
    x = lowpass(x, 2500 + 9500 * hardness)
    x = small_room(rng, x, wet=0.1)
    return fade_edges(x, 0, 0.02)


# Rubber cushion on a wooden rail: a low, dull body and the rail's short
# wooden knock over it, which is what a phone's speaker still plays.
CUSHION_MODES = [(150, 0.08, 0.7), (238, 0.065, 1.0), (410, 0.05, 0.7),
                 (690, 0.035, 0.4), (1080, 0.02, 0.18)]
RAIL_MODES = [(560, 0.035, 1.0), (870, 0.03, 0.85), (1260, 0.024, 0.65), (1730, 0.018, 0.45)]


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
    rail = damped_modes(RAIL_MODES, length)
    rail /= np.max(np.abs(rail)) + 1e-12
    x = highpass(body + 0.5 * knock, 90) + 2.5 * rail + db(-14) * tick
    x = lowpass(x, 2800)
    x = small_room(rng, x, wet=0.12)
    return fade_edges(x, 0, 0.03)


# Pocket: the ball clips the leather-covered jaw, drops and lands in a
# leather pocket: a deep, soft, heavily damped thud with the slap of the
# taut leather and a creak, one small settle, and a faint touch on a ball
# already there. No bounces: leather swallows them.
JAW_MODES = [(240, 0.05, 1.0), (410, 0.04, 0.7), (760, 0.03, 0.5), (1320, 0.02, 0.3)]
LEATHER_MODES = [(95, 0.09, 1.0), (150, 0.07, 0.8), (230, 0.05, 0.5), (380, 0.03, 0.25)]
SLAP_MODES = [(620, 0.03, 1.0), (980, 0.024, 0.8), (1450, 0.018, 0.55), (1950, 0.012, 0.3)]


def leather_thud(rng, gain_noise=0.25, length=0.25, slap=2.5):
    n = int(length * RATE)
    # Sine phase 0 and a 3 ms rise: leather gives, it does not click.
    body = damped_modes(excited(LEATHER_MODES, 0.006, rng, jitter=0.04), length)
    body += 0.8 * lowpass(contact_pulse(0.008, n), 300)
    body /= np.max(np.abs(body)) + 1e-12
    creak = bandpass(noise(rng, n), 300, 1600) * exp_decay(n, 0.06)
    creak /= np.max(np.abs(creak)) + 1e-12
    knock = damped_modes(SLAP_MODES, length)
    knock /= np.max(np.abs(knock)) + 1e-12
    return fade_edges(highpass(body + gain_noise * creak + slap * knock, 50), 0.003, 0.01)


def pocket_drop(rng, length=0.6):
    n = int(length * RATE)
    out = np.zeros(n)

    def add(sig, at, gain):
        start = int(at * RATE)
        end = min(n, start + len(sig))
        out[start:end] += gain * sig[:end - start]

    jaw = damped_modes(excited(JAW_MODES, 0.003, rng), 0.2, rng)
    jaw = lowpass(jaw + 0.6 * lowpass(contact_pulse(0.003, len(jaw)), 900), 2500)
    add(jaw / np.max(np.abs(jaw)), 0.0, 1.0)
    add(ball_click(rng, 0.3), 0.002, 0.2)
    # The fall (about 6 cm) takes some 110 ms; the landing carries the sound.
    add(leather_thud(rng), 0.11, 1.0)
    add(leather_thud(rng, 0.1, 0.15, slap=1.25), 0.19, 0.22)
    add(ball_click(rng, 0.1), 0.215, 0.12)
    out = small_room(rng, out, wet=0.1, seconds=0.15)
    return fade_edges(out, 0, 0.05)


def make(rng_for):
    """All impact sounds: name -> mono array at any level (make_sounds
    masters every sound to its loudness)."""
    sounds = {}
    for layer in range(1, 6):
        hardness = (layer - 1) / 4
        sounds[f"ballStrike{layer}"] = ball_click(rng_for(f"ball{layer}"), hardness)
        sounds[f"cueStrike{layer}"] = cue_tock(rng_for(f"cue{layer}"), hardness)
    sounds["ballBoardEdge"] = cushion_thump(rng_for("cushion"))
    sounds["ballPocketed"] = pocket_drop(rng_for("pocket"))
    return sounds
