"""How loud every sound is played, and the rules the set is mastered to.

Loudness is compared as the player hears it: the file's integrated loudness
(loudness.py) plus the volume the game plays it at. The reference is the
hardest ball clack at full strength; every other sound gets a target in LU
relative to it, and make_sounds scales each sound to its target."""

import math

# Kinds, in the order the listing shows them.
KINDS = ("table", "feedback", "interface", "music")

# file stem -> (kind, volume the game plays it at, what that volume is).
# A ball or cue layer k (1..4) is chosen for strengths 20(k-1) up to 20k, so
# it is heard at up to 0.2k; layer 5 serves 80 and up, full volume from 100.
PLAYED = {
    **{f"ballStrike{k}": ("table", min(0.2 * k, 1.0), f"strength <{20 * k}" if k < 5 else "full strength")
       for k in range(1, 6)},
    **{f"cueStrike{k}": ("table", min(0.2 * k, 1.0), f"power <{20 * k}" if k < 5 else "full power")
       for k in range(1, 6)},
    "ballBoardEdge": ("table", 1.0, "full strength"),
    "ballPocketed": ("table", 1.0, "always full"),
    "transitionEnd": ("feedback", 1.0, "after every shot"),
    "soundScoreBoard1": ("feedback", 1.0, "result lines"),
    "soundFoulShot": ("feedback", 1.0, "foul"),
    "soundAchievement": ("feedback", 1.0, "achievement"),
    "soundFoulEnd": ("feedback", 1.0, "foul end"),
    "logoJingle": ("feedback", 1.0, "logo, results"),
    "buttonUp": ("interface", 0.7, "hover"),
    "buttonUp2": ("interface", 0.7, "action 1"),
    "buttonUp3": ("interface", 0.7, "action 2"),
    "mainMenuBackground": ("music", 1.0, "menu loop"),
    "gameBackground": ("music", 0.1, "table ambience"),
    "gameBackgroundMusic": ("music", 0.3, "device game music (web 0.1)"),
}

REFERENCE = "ballStrike5"
GAME_LOOPS = ("gameBackground", "gameBackgroundMusic")

# Loudness at the played volume, in LU against the reference. The layers are
# given by their files' steps (a soft layer is quieter in itself, and the
# game's volume comes on top).
def _layer(file_lu, stem):
    """A layer's target from its file's level against the reference file."""
    return file_lu + 20 * math.log10(PLAYED[stem][1])


TARGET = {
    **{f"ballStrike{k}": _layer(lu, f"ballStrike{k}") for k, lu in zip(range(1, 6), (-9, -6.5, -4.5, -2.5, 0))},
    **{f"cueStrike{k}": _layer(lu, f"cueStrike{k}") for k, lu in zip(range(1, 6), (-10.5, -8, -6, -4, -1.5))},
    "ballBoardEdge": -2.0,
    "ballPocketed": -3.0,
    "transitionEnd": -9.0,
    "soundScoreBoard1": -5.0,
    "soundFoulShot": -4.0,
    "soundAchievement": -3.0,
    "soundFoulEnd": -3.5,
    "logoJingle": -2.0,
    "buttonUp": -9.0,
    "buttonUp2": -7.0,
    "buttonUp3": -7.5,
    "mainMenuBackground": -6.0,
    "gameBackground": -14.0,
    "gameBackgroundMusic": -12.5,
}


def volume_db(stem):
    return 20 * math.log10(PLAYED[stem][1])


def file_target(stem, reference_lufs):
    """The file loudness (LUFS) a sound is mastered to."""
    return reference_lufs + TARGET[stem] - volume_db(stem)


# A phone-sized speaker plays nothing under about 500 Hz: the table's soft
# contacts must keep most of their loudness there (and their body where the
# bass is played).
SMALL_SPEAKER_LU = 6.0
BODY_SHARE = 0.4
SOFT_CONTACTS = ("ballBoardEdge", "ballPocketed")


def rising(values):
    return all(b > a for a, b in zip(values, values[1:]))


def check(measured):
    """The ordering rules, on measured = {stem: {"lufs", "peak" (dBFS), "onset"
    and "centre" (Hz), "loss" (LU through a small speaker), "low" (energy share
    under 300 Hz)}}. Returns [(rule, ok, detail)]."""
    heard = {s: f["lufs"] + volume_db(s) for s, f in measured.items()}
    ref = heard[REFERENCE]
    rules = []

    def rule(text, ok, detail):
        rules.append((text, bool(ok), detail))

    for bank in ("ballStrike", "cueStrike"):
        stems = [f"{bank}{k}" for k in range(1, 6)]
        for key, what, fmt in (("lufs", "loudness", "{:.1f}"), ("peak", "peak", "{:.1f}"),
                                ("onset", "brightness of the hit (first 20 ms)", "{:.0f}"),
                                ("centre", "brightness overall", "{:.0f}")):
            values = [measured[s][key] for s in stems]
            rule(f"{bank} layers 1..5 rise in {what}", rising(values), " < ".join(fmt.format(v) for v in values))
    others = {s: v for s, v in heard.items() if s != REFERENCE}
    loudest = max(others, key=others.get)
    rule("a full-strength ball clack is the loudest sound", ref > others[loudest],
         f"clack {ref:.1f}, next {loudest} {others[loudest]:.1f}")
    for s in ("ballBoardEdge", "cueStrike5"):
        gap = ref - heard[s]
        rule(f"{s} at full strength sits 0.5..4 LU under the clack", 0.5 <= gap <= 4,
             f"{gap:.1f} LU under" if gap >= 0 else f"{-gap:.1f} LU over")
    for s in SOFT_CONTACTS:
        f = measured[s]
        rule(f"{s} keeps its loudness on a small speaker (500 Hz high-pass) within {SMALL_SPEAKER_LU:g} LU",
             f["loss"] <= SMALL_SPEAKER_LU, f"{f['loss']:.1f} LU lost")
        rule(f"{s} keeps its body: at least {BODY_SHARE:.0%} of its energy under 300 Hz", f["low"] >= BODY_SHARE,
             f"{f['low']:.0%}")
    cues = [s for s in heard if PLAYED[s][0] in ("feedback", "interface")]
    top = max(cues, key=heard.get)
    rule("no feedback or interface sound tops the clack", heard[top] < ref, f"loudest {top} {heard[top]:.1f}")
    full = ["ballStrike5", "cueStrike5", "ballBoardEdge", "ballPocketed"] + cues
    quietest = min(full, key=heard.get)
    # The game's own loops play under the table; the menu loop plays alone
    # (with the interface blips) and only has to stay under the clack.
    for s in GAME_LOOPS:
        rule(f"{s} sits under every full table sound and every cue", heard[s] < heard[quietest],
             f"{heard[s]:.1f} vs {quietest} {heard[quietest]:.1f}")
    return rules
