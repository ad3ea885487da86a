"""Table scene: both table pictures, the pocket, floor tile, shadow masks and light overlays."""
import math
from dataclasses import dataclass

import numpy as np

import geometry as geo
from common import (fractal_noise, gaussian_blur, hex_rgb, over, path_mask, polygon, rng,
                    rounded_rect, save_jpg, save_png, smooth_noise, solid)

W, H = geo.TABLE_W, geo.TABLE_H
# Pixels per design pixel of the table picture being drawn (build() sets it):
# shapes are drawn at it, noise is made at design size and smoothly enlarged,
# so every set shows the same table.
S = 1


def mask(draw):
    """Coverage of what `draw(cr)` fills, drawn in design pixels at the picture's scale."""
    return path_mask(W * S, H * S, lambda cr: (cr.scale(S, S), draw(cr)))


def grid():
    """Design-pixel coordinates (ys, xs) of the picture's pixels; whole numbers at design size."""
    ys, xs = np.mgrid[0:H * S, 0:W * S].astype(np.float64)
    return (ys + 0.5) / S - 0.5, (xs + 0.5) / S - 0.5


def enlarged(a):
    """A design-size field (H x W) at the picture's scale, bilinear."""
    if S == 1:
        return a

    def axis(n):
        c = np.clip((np.arange(n * S) + 0.5) / S - 0.5, 0, n - 1)
        i0 = np.minimum(np.floor(c).astype(int), n - 2)
        return i0, c - i0
    y0, fy = axis(a.shape[0])
    x0, fx = axis(a.shape[1])
    top = a[y0][:, x0] * (1 - fx) + a[y0][:, x0 + 1] * fx
    bot = a[y0 + 1][:, x0] * (1 - fx) + a[y0 + 1][:, x0 + 1] * fx
    return top * (1 - fy[:, None]) + bot * fy[:, None]


def blur(a, sigma):
    """gaussian_blur with sigma in design pixels."""
    return gaussian_blur(a, sigma * S)


def shifted(a, n):
    """Moved n design pixels right and down."""
    return np.roll(np.roll(a, n * S, 0), n * S, 1)


@dataclass
class TableStyle:
    name: str
    cloth: int
    cushion: int
    wood: int
    wood_dark: int
    wood_light: int
    plate: int          # pocket plates on the rails: metal, darkest tone
    plate_mid: int
    plate_light: int    # the reflected lamp
    diamond: int
    liner: int          # leather pocket liners
    liner_light: int
    seed: int


COMMON = TableStyle("board", cloth=0x1E9A55, cushion=0x17834A, wood=0x8A4B22, wood_dark=0x4E2410,
                    wood_light=0xC27A3E, plate=0x2A2C31, plate_mid=0x8A8F98, plate_light=0xF2F5FA,
                    diamond=0xF4EAD2, liner=0x2B1A10, liner_light=0x8A5A36, seed=101)
CHAMPIONS = TableStyle("board2", cloth=0x1E63B8, cushion=0x184F98, wood=0x4A1E14, wood_dark=0x220A06,
                       wood_light=0x8E3F28, plate=0x5A3A0E, plate_mid=0xC08F35, plate_light=0xFFF0B8,
                       diamond=0xF2D27A, liner=0x24140E, liner_light=0x7A4A2E, seed=202)


def rgb(v):
    return np.array(hex_rgb(v))


# --- textures -------------------------------------------------------------------------------

def wood_texture(style: TableStyle) -> np.ndarray:
    """Polished wood with grain running along each rail, mitred at the corners."""
    g = rng(style.seed)
    ys, xs = grid()
    # Grain along x (top/bottom rails) and along y (side rails).
    def grain(along, across, seed_off):
        gg = rng(style.seed + seed_off)
        warp = enlarged(fractal_noise(gg, H, W, (40, 90), 3) if along is xs else fractal_noise(gg, H, W, (90, 40), 3))
        streak = enlarged(smooth_noise(gg, H, W, (1.5, 60)) if along is xs else smooth_noise(gg, H, W, (60, 1.5)))
        rings = np.sin(2 * math.pi * (across / 11.0 + 0.55 * warp))
        return 0.38 * rings + 0.5 * streak
    gh = grain(xs, ys, 1)
    gv = grain(ys, xs, 2)
    d_top = ys - geo.TABLE_TOP
    d_bot = geo.TABLE_BOTTOM - ys
    d_left = xs
    d_right = W - xs
    vertical = np.minimum(d_left, d_right) < np.minimum(d_top, d_bot)
    pattern = np.where(vertical, gv, gh)
    fine = enlarged(g.normal(0, 1, (H, W))) * 0.04
    t = np.clip(0.5 + 0.32 * pattern + fine, 0, 1)[..., None]
    dark, mid, light = rgb(style.wood_dark), rgb(style.wood), rgb(style.wood_light)
    col = np.where(t < 0.5, dark + (mid - dark) * (t / 0.5), mid + (light - mid) * ((t - 0.5) / 0.5))
    # Rounded, polished rail: a soft sheen across each rail's width, brightest near its inner third.
    width_top = 68 - geo.TABLE_TOP
    width_bot = geo.TABLE_BOTTOM - 347
    widths = np.where(vertical, np.where(d_left < d_right, 24.0, 26.0),
                      np.where(d_top < d_bot, float(width_top), float(width_bot)))
    dist = np.where(vertical, np.minimum(d_left, d_right), np.minimum(d_top, d_bot))
    tt = np.clip(dist / widths, 0, 1.4)
    sheen = 0.82 + 0.42 * np.exp(-((tt - 0.42) / 0.2) ** 2) + 0.12 * np.exp(-((tt - 0.12) / 0.06) ** 2)
    # Light from the top left: top and left rails a touch brighter.
    side_light = np.where(vertical, np.where(d_left < d_right, 1.05, 0.93),
                          np.where(d_top < d_bot, 1.06, 0.92))
    col = col * (sheen * side_light)[..., None]
    # Specular streak along the crown.
    specular = np.exp(-((tt - 0.38) / 0.07) ** 2) * 0.16
    col = col + specular[..., None]
    return np.clip(col, 0, 1)


def cloth_texture(style: TableStyle) -> np.ndarray:
    g = rng(style.seed + 10)
    ys, xs = grid()
    base = rgb(style.cloth)
    low = enlarged(fractal_noise(g, H, W, 60, 3)) * 0.035
    grain = enlarged(g.normal(0, 1, (H, W))) * 0.028
    nap = enlarged(smooth_noise(g, H, W, (1, 3))) * 0.015
    # The lamp over the table: a bright, slightly warm pool over the middle
    # that falls off to about 60 % at the cushions and 55 % in the corners.
    shade = (1 + low + grain + nap) * lamp_pool(xs, ys)
    col = base[None, None, :] * shade[..., None]
    warm = np.clip(lamp_pool(xs, ys) - 1.0, 0, None)[..., None] * np.array([0.10, 0.07, 0.0])
    return np.clip(col + warm, 0, 1)


def lamp_pool(xs, ys):
    """Light on the cloth from one long lamp over the table's centre (1 =
    the cloth's own colour)."""
    r = np.sqrt(((xs - 319.0) / 300.0) ** 2 + ((ys - 207.5) / 170.0) ** 2)
    return 0.55 + 0.70 * np.exp(-1.9 * r ** 2)


# --- picture --------------------------------------------------------------------------------

def band_quads(dist):
    """One quad per outline segment covering the strip from the outline out to `dist`."""
    off = geo.offset_outline(dist)
    n = len(geo.OUTLINE)
    return [(geo.OUTLINE[i], geo.OUTLINE[(i + 1) % n], off[(i + 1) % n], off[i]) for i in range(n)]


def in_polygon_mask():
    return mask(lambda cr: (polygon(cr, geo.OUTLINE), cr.fill()))


def hole_mask():
    """Transparent holes: a disc round each pocket point, kept inside the outline so that
    every cushion and jaw stays opaque."""
    def draw(cr):
        polygon(cr, geo.OUTLINE)
        cr.clip()
        for (px, py) in geo.POCKETS:
            cr.arc(px, py, geo.HOLE_R, 0, 2 * math.pi)
            cr.new_sub_path()
        cr.fill()
    return mask(draw)


CAP_W, CAP_H, CAP_R = 62, 66, 26   # corner caps, measured from the frame's corners
MIDDLE_PLATE_R = 26


def plate_mask(i):
    px, py = geo.POCKETS[i]
    if i in (1, 4):
        return mask(lambda cr: (cr.arc(px, py, MIDDLE_PLATE_R, 0, 2 * math.pi), cr.fill()))
    right, bottom = px > W / 2, py > H / 2

    def draw(cr):
        # Drawn for the top-left corner, mirrored into the others.
        if right:
            cr.translate(W, 0)
            cr.scale(-1, 1)
        if bottom:
            cr.translate(0, geo.TABLE_TOP + geo.TABLE_BOTTOM)
            cr.scale(1, -1)
        top = geo.TABLE_TOP
        cr.move_to(0, top)
        cr.line_to(CAP_W, top)
        cr.line_to(CAP_W, top + CAP_H - CAP_R)
        cr.arc(CAP_W - CAP_R, top + CAP_H - CAP_R, CAP_R, 0, math.pi / 2)
        cr.line_to(0, top + CAP_H)
        cr.close_path()
        cr.fill()
    return mask(draw)


def metal_plate(style, plate, px, py, xs, ys, seed):
    """Polished metal: the lamp and the room reflected as bands across the
    plate, fine brushing, a bright bevel on the edges that face the lamp and
    a dark one on those that face away."""
    g = rng(style.seed + 40 + seed)
    dark, mid, light = rgb(style.plate), rgb(style.plate_mid), rgb(style.plate_light)
    # Position across the plate along the light's direction (top left = -1).
    u = np.clip(((xs - px) + (ys - py)) / 70.0, -1.2, 1.2)
    env = (0.42 + 0.30 * np.tanh(-2.2 * u)                     # brighter towards the lamp
           + 0.55 * np.exp(-((u + 0.28) / 0.16) ** 2)         # the lamp's reflection
           + 0.18 * np.exp(-((u - 0.55) / 0.10) ** 2))        # a second, faint window
    brushed = enlarged(smooth_noise(g, H, W, (0.8, 14))) * 0.05
    t = np.clip(env + brushed, 0, 1.4)
    col = np.where((t < 0.5)[..., None], dark + (mid - dark) * (t / 0.5)[..., None],
                   mid + (light - mid) * np.clip((t - 0.5) / 0.6, 0, 1)[..., None])
    # Bevel: the edge normal from the blurred mask's slope.
    soft = blur(plate, 1.2)
    gy, gx = np.gradient(soft)
    facing = np.clip((gx + gy) / (np.hypot(gx, gy) + 1e-6), -1, 1)  # >0: edge faces the lamp
    rim = np.clip(plate - blur(plate, 1.4), 0, 1) * 2.5
    col = col + (np.clip(facing, 0, 1) * rim)[..., None] * 0.45 - (np.clip(-facing, 0, 1) * rim)[..., None] * 0.35
    return np.clip(col, 0, 1)


def leather_liner(style, t, xs, ys, px, py):
    """A rolled leather liner behind a pocket's cup: t runs from the hole's
    edge (0) outwards; stitched once, lit from the top left."""
    dark, light = rgb(style.liner), rgb(style.liner_light)
    roll = np.exp(-((t - 0.35) / 0.3) ** 2)                    # the rolled lip's crown
    facing = np.clip(-((xs - px) + (ys - py)) / (np.hypot(xs - px, ys - py) + 1e-6) / math.sqrt(2), -1, 1)
    k = np.clip(0.25 + 0.55 * roll * (0.6 + 0.4 * facing), 0, 1)[..., None]
    return dark + (light - dark) * k


def table_picture(style: TableStyle) -> np.ndarray:
    out = np.zeros((H * S, W * S, 4))
    ys, xs = grid()

    # Soft shadow of the table on the floor, below its bottom edge (light from the top left).
    shadow = mask(lambda cr: (rounded_rect(cr, 4, geo.TABLE_TOP + 6, W - 4, geo.TABLE_BOTTOM - geo.TABLE_TOP, 10), cr.fill()))
    shadow = blur(shadow, 3.5) * 0.55
    over(out, (0, 0, 0), shadow)

    # Wooden frame.
    frame = mask(lambda cr: (rounded_rect(cr, 0, geo.TABLE_TOP, W, geo.TABLE_BOTTOM - geo.TABLE_TOP, 9), cr.fill()))
    over(out, wood_texture(style), frame)
    # Dark bevel along the frame's outer edge.
    edge = mask(lambda cr: (rounded_rect(cr, 0.5, geo.TABLE_TOP + 0.5, W - 1, geo.TABLE_BOTTOM - geo.TABLE_TOP - 1, 9),
                                       cr.set_line_width(1.2), cr.stroke()))
    over(out, rgb(style.wood_dark) * 0.6, edge * 0.9)

    # Pocket plates: caps over the four corners, half discs round the middle pockets.
    plates = np.zeros((H * S, W * S))
    for i, (px, py) in enumerate(geo.POCKETS):
        plate = plate_mask(i) * frame
        plates = np.maximum(plates, plate)
        # Drop shadow of the plate onto the wood.
        sh = blur(shifted(plate, 2), 1.5) * 0.5 * frame
        over(out, (0, 0, 0), sh)
        over(out, metal_plate(style, plate, px, py, xs, ys, i), plate)

    # Cushions behind the long segments and the jaws, leather behind each cup's back.
    inside = in_polygon_mask()
    outside = 1 - inside
    cush = rgb(style.cushion)
    quads = band_quads(geo.CUSHION_W)
    for i, quad in enumerate(quads):
        a, b = geo.OUTLINE[i], geo.OUTLINE[(i + 1) % len(geo.OUTLINE)]
        nx, ny = geo.outward_normal(a, b)
        m = mask(lambda cr: (polygon(cr, quad), cr.fill()))
        m = np.minimum(m, outside) * frame
        t = np.clip(((xs - a[0]) * nx + (ys - a[1]) * ny) / geo.CUSHION_W, 0, 1)
        # t: across the band, 0 at the nose (on the outline), 1 at the back edge.
        is_back = (i in (0, 4, 8, 12, 16, 20))
        if is_back:
            # The leather liner is narrower, so the pocket plate shows round it.
            m = m * np.clip((0.55 - t) * geo.CUSHION_W, 0, 1)
            pocket = geo.POCKETS[[0, 4, 8, 12, 16, 20].index(i)]
            col = leather_liner(style, t / 0.55, xs, ys, pocket[0], pocket[1])
        else:
            # Rounded rubber under cloth: a crown highlight, darker towards the rail.
            facing = -(nx + ny) / math.sqrt(2)   # >0 when the nose faces the light (right/bottom cushions)
            prof = 0.92 + 0.20 * np.exp(-((t - 0.32) / 0.22) ** 2) - 0.25 * t ** 2 + 0.05 * facing
            col = cush[None, None, :] * prof[..., None]
        over(out, np.clip(col, 0, 1), m)
    # A fine dark seam where cushion meets rail.
    seam = mask(lambda cr: (polygon(cr, geo.offset_outline(geo.CUSHION_W)), cr.set_line_width(1.3), cr.stroke()))
    over(out, rgb(style.wood_dark) * 0.5, seam * outside * frame * (1 - plates) * 0.85)

    # Cloth inside the outline.
    cloth = cloth_texture(style)
    over(out, cloth, inside)
    # Cushion shadows on the cloth: the top and left cushions throw a short shadow down and right.
    sh = np.zeros((H * S, W * S))
    for i in range(len(geo.OUTLINE)):
        a, b = geo.OUTLINE[i], geo.OUTLINE[(i + 1) % len(geo.OUTLINE)]
        nx, ny = geo.outward_normal(a, b)
        # Cushions lying up-left of the cloth face away from the lamp and throw the longer shadow.
        strength = 0.10 + 0.40 * max(0.0, -(nx + ny) / math.sqrt(2))
        d = (a[0] - xs) * nx + (a[1] - ys) * ny  # distance into the cloth
        seg_len = math.hypot(b[0] - a[0], b[1] - a[1])
        along = ((xs - a[0]) * (b[0] - a[0]) + (ys - a[1]) * (b[1] - a[1])) / seg_len
        within = (along > -2) & (along < seg_len + 2)
        s = np.where(within & (d >= 0), np.exp(-d / 2.6) * strength, 0)
        sh = np.maximum(sh, s)
    over(out, (0, 0, 0), sh * inside)

    # Pocket throats: the cloth darkens into each hole.
    for cup, (px, py) in zip(geo.CUPS, geo.POCKETS):
        pts = [geo.OUTLINE[k] for k in cup]
        m = mask(lambda cr: (polygon(cr, pts), cr.fill()))
        m = np.maximum(blur(m, 2.0), m) * inside
        d = np.sqrt((xs - px) ** 2 + (ys - py) ** 2)
        dark = np.clip(1 - (d - geo.HOLE_R) / 18.0, 0, 1) ** 1.6
        over(out, (0.02, 0.03, 0.02), m * dark * 0.92)
        rim = np.exp(-((d - geo.HOLE_R - 0.8) / 1.1) ** 2) * m
        over(out, (0, 0, 0), rim * 0.8)

    # Spots: the head spot and the rack's apex spot, faint.
    for (sx, sy) in (geo.HEAD_SPOT, geo.FOOT_SPOT):
        spot = mask(lambda cr: (cr.arc(sx, sy, 2.2, 0, 2 * math.pi), cr.fill()))
        over(out, (1, 1, 1), spot * 0.33)
    # Head string: a faint line through the head spot.
    line = mask(lambda cr: (cr.move_to(120, 81), cr.line_to(120, 334), cr.set_line_width(1), cr.stroke()))
    over(out, (1, 1, 1), line * 0.07 * inside)

    draw_diamonds(out, style)

    # The leather lip round every hole where it lies on the liner, plates or
    # rails: a thin lit roll on the side facing the lamp's far wall, darker
    # on the near side, with a shadow falling into the hole.
    for (px, py) in geo.POCKETS:
        d = np.sqrt((xs - px) ** 2 + (ys - py) ** 2)
        lip = np.clip(1 - np.abs(d - geo.HOLE_R - 1.4) / 1.6, 0, 1) * outside * frame
        facing = np.clip(((xs - px) + (ys - py)) / (d + 1e-6) / math.sqrt(2), -1, 1)
        k = np.clip(0.35 + 0.45 * facing, 0, 1)[..., None]
        col = rgb(style.liner) + (rgb(style.liner_light) * 1.25 - rgb(style.liner)) * k
        over(out, np.clip(col, 0, 1), lip)

    # Holes over the pockets.
    holes = hole_mask()
    out[..., 3] *= (1 - holes)
    return out


def diamond_centres():
    left, right, top, bottom = 36, 602, 80, 335
    xs = [left + (right - left) * k / 8 for k in (1, 2, 3, 5, 6, 7)]
    ys = [top + (bottom - top) * k / 4 for k in (1, 2, 3)]
    top_y = (geo.TABLE_TOP + 68) / 2
    bot_y = (347 + geo.TABLE_BOTTOM) / 2
    pts = [(x, top_y, True) for x in xs] + [(x, bot_y, True) for x in xs]
    pts += [(12, y, False) for y in ys] + [(627, y, False) for y in ys]
    return pts


def draw_diamonds(out, style):
    col = rgb(style.diamond)
    for (x, y, horizontal) in diamond_centres():
        rx, ry = (5.0, 3.2) if horizontal else (3.2, 5.0)
        shape = [(x - rx, y), (x, y - ry), (x + rx, y), (x, y + ry)]
        m = mask(lambda cr: (polygon(cr, shape), cr.fill()))
        sh = blur(shifted(m, 1), 0.8)
        over(out, (0, 0, 0), sh * 0.45)
        over(out, col, m)
        hi = mask(lambda cr: (polygon(cr, [(x - rx * 0.5, y), (x, y - ry * 0.55), (x + rx * 0.1, y - ry * 0.1)]), cr.fill()))
        over(out, (1, 1, 1), hi * 0.7)


# --- small pictures -------------------------------------------------------------------------

def pocket_picture() -> np.ndarray:
    """The inside of a pocket, seen through the table's hole (radius 17): a
    leather cup. The wall on the far side from the lamp (bottom right) catches
    the light, the near wall and the bottom lie in the rim's shadow; a ring of
    stitches runs round the wall."""
    s = 52
    ys, xs = (np.mgrid[0:s * S, 0:s * S].astype(np.float64) + 0.5) / S
    c = s / 2
    dx, dy = xs - c, ys - c
    d = np.sqrt(dx * dx + dy * dy)
    # The rim's edge as wide in pixels at every scale, about the same radius.
    disc = np.clip(c - d if S == 1 else (c - 0.5 - d) * S + 0.5, 0, 1)
    out = np.zeros((s * S, s * S, 4))
    leather = np.array(hex_rgb(0x6E4528))
    lit = np.clip((dx + dy) / (d + 1e-6) / math.sqrt(2), -1, 1)
    # Depth: the wall slopes down from the rim (17) to the bottom (8).
    wall = np.clip((d - 8) / 9.0, 0, 1)
    light = (0.14 + 0.80 * wall ** 1.3) * (0.40 + 0.60 * np.clip(lit, 0, 1)) + 0.02
    # The rim's shadow on the bottom, thrown towards the bottom right.
    shadow = np.clip(1 - np.hypot(dx - 3, dy - 3) / 10.0, 0, 1) * 0.5
    light = light * (1 - shadow)
    g = rng(41)
    grain = enlarged(smooth_noise(g, s, s, 2.5) * 0.06 + g.normal(0, 1, (s, s)) * 0.02)
    col = leather[None, None, :] * (light * (1 + grain))[..., None]
    stitches = (np.abs(d - 14.6) < 0.6) * (np.sin(np.arctan2(dy, dx) * 22) > 0.2)
    col = col + stitches[..., None] * (0.10 + 0.15 * np.clip(lit, 0, 1))[..., None] * np.array([1.0, 0.85, 0.6])
    out[..., :3] = np.clip(col, 0, 1)
    out[..., 3] = disc
    return out


def floor_tile() -> np.ndarray:
    """50x50 carpet tile, dark and quiet so the HUD texts read on it; wraps seamlessly."""
    s = 50
    g = rng(7)
    ys, xs = np.mgrid[0:s, 0:s].astype(np.float64)
    low = fractal_noise(g, s, s, 25, 2, wrap=True) * 0.05
    fibre = g.normal(0, 1, (s, s)) * 0.035
    # A faint diamond lattice, period 25 so the tile repeats.
    lattice = (np.abs(np.sin(math.pi * (xs + ys) / 25)) * np.abs(np.sin(math.pi * (xs - ys) / 25))) ** 0.5
    motif = (lattice < 0.12) * 0.06
    base = np.array(hex_rgb(0x2A1B2E))
    col = base[None, None, :] * (1 + low + fibre)[..., None] + motif[..., None] * np.array([0.45, 0.30, 0.35])
    return np.concatenate([np.clip(col, 0, 1), np.ones((s, s, 1))], axis=2)


def shadow_mask(w, h, vertical: bool, strength: float) -> np.ndarray:
    """A soft dark strip that shades a cushion facing away from the lamp; tapers at the ends."""
    ys, xs = (np.mgrid[0:h * S, 0:w * S].astype(np.float64) + 0.5) / S
    across, length, along = (xs, h, ys) if vertical else (ys, w, xs)
    span = w if vertical else h
    fall = np.clip(1 - across / span, 0, 1) ** 1.5
    ends = np.clip(np.minimum(along, length - along) / 24.0, 0, 1)
    ends = ends * ends * (3 - 2 * ends)
    out = np.zeros((h * S, w * S, 4))
    out[..., 3] = fall * ends * strength
    return out


def shade_subtractive() -> np.ndarray:
    """Drawn subtractively: bright where the scene should darken (edges and corners)."""
    ys, xs = np.mgrid[0:480, 0:640].astype(np.float64)
    r = np.sqrt(((xs - 319) / 380.0) ** 2 + ((ys - 207) / 250.0) ** 2)
    v = np.clip((r - 0.45) / 0.75, 0, 1) ** 1.6 * 0.85
    g = rng(31)
    v = v + g.normal(0, 1, v.shape) * 0.006
    return solid(480, 640, 0)[..., :3] * 0 + np.clip(v, 0, 1)[..., None] * np.array([1.0, 0.95, 0.9])


def shade_additive() -> np.ndarray:
    """Drawn additively: a warm lamp pool over the table's centre, black elsewhere."""
    ys, xs = np.mgrid[0:480, 0:640].astype(np.float64)
    r = np.sqrt(((xs - 319) / 300.0) ** 2 + ((ys - 200) / 165.0) ** 2)
    # Gentle: the cloth carries its own lamp pool, this only lifts its middle.
    v = np.exp(-(r ** 2) * 2.2) * 0.22
    g = rng(32)
    v = v + g.normal(0, 1, v.shape) * 0.004
    return np.clip(v, 0, 1)[..., None] * np.array([1.0, 0.93, 0.78])


def build(lib, scale=1):
    """The table scene into `lib`; at a scale above 1 without the floor tile and the light
    overlays (noise a design pixel fine and soft gradients: enlarged they look the same)."""
    global S
    S = scale
    for style in (COMMON, CHAMPIONS):
        save_png(table_picture(style), lib / f"{style.name}.png")
    save_png(pocket_picture(), lib / "pocket.png")
    # Masks: right cushion from (603, 96) down to the bottom right jaw; bottom cushion from (53, 336).
    save_png(shadow_mask(12, 210, True, 0.30), lib / "shadowMask1.png")
    save_png(shadow_mask(516, 12, False, 0.30), lib / "shadowMask2.png")
    save_png(shadow_mask(12, 210, True, 0.38), lib / "shadowMask1b2.png")
    save_png(shadow_mask(516, 12, False, 0.38), lib / "shadowMask2b2.png")
    if scale != 1:
        return
    save_jpg(floor_tile(), lib / "floor.jpg", quality=95)
    overlay = lambda v: np.concatenate([v, np.ones(v.shape[:2] + (1,))], axis=2)
    save_jpg(overlay(shade_subtractive()), lib / "shadeEffect.jpg", quality=90)
    save_jpg(overlay(shade_additive()), lib / "shadeEffect2.jpg", quality=90)
