"""Balls: the two ball sheets (highlight, shadow, 16 colour discs) and the four rolling strips.

The strips are rendered as a real sphere rolling along +x (the game turns the sprite to the
direction of travel). Picture 0 shows the marking on the far side; pictures 1..45 are the
visible pass of the number circle from the left edge to the right, so that the roll animation
(pictures 0..45, then 30 entries of picture 0) is one turn of the ball.
"""
import math

import numpy as np

import palette
from common import BALL, hex_rgb, path_mask, save_png, sheet, text_centered

R = 12.6          # drawn radius inside the 26-px frame
SS = 4            # supersampling per axis
ROLL_PICTURES = 46
STRIP_COLUMNS = 23  # two rows a ball: the 4x strips stay narrower than 4096 px
CYCLE_ENTRIES = 76  # pictures 0..45 then 30 more of picture 0

# Light from the top left, a little above the table.
LIGHT = np.array([-0.55, -0.55, 0.63])
LIGHT /= np.linalg.norm(LIGHT)

# id -> colour. Even ids roll with the solid strip, odd ids with the striped one.
# Both sets were spread with palette.pick() from classic pool colours so that
# no two balls (nor a ball and the cue ball, the black or the cloth) look alike
# with normal vision or any of the three full colour blindnesses; build()
# checks it again.
COMMON_COLOURS = {
    0: 0xF7F5EE,   # cue ball
    6: 0x141416,   # the black
    # solids
    2: 0x526BFF, 4: 0xC53108, 8: 0xE68C10, 10: 0x4A2900, 12: 0x6308AD, 14: 0x843142,
    # stripes
    1: 0xFFE631, 3: 0x94BDEF, 5: 0xBD3184, 7: 0xBDFF73, 9: 0xEFB594, 11: 0x00C5BD,
    13: 0x292973, 15: 0x8C73C5,
}
CHAMPION_COLOURS = {
    0: 0xFBF8EF,
    6: 0x0C0C0E,
    2: 0x00947B, 4: 0xFF735A, 8: 0xE69400, 10: 0x29199C, 12: 0xC51052, 14: 0x005231,
    1: 0xF7C55A, 3: 0x00EFFF, 5: 0xD67BBD, 7: 0x52005A, 9: 0xEFE63A, 11: 0x843A08,
    13: 0x8C00FF, 15: 0x847B00,
}
CLOTHS = {"ballSkin.png": 0x1E9A55, "ballSkin2.png": 0x1E63B8}
# Smallest colour distance (delta E) any pair may have under any vision.
MIN_DISTANCE = 15.0
# The cue ball is the one ball a player must find at a glance: every object
# ball keeps twice that from it with normal vision (a silver stripe at 21 read
# as a second cue ball). The colour blind see light yellows and cyans nearer
# it; MIN_DISTANCE holds there.
CUE_DISTANCE = 30.0

GOLD = np.array(hex_rgb(0xE0B044))
WHITE = np.array([0.97, 0.97, 0.95])
INK = np.array([0.07, 0.07, 0.08])
SOLID_SPOT, STRIPE_SPOT = 30, 28   # angular radius of the number circle (degrees)
NUMBER_HEIGHT = 0.80               # figures' em size, in sphere radii
GLYPH = 512                        # samples of the figures' mask each way
_MASKS = {}


def _plane(scale=1):
    """Sample points (supersampled, in design pixels from the frame's centre) of one frame
    drawn `scale` times the design size."""
    n = BALL * scale * SS
    c = (np.arange(n) + 0.5) / (SS * scale) - BALL / 2
    return np.meshgrid(c, c)


def _grid(scale=1):
    """Sample points (supersampled) of one frame drawn `scale` times the design size: the
    sphere normal's x and y, its z, and whether the point lies on the ball."""
    x, y = _plane(scale)
    rr = (x * x + y * y) / (R * R)
    inside = rr < 1
    z = np.sqrt(np.clip(1 - rr, 0, 1))
    return x / R, y / R, z, inside


def _downsample(rgb, alpha):
    """Averages SSxSS blocks (colour weighted by coverage) into a straight-alpha frame."""
    h = alpha.shape[0] // SS
    a = alpha.reshape(h, SS, h, SS).mean(axis=(1, 3))
    pre = (rgb * alpha[..., None]).reshape(h, SS, h, SS, 3).mean(axis=(1, 3))
    col = np.where(a[..., None] > 0, pre / np.maximum(a[..., None], 1e-9), 0)
    return np.concatenate([col, a[..., None]], axis=2)


def _soft_edge(inside, x, y, scale=1):
    r = np.sqrt(x * x + y * y) * R
    return np.clip((R - r) * SS * scale / 2 + 0.5, 0, 1) * inside


def colour_disc(colour, scale=1) -> np.ndarray:
    x, y, z, inside = _grid(scale)
    base = np.array(hex_rgb(colour))
    lambert = np.clip(x * LIGHT[0] + y * LIGHT[1] + z * LIGHT[2], 0, 1)
    shade = 0.62 + 0.30 * lambert + 0.12 * z
    col = np.clip(base[None, None, :] * shade[..., None], 0, 1)
    # A little bounce light on the lower right rim keeps dark balls readable on the cloth.
    rim = np.clip(1 - z, 0, 1) ** 3 * np.clip((x + y) / 1.4, 0, 1) * 0.10
    col = np.clip(col + rim[..., None], 0, 1)
    return _downsample(col, _soft_edge(inside, x, y, scale))


def highlight(scale=1) -> np.ndarray:
    """Specular spot towards local +x, 12 degrees below it (the game turns this frame so that
    direction faces the lamp), plus shading on the far side for roundness."""
    x, y, z, inside = _grid(scale)
    ang = math.radians(12)
    elev = math.radians(38)
    L = np.array([math.cos(ang) * math.cos(elev), math.sin(ang) * math.cos(elev), math.sin(elev)])
    ndotl = x * L[0] + y * L[1] + z * L[2]
    # Half vector towards the viewer: a sharp glint and a broader sheen.
    Hv = L + np.array([0, 0, 1.0])
    Hv /= np.linalg.norm(Hv)
    ndoth = np.clip(x * Hv[0] + y * Hv[1] + z * Hv[2], 0, 1)
    glint = ndoth ** 90
    sheen = ndoth ** 12 * 0.35
    dark = np.clip(1 - np.clip(ndotl, 0, 1), 0, 1) ** 1.7 * 0.42
    edge = _soft_edge(inside, x, y, scale)
    # Compose white light over black shade as one straight-alpha colour.
    light_a = np.clip(glint + sheen, 0, 1)
    a = light_a + dark * (1 - light_a)
    col = np.where(a[..., None] > 0, (light_a / np.maximum(a, 1e-9))[..., None] * np.ones(3), 0)
    return _downsample(col, a * edge)


def shadow(scale=1) -> np.ndarray:
    """A soft dark disc (drawn multiplied at 0.7 alpha, offset down-right)."""
    x, y = _plane(scale)
    r = np.sqrt(x * x + y * y)
    # A full core, so that at the game's 0.7 it takes 70 % of the light off
    # the lit cloth, and a 4 px penumbra.
    a = np.clip((12.8 - r) / 4.0, 0, 1)
    a = a * a * (3 - 2 * a)
    col = np.zeros(x.shape + (3,))
    return _downsample(col, a)


def _rotate(x, y, z, phi):
    """Surface normal in the ball's own frame after it has rolled by phi along +x."""
    c, s = math.cos(phi), math.sin(phi)
    return x * c - z * s, y, x * s + z * c


def roll_phase(k: int) -> float:
    """Turn of the ball (radians) shown by picture k; picture 0 faces the mark away."""
    if k == 0:
        return math.pi
    step = 2 * math.pi / CYCLE_ENTRIES
    return -math.pi + (k + (CYCLE_ENTRIES - ROLL_PICTURES) / 2) * step


def _number_mask(number: int, half: float) -> np.ndarray:
    """Coverage of the number's figures on the spot's tangent plane: a GLYPH x GLYPH square
    spanning -half..half (sphere radii) each way, figures upright (+y down the picture)."""
    key = (number, half)
    if key not in _MASKS:
        size = GLYPH

        def draw(cr):
            unit = size / (2 * half)
            text_centered(cr, str(number), size / 2, size / 2, NUMBER_HEIGHT * unit,
                          family="DejaVu Sans Condensed")
            cr.fill()
        _MASKS[key] = path_mask(size, size, draw)
    return _MASKS[key]


def _sample(mask: np.ndarray, u, v, half: float):
    """Bilinear look-up of the mask at tangent-plane points (u, v); 0 outside it."""
    n = mask.shape[0]
    gx = (u / half * 0.5 + 0.5) * n - 0.5
    gy = (v / half * 0.5 + 0.5) * n - 0.5
    x0 = np.clip(np.floor(gx).astype(int), 0, n - 2)
    y0 = np.clip(np.floor(gy).astype(int), 0, n - 2)
    fx = np.clip(gx - x0, 0, 1)
    fy = np.clip(gy - y0, 0, 1)
    top = mask[y0, x0] * (1 - fx) + mask[y0, x0 + 1] * fx
    bot = mask[y0 + 1, x0] * (1 - fx) + mask[y0 + 1, x0 + 1] * fx
    inside = (gx >= 0) & (gy >= 0) & (gx <= n - 1) & (gy <= n - 1)
    return (top * (1 - fy) + bot * fy) * inside


def roll_picture(k: int, striped: bool, fancy: bool, number: int = 0, scale: int = 1) -> np.ndarray:
    """Picture k of the roll of a ball whose spot carries `number` (0: a blank spot)."""
    x, y, z, inside = _grid(scale)
    bx, by, bz = _rotate(x, y, z, roll_phase(k))
    px = R * SS * scale                              # samples per sphere radius
    alpha = np.zeros(x.shape)
    col = np.zeros(x.shape + (3,)) + WHITE
    if striped:
        beta = math.radians(14)                      # band tilted a little off the rolling circle
        pole = (0.0, math.cos(beta), math.sin(beta))
        spot_c = (0.0, -math.sin(beta), math.cos(beta))
        band = 0.50                                  # sine of the band's half-width angle
        d = np.abs(bx * pole[0] + by * pole[1] + bz * pole[2])
        cap = np.clip((d - band) * px / 2.0 + 0.5, 0, 1)
        alpha = np.maximum(alpha, cap)
        if fancy:
            trim = np.clip(1 - np.abs(d - band - 0.035) * px / 1.6, 0, 1)
            col = col * (1 - trim[..., None]) + GOLD * trim[..., None]
            alpha = np.maximum(alpha, trim)
        spot_r = math.radians(STRIPE_SPOT)
    else:
        lat = math.radians(16)
        spot_c = (0.0, math.sin(lat), math.cos(lat))
        spot_r = math.radians(SOLID_SPOT)
    # The number circle.
    cosd = bx * spot_c[0] + by * spot_c[1] + bz * spot_c[2]
    ang = np.arccos(np.clip(cosd, -1, 1))
    soft = 2.2 / px
    spot = np.clip((spot_r - ang) / soft + 0.5, 0, 1)
    if fancy:
        ring = np.clip(1 - np.abs(ang - spot_r * 0.80) / (soft * 0.9), 0, 1) * (ang < spot_r)
        col = col * (1 - ring[..., None]) + GOLD * ring[..., None]
    if number:
        # Painted on the spot: the figures lie on its tangent plane, across the roll (+x)
        # and down the ball (the spot's own "down", +y when it faces the viewer).
        half = math.sin(spot_r)
        down = np.array([0.0, spot_c[2], -spot_c[1]])
        u = bx
        v = bx * down[0] + by * down[1] + bz * down[2]
        ink = _sample(_number_mask(number, half), u, v, half) * (cosd > 0) * spot
        col = col * (1 - ink[..., None]) + INK * ink[..., None]
    alpha = np.maximum(alpha, spot)
    # Limb darkening keeps the white parts round; the highlight frame does the rest.
    col = col * (0.80 + 0.20 * z)[..., None]
    edge = _soft_edge(inside, x, y, scale)
    return _downsample(np.clip(col, 0, 1), alpha * edge)


def ball_sheet(colours, scale=1) -> np.ndarray:
    frames = [highlight(scale), shadow(scale)] + [colour_disc(colours[i], scale) for i in range(16)]
    return sheet(frames)


def strip_ids(striped: bool):
    """The ids whose rolls a strip holds, in its order: even ids (the cue ball first) or odd."""
    return list(range(1 if striped else 0, 16, 2))


def roll_strip(striped: bool, fancy: bool, scale: int = 1) -> np.ndarray:
    """One ball after another, each its ROLL_PICTURES pictures in reading order, STRIP_COLUMNS
    a row; the cue ball's spot stays blank."""
    frames = [roll_picture(k, striped, fancy, i, scale) for i in strip_ids(striped) for k in range(ROLL_PICTURES)]
    return sheet(frames, STRIP_COLUMNS)


def ghost_ball(scale=1) -> np.ndarray:
    """Three frames of a translucent ring whose dashes turn a third of a step each frame."""
    frames = []
    x, y = _plane(scale)
    r = np.sqrt(x * x + y * y)
    theta = np.arctan2(y, x)
    for f in range(3):
        ring = np.clip(1 - np.abs(r - 11.3) / 1.6, 0, 1)
        dashes = 12
        phase = (theta / (2 * math.pi) * dashes + f / 3.0) % 1.0
        dash = np.clip(np.minimum(phase, 1 - phase) * 2 * 6 - 1.2, 0, 1)
        fill = np.clip((11.0 - r) * 2, 0, 1) * 0.22
        inner = np.clip(1 - np.abs(r - 11.4) / 2.4, 0, 1) * 0.35
        a = np.maximum(np.maximum(ring * (0.6 + 0.4 * dash), fill), inner * 0.6)
        col = np.ones(x.shape + (3,))
        frames.append(_downsample(col, np.clip(a, 0, 1)))
    return sheet(frames)


def check_colours(colours, cloth, name):
    d, vision, a, b = palette.worst_pair({**colours, "cloth": cloth})
    print(f"  {name}: nearest pair {a}/{b}, delta E {d:.1f} ({vision})")
    if d < MIN_DISTANCE:
        raise SystemExit(f"{name}: balls {a} and {b} look alike ({vision}, delta E {d:.1f})")
    cue = palette.lab(palette.hex_to_rgb(colours[0]))
    d, near = min((float(np.linalg.norm(palette.lab(palette.hex_to_rgb(c)) - cue)), i)
                  for i, c in colours.items() if i != 0)
    print(f"  {name}: nearest to the cue ball {near}, delta E {d:.1f}")
    if d < CUE_DISTANCE:
        raise SystemExit(f"{name}: ball {near} reads as the cue ball (delta E {d:.1f})")


def build(lib, scale=1):
    """The sheets and strips into `lib`, drawn `scale` times the design size (1: the
    committed set)."""
    for name, colours in (("ballSkin.png", COMMON_COLOURS), ("ballSkin2.png", CHAMPION_COLOURS)):
        check_colours(colours, CLOTHS[name], name)
        save_png(ball_sheet(colours, scale), lib / name)
    save_png(roll_strip(False, False, scale), lib / "ballRollSkin.png")
    save_png(roll_strip(True, False, scale), lib / "ballRollSkin1.png")
    save_png(roll_strip(False, True, scale), lib / "ballRollSkin1b2.png")
    save_png(roll_strip(True, True, scale), lib / "ballRollSkin2b2.png")
    save_png(ghost_ball(scale), lib / "cueHintBall2.png")
