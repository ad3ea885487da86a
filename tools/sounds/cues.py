"""Interface blips, feedback stings and the logo jingle."""

import numpy as np

import instruments as ins
from synth import (RATE, bandpass, db, exp_decay, fade_edges, highpass, lowpass, mix_sum, noise,
                   normalize_peak, place, reverb, room_ir, t_axis)


def hover_tick(rng):
    """Pointer enters a button: a soft, short, high tick."""
    t = t_axis(0.05)
    n = len(t)
    x = np.sin(2 * np.pi * 2350 * t) * exp_decay(n, 0.03)
    x += 0.3 * np.sin(2 * np.pi * 4700 * t) * exp_decay(n, 0.012)
    return fade_edges(x, 0.0008, 0.005)


def action_blip(rng):
    """Opening a panel: two quick rising tones, rounded."""
    out = np.zeros((2, 1))
    for i, note in enumerate((79, 86)):  # G5 then D6
        tone = mix_sum(ins.bell(note, 0.16, 0.8) * 0.5, ins.epiano(note, 0.05, 0.6, 0.05) * 0.5)
        out = place(out, tone, 0.045 * i, 0.9 if i else 0.7)
    return out[0]


def action_click(rng):
    """A firm click: a small wood block."""
    n = int(0.07 * RATE)
    t = np.arange(n) / RATE
    x = (np.sin(2 * np.pi * 1250 * t) * exp_decay(n, 0.035)
         + 0.45 * np.sin(2 * np.pi * 2990 * t) * exp_decay(n, 0.018))
    x += 0.35 * bandpass(noise(rng, n), 2500, 8000) * exp_decay(n, 0.004) / 3
    return fade_edges(x, 0.0005, 0.008)


def transition_whoosh(rng):
    """The screen clears and the game is ready: an airy whoosh that rises,
    ending on a faint, high two-note chime. Heard after every shot: soft."""
    seconds = 0.42
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    air = noise(rng, n)
    # A band that sweeps up: filter short blocks with a moving centre.
    out = np.zeros(n)
    block = 512
    for start in range(0, n, block):
        centre = 500 * (4000 / 500) ** (start / n)
        seg = bandpass(air[max(0, start - 2048):start + block], centre * 0.6, centre * 1.6)
        out[start:start + block] = seg[-len(air[start:start + block]):]
    env = np.sin(np.pi * np.clip(t / seconds, 0, 1)) ** 2
    whoosh = out * env
    whoosh /= np.max(np.abs(whoosh))
    mix = np.zeros((2, 1))
    mix = place(mix, whoosh, 0, 0.8)
    mix = place(mix, ins.bell(93, 0.45, 1), 0.30, 0.12)   # A6
    mix = place(mix, ins.bell(100, 0.45, 1), 0.34, 0.08)  # E7
    mix = reverb(mix[0], room_ir(rng, 0.5, 6000), 0.25)
    return fade_edges(mix[0], 0.002, 0.03)


def tally_pop(rng):
    """A score line lands: a round pop that drops in pitch, with a tick."""
    seconds = 0.16
    t = t_axis(seconds)
    n = len(t)
    freq = 620 + 900 * np.exp(-t / 0.018)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    x = np.sin(phase) * exp_decay(n, 0.12)
    x += 0.25 * ins.bell(88, seconds, 1)[:n]  # E6 sparkle
    return fade_edges(x, 0.0005, 0.02)


def foul_buzz(rng):
    """A foul: two short buzzy tones going down."""
    mix = np.zeros((2, 1))
    for i, (note, length) in enumerate(((57, 0.11), (53, 0.2))):  # A3, F3
        tone = mix_sum(ins.brass(note, length, 0.9, 0.04), 0.6 * ins.brass(note - 12, length, 0.9, 0.04))
        tone = np.tanh(2.2 * tone)
        mix = place(mix, tone, 0.15 * i, 1.0)
    x = lowpass(mix[0], 2600)
    return fade_edges(x, 0.001, 0.02)


def achievement_chime(rng):
    """An achievement: a bright rising arpeggio of bells over a warm chord,
    with a sparkle on top."""
    mix = np.zeros((2, 1))
    for i, note in enumerate((79, 83, 86, 91)):  # G5 B5 D6 G6
        mix = place(mix, ins.bell(note, 1.2, 0.8), 0.07 * i, 0.5)
    for note in (67, 71, 74):  # G4 B4 D5 under it
        mix = place(mix, ins.epiano(note, 0.6, 0.6, 0.4), 0.21, 0.35)
    sparkle = highpass(noise(rng, int(0.6 * RATE)), 7000) * exp_decay(int(0.6 * RATE), 0.6)
    mix = place(mix, sparkle * 0.05, 0.2)
    wet = reverb(mix[0], room_ir(rng, 1.0, 7000), 0.3)
    return fade_edges(wet, 0.001, 0.05)


def foul_end_sting(rng):
    """Game over: four falling muted-brass notes, the last one sagging."""
    mix = np.zeros((2, 1))
    notes = ((58, 0.28, 0.0), (57, 0.28, 0.0), (56, 0.28, 0.0), (55, 0.95, -0.6))
    at = 0.0
    for note, length, bend in notes:
        vib = 0.25 if length > 0.5 else 0.0
        tone = mix_sum(ins.brass(note, length, 0.8, 0.18, vibrato=vib, bend=bend),
                       0.5 * ins.brass(note - 12, length, 0.7, 0.18, bend=bend))
        # A mute: the "wah" of a hand over the bell, a slow band-pass.
        tone = lowpass(tone, 1400) + 0.3 * bandpass(tone, 900, 1800)
        mix = place(mix, tone, at, 1.0)
        at += length + 0.07
    wet = reverb(mix[0], room_ir(rng, 0.8, 4000), 0.2)
    return fade_edges(wet[0], 0.002, 0.05)


def logo_jingle(rng):
    """The studio's sting, also the "game finished" fanfare: a quick run up
    to a bright F major chord with brass, bells and a bass under it. In F, the
    key of the game music it may play over."""
    mix = np.zeros((2, 1))
    run = (60, 65, 69, 72)  # C5 F5 A5 C6 at 1/16 of 132 bpm
    step = 60 / 132 / 4
    for i, note in enumerate(run):
        mix = place(mix, ins.brass(note, step * 1.2, 0.8, 0.05), i * step, 0.45)
        mix = place(mix, ins.bell(note + 12, 0.5, 0.6), i * step, 0.18)
    hit = len(run) * step + 0.04
    swell = ins.cymbal_swell(rng, hit, 0.6)
    mix = place(mix, swell, 0.0, 1.0)
    for note in (65, 69, 72, 76, 79):  # F4 A4 C5 E5 G5: Fmaj9 colour
        mix = place(mix, ins.brass(note, 1.1, 0.9, 0.5, vibrato=0.12), hit, 0.3)
        mix = place(mix, ins.epiano(note, 1.0, 0.7, 0.6), hit, 0.25)
    mix = place(mix, ins.bell(89, 1.6, 0.8), hit, 0.25)  # F6 on top
    mix = place(mix, ins.bass(41, 1.2, 0.9, 0.4), hit, 0.7)  # F2
    mix = place(mix, ins.kick(0.9), hit, 0.6)
    crash = highpass(noise(rng, int(1.6 * RATE)), 4000) * exp_decay(int(1.6 * RATE), 1.6)
    mix = place(mix, crash * 0.08, hit)
    ir = room_ir(rng, 1.4, 6000)
    wet = reverb(mix[0], ir, 0.28)
    return fade_edges(wet, 0.002, 0.08)


def make(rng_for):
    """name -> mono array, at their mastered peak levels."""
    return {
        "buttonUp": normalize_peak(hover_tick(rng_for("hover")), -9),
        "buttonUp2": normalize_peak(action_blip(rng_for("action1")), -6),
        "buttonUp3": normalize_peak(action_click(rng_for("action2")), -6),
        "transitionEnd": normalize_peak(transition_whoosh(rng_for("transition")), -10),
        "soundScoreBoard1": normalize_peak(tally_pop(rng_for("tally")), -4),
        "soundFoulShot": normalize_peak(foul_buzz(rng_for("foul")), -9),
        "soundAchievement": normalize_peak(achievement_chime(rng_for("achievement")), -3),
        "soundFoulEnd": normalize_peak(foul_end_sting(rng_for("foulEnd")), -5),
        "logoJingle": normalize_peak(logo_jingle(rng_for("logo")), -1.5),
    }
