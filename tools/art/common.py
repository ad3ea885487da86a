"""Shared drawing helpers: cairo surfaces, numpy pixel work, deterministic output."""
import math
from pathlib import Path

import cairo
import numpy as np
from PIL import Image

# Canvas geometry shared by several pictures.
CANVAS_W = 640
BALL = 26


def surface(w: int, h: int) -> cairo.ImageSurface:
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)


def context(surf: cairo.ImageSurface) -> cairo.Context:
    cr = cairo.Context(surf)
    cr.set_antialias(cairo.ANTIALIAS_GRAY)
    return cr


def canvas(w: int, h: int, scale: int = 1):
    """A surface of w x h design pixels, `scale` pixels each, and a context that draws on it
    in design pixels."""
    surf = surface(w * scale, h * scale)
    cr = context(surf)
    cr.scale(scale, scale)
    return surf, cr


def to_rgba(surf: cairo.ImageSurface) -> np.ndarray:
    """Straight (not premultiplied) RGBA floats 0..1, shape (h, w, 4)."""
    surf.flush()
    h, w, stride = surf.get_height(), surf.get_width(), surf.get_stride()
    raw = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = raw.reshape(h, w, 4).astype(np.float64) / 255.0
    a = bgra[..., 3:4]
    rgb = np.where(a > 0, bgra[..., [2, 1, 0]] / np.maximum(a, 1e-9), 0.0)
    return np.concatenate([np.clip(rgb, 0, 1), a], axis=2)


def from_rgba(px: np.ndarray) -> cairo.ImageSurface:
    """A cairo surface from straight RGBA floats."""
    h, w = px.shape[:2]
    surf = surface(w, h)
    stride = surf.get_stride()
    a = np.clip(px[..., 3:4], 0, 1)
    rgb = np.clip(px[..., :3], 0, 1) * a
    bgra = np.concatenate([rgb[..., [2, 1, 0]], a], axis=2)
    data = np.zeros((h, stride), dtype=np.uint8)
    data[:, : w * 4] = np.round(bgra * 255).astype(np.uint8).reshape(h, w * 4)
    surf.get_data()[:] = data.tobytes()
    surf.mark_dirty()
    return surf


def _to_bytes(px: np.ndarray) -> np.ndarray:
    return np.round(np.clip(px, 0, 1) * 255).astype(np.uint8)


def save_png(px_or_surf, path: Path) -> None:
    """RGBA PNG with no metadata (no time stamps), so reruns give the same bytes."""
    px = to_rgba(px_or_surf) if isinstance(px_or_surf, cairo.ImageSurface) else px_or_surf
    path.parent.mkdir(parents=True, exist_ok=True)
    img = Image.fromarray(_to_bytes(px), "RGBA")
    img.save(path, format="PNG", optimize=True)


def save_jpg(px_or_surf, path: Path, quality: int = 92) -> None:
    px = to_rgba(px_or_surf) if isinstance(px_or_surf, cairo.ImageSurface) else px_or_surf
    path.parent.mkdir(parents=True, exist_ok=True)
    img = Image.fromarray(_to_bytes(px[..., :3]), "RGB")
    img.save(path, format="JPEG", quality=quality, subsampling=0, optimize=True)


def rng(seed: int) -> np.random.Generator:
    return np.random.default_rng(seed)


def smooth_noise(gen: np.random.Generator, h: int, w: int, cell, wrap: bool = False) -> np.ndarray:
    """Value noise in -1..1 with features about `cell` pixels big (or (cell_y, cell_x));
    `wrap` makes it tile over h x w (the cells must divide the size)."""
    cy, cx = (cell, cell) if np.isscalar(cell) else cell
    if wrap:
        gh, gw = max(1, int(round(h / cy))), max(1, int(round(w / cx)))
        cy, cx = h / gh, w / gw
    else:
        gh, gw = int(h // cy) + 2, int(w // cx) + 2
    grid = gen.uniform(-1, 1, (gh, gw))
    ys = np.arange(h) / cy
    xs = np.arange(w) / cx
    y0 = np.floor(ys).astype(int)
    x0 = np.floor(xs).astype(int)
    fy = ys - y0
    fx = xs - x0
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    if wrap:
        y1, x1 = (y0 + 1) % gh, (x0 + 1) % gw
        y0, x0 = y0 % gh, x0 % gw
    else:
        y1, x1 = y0 + 1, x0 + 1
    a = grid[y0][:, x0]
    b = grid[y0][:, x1]
    c = grid[y1][:, x0]
    d = grid[y1][:, x1]
    top = a + (b - a) * fx[None, :]
    bot = c + (d - c) * fx[None, :]
    return top + (bot - top) * fy[:, None]


def fractal_noise(gen, h, w, cell, octaves=3, wrap=False):
    cy, cx = (cell, cell) if np.isscalar(cell) else cell
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        total += amp * smooth_noise(gen, h, w, (max(cy, 1), max(cx, 1)), wrap)
        norm += amp
        amp *= 0.5
        cy, cx = cy / 2, cx / 2
    return total / norm


def solid(h, w, rgb, alpha=1.0):
    out = np.zeros((h, w, 4))
    out[..., :3] = rgb
    out[..., 3] = alpha
    return out


def hex_rgb(value: int):
    return ((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0


def mix(c1, c2, t: float):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def rounded_rect(cr: cairo.Context, x, y, w, h, r) -> None:
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def font_options() -> cairo.FontOptions:
    opts = cairo.FontOptions()
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    return opts


def text_centered(cr: cairo.Context, text: str, cx: float, cy: float, size: float,
                  bold: bool = True, family: str = "DejaVu Sans") -> None:
    """Sets a path for text centred on (cx, cy); the caller fills or strokes it."""
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    cr.set_font_options(font_options())
    ext = cr.text_extents(text)
    cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    cr.text_path(text)


def sheet(frames, cols: int = 0):
    """Lays frames (equal-size RGBA arrays) out in one row (or `cols` per row)."""
    n = len(frames)
    cols = cols or n
    rows = (n + cols - 1) // cols
    fh, fw = frames[0].shape[:2]
    out = np.zeros((rows * fh, cols * fw, 4))
    for i, f in enumerate(frames):
        r, c = divmod(i, cols)
        out[r * fh:(r + 1) * fh, c * fw:(c + 1) * fw] = f
    return out


def path_mask(w: int, h: int, draw) -> np.ndarray:
    """Coverage (0..1, anti-aliased) of whatever `draw(cr)` fills, as an (h, w) array."""
    surf = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    cr = context(surf)
    cr.set_source_rgba(0, 0, 0, 1)
    draw(cr)
    surf.flush()
    stride = surf.get_stride()
    raw = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w]
    return raw.astype(np.float64) / 255.0


def over(dst: np.ndarray, rgb, alpha) -> None:
    """Composites colour `rgb` ((h,w,3) array or a triple) with coverage `alpha` over dst, in place."""
    a = np.clip(np.asarray(alpha, dtype=np.float64), 0, 1)
    if a.ndim == 2:
        a = a[..., None]
    src = np.broadcast_to(np.asarray(rgb, dtype=np.float64), dst[..., :3].shape)
    da = dst[..., 3:4]
    out_a = a + da * (1 - a)
    safe = np.maximum(out_a, 1e-9)
    dst[..., :3] = np.where(out_a > 0, (src * a + dst[..., :3] * da * (1 - a)) / safe, 0)
    dst[..., 3:4] = out_a


def polygon(cr, pts) -> None:
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.close_path()


def gaussian_blur(a: np.ndarray, sigma: float) -> np.ndarray:
    """Separable blur of a 2-D array (edges clamp)."""
    r = max(1, int(math.ceil(sigma * 3)))
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma) ** 2)
    k /= k.sum()
    pad = np.pad(a, r, mode="edge")
    tmp = np.apply_along_axis(lambda m: np.convolve(m, k, mode="valid"), 1, pad)
    return np.apply_along_axis(lambda m: np.convolve(m, k, mode="valid"), 0, tmp)
