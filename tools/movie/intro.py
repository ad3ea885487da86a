"""The menu intro `backAni`: the title drops in letter by letter with the cue and balls,
the four main buttons slide into the right-hand column and light up at frame 65, when
the menu makes them live. The clip is placed at y -220, so its y 220 is the canvas top."""
import math

import cairo

from clip import bitmap, hit_rect, key, nested, shape, path, rounded_rect_commands
from paint import (CREAM, GLOW, INK, Canvas, ball, darken, lettering, lighten, rgb, rounded_rect,
                   set_font, soft_shadow, star, text_width, vertical)

FRAMES = 120
LIVE = 65          # the menu starts the star field and fades the upper backdrop here
DY = 220           # canvas y 0 in clip space
BUTTON_X, BUTTON_W, BUTTON_H = 522, 114, 28
BUTTON_Y = (96, 128, 160, 192)
# Caption words and button colours; each colour is its panel's tint.
BUTTONS = (("btn1", "btnTxtPlay", "Play", 0x8B3C91),
           ("btn2", "btnTxtHTP", "How to play", 0x80913C),
           ("btn3", "btnTxtSettings", "Settings", 0x32A1FF),
           ("btn4", "btnTxtCredits", "Credits", 0xFF769B))
TITLE_CX, TITLE_BASE = 258, 142


def pill(colour) -> Canvas:
    """A main button plate in the game's glossy pill style, with a ball at its left end."""
    w, h = BUTTON_W + 4, BUTTON_H + 4
    c = Canvas(w, h)
    cr = c.cr
    rounded_rect(cr, 2, 3, BUTTON_W, BUTTON_H, 13)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    rounded_rect(cr, 2, 2, BUTTON_W, BUTTON_H - 1, 13)
    cr.set_source(vertical(2, 2 + BUTTON_H, [(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))]))
    cr.fill_preserve()
    cr.set_line_width(1.2)
    cr.set_source_rgb(*darken(colour, 0.6))
    cr.stroke()
    rounded_rect(cr, 5, 3.5, BUTTON_W - 6, (BUTTON_H - 4) * 0.46, 10)
    cr.set_source(vertical(3, 3 + BUTTON_H * 0.46, [(0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0.08))]))
    cr.fill()
    ball(cr, 15, 2 + BUTTON_H / 2 - 0.5, 7, 0xF4F0E4)
    return c


def pill_flash() -> Canvas:
    c = Canvas(BUTTON_W + 4, BUTTON_H + 4)
    rounded_rect(c.cr, 2, 2, BUTTON_W, BUTTON_H - 1, 13)
    c.cr.set_source_rgba(1, 1, 0.85, 1)
    c.cr.fill()
    return c


def caption(word) -> Canvas:
    size = 12.5
    w = int(text_width(word, size)) + 10
    c = Canvas(w, 24)
    lettering(c.cr, word, 5, 17, size, 0xFFFFFF, outline=INK, outline_w=2.6,
              shadow=0.35, gloss=False)
    return c


def title_letter(ch, size=64):
    w = int(text_width(ch, size)) + 18
    h = int(size * 1.2) + 14
    c = Canvas(w, h)
    base = int(size * 0.96) + 6
    fill = vertical(base - size * 0.74, base, [(0, rgb(0xFFF9E8)), (0.55, rgb(0xFFE08A)), (1, rgb(0xE59B1C))])
    lettering(c.cr, ch, 8, base, size, fill, outline_w=5.0, shadow=0.5)
    return c, base


def ribbon() -> Canvas:
    """A red ribbon with the word POOL under the title."""
    w, h = 190, 34
    c = Canvas(w, h)
    cr = c.cr
    for side in (-1, 1):  # folded tails
        x = 14 if side < 0 else w - 14
        cr.move_to(x, 8)
        cr.line_to(x - side * 14, 8)
        cr.line_to(x - side * 6, 18)
        cr.line_to(x - side * 14, 28)
        cr.line_to(x, 28)
        cr.close_path()
        cr.set_source_rgb(*rgb(0x8E1B1B))
        cr.fill()
    rounded_rect(cr, 12, 4, w - 24, 22, 3)
    cr.set_source(vertical(4, 26, [(0, rgb(0xE04A3A)), (1, rgb(0xA82323))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(0x5E1410))
    cr.set_line_width(1.2)
    cr.stroke()
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.set_dash([3, 2])
    cr.set_line_width(1)
    rounded_rect(cr, 15, 7, w - 30, 16, 2)
    cr.stroke()
    cr.set_dash([])
    lettering(cr, "P O O L", w / 2, 20.5, 13, CREAM, outline_w=2.2, shadow=0.3, align="center", gloss=False)
    return c


def big_ball(colour, number, r=17, stripe=False) -> Canvas:
    c = Canvas(2 * r + 14, 2 * r + 14)
    soft_shadow(c.cr, r + 10, r + 11, r + 2, r + 1, 0.35)
    ball(c.cr, r + 6, r + 6, r, colour, stripe=stripe, number=number)
    return c


def sparkle() -> Canvas:
    c = Canvas(44, 44)
    cr = c.cr
    g = cairo.RadialGradient(22, 22, 0, 22, 22, 16)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.95)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.arc(22, 22, 16, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill()
    star(cr, 22, 22, 21, 2.8, points=4)
    cr.set_source_rgba(1, 1, 0.9, 1)
    cr.fill()
    return c


def build(movie):
    kids = []
    # The cue slides in under the title; the table's own cue picture.
    kids.append(bitmap("cue.png", name="cue", mouse=False, keys=[
        key(1, x=-440, y=DY + 168, rotation=-6, alpha=0),
        key(14, alpha=0, tween=True, ease="out"),
        key(34, x=44, alpha=1, tween=True, ease="in"),
        key(40, x=30),
        key(44, x=50, tween=True, ease="out"),
        key(52, x=36)]))

    # Title letters drop in one after another.
    word = "VANTREL"
    size = 64
    widths = [text_width(ch, size) for ch in word]
    spacing = 2
    total = sum(widths) + spacing * (len(word) - 1)
    pen = TITLE_CX - total / 2
    for i, ch in enumerate(word):
        pic, base = title_letter(ch, size)
        sym = movie.pivot(f"titleLetter{i}", pic, 8 + widths[i] / 2, base)
        x = pen + widths[i] / 2
        t = 4 + 4 * i
        kids.append(nested(sym, name=f"title{i}", mouse=False, keys=[
            key(1, x=x, y=DY + TITLE_BASE - 160, alpha=0),
            key(t, alpha=0, tween=True, ease="in"),
            key(t + 12, y=DY + TITLE_BASE, alpha=1, scaleX=1.15, scaleY=0.8, tween=True, ease="out"),
            key(t + 18, y=DY + TITLE_BASE - 6, scaleX=0.96, scaleY=1.06, tween=True, ease="in"),
            key(t + 23, y=DY + TITLE_BASE, scaleX=1, scaleY=1)]))
        pen += widths[i] + spacing

    rib = movie.pivot("titleRibbon", ribbon(), 95, 17)
    kids.append(nested(rib, name="ribbon", mouse=False, keys=[
        key(1, x=TITLE_CX, y=DY + TITLE_BASE + 26, scale=0, alpha=0),
        key(40, scale=0, alpha=0, tween=True, ease="out"),
        key(50, scale=1.15, alpha=1, tween=True, ease="inout"),
        key(56, scale=1.0)]))

    # The cue ball is struck and knocks the eight ball into its place at the title's right.
    cue_ball = movie.pivot("titleCueBall", big_ball(0xF4F0E4, None, 13), 19, 19)
    eight = movie.pivot("titleEightBall", big_ball(0x151515, 8, 19), 25, 25)
    kids.append(nested(cue_ball, name="cueBall", mouse=False, keys=[
        key(1, x=TITLE_CX - total / 2 - 40, y=DY + 180, scale=0, alpha=0),
        key(24, scale=0, alpha=0, tween=True, ease="out"),
        key(32, scale=1, alpha=1),
        key(40, tween=True, ease="out"),
        key(58, x=130, rotation=300)]))
    kids.append(nested(eight, name="eightBall", mouse=False, keys=[
        key(1, x=478, y=DY + 127, scale=0, alpha=0),
        key(44, scale=0, alpha=0, tween=True, ease="out"),
        key(54, scale=1.15, alpha=1, tween=True, ease="inout"),
        key(60, scale=1, rotation=20)]))

    # The four main buttons and their captions (separate, over the buttons, so the menu
    # can give each its own filters). All exist from frame 1 for the menu's handlers.
    flash = movie.picture("mainButtonFlash", pill_flash())
    for i, (btn, cap, word, colour) in enumerate(BUTTONS):
        # A plain clip whose hit area stands for it: the menu gives all the hover feedback
        # (and none while its input is locked), and the click target is the button itself.
        up = movie.picture(f"mainButton{i + 1}", pill(colour))
        sym = movie.symbol(f"mainButton{i + 1}", [
            shape([path(rounded_rect_commands(0, 0, BUTTON_W, BUTTON_H, 13), fill=0xFF000000)], hit_area=True),
            bitmap(up, name="plate", x=-2, y=-2, mouse=False)])
        t = 26 + 6 * i
        y = DY + BUTTON_Y[i]
        slide = [key(1, x=660, y=y, alpha=0),
                 key(t, x=660, alpha=0, tween=True, ease="out"),
                 key(t + 14, x=BUTTON_X - 8, alpha=1, tween=True, ease="inout"),
                 key(t + 20, x=BUTTON_X)]
        kids.append(nested(sym, name=btn, keys=slide))
        cap_pic = caption(word)
        cap_file = movie.picture(f"caption{i + 1}", cap_pic)
        cx = round(24 + (BUTTON_W - 24) / 2 - cap_pic.w / 2)
        cap_keys = [dict(k) for k in slide]
        for k in cap_keys:
            k["x"] = k["x"] + cx if "x" in k else k.get("x")
            if k["x"] is None:
                del k["x"]
            if "y" in k:
                k["y"] += (BUTTON_H - cap_pic.h) // 2
        kids.append(bitmap(cap_file, name=cap, mouse=False, keys=cap_keys))
        ft = LIVE + 3 * i
        kids.append(bitmap(flash, name=f"flash{i + 1}", mouse=False, frm=ft, to=ft + 14, keys=[
            key(ft, x=BUTTON_X - 2, y=y - 2, alpha=0.75, tween=True, ease="out"),
            key(ft + 14, alpha=0)]))

    # A glint runs over the title as the menu comes alive.
    spark = movie.pivot("titleSparkle", sparkle(), 22, 22)
    for j, (sx, sy, t) in enumerate(((TITLE_CX - total / 2 + 14, DY + TITLE_BASE - 52, LIVE),
                                     (TITLE_CX + total / 2 - 20, DY + TITLE_BASE - 8, LIVE + 14))):
        kids.append(nested(spark, name=f"glint{j + 1}", mouse=False, frm=t, to=t + 26, keys=[
            key(t, x=sx, y=sy, scale=0.1, rotation=0, alpha=0, tween=True, ease="out"),
            key(t + 11, scale=1.1, rotation=45, alpha=1, tween=True, ease="in"),
            key(t + 26, scale=0.1, rotation=90, alpha=0)]))

    movie.symbol("backAni", kids, frames=FRAMES, labels={"live": LIVE, "end": FRAMES})
