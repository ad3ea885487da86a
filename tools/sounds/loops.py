"""The loops: title-menu music, the game music and the pool-hall ambience.
Every loop is rendered into a LoopBuffer of its exact length, so notes and
reverb tails that run past the end come round at the start and the loop
point is seamless; filters and the compressor run circularly too."""

import numpy as np

import impacts
import instruments as ins
from synth import (RATE, LoopBuffer, bandpass, circular_highpass, circular_lowpass,
                   circular_reverb, db, exp_decay, lowpass, master_loop, noise, resonator,
                   room_ir, saw)


def play_part(buf, notes, beat, make_note, gain, pan=0.0):
    """notes: [(start beat, length in beats, midi note, velocity), ...]"""
    for start, length, note, vel in notes:
        buf.add(make_note(note, length * beat, vel), start * beat, gain, pan)


# --- title menu: a relaxed pop-bossa in C, 96 bpm, 8 bars ----------------------

MENU_BPM = 96
# (start beat, beats, voicing, bass root)
MENU_CHORDS = [
    (0, 4, (53, 57, 60, 64), 41),    # Fmaj7
    (4, 4, (52, 55, 59, 62), 40),    # Em7
    (8, 4, (50, 53, 57, 60), 38),    # Dm7
    (12, 2, (55, 60, 62, 65), 43),   # G7sus4
    (14, 2, (55, 59, 62, 65), 43),   # G7
    (16, 4, (53, 57, 60, 64), 41),   # Fmaj7
    (20, 2, (52, 55, 59, 62), 40),   # Em7
    (22, 2, (55, 61, 64, 67), 45),   # A7
    (24, 2, (50, 53, 57, 60), 38),   # Dm7
    (26, 2, (53, 59, 62, 65), 43),   # G7
    (28, 4, (52, 55, 59, 60), 36),   # Cmaj7
]
MENU_MELODY = [  # vibes
    (0, 1, 76), (1, .5, 79), (1.5, 1.5, 81), (3, .5, 79), (3.5, .5, 76),
    (4, 1.5, 74), (5.5, .5, 71), (6, 1, 74), (7, 1, 76),
    (8, 1, 77), (9, .5, 76), (9.5, .5, 74), (10, 1.5, 72), (11.5, .5, 69),
    (12, 1, 71), (13, 1, 74), (14, 2, 79),
    (16, 1, 81), (17, .5, 79), (17.5, 1, 76), (18.5, .5, 72), (19, 1, 76),
    (20, 1.5, 79), (21.5, .5, 76), (22, 1, 73), (23, 1, 76),
    (24, 1, 77), (25, 1, 81), (26, .5, 79), (26.5, .5, 77), (27, 1, 74),
    (28, 3, 76), (31.5, .5, 74),
]


def menu_music(rng):
    beat = 60 / MENU_BPM
    buf = LoopBuffer(32 * beat)
    for i, (start, beats, voicing, root) in enumerate(MENU_CHORDS):
        # Piano: on the beat, then the "and" of two (whole-bar chords only).
        hits = [(0, 1.4)] if beats == 2 else [(0, 1.4), (1.5, 1.4), (3, 0.9)]
        for offset, length in hits:
            for k, note in enumerate(voicing):
                vel = 0.55 + 0.05 * k + (0.08 if offset == 0 else 0)
                buf.add(ins.epiano(note, length * beat, vel), (start + offset) * beat + 0.004 * k,
                        0.22, pan=-0.25 + 0.15 * k)
        # Pad underneath, an octave up, for warmth.
        buf.add(ins.pad([n + 12 for n in voicing[1:]], beats * beat, 0.5, attack=0.4, release=0.6),
                start * beat, 0.18)
        # Bass: root, fifth, octave and an approach note to the next root.
        nxt = MENU_CHORDS[(i + 1) % len(MENU_CHORDS)][3]
        if beats == 4:
            line = [(0, 1.4, root), (2, 0.9, root + 7), (3, 0.45, root + 12),
                    (3.5, 0.45, nxt + (1 if nxt < root + 12 else -1))]
        else:
            line = [(0, 1.4, root), (1.5, 0.45, root + 7)]
        for offset, length, note in line:
            buf.add(ins.bass(note, length * beat, 0.85), (start + offset) * beat, 0.55)
    play_part(buf, [(s, l, n, 0.7) for s, l, n in MENU_MELODY], beat,
              lambda n, d, v: ins.vibes(n, d, v), 0.32, pan=0.2)
    # Drums: soft kick, rim click, shaker in eighths.
    for bar in range(8):
        b0 = bar * 4
        for off in (0, 2.5):
            buf.add(ins.kick(0.7), (b0 + off) * beat, 0.45)
        for off in (1, 3):
            buf.add(ins.rim(rng, 0.6), (b0 + off) * beat, 0.18, pan=-0.3)
        for e in range(8):
            accent = 1.0 if e % 2 else 0.6
            buf.add(ins.shaker(rng, accent), (b0 + e / 2) * beat, 0.5, pan=0.45)
    out = circular_reverb(buf.data, room_ir(rng, 1.6, 6000), 0.22)
    out = circular_highpass(out, 35)
    return master_loop(out, -16.0)


# --- game music: lounge jazz in F, 88 bpm swing, 8 bars ------------------------

JAZZ_BPM = 88
SW = 2 / 3  # the swung off-beat
JAZZ_CHORDS = [
    (0, 4, (57, 60, 64, 67), 41),    # Fmaj9
    (4, 4, (54, 57, 60, 64), 38),    # D9
    (8, 4, (53, 57, 58, 62), 43),    # Gm9
    (12, 4, (52, 57, 58, 62), 48),   # C13
    (16, 2, (55, 60, 64, 67), 45),   # Am7
    (18, 2, (54, 57, 60, 64), 38),   # D9
    (20, 2, (53, 57, 58, 62), 43),   # Gm9
    (22, 2, (52, 57, 58, 62), 36),   # C13
    (24, 4, (57, 60, 64, 67), 41),   # Fmaj9
    (28, 2, (53, 57, 58, 62), 43),   # Gm9
    (30, 2, (52, 57, 58, 62), 36),   # C13
]
JAZZ_MELODY = [
    (0, 1, 69), (1, SW, 72), (1 + SW, 1.33, 76), (3, 1, 74),
    (4, 1, 72), (5, SW, 69), (5 + SW, 1.33, 66), (7, SW, 69), (7 + SW, .33, 72),
    (8, 1.67, 70), (9 + SW, .33, 74), (10, 1, 77), (11, SW, 76), (11 + SW, .33, 74),
    (12, 1, 76), (13, SW, 70), (13 + SW, 1.33, 67),
    (16, 1, 72), (17, SW, 76), (17 + SW, .33, 79), (18, 1, 78), (19, 1, 74),
    (20, 1.67, 77), (21 + SW, .33, 74), (22, 1, 76), (23, 1, 72),
    (24, 3, 69), (27, SW, 67), (27 + SW, .33, 69),
    (28, 1, 70), (29, SW, 74), (29 + SW, .33, 77), (30, 1.5, 76),
]


def walking_line(chords):
    """Quarter-note walking bass: root, a chord tone or step, the fifth,
    then a chromatic approach to the next chord's root."""
    line = []
    for i, (start, beats, _, root) in enumerate(chords):
        nxt = chords[(i + 1) % len(chords)][3]
        approach = nxt - 1 if nxt > root else nxt + 1
        steps = [root, root + 4 if i % 2 == 0 else root + 2, root + 7, approach] if beats == 4 \
            else [root, approach]
        line += [(start + k, note) for k, note in enumerate(steps)]
    return line


def game_music(rng):
    beat = 60 / JAZZ_BPM
    buf = LoopBuffer(32 * beat)
    for start, beats, voicing, _ in JAZZ_CHORDS:
        # Charleston comping: on one, and on the swung "and" of two.
        hits = [(0, 0.7), (1 + SW, 1.0)] if beats == 4 else [(0, 0.9)]
        for offset, length in hits:
            for k, note in enumerate(voicing):
                buf.add(ins.epiano(note, length * beat, 0.5 + 0.05 * k), (start + offset) * beat + 0.006 * k,
                        0.2, pan=-0.3 + 0.12 * k)
    for at, note in walking_line(JAZZ_CHORDS):
        buf.add(ins.bass(note, 0.85 * beat, 0.8 + 0.1 * (at % 2 == 0)), at * beat, 0.6)
    play_part(buf, [(s, l, n, 0.65) for s, l, n in JAZZ_MELODY], beat,
              lambda n, d, v: ins.vibes(n, d, v), 0.3, pan=0.25)
    # Brushes: ride "ding, ding-da ding, ding-da", hat foot on two and four,
    # a brush swish on every beat and a feathered kick.
    for bar in range(8):
        b0 = bar * 4
        for off, vel in ((0, .8), (1, .9), (1 + SW, .55), (2, .8), (3, .9), (3 + SW, .55)):
            buf.add(ins.ride(rng, vel), (b0 + off) * beat, 0.5, pan=0.35)
        for off in (1, 3):
            buf.add(ins.hat(rng, 0.8), (b0 + off) * beat, 0.6, pan=-0.2)
        for off in range(4):
            buf.add(ins.brush(rng, 0.3, 0.9 if off % 2 else 0.6), (b0 + off) * beat, 0.8, pan=-0.1)
        buf.add(ins.kick(0.5), b0 * beat, 0.35)
    out = circular_reverb(buf.data, room_ir(rng, 1.4, 5000), 0.2)
    out = circular_highpass(out, 35)
    return master_loop(out, -13.0)


# --- table ambience: room tone, distant talk, distant games ---------------------

VOWELS = [(730, 1090), (530, 1840), (270, 2290), (570, 840), (300, 870), (660, 1700)]


def babble_phrase(rng, seconds, f0):
    """One distant voice: a buzzy source through moving vowel formants,
    chopped into syllables. Not words, just the sound of talk."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    drift = 1 + 0.06 * np.sin(2 * np.pi * rng.uniform(0.3, 0.7) * t + rng.uniform(0, 6))
    phase = 2 * np.pi * np.cumsum(f0 * drift) / RATE
    source = sum(np.sin(k * phase) / k for k in range(1, 25))
    # Syllables of 0.14..0.3 s, each a vowel and a rounded swell.
    bounds = [0]
    while bounds[-1] < n:
        bounds.append(bounds[-1] + int(rng.uniform(0.14, 0.3) * RATE))
    weights = np.zeros((len(VOWELS), n))
    env = np.zeros(n)
    for a, b in zip(bounds[:-1], bounds[1:]):
        b = min(b, n)
        weights[rng.integers(len(VOWELS)), a:b] = 1
        env[a:b] = np.sin(np.pi * np.linspace(0, 1, b - a)) ** 0.8 * rng.uniform(0.4, 1.0)
    weights = lowpass(weights, 25)
    voiced = np.zeros(n)
    for v, (f1, f2) in enumerate(VOWELS):
        voiced += weights[v] * (resonator(source, f1, 6) + 0.6 * resonator(source, f2, 9))
    edge = np.minimum(np.minimum(t / 0.08, (seconds - t) / 0.15), 1).clip(0, 1)
    return voiced * env * edge


def distant_shot(rng):
    """Someone else's shot across the hall: cue, a few clacks, maybe a
    cushion or a pocket."""
    out = np.zeros(int(1.6 * RATE))

    def add(sig, at, gain):
        s = int(at * RATE)
        e = min(len(out), s + len(sig))
        out[s:e] += gain * sig[:e - s]

    add(impacts.cue_tock(rng, rng.uniform(0.3, 0.9)), 0, 0.6)
    at = rng.uniform(0.15, 0.4)
    for _ in range(rng.integers(1, 4)):
        add(impacts.ball_click(rng, rng.uniform(0.3, 1.0)), at, rng.uniform(0.4, 1.0))
        at += rng.uniform(0.05, 0.3)
    if rng.uniform() < 0.5:
        add(impacts.cushion_thump(rng), at, 0.5)
    if rng.uniform() < 0.4:
        add(impacts.pocket_drop(rng)[:len(out) - int(at * RATE) - 1], at + 0.1, 0.5)
    return lowpass(out, 4500)


def glass_clink(rng):
    n = int(0.5 * RATE)
    t = np.arange(n) / RATE
    x = sum(a * np.sin(2 * np.pi * f * t) * exp_decay(n, d)
            for f, a, d in ((2210, 1, .4), (5310, .5, .25), (8030, .2, .12)))
    return x


def table_ambience(rng, seconds=24.0):
    buf = LoopBuffer(seconds)
    n = buf.n
    # Room tone: a low, dark rumble of the hall (lights, air) in both ears.
    tone = circular_lowpass(noise(rng, (2, n)), 220, order=2)
    tone = circular_highpass(tone, 30)
    buf.data += 0.5 * tone / np.std(tone)
    # Talk: a few voices at tables around, each talking and pausing.
    talk = LoopBuffer(seconds)
    for voice in range(7):
        f0 = rng.uniform(95, 140) if voice % 2 == 0 else rng.uniform(170, 230)
        pan = rng.uniform(-0.8, 0.8)
        at = rng.uniform(0, seconds)
        for _ in range(6):
            length = rng.uniform(1.5, 3.5)
            talk.add(babble_phrase(rng, length, f0), at, rng.uniform(0.5, 1.0), pan)
            at += length + rng.uniform(0.8, 3.0)
    voices = circular_lowpass(circular_highpass(talk.data, 180), 2600)
    buf.data += 0.9 * voices / np.std(voices)
    # Other tables: a shot every few seconds, and a glass now and then.
    shots = LoopBuffer(seconds)
    at = rng.uniform(0.5, 2.0)
    while at < seconds - 0.5:
        shots.add(distant_shot(rng), at, rng.uniform(0.5, 1.0), rng.uniform(-0.9, 0.9))
        at += rng.uniform(2.5, 5.0)
    for _ in range(3):
        shots.add(glass_clink(rng), rng.uniform(0, seconds), 0.08, rng.uniform(-0.7, 0.7))
    buf.data += 2.2 * shots.data / np.max(np.abs(shots.data))
    out = circular_reverb(buf.data, room_ir(rng, 1.3, 3500, predelay=0.02), 0.55)
    out = circular_highpass(out, 30)
    return master_loop(out, -14.0, threshold_offset=-2.0, ratio=2.5)


def make(rng_for):
    """name -> stereo (2, n) loop."""
    return {
        "mainMenuBackground": menu_music(rng_for("menu")),
        "gameBackgroundMusic": game_music(rng_for("gameMusic")),
        "gameBackground": table_ambience(rng_for("ambience")),
    }
