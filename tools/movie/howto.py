"""The how-to screens, one per edition: `howToScreen` (web, mouse) and `howToScreenDevice`
(touch, gauge, SHOOT). Three step cards pop in, each with a small looping demonstration,
then the rules; the screen holds its last frame while the demonstrations keep running.
Placed at (30, 40) in the panel, under the panel title at (65, 70)."""
import math

import cairo

from clip import bitmap, key, nested, path, rounded_rect_commands, shape, text
from paint import (CREAM, GLOW, INK, Canvas, ball, darken, lettering, lighten, rgb, rounded_rect,
                   set_font, soft_shadow, text_width, ttf_width, vertical)

FRAMES = 150
CARD_W, CARD_H = 144, 114
CARD_X = (12, 164, 316)
CARD_Y = 64
DEMO = (8, 30, 128, 46)          # the little cloth inside a card
BALL_AT = (38, 53)               # cue ball centre, card space
TARGET_AT = (112, 53)            # object ball centre
STRIKE_AT = (70, 53)             # cue ball of the power and strike demonstrations
STRIKE_TARGET = (118, 53)
CUE_LEN, PULL = 38, 16
CAPTION_SIZE = 10
RULE_SIZE = 10
RULES_Y = 186

WEB = {
    "cards": (("Aim", "Move the mouse to aim,\npress the table to fix it."),
              ("Power", "Hold the button, drag\nback to set the power."),
              ("Strike", "Release to strike.\nESC cancels the shot.")),
    "rules": ("\u2022 Pocket every ball, the black ball last: potting it early ends the game.",
              "\u2022 Strike early in the time bar for a time bonus of 3, 2 or 1.",
              "\u2022 Pocket on shot after shot to build a combo.",
              "\u2022 A foul (cue ball potted, black hit first, no ball hit) scores -10."),
}
DEVICE = {
    "cards": (("Aim", "Touch the table where\nyou want to aim."),
              ("Power", "The power gauge rises\nand falls: watch it."),
              ("Shoot", "Press SHOOT to strike\nwith the power shown.")),
    "rules": ("\u2022 Classic: pocket every ball, the black ball last.",
              "\u2022 A foul (cue ball potted, black hit first, no ball hit) scores -10.",
              "\u2022 Survival: a shot that pockets nothing costs a chance,",
              "   and every fifth pocketing shot earns three more."),
}


def fits(line, size, width):
    w = ttf_width(line, size)
    if w > width:
        raise ValueError(f"'{line}' is {w:.0f} px, wider than {width}")


def card_plate(number, heading, power_label=False) -> Canvas:
    c = Canvas(CARD_W, CARD_H)
    cr = c.cr
    rounded_rect(cr, 0, 0, CARD_W, CARD_H, 10)
    cr.set_source_rgba(0.04, 0.06, 0.1, 0.42)
    cr.fill_preserve()
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.set_line_width(1.2)
    cr.stroke()
    cr.arc(16, 15, 10, 0, 2 * math.pi)
    cr.set_source(vertical(5, 25, [(0, rgb(0xFFE58A)), (1, rgb(0xD99A1E))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(0x6B4707))
    cr.set_line_width(1)
    cr.stroke()
    lettering(cr, str(number), 16, 19.5, 12, 0x3A2604, outline_w=0, shadow=0, align="center", gloss=False)
    lettering(cr, heading, 32, 20, 13, 0xFFFFFF, outline_w=2.2, shadow=0.3, gloss=False)
    x, y, w, h = DEMO
    rounded_rect(cr, x - 3, y - 3, w + 6, h + 6, 5)
    cr.set_source(vertical(y - 3, y + h + 3, [(0, rgb(0x8A5230)), (1, rgb(0x4E2A14))]))
    cr.fill()
    g = cairo.RadialGradient(x + w / 2, y + h / 2, 4, x + w / 2, y + h / 2, w * 0.6)
    g.add_color_stop_rgb(0, *rgb(0x37A858))
    g.add_color_stop_rgb(1, *rgb(0x1C6A35))
    cr.rectangle(x, y, w, h)
    cr.set_source(g)
    cr.fill()
    if power_label:
        set_font(cr, 7, True)
        cr.set_source_rgba(1, 1, 1, 0.85)
        cr.move_to(x + 6, y + 10)
        cr.show_text("POWER")
    return c


def small_ball_pic(colour) -> Canvas:
    c = Canvas(14, 14)
    ball(c.cr, 7, 7, 5, colour)
    return c


def mini_cue() -> Canvas:
    c = Canvas(CUE_LEN, 6)
    cr = c.cr
    cr.move_to(0, 1)
    cr.line_to(CUE_LEN - 1, 2)
    cr.line_to(CUE_LEN - 1, 4)
    cr.line_to(0, 5)
    cr.close_path()
    g = cairo.LinearGradient(0, 0, CUE_LEN, 0)
    g.add_color_stop_rgb(0, *rgb(0x3A1E0E))
    g.add_color_stop_rgb(0.35, *rgb(0x6B3A1E))
    g.add_color_stop_rgb(0.4, *rgb(0x1D5AA3))
    g.add_color_stop_rgb(0.45, *rgb(0xE8D2A0))
    g.add_color_stop_rgb(0.97, *rgb(0xF2E4C0))
    g.add_color_stop_rgb(1, *rgb(0x2E6FD8))
    cr.set_source(g)
    cr.fill()
    return c


def keycap() -> Canvas:
    c = Canvas(34, 22)
    cr = c.cr
    rounded_rect(cr, 1, 2, 32, 19, 4)
    cr.set_source_rgba(0, 0, 0, 0.4)
    cr.fill()
    rounded_rect(cr, 1, 1, 32, 18, 4)
    cr.set_source(vertical(1, 19, [(0, rgb(0xFFFFFF)), (1, rgb(0xC9D0D8))]))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb(INK))
    cr.set_line_width(1)
    cr.stroke()
    lettering(cr, "ESC", 17, 14, 9, 0x1B2230, outline_w=0, shadow=0, align="center", gloss=False)
    return c


def cross() -> Canvas:
    c = Canvas(16, 16)
    cr = c.cr
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(3, 3)
    cr.line_to(13, 13)
    cr.move_to(13, 3)
    cr.line_to(3, 13)
    cr.set_source_rgb(*rgb(0xE0352B))
    cr.set_line_width(3.2)
    cr.stroke()
    return c


def dashes(length, width, colour, step=5, dash=3):
    cmds = []
    x = 0.0
    while x < length:
        cmds += [["M", x, 0], ["L", min(x + dash, length), 0]]
        x += step
    return shape([path(cmds, stroke=colour, width=width)], mouse=False)


def ring():
    return [path([["C", 0, 0, 6]], stroke=0xFFFFD800, width=1.6)]


class Parts:
    """Pictures shared by the demonstrations, made once."""

    def __init__(self, movie):
        self.cue_ball = movie.pivot("howCueBall", small_ball_pic(0xF4F0E4), 7, 7)
        self.red_ball = movie.pivot("howRedBall", small_ball_pic(0xD8342C), 7, 7)
        self.cue = movie.picture("howCue", mini_cue())
        self.key = movie.pivot("howEscKey", keycap(), 17, 11)
        self.cross = movie.pivot("howCross", cross(), 8, 8)
        self.arrow = "menuSplash/pointerArrow.png"
        movie.symbol("howRing", [shape(ring(), name="ring")])


def balls(parts, target=True, cue_keys=None, target_keys=None):
    bx, by = BALL_AT
    kids = []
    if target:
        kids.append(nested(parts.red_ball, name="target", mouse=False,
                           keys=target_keys or [key(1, x=TARGET_AT[0], y=TARGET_AT[1])]))
    kids.append(nested(parts.cue_ball, name="cueBall", mouse=False, keys=cue_keys or [key(1, x=bx, y=by)]))
    return kids


def ring_at(x, y, t, frames=14, name="tap"):
    return nested("howRing", name=name, mouse=False, frm=t, to=t + frames, keys=[
        key(t, x=x, y=y, scale=0.3, alpha=1, tween=True, ease="out"), key(t + frames, scale=1.6, alpha=0)])


def aim_web(movie, parts):
    bx, by = BALL_AT
    angles = ((1, -16), (28, -4), (52, 10))
    length = 58
    line_keys = [key(f, x=bx, y=by, rotation=a, tween=True, ease="inout") for f, a in angles]
    line_keys[-1] = key(52, rotation=10)
    white = dict(dashes(length, 1.4, 0xE6FFFFFF), name="aim", to=59, keys=line_keys)
    fixed = dict(dashes(length, 1.8, 0xFFFFD800), name="aimFixed", frm=60, to=112,
                 keys=[key(60, x=bx, y=by, rotation=10)])
    ptr = []
    for f, a in angles:
        r = math.radians(a)
        ptr.append(key(f, x=bx + (length + 4) * math.cos(r), y=by + (length + 4) * math.sin(r), tween=True,
                       ease="inout"))
    ptr[-1] = key(52, x=ptr[-1]["x"], y=ptr[-1]["y"])
    tip_x, tip_y = ptr[-1]["x"], ptr[-1]["y"]
    kids = balls(parts) + [white, fixed,
                           bitmap(parts.arrow, name="pointer", mouse=False, keys=ptr + [
                               key(60, scale=0.9), key(64, scale=1.0), key(112, alpha=1, tween=True),
                               key(120, alpha=0)]),
                           ring_at(tip_x, tip_y, 60)]
    return movie.symbol("howAimWeb", kids, frames=120)


def power_web(movie, parts):
    bx, by = STRIKE_AT
    max_len = 40
    rest = bx - 7 - CUE_LEN
    line_y = by + 10
    grow = [key(1, x=bx - 2, y=line_y, scaleX=0.02, tween=True, ease="inout"), key(70, scaleX=max_len),
            key(100, scaleX=max_len)]
    bars = []
    for name, colour, a, b in (("powerWhite", 0xFFFFFFFF, 10, 33), ("powerOlive", 0xFF9AA02A, 34, 52),
                               ("powerRed", 0xFFE0352B, 53, 100)):
        bars.append(dict(shape([path([["R", -1, -1.5, 1, 3]], fill=colour)], mouse=False), name=name, frm=a, to=b,
                         keys=grow))
    cue_keys = [key(1, x=rest, y=by - 3, tween=True, ease="inout"), key(70, x=rest - PULL),
                key(100, alpha=1, tween=True), key(108, alpha=0), key(114, x=rest, alpha=0, tween=True),
                key(120, alpha=1)]
    ptr_keys = [key(1, x=bx + 2, y=line_y, tween=True, ease="inout"), key(70, x=bx + 2 - max_len),
                key(100, alpha=1, tween=True), key(108, alpha=0), key(114, x=bx + 2, tween=True),
                key(120, alpha=1)]
    fixed = dict(dashes(STRIKE_TARGET[0] - bx - 14, 1.8, 0xFFFFD800), name="aimFixed", keys=[key(1, x=bx + 7, y=by)])
    kids = balls(parts, cue_keys=[key(1, x=bx, y=by)], target_keys=[key(1, x=STRIKE_TARGET[0], y=by)]) + [fixed] + \
        bars + [bitmap(parts.cue, name="cue", mouse=False, keys=cue_keys),
                bitmap(parts.arrow, name="pointer", mouse=False, keys=ptr_keys)]
    return movie.symbol("howPowerWeb", kids, frames=120)


def strike_web(movie, parts):
    bx, by = STRIKE_AT
    tx = STRIKE_TARGET[0]
    rest = bx - 7 - CUE_LEN
    cue_keys = [key(1, x=rest - PULL, y=by - 3), key(30, tween=True, ease="in"), key(34, x=rest + 2),
                key(60, alpha=1, tween=True), key(70, alpha=0), key(150, alpha=0)]
    bar = dict(shape([path([["R", -40, -1.5, 40, 3]], fill=0xFFE0352B)], mouse=False), name="powerRed",
               to=30, keys=[key(1, x=bx - 2, y=by + 10)])
    px, py = bx + 2 - 40, by + 10
    ptr_keys = [key(1, x=px, y=py), key(30, scale=1), key(31, scale=0.85), key(36, scale=1),
                key(60, alpha=1, tween=True), key(70, alpha=0), key(150, alpha=0)]
    cue_ball = [key(1, x=bx, y=by, alpha=1), key(34, tween=True, ease="out"), key(46, x=tx - 11),
                key(100, alpha=1, tween=True), key(110, alpha=0), key(140, x=bx, alpha=0, tween=True), key(150, alpha=1)]
    target = [key(1, x=tx, y=by, alpha=1), key(45, tween=True, ease="out"),
              key(56, x=tx + 14, alpha=0), key(140, x=tx, alpha=0, tween=True), key(150, alpha=1)]
    kids = balls(parts, cue_keys=cue_ball, target_keys=target) + [
        bar, bitmap(parts.cue, name="cue", mouse=False, keys=cue_keys),
        bitmap(parts.arrow, name="pointer", mouse=False, keys=ptr_keys),
        ring_at(px, py, 30, name="release"),
        nested(parts.key, name="escKey", mouse=False, frm=74, to=146, keys=[
            key(74, x=60, y=52, scale=0.2, alpha=0, tween=True, ease="out"), key(84, scale=1.1, alpha=1, tween=True),
            key(90, scale=1.0), key(136, alpha=1, tween=True), key(146, alpha=0)]),
        nested(parts.cross, name="cancel", mouse=False, frm=92, to=146, keys=[
            key(92, x=82, y=44, scale=0.2, alpha=0, tween=True, ease="out"), key(100, scale=1, alpha=1),
            key(136, alpha=1, tween=True), key(146, alpha=0)])]
    return movie.symbol("howStrikeWeb", kids, frames=150)


def aim_device(movie, parts, hand):
    bx, by = BALL_AT
    touches = ((22, 96, 38, -12), (72, 100, 64, 10))  # frame, x, y, aim angle
    line_keys = [key(1, x=bx, y=by, rotation=4)]
    hand_keys = [key(1, x=touches[0][1] + 14, y=touches[0][2] + 12, scale=0.5, alpha=0),
                 key(8, alpha=1, tween=True, ease="inout")]
    rings = []
    for i, (t, x, y, a) in enumerate(touches):
        line_keys += [key(t, tween=True, ease="out"), key(t + 8, rotation=a)]
        hand_keys += [key(t, x=x, y=y), key(t + 2, scale=0.45), key(t + 6, scale=0.5, tween=True, ease="inout")]
        rings.append(ring_at(x, y, t, name=f"touch{i + 1}"))
    hand_keys += [key(110, alpha=1, tween=True), key(120, alpha=0)]
    kids = [dict(dashes(62, 1.6, 0xE6FFFFFF), name="aim", keys=line_keys)] + balls(parts) + rings + [
        bitmap(hand, name="hand", mouse=False, keys=hand_keys)]
    return movie.symbol("howAimDevice", kids, frames=120)


GAUGE = (0x3FBF4A, 0x6CC843, 0x98CF3C, 0xC2D436, 0xE8D230, 0xF2B52B, 0xF09327, 0xEC6E24, 0xE64B22, 0xD8291F)


def gauge_cell(colour) -> Canvas:
    c = Canvas(9, 12)
    rounded_rect(c.cr, 0.5, 0.5, 8, 11, 2)
    c.cr.set_source(vertical(0, 12, [(0, lighten(colour, 0.3)), (1, darken(colour, 0.15))]))
    c.cr.fill()
    return c


def gauge(movie, name, x, y, frames=120):
    """A ten-cell power gauge that rises and falls once per `frames`: cell k shows while the
    level is at least (k + 1) / 10."""
    kids = [shape([path(rounded_rect_commands(-3, -3, 10 * 10 + 4, 18, 4), fill=0xB0101418,
                        stroke=0xCCFFFFFF, width=1)], name="track", mouse=False)]
    half = frames // 2
    for k, colour in enumerate(GAUGE):
        pic = movie.picture(f"gaugeCell{k}", gauge_cell(colour))
        a = max(1, round(half * (k + 1) / 10))
        kids.append(bitmap(pic, name=f"cell{k}", mouse=False, frm=a, to=frames - a + 1, x=k * 10, y=0))
    sym = movie.symbol(name, kids, frames=frames)
    return nested(sym, name="gauge", mouse=False, x=x, y=y)


def power_device(movie, parts):
    kids = [gauge(movie, "howGauge", 22, 50)]
    return movie.symbol("howPowerDevice", kids, frames=1)


def shoot_device(movie, parts, hand):
    bx, by = 30, BALL_AT[1]
    tx = 84
    cue_ball = [key(1, x=bx, y=by, alpha=1), key(44, tween=True, ease="out"), key(58, x=tx - 11),
                key(100, alpha=1, tween=True), key(108, alpha=0), key(112, x=bx, tween=True), key(120, alpha=1)]
    target = [key(1, x=tx, y=by, alpha=1), key(57, tween=True, ease="out"), key(66, y=by - 14, alpha=0),
              key(112, y=by, alpha=0, tween=True), key(120, alpha=1)]
    shoot_up = bitmap("btn_shoot.png", frame_rect=(0, 0, 88, 88), name="shoot", mouse=False, x=98, y=31,
                      scaleX=0.42, scaleY=0.42)
    shoot_over = bitmap("btn_shoot.png", frame_rect=(88, 0, 88, 88), name="shootPressed", mouse=False, frm=40, to=52,
                        x=98, y=31, scaleX=0.42, scaleY=0.42)
    sx, sy = 98 + 18, 31 + 20
    hand_keys = [key(1, x=sx + 16, y=sy + 22, scale=0.5, alpha=0), key(12, alpha=1, tween=True, ease="inout"),
                 key(38, x=sx, y=sy), key(40, scale=0.45), key(46, scale=0.5), key(60, alpha=1, tween=True),
                 key(80, x=sx + 16, y=sy + 22, alpha=0)]
    kids = balls(parts, cue_keys=cue_ball, target_keys=target) + [
        shoot_up, shoot_over, ring_at(sx, sy, 40, name="press"),
        bitmap(hand, name="hand", mouse=False, keys=hand_keys)]
    return movie.symbol("howShootDevice", kids, frames=120)


def card(movie, name, number, heading, caption, demo, power_label=False):
    plate = movie.picture(f"{name}Plate", card_plate(number, heading, power_label))
    lines = caption.split("\n")
    for line in lines:
        fits(line, CAPTION_SIZE, CARD_W - 10)
    return movie.symbol(name, [
        bitmap(plate, name="plate", mouse=False, x=-CARD_W / 2, y=-CARD_H / 2),
        nested(demo, name="demo", mouse=False, x=-CARD_W / 2, y=-CARD_H / 2),
        text(caption, CAPTION_SIZE, 0xFFFFFF, align="center", box=(CARD_W - 8, 30), name="caption",
             x=-CARD_W / 2 + 4, y=-CARD_H / 2 + 80, mouse=False)])


def rules_plate() -> Canvas:
    c = Canvas(448, 70)
    rounded_rect(c.cr, 0, 0, 448, 70, 10)
    c.cr.set_source_rgba(0.04, 0.06, 0.1, 0.42)
    c.cr.fill_preserve()
    c.cr.set_source_rgba(1, 1, 1, 0.5)
    c.cr.set_line_width(1.2)
    c.cr.stroke()
    return c


def screen(movie, name, texts, demos, power_cards):
    kids = []
    for i, ((heading, caption), demo) in enumerate(zip(texts["cards"], demos)):
        sym = card(movie, f"{name}Card{i + 1}", i + 1, heading, caption, demo, power_label=(i in power_cards))
        cx, cy = CARD_X[i] + CARD_W / 2, CARD_Y + CARD_H / 2
        t = 1 + 22 * i
        keys = [key(1, x=cx, y=cy + 10, scale=0.6, alpha=0, tween=(t == 1), ease="out")]
        if t > 1:
            keys.append(key(t, scale=0.6, alpha=0, tween=True, ease="out"))
        keys += [key(t + 12, y=cy - 3, scale=1.05, alpha=1, tween=True, ease="inout"), key(t + 18, y=cy, scale=1.0)]
        kids.append(nested(sym, name=f"card{i + 1}", mouse=False, keys=keys))
    plate = "menuSplash/howRules.png"
    kids.append(bitmap(plate, name="rulesPlate", mouse=False, keys=[
        key(1, x=12, y=RULES_Y + 14, alpha=0), key(66, alpha=0, tween=True, ease="out"), key(80, y=RULES_Y, alpha=1)]))
    for j, line in enumerate(texts["rules"]):
        fits(line, RULE_SIZE, 448 - 20)
        t = 78 + 9 * j
        y = RULES_Y + 5 + 15 * j
        kids.append(text(line, RULE_SIZE, 0xFFFFFF, name=f"rule{j + 1}", mouse=False, keys=[
            key(1, x=12, y=y, alpha=0), key(t, x=12, alpha=0, tween=True, ease="out"), key(t + 12, x=22, alpha=1)]))
    movie.symbol(name, kids, frames=FRAMES, labels={"end": FRAMES})


def build(movie):
    parts = Parts(movie)
    movie.picture("howRules", rules_plate())
    web = (aim_web(movie, parts), power_web(movie, parts), strike_web(movie, parts))
    screen(movie, "howToScreen", WEB, web, power_cards=())
    hand = "cursor.png"
    dev = (aim_device(movie, parts, hand), power_device(movie, parts), shoot_device(movie, parts, hand))
    screen(movie, "howToScreenDevice", DEVICE, dev, power_cards=(1,))
