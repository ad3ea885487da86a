"""The sub-menu panel and what sits on it: `menuSubBack` (tintable `backdrop`, shading,
`BackBtn`), the title clip `subMenuTxt`, the play button `gamePlaybtback` with its icon
clip `playBtIcons` and `title` text, and the check box `checkBoxSkin`."""
import math

import cairo

from clip import bitmap, hit_rect, key, nested, path, rounded_rect_commands, shape, text
from paint import (CREAM, GLOW, INK, Canvas, ball, darken, lettering, lighten, rgb, rounded_rect,
                   set_font, soft_shadow, star, text_width, vertical)

# The panel's card, left of the origin: at x 520 it covers canvas x 12..512.
CARD_X, CARD_Y, CARD_W, CARD_H, CARD_R = -508, 22, 496, 330, 16


def card_shading() -> Canvas:
    """Drawn over the tinted backdrop: gloss, a lower shade, rims and a stitched line.
    Only light and dark at partial alpha, so it suits any tint."""
    c = Canvas(CARD_W, CARD_H)
    cr = c.cr
    rounded_rect(cr, 0, 0, CARD_W, CARD_H, CARD_R)
    cr.clip()
    cr.rectangle(0, 0, CARD_W, CARD_H)
    cr.set_source(vertical(0, CARD_H, [(0, (1, 1, 1, 0.30)), (0.18, (1, 1, 1, 0.06)), (0.6, (0, 0, 0, 0.0)),
                                       (1, (0, 0, 0, 0.22))]))
    cr.fill()
    # Fine diagonal weave, very faint.
    cr.set_line_width(1)
    cr.set_source_rgba(1, 1, 1, 0.035)
    for x in range(-CARD_H, CARD_W, 6):
        cr.move_to(x, CARD_H)
        cr.line_to(x + CARD_H, 0)
    cr.stroke()
    cr.reset_clip()
    rounded_rect(cr, 1, 1, CARD_W - 2, CARD_H - 2, CARD_R - 1)
    cr.set_source_rgba(0, 0, 0, 0.45)
    cr.set_line_width(2)
    cr.stroke()
    rounded_rect(cr, 3, 3, CARD_W - 6, CARD_H - 6, CARD_R - 3)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.set_line_width(1.2)
    cr.stroke()
    cr.set_dash([5, 4])
    rounded_rect(cr, 9, 9, CARD_W - 18, CARD_H - 18, CARD_R - 8)
    cr.set_source_rgba(1, 1, 1, 0.32)
    cr.set_line_width(1.2)
    cr.stroke()
    cr.set_dash([])
    return c


def back_button(hover) -> Canvas:
    c = Canvas(34, 34)
    cr = c.cr
    cr.arc(17, 18.5, 14, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.fill()
    base = 0xE2483A if hover else 0xB8322A
    g = cairo.RadialGradient(13, 12, 2, 17, 17, 15)
    g.add_color_stop_rgb(0, *lighten(base, 0.45))
    g.add_color_stop_rgb(1, *darken(base, 0.25))
    cr.arc(17, 17, 14, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*(rgb(GLOW) if hover else rgb(0x5E1410)))
    cr.set_line_width(2 if hover else 1.3)
    cr.stroke()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for dx, dy in ((0, 1.2), (0, 0)):
        cr.move_to(11.5 + dx, 11.5 + dy)
        cr.line_to(22.5 + dx, 22.5 + dy)
        cr.move_to(22.5 + dx, 11.5 + dy)
        cr.line_to(11.5 + dx, 22.5 + dy)
        cr.set_line_width(3.4)
        cr.set_source_rgba(*((0.25, 0.05, 0.05, 0.6) if dy else (1, 1, 1, 1)))
        cr.stroke()
    cr.arc(17, 17, 14, math.pi * 1.1, math.pi * 1.9)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.set_line_width(1.5)
    cr.stroke()
    return c


def title_picture(word, size, colour=CREAM, underline=False) -> Canvas:
    w = int(text_width(word, size)) + 14
    h = int(size * 1.35) + 6
    c = Canvas(w, h)
    base = int(size * 1.0) + 3
    lettering(c.cr, word, 4, base, size, colour, outline_w=3.0 if size > 16 else 2.2, shadow=0.45)
    if underline:
        c.cr.rectangle(4, base + 4, w - 12, 2)
        c.cr.set_source_rgba(1, 1, 1, 0.7)
        c.cr.fill()
    return c


# --- Play buttons ------------------------------------------------------------------------------
ICON_W, ICON_H = 144, 88


def _table(cr, cloth, rail, trim, x=0, y=0, w=ICON_W, h=ICON_H):
    soft_shadow(cr, x + w / 2 + 2, y + h / 2 + 4, w / 2, h / 2, 0.4)
    rounded_rect(cr, x + 2, y + 2, w - 4, h - 6, 9)
    cr.set_source(vertical(y, y + h, [(0, lighten(rail, 0.25)), (1, darken(rail, 0.35))]))
    cr.fill_preserve()
    cr.set_source_rgb(*darken(rail, 0.6))
    cr.set_line_width(1.2)
    cr.stroke()
    ix, iy, iw, ih = x + 12, y + 12, w - 24, h - 30
    g = cairo.RadialGradient(ix + iw / 2, iy + ih / 2, 4, ix + iw / 2, iy + ih / 2, iw * 0.62)
    g.add_color_stop_rgb(0, *lighten(cloth, 0.22))
    g.add_color_stop_rgb(1, *darken(cloth, 0.3))
    cr.rectangle(ix, iy, iw, ih)
    cr.set_source(g)
    cr.fill()
    cr.rectangle(ix, iy, iw, ih)
    cr.set_source_rgba(0, 0, 0, 0.35)
    cr.set_line_width(2)
    cr.stroke()
    for px, py in ((ix, iy), (ix + iw / 2, iy - 1), (ix + iw, iy), (ix, iy + ih), (ix + iw / 2, iy + ih + 1),
                   (ix + iw, iy + ih)):
        cr.arc(px, py, 6, 0, 2 * math.pi)
        cr.set_source_rgb(*rgb(trim))
        cr.fill()
        cr.arc(px, py, 4.2, 0, 2 * math.pi)
        cr.set_source_rgb(0.03, 0.03, 0.03)
        cr.fill()
    for k in range(3):  # rail diamonds
        for yy in (y + 6, y + h - 10):
            dx = ix + iw * (k + 1) / 8
            for xx in (dx, ix + iw - (dx - ix)):
                cr.arc(xx, yy, 1.2, 0, 2 * math.pi)
                cr.set_source_rgba(1, 1, 0.9, 0.8)
                cr.fill()
    return ix, iy, iw, ih


def _rack(cr, ix, iy, iw, ih, colours):
    apex_x, cy = ix + iw * 0.7, iy + ih / 2
    n = 0
    for col in range(3):
        for row in range(col + 1):
            bx = apex_x + col * 7.2
            by = cy + (row - col / 2) * 8.2
            ball(cr, bx, by, 4, colours[n % len(colours)])
            n += 1
    ball(cr, ix + iw * 0.25, cy, 4, 0xF4F0E4)


def play_icon(kind, hover, locked=False) -> Canvas:
    c = Canvas(ICON_W, ICON_H)
    cr = c.cr
    if kind == "common":
        cloth, rail, trim, balls = 0x2F9A4E, 0x7A4424, 0x2A2A2A, (0xF2C12E, 0xD8342C, 0x2E6FD8, 0x151515, 0xE2792A, 0x2C9A4B)
    else:
        cloth, rail, trim, balls = 0x2A62C8, 0x5A1F1A, 0xD9A21E, (0xF2C12E, 0x8B3CC8, 0xD8342C, 0x151515, 0x20A6A6, 0xE2792A)
    if hover and not locked:
        cloth = int("%02X%02X%02X" % tuple(int(v * 255) for v in lighten(cloth, 0.15)), 16)
    ix, iy, iw, ih = _table(cr, cloth, rail, trim)
    _rack(cr, ix, iy, iw, ih, balls)
    if kind == "champions":
        # A gold crown on the top rail.
        cx, cy = ICON_W / 2, 9
        cr.move_to(cx - 11, cy + 5)
        for px, py in ((-11, -4), (-5.5, 1), (0, -7), (5.5, 1), (11, -4), (11, 5)):
            cr.line_to(cx + px, cy + py)
        cr.close_path()
        cr.set_source(vertical(cy - 7, cy + 5, [(0, rgb(0xFFE58A)), (1, rgb(0xC98A12))]))
        cr.fill_preserve()
        cr.set_source_rgb(*rgb(0x6B4707))
        cr.set_line_width(1)
        cr.stroke()
    if hover and not locked:
        # The cue lined up on the cue ball, and a gold frame.
        cy = iy + ih / 2
        cue_end = ix + iw * 0.25 - 7
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.move_to(cue_end - 58, cy + 14)
        cr.line_to(cue_end, cy + 0.5)
        cr.set_line_width(3.2)
        cr.set_source(vertical(cy, cy + 14, [(0, rgb(0xF2DDB0)), (1, rgb(0x6B3A1E))]))
        cr.stroke()
        cr.set_dash([2, 3])
        cr.move_to(ix + iw * 0.25 + 5, cy)
        cr.line_to(ix + iw * 0.7 - 6, cy)
        cr.set_line_width(1)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.stroke()
        cr.set_dash([])
        rounded_rect(cr, 1, 1, ICON_W - 2, ICON_H - 4, 10)
        cr.set_source_rgb(*rgb(GLOW))
        cr.set_line_width(2)
        cr.stroke()
    if locked:
        rounded_rect(cr, 2, 2, ICON_W - 4, ICON_H - 6, 9)
        cr.set_source_rgba(0.05, 0.05, 0.12, 0.55)
        cr.fill()
        cx, cy = ICON_W / 2, ICON_H / 2 - 2
        cr.arc(cx, cy - 8, 9, math.pi, 0)
        cr.set_line_width(4)
        cr.set_source_rgb(*rgb(0xCFD6DE))
        cr.stroke()
        rounded_rect(cr, cx - 14, cy - 8, 28, 22, 4)
        cr.set_source(vertical(cy - 8, cy + 14, [(0, rgb(0xFFE58A)), (1, rgb(0xC98A12))]))
        cr.fill_preserve()
        cr.set_source_rgb(*rgb(0x6B4707))
        cr.set_line_width(1.2)
        cr.stroke()
        cr.arc(cx, cy + 1, 3, 0, 2 * math.pi)
        cr.rectangle(cx - 1.2, cy + 1, 2.4, 7)
        cr.set_source_rgb(*rgb(0x4A3005))
        cr.fill()
    return c


def checkbox(state) -> Canvas:
    c = Canvas(22, 20)
    cr = c.cr
    rounded_rect(cr, 1, 2, 17, 17, 4)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    rounded_rect(cr, 1, 1, 17, 17, 4)
    if state == "disabled":
        cr.set_source_rgba(0.75, 0.75, 0.75, 0.6)
    else:
        cr.set_source(vertical(1, 18, [(0, rgb(0xE9EEF3)), (1, rgb(0xFFFFFF))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(0x2B3440 if state != "disabled" else 0x8A9099))
    cr.set_line_width(1.4)
    cr.stroke()
    rounded_rect(cr, 3, 3, 13, 4, 2)
    cr.set_source_rgba(0, 0, 0, 0.08)
    cr.fill()
    if state == "on":
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        for colour, width, dy in (((0.05, 0.25, 0.05, 0.5), 4.6, 1), ((0.16, 0.62, 0.2, 1), 3.4, 0)):
            cr.move_to(4.5, 9.5 + dy)
            cr.line_to(8.5, 14 + dy)
            cr.line_to(19.5, 2.5 + dy)
            cr.set_source_rgba(*colour)
            cr.set_line_width(width)
            cr.stroke()
    if state == "disabled":
        cr.rectangle(5, 9, 9, 2)
        cr.set_source_rgb(0.5, 0.5, 0.5)
        cr.fill()
    return c


TITLES = ("Play", "How to play", "Settings", "Credits")
COLUMN_CAPTIONS = ("Game & Display", "Sound & More")


def build(movie):
    # BackBtn: frame 1 normal, 2 hovered; its circle is its pointer area.
    b1 = movie.picture("backButton", back_button(False))
    b2 = movie.picture("backButtonOver", back_button(True))
    movie.symbol("backButton", [
        shape([path([["C", 0, 0, 15]], fill=0xFF000000)], hit_area=True),
        bitmap(b1, x=-17, y=-17, to=1),
        bitmap(b2, name="over", x=-17, y=-17, frm=2)], frames=2)

    shade = movie.picture("panelShade", card_shading())
    movie.symbol("menuSubBack", [
        shape([path(rounded_rect_commands(CARD_X, CARD_Y, CARD_W, CARD_H, CARD_R), fill=0xFFFFFFFF)],
              name="backdrop"),
        bitmap(shade, name="shading", x=CARD_X, y=CARD_Y, mouse=False),
        nested("backButton", name="BackBtn", x=-36, y=CARD_Y + 24)])

    kids = []
    for i, word in enumerate(TITLES + COLUMN_CAPTIONS):
        big = i < 4
        pic = title_picture(word, 24 if big else 13, CREAM if big else 0xFFFFFF, underline=not big)
        file = movie.picture(f"panelTitle{i + 1}", pic)
        kids.append(bitmap(file, name=f"title{i + 1}", frm=i + 1, to=i + 1, x=-4, y=-6, mouse=False))
    movie.symbol("subMenuTxt", kids, frames=6)

    icons = [play_icon("common", False), play_icon("common", True), play_icon("champions", False),
             play_icon("champions", True), play_icon("champions", True, locked=True)]
    kids = [hit_rect(0, 0, ICON_W, ICON_H)]
    for i, pic in enumerate(icons):
        kids.append(bitmap(movie.picture(f"playIcon{i + 1}", pic), name=f"icon{i + 1}", frm=i + 1, to=i + 1,
                           mouse=False))
    movie.symbol("playBtIcons", kids, frames=5)
    movie.symbol("gamePlaybtback", [
        nested("playBtIcons", name="playBtIcons"),
        text("", 12, 0xFFFFFF, align="center", box=(ICON_W, 18), name="title", x=0, y=ICON_H)])

    files = [movie.picture(f"checkBox{i + 1}", checkbox(s)) for i, s in enumerate(("off", "on", "disabled"))]
    movie.symbol("checkBoxSkin", [hit_rect(0, 0, 19, 19)] +
                 [bitmap(f, name=f"state{i + 1}", frm=i + 1, to=i + 1, mouse=False) for i, f in enumerate(files)],
                 frames=3, labels={"off": 1, "on": 2, "disabled": 3})
