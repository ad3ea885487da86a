"""Cairo drawing helpers for the menu movie's pictures: surfaces, PNG output with
no metadata (reruns give the same bytes), gradients, glossy balls, text."""
import math
import sys
from pathlib import Path

import cairo
import numpy as np
from PIL import Image, ImageFont

ROOT = Path(__file__).resolve().parents[2]
# The picture generator's drawing helpers serve the movie's pictures too.
sys.path.insert(0, str(ROOT / "tools" / "art"))
from common import font_options, hex_rgb as rgb, rounded_rect  # noqa: E402,F401
LIB = ROOT / "lib"
SANS_TTF = LIB / "fonts" / "sans.ttf"

GLOW = 0xFFD800
INK = 0x1B2230          # the dark outline colour of the movie's lettering
CREAM = 0xFFF6DC


def lighten(value: int, t: float):
    r, g, b = rgb(value)
    return r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t


def darken(value: int, t: float):
    r, g, b = rgb(value)
    return r * (1 - t), g * (1 - t), b * (1 - t)


class Canvas:
    """One picture: a cairo ARGB surface and its context."""

    # Pixels per design pixel of the pictures made from now on: 1 for lib/, 2 or 4 for
    # the finer sets the build draws. `w` and `h` stay the design size at any of them,
    # so the clip laid out from them is the same.
    finer = 1

    def __init__(self, w: int, h: int, scale: float = 1.0):
        """A w x h picture; with `scale` the surface is that much bigger and drawing
        coordinates stay those of the w x h design."""
        self.w, self.h = int(round(w * scale)), int(round(h * scale))
        self.pw, self.ph = self.w * Canvas.finer, self.h * Canvas.finer  # pixels
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.pw, self.ph)
        self.cr = cairo.Context(self.surface)
        self.cr.set_antialias(cairo.ANTIALIAS_GRAY)
        if scale * Canvas.finer != 1.0:
            self.cr.scale(scale * Canvas.finer, scale * Canvas.finer)

    def pixels(self) -> np.ndarray:
        """Straight RGBA bytes, (h, w, 4)."""
        s = self.surface
        s.flush()
        raw = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(self.ph, s.get_stride())[:, : self.pw * 4]
        bgra = raw.reshape(self.ph, self.pw, 4).astype(np.float64)
        a = bgra[..., 3:4]
        rgbf = np.where(a > 0, bgra[..., [2, 1, 0]] * 255.0 / np.maximum(a, 1e-9), 0.0)
        out = np.concatenate([np.clip(rgbf, 0, 255), a], axis=2)
        return np.round(out).astype(np.uint8)

    def save(self, path: Path) -> None:
        path.parent.mkdir(parents=True, exist_ok=True)
        Image.fromarray(self.pixels(), "RGBA").save(path, format="PNG", optimize=True)


def set_font(cr, size, bold=True, family="DejaVu Sans", italic=False):
    cr.select_font_face(family, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    cr.set_font_options(font_options())


def text_width(text, size, bold=True, family="DejaVu Sans", spacing=0.0) -> float:
    c = Canvas(4, 4)
    set_font(c.cr, size, bold, family)
    return c.cr.text_extents(text).x_advance + spacing * max(len(text) - 1, 0)


def text_path(cr, text, x, y, size, bold=True, family="DejaVu Sans", spacing=0.0, align="left"):
    """Adds the glyph outlines of `text` with its baseline at y; `align` left/center/right on x."""
    set_font(cr, size, bold, family)
    if spacing == 0:
        w = cr.text_extents(text).x_advance
        x0 = x - (w / 2 if align == "center" else w if align == "right" else 0)
        cr.move_to(x0, y)
        cr.text_path(text)
        return
    w = cr.text_extents(text).x_advance + spacing * (len(text) - 1)
    pen = x - (w / 2 if align == "center" else w if align == "right" else 0)
    for ch in text:
        cr.move_to(pen, y)
        cr.text_path(ch)
        pen += cr.text_extents(ch).x_advance + spacing


def lettering(cr, text, x, y, size, fill, outline=INK, outline_w=3.0, shadow=0.45, bold=True,
              spacing=0.0, align="left", family="DejaVu Sans", gloss=True):
    """Bold outlined lettering in the movie's style: a soft drop shadow, a dark rim, a fill
    (a colour or a cairo pattern) and a light gloss on the upper half."""
    if shadow > 0:
        cr.save()
        cr.translate(1.5, 2.5)
        text_path(cr, text, x, y, size, bold, family, spacing, align)
        cr.set_source_rgba(0, 0, 0, shadow)
        cr.set_line_width(outline_w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
        cr.fill()
        cr.restore()
    text_path(cr, text, x, y, size, bold, family, spacing, align)
    if outline_w > 0:
        cr.set_source_rgb(*rgb(outline))
        cr.set_line_width(outline_w)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    if isinstance(fill, int):
        cr.set_source_rgb(*rgb(fill))
    else:
        cr.set_source(fill)
    cr.fill()
    if gloss:
        cr.save()
        text_path(cr, text, x, y, size, bold, family, spacing, align)
        cr.clip()
        cr.rectangle(x - 2000, y - size, 4000, size * 0.42)
        cr.set_source_rgba(1, 1, 1, 0.28)
        cr.fill()
        cr.restore()


def vertical(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        if len(c) == 4:
            g.add_color_stop_rgba(t, *c)
        else:
            g.add_color_stop_rgb(t, *c)
    return g


def ball(cr, cx, cy, r, colour, stripe=False, number=None, dark_number=False):
    """A glossy pool ball seen from above, lit from the top left like the table's balls."""
    cr.save()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.clip()
    cr.set_source_rgb(*(rgb(0xF4F0E4) if stripe else rgb(colour)))
    cr.paint()
    if stripe:
        cr.rectangle(cx - r, cy - r * 0.55, 2 * r, r * 1.1)
        cr.set_source_rgb(*rgb(colour))
        cr.fill()
    if number is not None:
        cr.arc(cx - r * 0.12, cy - r * 0.1, r * 0.42, 0, 2 * math.pi)
        cr.set_source_rgb(*rgb(0xF8F6EE))
        cr.fill()
        set_font(cr, r * 0.5, True)
        s = str(number)
        ext = cr.text_extents(s)
        cr.move_to(cx - r * 0.12 - ext.width / 2 - ext.x_bearing, cy - r * 0.1 + ext.height / 2)
        cr.set_source_rgb(*rgb(0x111111))
        cr.show_text(s)
    # Shade towards the bottom right, then the highlight.
    shade = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05)
    shade.add_color_stop_rgba(0, 1, 1, 1, 0.0)
    shade.add_color_stop_rgba(0.65, 0, 0, 0, 0.05)
    shade.add_color_stop_rgba(1, 0, 0, 0, 0.45)
    cr.set_source(shade)
    cr.paint()
    cr.restore()
    hl = cairo.RadialGradient(cx - r * 0.38, cy - r * 0.42, 0, cx - r * 0.38, cy - r * 0.42, r * 0.5)
    hl.add_color_stop_rgba(0, 1, 1, 1, 0.85)
    hl.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source(hl)
    cr.fill()


def soft_shadow(cr, cx, cy, rx, ry, alpha=0.35):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill()
    cr.restore()


def star(cr, cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        (cr.move_to if i == 0 else cr.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def ttf_width(text: str, size: float) -> float:
    """Width of `text` in lib/fonts/sans.ttf at `size` px, as the game's text renderer lays it out."""
    font = ImageFont.truetype(str(SANS_TTF), int(round(size)))
    return font.getlength(text)
