"""The studio logo `logoTolm`: four balls fly in on the jingle's four run notes, the
emblem bursts in on its chord, the name drops in letter by letter, sparkles, hold."""
import math

import cairo

from clip import bitmap, hit_rect, key, nested, path, shape
from paint import (CREAM, GLOW, INK, Canvas, ball, darken, lettering, lighten, rgb, set_font, star,
                   text_width, vertical)

FRAMES = 170          # 2.8 s at 60 fps; the menu's cross-fade follows
HIT = 30              # the jingle's chord (0.5 s)
RUN = (1, 8, 15, 21)  # its four run notes
EMBLEM_Y = -34
S = 1.35              # the logo is designed small and drawn this much bigger
BALL_COLOURS = (0xF2C12E, 0x2E6FD8, 0xD8342C, 0x2C9A4B)


def emblem() -> Canvas:
    """A pool-ball badge: felt-green face, gold ring, cream V with a star."""
    c = Canvas(112, 112, S)
    cr = c.cr
    cx = cy = 56
    cr.arc(cx, cy + 3, 50, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.fill()
    ring = cairo.LinearGradient(0, 6, 0, 106)
    ring.add_color_stop_rgb(0, *lighten(0xF7C948, 0.35))
    ring.add_color_stop_rgb(0.5, *rgb(0xD99A1E))
    ring.add_color_stop_rgb(1, *rgb(0x7A4E08))
    cr.arc(cx, cy, 50, 0, 2 * math.pi)
    cr.set_source(ring)
    cr.fill()
    face = cairo.RadialGradient(cx - 14, cy - 16, 4, cx, cy, 44)
    face.add_color_stop_rgb(0, *rgb(0x2FAE5C))
    face.add_color_stop_rgb(1, *rgb(0x0E4F2A))
    cr.arc(cx, cy, 43, 0, 2 * math.pi)
    cr.set_source(face)
    cr.fill()
    cr.arc(cx, cy, 43, 0, 2 * math.pi)
    cr.set_source_rgba(*rgb(INK), 0.8)
    cr.set_line_width(1.5)
    cr.stroke()
    # The V monogram.
    v = [(-24, -20), (-11, -20), (0, 8), (11, -20), (24, -20), (6, 24), (-6, 24)]
    def v_path():
        for i, (x, y) in enumerate(v):
            (cr.move_to if i == 0 else cr.line_to)(cx + x, cy + y + 2)
        cr.close_path()
    cr.save()
    cr.translate(1.5, 2.5)
    v_path()
    cr.set_source_rgba(0, 0, 0, 0.4)
    cr.fill()
    cr.restore()
    v_path()
    cr.set_source(vertical(cy - 20, cy + 26, [(0, rgb(0xFFFFFF)), (1, rgb(CREAM))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(INK))
    cr.set_line_width(2)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    star(cr, cx, cy - 31, 7, 3)
    cr.set_source_rgb(*rgb(GLOW))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(0x7A4E08))
    cr.set_line_width(1)
    cr.stroke()
    # Gloss over the upper face.
    cr.save()
    cr.arc(cx, cy, 43, 0, 2 * math.pi)
    cr.clip()
    cr.arc(cx - 8, cy - 40, 40, 0, 2 * math.pi)
    cr.set_source(vertical(cy - 44, cy, [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0.0))]))
    cr.fill()
    cr.restore()
    return c


def flash_ring() -> Canvas:
    c = Canvas(132, 132, S)
    cr = c.cr
    g = cairo.RadialGradient(66, 66, 40, 66, 66, 64)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.0)
    g.add_color_stop_rgba(0.55, 1, 0.95, 0.7, 0.9)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0.0)
    cr.arc(66, 66, 64, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill()
    return c


def sparkle() -> Canvas:
    c = Canvas(40, 40, S)
    cr = c.cr
    g = cairo.RadialGradient(20, 20, 0, 20, 20, 14)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.arc(20, 20, 14, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill()
    star(cr, 20, 20, 19, 2.6, points=4)
    cr.set_source_rgba(1, 1, 0.92, 1)
    cr.fill()
    return c


def small_ball(colour, number) -> Canvas:
    c = Canvas(26, 26, S)
    ball(c.cr, 13, 13, 11, colour, number=number)
    return c


def letter(ch, size, fill_top, fill_bottom) -> tuple:
    w = int(text_width(ch, size)) + 12
    h = int(size * 1.25) + 8
    c = Canvas(w, h, S)
    base = int(size * 0.98) + 3
    fill = vertical(base - size * 0.75, base, [(0, rgb(fill_top)), (1, rgb(fill_bottom))])
    lettering(c.cr, ch, 5, base, size, fill, outline_w=3.2)
    return c, base


def build(movie):
    em = movie.pivot("logoEmblem", emblem(), 56 * S, 56 * S)
    # A soft ring fading out on both sides: enlarged, it is the picture drawn finer.
    ring = movie.pivot("logoFlash", flash_ring(), 66 * S, 66 * S, finer=False)
    spark = movie.pivot("logoSparkle", sparkle(), 20 * S, 20 * S)
    kids = [hit_rect(-140 * S, -100 * S, 280 * S, 200 * S, name="area")]

    # The ring of light that bursts out with the chord.
    kids.append(nested(ring, name="flash", mouse=False, frm=HIT, to=HIT + 26, keys=[
        key(HIT, x=0, y=EMBLEM_Y, scale=0.5, alpha=1, tween=True, ease="out"),
        key(HIT + 26, scale=2.1, alpha=0)]))

    # Four balls, one per run note, from the corners to their places round the emblem.
    spots = [(-150, 64), (-30, 64), (150, 64), (30, 64)]
    starts = [(-260, -150), (260, -150), (-260, 110), (260, 110)]
    for i, ((deg, r), (sx, sy), t) in enumerate(zip(spots, starts, RUN)):
        a = math.radians(deg)
        ex, ey = r * math.cos(a), EMBLEM_Y + r * math.sin(a)
        ox, oy = 1.12 * r * math.cos(a), EMBLEM_Y + 1.12 * r * math.sin(a)
        sym = movie.pivot(f"logoBall{i + 1}", small_ball(BALL_COLOURS[i], i + 1), 13 * S, 13 * S)
        spin = -540 if sx < 0 else 540
        hidden = [] if t == 1 else [key(1, x=sx, y=sy, rotation=spin, alpha=0, visible=False)]
        kids.append(nested(sym, name=f"ball{i + 1}", mouse=False, keys=hidden + [
            key(t, x=sx, y=sy, rotation=spin, alpha=0, visible=True, tween=True, ease="out"),
            key(t + 9, x=ex, y=ey, rotation=0, alpha=1),
            key(max(HIT, t + 10), tween=True, ease="out"),
            key(HIT + 7, x=ox, y=oy, tween=True, ease="inout"),
            key(HIT + 17, x=ex, y=ey)]))

    # The emblem: a nudge on each note, then the burst on the chord.
    kids.append(nested(em, name="emblem", mouse=False, keys=[
        key(1, x=0, y=EMBLEM_Y, scale=0.0, alpha=0),
        key(HIT - 2, scale=0.15, alpha=0, tween=True, ease="out"),
        key(HIT + 7, scale=1.22, alpha=1, tween=True, ease="inout"),
        key(HIT + 15, scale=0.94, tween=True, ease="inout"),
        key(HIT + 22, scale=1.0)]))

    # The name, letter by letter, and the line under it.
    word, size = "VANTREL", 34
    widths = [text_width(ch, size) for ch in word]
    spacing = 1.5
    total = sum(widths) + spacing * (len(word) - 1)
    pen = -total / 2
    baseline = 46
    for i, ch in enumerate(word):
        pic, base = letter(ch, size, 0xFFFFFF, CREAM)
        sym = movie.pivot(f"logoLetter{i}", pic, (5 + widths[i] / 2) * S, base * S)
        x = pen + widths[i] / 2
        t = HIT + 8 + 4 * i
        kids.append(nested(sym, name=f"letter{i}", mouse=False, keys=[
            key(1, x=x, y=baseline - 30, alpha=0, scaleY=1.0),
            key(t, x=x, y=baseline - 30, alpha=0, tween=True, ease="in"),
            key(t + 7, y=baseline, alpha=1, scaleX=1.12, scaleY=0.82, tween=True, ease="out"),
            key(t + 13, scaleX=1.0, scaleY=1.0)]))
        pen += widths[i] + spacing

    games = Canvas(200, 24, S)
    cr = games.cr
    set_font(cr, 13, True)
    lettering(cr, "G A M E S", 100, 16, 13, 0xF7C948, outline_w=2.4, align="center", gloss=False)
    cr.set_source_rgba(*rgb(0xF7C948), 0.9)
    cr.set_line_width(1.5)
    for x0, x1 in ((18, 52), (148, 182)):
        cr.move_to(x0, 11.5)
        cr.line_to(x1, 11.5)
    cr.stroke()
    gsym = movie.pivot("logoGames", games, 100 * S, 12 * S)
    t = HIT + 8 + 4 * len(word) + 6
    kids.append(nested(gsym, name="games", mouse=False, keys=[
        key(1, x=0, y=70, alpha=0, scaleX=0.4),
        key(t, alpha=0, scaleX=0.4, tween=True, ease="out"),
        key(t + 14, alpha=1, scaleX=1.0)]))

    # Two sparkles once everything stands.
    for name, (sx, sy, t) in (("glint1", (30, EMBLEM_Y - 36, 88)), ("glint2", (total / 2 - 6, 22, 112))):
        kids.append(nested(spark, name=name, mouse=False, frm=t, to=t + 24, keys=[
            key(t, x=sx, y=sy, scale=0.1, rotation=0, alpha=0, tween=True, ease="out"),
            key(t + 10, scale=1.0, rotation=45, alpha=1, tween=True, ease="in"),
            key(t + 24, scale=0.1, rotation=90, alpha=0)]))
    for c in kids:  # the layout above is in design units
        for k in c.get("keys", []):
            for axis in ("x", "y"):
                if axis in k:
                    k[axis] = round(k[axis] * S, 3)
    movie.symbol("logoTolm", kids, frames=FRAMES, labels={"chord": HIT, "end": FRAMES})
