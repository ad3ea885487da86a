"""Cue sticks (412x13, tip at the right end) and the cue's soft shadow."""
import math

import numpy as np

from common import hex_rgb, rng, save_png

CW, CH = 412, 13
SS = 4
BUTT_R, TIP_R = 6.2, 2.5
# Pixels per design pixel of the pictures being drawn (build() sets it).
S = 1


def radius_at(x):
    t = np.clip(x / CW, 0, 1)
    # The shaft tapers faster over its last third, as a real cue does.
    return BUTT_R + (TIP_R - BUTT_R) * (0.55 * t + 0.45 * t ** 2.2)


def _sample_grid():
    xs = (np.arange(CW * S * SS) + 0.5) / (S * SS)
    ys = (np.arange(CH * S * SS) + 0.5) / (S * SS)
    return np.meshgrid(xs, ys)


def _downsample(col, a):
    h, w = CH * S, CW * S
    A = a.reshape(h, SS, w, SS).mean(axis=(1, 3))
    pre = (col * a[..., None]).reshape(h, SS, w, SS, 3).mean(axis=(1, 3))
    out = np.where(A[..., None] > 0, pre / np.maximum(A[..., None], 1e-9), 0)
    return np.concatenate([out, A[..., None]], axis=2)


def _edge(v):
    """Coverage of a ramp from 0 to 1 over v, steeper at a finer scale about the same middle."""
    return np.clip(v if S == 1 else (v - 0.5) * S + 0.5, 0, 1)


def _coverage(x, y):
    r = radius_at(x)
    dy = y - CH / 2
    # Edges as many finer pixels wide at a scale as design pixels at design size.
    a = np.clip((r - np.abs(dy)) * S * SS * 0.5 + 0.5, 0, 1)
    # Rounded butt and tip.
    a *= _edge(x * 2)
    tip_round = _edge((CW - x) * 2.0 + 1 - (dy / np.maximum(r, 1e-3)) ** 2 * 1.2)
    return a * tip_round, dy / np.maximum(r, 1e-3)


def cue_picture(parts, seed, points=None, inlays=None) -> np.ndarray:
    """parts: list of (x_end, colour, kind) from butt to tip; kind: wood, wrap, metal, plain."""
    x, y = _sample_grid()
    a, v = _coverage(x, y)
    v = np.clip(v, -1, 1)
    g = rng(seed)
    col = np.zeros(x.shape + (3,))
    start = 0.0
    grain = np.sin(x * 0.22 + 2.0 * np.sin(x * 0.031 + 1.3) + v * 0.6) * 0.5 + 0.5
    weave = ((np.floor(x * 1.2) + np.floor((v + 1) * 5)) % 2)
    fine = g.normal(0, 1, x.shape) * 0.02
    for end, colour, kind in parts:
        m = (x >= start) & (x < end)
        c = np.array(hex_rgb(colour))
        if kind == "wood":
            shade = 0.90 + 0.12 * grain + fine
        elif kind == "maple":
            shade = 0.97 + 0.05 * np.sin(x * 0.09 + 1.7 * np.sin(x * 0.013)) + fine * 0.6
        elif kind == "wrap":
            shade = 0.80 + 0.25 * weave + fine * 2
        elif kind == "metal":
            shade = 0.75 + 0.6 * np.exp(-((v + 0.35) / 0.3) ** 2)
        else:
            shade = 1.0 + fine
        col[m] = (c[None, :] * shade[m][:, None])
        start = end
    if points:
        x0, x1, colour = points
        # Spliced points: light wood tongues reaching from the forearm towards the tip.
        t = (x - x0) / (x1 - x0)
        for centre in (-0.9, 0.0, 0.9):
            m = (t >= 0) & (t <= 1) & (np.abs(v - centre) < 0.42 * (1 - t))
            col[m] = np.array(hex_rgb(colour)) * (0.97 + fine[m][:, None])
            # A thin dark veneer line round each point.
            edge = (t >= 0) & (t <= 1) & (np.abs(np.abs(v - centre) - 0.42 * (1 - t) - 0.05) < 0.05)
            col[edge] = col[edge] * 0.45
    if inlays:
        for (cx, colour) in inlays:
            m = (np.abs(x - cx) / 2.2 + np.abs(v) / 0.35) < 1
            col[m] = np.array(hex_rgb(colour))
    # Round the cylinder: light from above, a glossy streak along the upper third.
    body = 0.50 + 0.50 * np.sqrt(np.clip(1 - v * v, 0, 1))
    streak = np.exp(-((v + 0.45) / 0.16) ** 2) * 0.42
    col = col * body[..., None] + streak[..., None]
    return _downsample(np.clip(col, 0, 1), a)


def common_cue():
    parts = [(4, 0x151515, "plain"), (22, 0x3A2416, "wood"), (24, 0xD8D8DC, "metal"),
             (112, 0x23303F, "wrap"), (114, 0xD8D8DC, "metal"), (192, 0x4A2A16, "wood"),
             (197, 0xC9CCD2, "metal"), (399, 0xE6C592, "maple"), (407, 0xF3EFE4, "plain"),
             (CW, 0x2F68B8, "plain")]
    return cue_picture(parts, 41, points=(114, 176, 0xD9B178))


def champion_cue():
    parts = [(4, 0x0E0E0E, "plain"), (22, 0x17100C, "wood"), (25, 0xE2B24A, "metal"),
             (112, 0x8E1420, "wrap"), (115, 0xE2B24A, "metal"), (192, 0x17100C, "wood"),
             (198, 0xE2B24A, "metal"), (399, 0xEED4A6, "maple"), (407, 0xF6F1E6, "plain"),
             (CW, 0x1F4FA8, "plain")]
    inlays = [(10, 0xF2E6C8), (16, 0xF2E6C8), (150, 0xE2B24A), (184, 0xF2E6C8)]
    return cue_picture(parts, 42, points=(115, 178, 0xF0E2C0), inlays=inlays)


def cue_shadow():
    """Soft grey core with fully clear fringes: the board stretches it up to 4x in height."""
    ys, xs = (np.mgrid[0:CH * S, 0:CW * S].astype(np.float64) + 0.5) / S
    dy = np.abs(ys - CH / 2)
    r = radius_at(xs)
    sigma = 1.1 + 0.42 * r
    core = np.exp(-(dy / sigma) ** 2)
    fringe = np.clip((CH / 2 - dy) / 2.5, 0, 1)
    ends = np.clip(xs / 10.0, 0, 1) * np.clip((CW - xs) / 6.0, 0, 1)
    a = 0.5 * core * fringe * ends
    out = np.zeros((CH * S, CW * S, 4))
    out[..., :3] = 0.05
    out[..., 3] = a
    return out


def build(lib, scale=1):
    """The cues and the cue's shadow into `lib`, drawn `scale` times the design size."""
    global S
    S = scale
    save_png(common_cue(), lib / "cue.png")
    save_png(champion_cue(), lib / "cue2.png")
    save_png(cue_shadow(), lib / "cueShadow.png")
