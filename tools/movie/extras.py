"""The pointer `customMouse`, the settings animation `settingBackVynals`, the credits
(`craditContents` web, `craditContentsDevice` with `btn_site`/`btn_feedback`) and the
device header banner `freeVersionheader`."""
import math

import cairo

from clip import bitmap, hit_rect, key, nested, path, rounded_rect_commands, shape, text
from paint import (CREAM, GLOW, INK, Canvas, ball, darken, lettering, lighten, rgb, rounded_rect,
                   set_font, soft_shadow, star, text_width, ttf_width, vertical)


# --- Pointer -----------------------------------------------------------------------------------
def arrow() -> Canvas:
    c = Canvas(16, 23)
    cr = c.cr
    pts = [(1, 1), (1, 18), (5, 14.2), (8.3, 21.5), (11.3, 20.2), (8.2, 13), (13.6, 13)]
    for i, (x, y) in enumerate(pts):
        (cr.move_to if i == 0 else cr.line_to)(x, y)
    cr.close_path()
    cr.set_source(vertical(1, 21, [(0, rgb(0xFFFFFF)), (1, rgb(0xE3E8EE))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(INK))
    cr.set_line_width(1.3)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    return c


def hand() -> tuple:
    """A pointing hand; the finger tip (the hot spot) at (7, 1)."""
    c = Canvas(20, 24)
    cr = c.cr
    cr.move_to(5, 3)
    cr.curve_to(5, 0.5, 9, 0.5, 9, 3)
    cr.line_to(9, 9)
    cr.curve_to(9.5, 7.5, 12.5, 7.5, 12.5, 9.5)
    cr.curve_to(13, 8.5, 16, 8.5, 16, 10.5)
    cr.curve_to(16.5, 9.5, 19, 9.8, 19, 12)
    cr.line_to(19, 16.5)
    cr.curve_to(19, 20, 17, 22.5, 13.5, 22.5)
    cr.line_to(9.5, 22.5)
    cr.curve_to(7, 22.5, 5.5, 21, 4.2, 19)
    cr.line_to(1.2, 14.2)
    cr.curve_to(0.2, 12.4, 2.6, 11, 4, 12.6)
    cr.line_to(5, 13.8)
    cr.close_path()
    cr.set_source(vertical(0, 23, [(0, rgb(0xFFFFFF)), (1, rgb(0xE6EAF0))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(INK))
    cr.set_line_width(1.3)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    cr.set_line_width(0.9)
    for x in (12.5, 16):
        cr.move_to(x, 10.5)
        cr.line_to(x, 14)
    cr.stroke()
    return c, (7, 1)


# --- Settings animation ------------------------------------------------------------------------
def vinyl(r, label) -> Canvas:
    s = int(2 * r + 8)
    c = Canvas(s, s)
    cr = c.cr
    cx = cy = s / 2
    soft_shadow(cr, cx + 2, cy + 3, r + 1, r + 1, 0.4)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source_rgb(0.07, 0.07, 0.08)
    cr.fill()
    cr.set_line_width(0.6)
    for k in range(int(r * 0.42), int(r) - 1, 2):  # grooves
        cr.arc(cx, cy, k, 0, 2 * math.pi)
        cr.set_source_rgba(1, 1, 1, 0.05 + 0.04 * (k % 3 == 0))
        cr.stroke()
    for a0 in (-2.3, 0.84):  # the light on the grooves
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r - 1, a0, a0 + 0.5)
        cr.close_path()
        cr.set_source_rgba(1, 1, 1, 0.10)
        cr.fill()
    lr = r * 0.36
    cr.arc(cx, cy, lr, 0, 2 * math.pi)
    cr.set_source(vertical(cy - lr, cy + lr, [(0, lighten(label, 0.25)), (1, darken(label, 0.2))]))
    cr.fill()
    set_font(cr, lr * 0.42, True)
    cr.set_source_rgba(1, 1, 1, 0.9)
    ext = cr.text_extents("VANTREL")
    cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy - lr * 0.35)
    cr.show_text("VANTREL")
    star(cr, cx, cy + lr * 0.5, lr * 0.22, lr * 0.09)
    cr.fill()
    cr.arc(cx, cy, 2.2, 0, 2 * math.pi)
    cr.set_source_rgb(0.85, 0.85, 0.85)
    cr.fill()
    return c


def note(double) -> Canvas:
    c = Canvas(24, 26)
    cr = c.cr
    cr.set_source_rgb(*rgb(0xFFFFFF))
    heads = ((6, 20), (18, 17)) if double else ((8, 20),)
    for x, y in heads:
        cr.save()
        cr.translate(x, y)
        cr.rotate(-0.4)
        cr.scale(4.2, 3.0)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        cr.fill()
        cr.rectangle(x + 2.8, y - 15, 1.6, 15)
        cr.fill()
    if double:
        cr.move_to(8.8, 5)
        cr.line_to(20.8, 2)
        cr.line_to(20.8, 6)
        cr.line_to(8.8, 9)
        cr.close_path()
    else:
        cr.move_to(10.8, 5)
        cr.curve_to(14, 7, 17, 9, 15, 14)
        cr.curve_to(15, 10, 13, 9, 10.8, 9)
        cr.close_path()
    cr.fill_preserve()
    cr.set_source_rgba(*rgb(INK), 0.6)
    cr.set_line_width(0.8)
    cr.stroke()
    return c


# --- Credits -----------------------------------------------------------------------------------
CREDITS_W, CREDITS_H = 430, 178
CREDIT_LINES = (
    ("Game design & programming", "The Vantrel Games team"),
    ("Art & animation", "Vantrel Games art desk"),
    ("Music & sound", "Vantrel Games audio room"),
    ("Built with", "SDL2 and Box2D"),
    ("Fonts", "DejaVu Sans and DotGothic16"),
)


def credits_picture(lines, footer=True) -> Canvas:
    c = Canvas(CREDITS_W, CREDITS_H)
    cr = c.cr
    lettering(cr, "VANTREL", 0, 24, 22, 0xFFE08A, outline_w=2.8, shadow=0.4)
    set_font(cr, 11, False)
    cr.set_source_rgba(1, 1, 1, 0.92)
    cr.move_to(text_width("VANTREL", 22) + 12, 22)
    cr.show_text("a pool game by Vantrel Games")
    y = 50
    for head, who in lines:
        lettering(cr, head, 0, y, 11, 0xFFE08A, outline_w=1.8, shadow=0.25, gloss=False)
        set_font(cr, 11, False)
        cr.move_to(200, y)
        cr.set_source_rgb(1, 1, 1)
        cr.show_text(who)
        y += 19
    if footer:
        lettering(cr, "Thanks for playing!", 0, y + 12, 14, 0xFFFFFF, outline_w=2.2, shadow=0.35, gloss=False)
        set_font(cr, 9, False)
        cr.set_source_rgba(1, 1, 1, 0.8)
        cr.move_to(0, y + 30)
        cr.show_text("\u00a9 Vantrel Games. All rights reserved.")
    return c


def link_button(word, colour, hover) -> Canvas:
    w, h = 150, 30
    c = Canvas(w + 4, h + 4)
    cr = c.cr
    rounded_rect(cr, 2, 3, w, h, 14)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    rounded_rect(cr, 2, 2, w, h - 1, 14)
    cr.set_source(vertical(2, 2 + h, [(0, lighten(colour, 0.5 if hover else 0.35)), (1, darken(colour, 0.3))]))
    cr.fill_preserve()
    cr.set_source_rgb(*(rgb(GLOW) if hover else darken(colour, 0.6)))
    cr.set_line_width(2 if hover else 1.2)
    cr.stroke()
    rounded_rect(cr, 6, 3.5, w - 8, h * 0.42, 10)
    cr.set_source(vertical(3, 3 + h * 0.42, [(0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0.08))]))
    cr.fill()
    lettering(cr, word, 2 + w / 2, 22, 13, 0xFFFFFF, outline_w=2.2, shadow=0.3, align="center", gloss=False)
    return c


# --- Header banner -----------------------------------------------------------------------------
def banner() -> Canvas:
    w, h = 318, 40
    c = Canvas(w, h)
    cr = c.cr
    rounded_rect(cr, 2, -12, w - 6, 46, 12)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    rounded_rect(cr, 0, -14, w - 6, 46, 12)
    cr.set_source(vertical(0, 32, [(0, rgb(0xFFE58A)), (1, rgb(0xE3A21A))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(0x6B4707))
    cr.set_line_width(1.4)
    cr.stroke()
    cr.set_dash([4, 3])
    rounded_rect(cr, 4, -10, w - 14, 38, 9)
    cr.set_source_rgba(1, 1, 1, 0.55)
    cr.set_line_width(1)
    cr.stroke()
    cr.set_dash([])
    lettering(cr, "Play without adverts:", 50, 14, 11, 0x3A2604, outline_w=0, shadow=0, gloss=False)
    lettering(cr, "get the ad-free edition \u203a", 50, 27, 12, 0xFFFFFF, outline=0x6B4707, outline_w=2.2,
              shadow=0.25, gloss=False)
    return c


def badge() -> Canvas:
    c = Canvas(40, 40)
    cr = c.cr
    star(cr, 20, 20, 19, 14, points=12, turn=0)
    cr.set_source(vertical(1, 39, [(0, rgb(0xEE5A4C)), (1, rgb(0xB02A22))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(0x5E1410))
    cr.set_line_width(1.2)
    cr.stroke()
    lettering(cr, "AD", 20, 18, 9, 0xFFFFFF, outline_w=0, shadow=0, align="center", gloss=False)
    lettering(cr, "FREE", 20, 28, 8, 0xFFFFFF, outline_w=0, shadow=0, align="center", gloss=False)
    return c


def build(movie):
    a = movie.picture("pointerArrow", arrow())
    h, (hx, hy) = hand()
    hf = movie.picture("pointerHand", h)
    movie.symbol("customMouse", [
        bitmap(a, name="arrow", x=-1, y=-1, to=1, mouse=False),
        bitmap(hf, name="hand", x=-hx, y=-hy, frm=2, mouse=False)], frames=2, labels={"normal": 1, "hover": 2})

    # Settings: two records on strings drop in from above the canvas and keep turning.
    # The clip stands at (270, -80), so canvas (x, y) is local (x - 270, y + 80).
    records = []
    for i, (r, colour) in enumerate(((40, 0xD8342C), (26, 0x2E6FD8))):
        n = 120 if i == 0 else 84
        disc = movie.pivot(f"vinyl{i + 1}", vinyl(r, colour), r + 4, r + 4)
        spin = movie.symbol(f"vinylSpin{i + 1}", [nested(disc, name="disc", keys=[
            key(1, rotation=0, tween=True), key(n, rotation=360 - 360 / n)])], frames=n)
        string_len = 200
        records.append(movie.symbol(f"vinylHanger{i + 1}", [
            shape([path([["M", 0, -string_len], ["L", 0, -r + 2]], stroke=0xCCFFFFFF, width=1.4)], name="string"),
            nested(spin, name="record")]))
    kids = []
    for i, (sym, (cx, cy), t) in enumerate(zip(records, ((350, 46), (428, 20)), (1, 12))):
        lx, ly = cx - 270, cy + 80
        drop = [key(1, x=lx, y=ly - 170, rotation=0, tween=True, ease="in")]
        if t > 1:
            drop = [key(1, x=lx, y=ly - 170, rotation=0), key(t, tween=True, ease="in")]
        kids.append(nested(sym, name=f"record{i + 1}", mouse=False, keys=drop + [
            key(t + 24, y=ly + 10, rotation=(6 if i == 0 else -7), tween=True, ease="out"),
            key(t + 36, y=ly - 5, rotation=(-4 if i == 0 else 4), tween=True, ease="inout"),
            key(t + 48, y=ly + 2, rotation=(2 if i == 0 else -2), tween=True, ease="inout"),
            key(t + 60, y=ly, rotation=0)]))
    for i, ((nx, ny), t, dbl) in enumerate((((300, 20), 40, True), ((470, 84), 52, False), ((398, 84), 64, True))):
        ns = movie.pivot(f"note{i + 1}", note(dbl), 12, 13)
        bob = movie.symbol(f"noteBob{i + 1}", [nested(ns, name="note", keys=[
            key(1, y=0, rotation=-8, tween=True, ease="inout"), key(45, y=-5, rotation=8, tween=True, ease="inout"),
            key(90, y=0, rotation=-8)])], frames=90)
        kids.append(nested(bob, name=f"note{i + 1}", mouse=False, keys=[
            key(1, x=nx - 270, y=ny + 80, scale=0, alpha=0),
            key(t, scale=0, alpha=0, tween=True, ease="out"),
            key(t + 10, scale=1.25, alpha=1, tween=True, ease="inout"),
            key(t + 16, scale=1.0)]))
    movie.symbol("settingBackVynals", kids, frames=90)

    # Credits, web: one picture, nothing clickable.
    web = movie.picture("credits", credits_picture(CREDIT_LINES))
    movie.symbol("craditContents", [bitmap(web, name="picture", mouse=False)])

    # Credits, device: the lines come in, then two link buttons.
    dev = movie.picture("creditsDevice", credits_picture(CREDIT_LINES[:3], footer=False))
    site = movie.button("creditsSiteButton",
                        up=[bitmap(movie.picture("linkSite", link_button("Visit Vantrel Games", 0x2E6FD8, False)), x=-2, y=-2)],
                        over=[bitmap(movie.picture("linkSiteOver", link_button("Visit Vantrel Games", 0x2E6FD8, True)), x=-2, y=-2)],
                        hit=[shape([path(rounded_rect_commands(0, 0, 150, 30, 14), fill=0xFF000000)])])
    rate = movie.button("creditsFeedbackButton",
                        up=[bitmap(movie.picture("linkRate", link_button("Rate this game", 0x2B8A2E, False)), x=-2, y=-2)],
                        over=[bitmap(movie.picture("linkRateOver", link_button("Rate this game", 0x2B8A2E, True)), x=-2, y=-2)],
                        hit=[shape([path(rounded_rect_commands(0, 0, 150, 30, 14), fill=0xFF000000)])])
    movie.symbol("craditContentsDevice", [
        bitmap(dev, name="picture", mouse=False, keys=[key(1, x=-20, alpha=0, tween=True, ease="out"),
                                                       key(24, x=0, alpha=1)]),
        nested(site, kind="button", name="btn_site", keys=[key(1, x=0, y=128, scale=0.6, alpha=0),
                                                           key(18, scale=0.6, alpha=0, tween=True, ease="out"),
                                                           key(34, scale=1, alpha=1)]),
        nested(rate, kind="button", name="btn_feedback", keys=[key(1, x=170, y=128, scale=0.6, alpha=0),
                                                               key(24, scale=0.6, alpha=0, tween=True, ease="out"),
                                                               key(40, scale=1, alpha=1)])], frames=40)

    # Device header banner: a gold tab drops from the top edge; a click anywhere on it links.
    tab = movie.picture("adFreeBanner", banner())
    bd = movie.pivot("adFreeBadge", badge(), 20, 20)
    movie.symbol("freeVersionheader", [
        hit_rect(8, 0, 312, 34, name="area"),
        bitmap(tab, name="tab", mouse=False, keys=[key(1, x=8, y=-44, tween=True, ease="out"),
                                                   key(18, y=3, tween=True, ease="inout"),
                                                   key(26, y=-2, tween=True, ease="inout"), key(32, y=0)]),
        nested(bd, name="badge", mouse=False, keys=[key(1, x=30, y=17, scale=0, rotation=-90, alpha=0),
                                                    key(22, scale=0, rotation=-90, alpha=0, tween=True, ease="out"),
                                                    key(34, scale=1.3, rotation=10, alpha=1, tween=True, ease="inout"),
                                                    key(42, scale=1.0, rotation=0)])], frames=60)
