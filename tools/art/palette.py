"""Ball colours a player tells apart: colour distance (CIELAB, delta E 1976)
under normal vision and under full protanopia, deuteranopia and tritanopia
(the Machado, Oliveira and Fernandes 2009 simulation, severity 1, in linear
RGB). The sets in balls.py are chosen with pick() and checked with
worst_pair()."""
import itertools

import numpy as np

SIMULATIONS = {
    "normal": np.eye(3),
    "protan": np.array([[0.152286, 1.052583, -0.204868],
                        [0.114503, 0.786281, 0.099216],
                        [-0.003882, -0.048116, 1.051998]]),
    "deutan": np.array([[0.367322, 0.860646, -0.227968],
                        [0.280085, 0.672501, 0.047413],
                        [-0.011820, 0.042940, 0.968881]]),
    "tritan": np.array([[1.255528, -0.076749, -0.178779],
                        [-0.078411, 0.930809, 0.147602],
                        [0.004733, 0.691367, 0.303900]]),
}

_XYZ = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
_WHITE = _XYZ @ np.ones(3)


def to_linear(rgb):
    rgb = np.asarray(rgb, dtype=np.float64)
    return np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)


def lab(rgb, vision="normal"):
    """CIELAB of sRGB colours (..., 3) in 0..1 as seen with `vision`."""
    lin = np.clip(to_linear(rgb) @ SIMULATIONS[vision].T, 0, 1)
    xyz = lin @ _XYZ.T / _WHITE
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def hex_to_rgb(v):
    return np.array([(v >> 16) & 255, (v >> 8) & 255, v & 255]) / 255.0


def worst_pair(colours):
    """(delta E, vision, a, b) of the two colours of {id: 0xRRGGBB} most alike
    under any of the visions."""
    ids = sorted(colours, key=str)
    rgb = np.array([hex_to_rgb(colours[i]) for i in ids])
    worst = (float("inf"), "", -1, -1)
    for vision in SIMULATIONS:
        L = lab(rgb, vision)
        for a, b in itertools.combinations(range(len(ids)), 2):
            d = float(np.linalg.norm(L[a] - L[b]))
            if d < worst[0]:
                worst = (d, vision, ids[a], ids[b])
    return worst


def pick(anchors, fixed=(), avoid=(), radius=16.0, rounds=8):
    """Moves each anchor colour (a list of 0xRRGGBB) within `radius` (delta E,
    normal vision) of itself so that the smallest distance under any vision
    to the other balls, the `fixed` colours and the cloth (`avoid`) grows.
    The set keeps its look; only the near-twins move apart."""
    levels = np.linspace(0, 1, 32)
    cand = np.array(list(itertools.product(levels, repeat=3)))
    views = {v: lab(cand, v) for v in SIMULATIONS}
    chosen = [hex_to_rgb(c) for c in anchors]
    near = [np.nonzero(np.linalg.norm(views["normal"] - lab(c), axis=1) <= radius)[0] for c in chosen]
    base = [hex_to_rgb(c) for c in fixed] + [hex_to_rgb(c) for c in avoid]

    def nearest(points, idx):
        """Smallest distance of the candidates idx to points, under any vision."""
        P = np.array(points)
        out = np.full(len(idx), np.inf)
        for v in SIMULATIONS:
            d = np.linalg.norm(views[v][idx][:, None, :] - lab(P, v)[None, :, :], axis=2).min(axis=1)
            out = np.minimum(out, d)
        return out

    for _ in range(rounds):
        for i in range(len(chosen)):
            others = base + chosen[:i] + chosen[i + 1:]
            d = nearest(others, near[i])
            chosen[i] = cand[near[i][int(np.argmax(d))]]
    return [int(round(c[0] * 255)) << 16 | int(round(c[1] * 255)) << 8 | int(round(c[2] * 255)) for c in chosen]
