"""Achievement icons: frame 0 locked, 1..10 the ten icons, 11..20 their highlighted forms.

Each symbol is drawn in a unit frame (the medallion's radius is 1, centre at the origin)."""
import math

import cairo

from common import canvas, font_options, hex_rgb, sheet, to_rgba

# Pixels per design pixel of the pictures being drawn (ui.build sets it).
S = 1


def _star(cr, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        ang = rot + i * math.pi / points
        rad = r_out if i % 2 == 0 else r_in
        (cr.move_to if i == 0 else cr.line_to)(cx + rad * math.cos(ang), cy + rad * math.sin(ang))
    cr.close_path()


def _text(cr, text, size, cy=0.0):
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    opts = font_options()
    cr.set_font_options(opts)
    ext = cr.text_extents(text)
    cr.move_to(-ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    cr.text_path(text)
    cr.fill()


def _eye(cr, open_eye=True):
    cr.move_to(-0.62, 0)
    cr.curve_to(-0.3, -0.42, 0.3, -0.42, 0.62, 0)
    cr.curve_to(0.3, 0.42, -0.3, 0.42, -0.62, 0)
    cr.close_path()
    cr.fill()


def sym_blindfold(cr):
    _eye(cr)
    # A band across the eyes, cut out of the eye so it reads as a blindfold.
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.rectangle(-0.8, -0.16, 1.6, 0.32)
    cr.fill()
    cr.restore()
    cr.rectangle(-0.78, -0.1, 1.56, 0.2)
    cr.fill()
    cr.move_to(0.55, 0.05)
    cr.line_to(0.78, 0.42)
    cr.line_to(0.66, 0.46)
    cr.line_to(0.48, 0.12)
    cr.close_path()
    cr.fill()


def sym_eye_closed(cr):
    cr.set_line_width(0.13)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.arc_negative(0, -0.25, 0.62, math.radians(160), math.radians(20))
    cr.stroke()
    for dx in (-0.4, 0.0, 0.4):
        cr.move_to(dx * 1.05, -0.25 + math.sqrt(0.62 ** 2 - (dx * 1.05) ** 2) * 0.98)
        cr.line_to(dx * 1.3, 0.42)
        cr.stroke()


def sym_ducks(cr):
    for (dx, dy, s) in ((-0.28, 0.12, 0.8), (0.25, -0.05, 1.0)):
        cr.save()
        cr.translate(dx, dy)
        cr.scale(s, s)
        cr.save()
        cr.scale(0.42, 0.26)
        cr.arc(0, 0.6, 1, 0, 2 * math.pi)
        cr.restore()
        cr.fill()
        cr.arc(0.22, -0.12, 0.17, 0, 2 * math.pi)
        cr.fill()
        cr.move_to(0.36, -0.15)
        cr.line_to(0.55, -0.08)
        cr.line_to(0.36, -0.03)
        cr.close_path()
        cr.fill()
        cr.restore()


def sym_combo(n):
    def draw(cr):
        _text(cr, f"{n}x", 0.95, 0.02)
    return draw


def sym_sparkle(cr):
    _star(cr, -0.05, 0.05, 0.62, 0.14, 4, 0)
    cr.fill()
    _star(cr, 0.45, -0.42, 0.25, 0.06, 4, 0)
    cr.fill()
    _star(cr, -0.45, -0.45, 0.16, 0.04, 4, 0)
    cr.fill()


def sym_hat(cr):
    # A fedora: crown and brim.
    cr.move_to(-0.4, 0.1)
    cr.curve_to(-0.42, -0.35, -0.3, -0.5, -0.1, -0.42)
    cr.line_to(0.0, -0.34)
    cr.line_to(0.1, -0.42)
    cr.curve_to(0.3, -0.5, 0.42, -0.35, 0.4, 0.1)
    cr.close_path()
    cr.fill()
    cr.save()
    cr.scale(0.75, 0.2)
    cr.arc(0, 0.9, 1, 0, 2 * math.pi)
    cr.restore()
    cr.fill()


def sym_star_return(cr):
    _star(cr, 0, 0.02, 0.42, 0.18)
    cr.fill()
    cr.set_line_width(0.1)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.arc(0, 0.02, 0.66, math.radians(200), math.radians(500))
    cr.stroke()
    ang = math.radians(140)
    ex, ey = 0.66 * math.cos(ang), 0.02 + 0.66 * math.sin(ang)
    cr.move_to(ex - 0.18, ey - 0.12)
    cr.line_to(ex + 0.12, ey + 0.12)
    cr.line_to(ex - 0.18, ey + 0.2)
    cr.close_path()
    cr.fill()


def sym_crown(cr):
    cr.move_to(-0.6, 0.35)
    cr.line_to(-0.66, -0.3)
    cr.line_to(-0.3, 0.0)
    cr.line_to(0, -0.45)
    cr.line_to(0.3, 0.0)
    cr.line_to(0.66, -0.3)
    cr.line_to(0.6, 0.35)
    cr.close_path()
    cr.fill()
    cr.rectangle(-0.6, 0.42, 1.2, 0.14)
    cr.fill()
    for x, y in ((-0.66, -0.36), (0, -0.52), (0.66, -0.36)):
        cr.arc(x, y, 0.09, 0, 2 * math.pi)
        cr.fill()


def sym_wizard(cr):
    cr.move_to(-0.42, 0.38)
    cr.curve_to(-0.2, 0.0, -0.05, -0.3, 0.22, -0.7)
    cr.curve_to(0.2, -0.3, 0.3, 0.05, 0.45, 0.38)
    cr.close_path()
    cr.fill()
    cr.save()
    cr.scale(0.7, 0.14)
    cr.arc(0, 3.0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.fill()
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    _star(cr, 0.06, -0.02, 0.13, 0.05)
    cr.fill()
    cr.restore()


def sym_three_stars(cr):
    _star(cr, 0, -0.28, 0.3, 0.13)
    cr.fill()
    _star(cr, -0.38, 0.25, 0.25, 0.11)
    cr.fill()
    _star(cr, 0.38, 0.25, 0.25, 0.11)
    cr.fill()


def sym_three_balls(cr):
    for (x, y) in ((0, -0.3), (-0.3, 0.22), (0.3, 0.22)):
        cr.arc(x, y, 0.27, 0, 2 * math.pi)
        cr.fill()
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    for (x, y) in ((0, -0.3), (-0.3, 0.22), (0.3, 0.22)):
        cr.arc(x, y, 0.1, 0, 2 * math.pi)
        cr.fill()
    cr.restore()


def sym_crosshair(cr):
    cr.set_line_width(0.11)
    cr.arc(0, 0, 0.5, 0, 2 * math.pi)
    cr.stroke()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for (a, b) in (((0, -0.72), (0, -0.25)), ((0, 0.25), (0, 0.72)), ((-0.72, 0), (-0.25, 0)), ((0.25, 0), (0.72, 0))):
        cr.move_to(*a)
        cr.line_to(*b)
    cr.stroke()
    cr.arc(0, 0, 0.09, 0, 2 * math.pi)
    cr.fill()


def sym_swords(cr):
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for s in (1, -1):
        cr.save()
        cr.scale(s, 1)
        cr.set_line_width(0.12)
        cr.move_to(-0.5, 0.5)
        cr.line_to(0.45, -0.5)
        cr.stroke()
        cr.set_line_width(0.1)
        cr.move_to(-0.42, 0.22)
        cr.line_to(-0.2, 0.46)
        cr.stroke()
        cr.restore()


def sym_shield(cr):
    cr.move_to(0, -0.62)
    cr.curve_to(0.25, -0.5, 0.45, -0.5, 0.55, -0.48)
    cr.curve_to(0.55, 0.1, 0.35, 0.45, 0, 0.65)
    cr.curve_to(-0.35, 0.45, -0.55, 0.1, -0.55, -0.48)
    cr.curve_to(-0.45, -0.5, -0.25, -0.5, 0, -0.62)
    cr.close_path()
    cr.fill()
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    _star(cr, 0, -0.02, 0.26, 0.11)
    cr.fill()
    cr.restore()


def sym_orb(cr):
    # Warlock: a glowing orb with rays.
    cr.arc(0, 0, 0.3, 0, 2 * math.pi)
    cr.fill()
    cr.set_line_width(0.09)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(8):
        a = i * math.pi / 4
        cr.move_to(0.42 * math.cos(a), 0.42 * math.sin(a))
        cr.line_to((0.6 if i % 2 else 0.7) * math.cos(a), (0.6 if i % 2 else 0.7) * math.sin(a))
    cr.stroke()


def sym_bolt(cr):
    cr.move_to(0.12, -0.7)
    cr.line_to(-0.38, 0.08)
    cr.line_to(-0.04, 0.08)
    cr.line_to(-0.16, 0.7)
    cr.line_to(0.4, -0.12)
    cr.line_to(0.04, -0.12)
    cr.close_path()
    cr.fill()


def sym_padlock(cr):
    cr.set_line_width(0.13)
    cr.arc(0, -0.15, 0.26, math.pi, 2 * math.pi)
    cr.line_to(0.26, 0.0)
    cr.move_to(-0.26, 0.0)
    cr.line_to(-0.26, -0.15)
    cr.stroke()
    cr.rectangle(-0.42, -0.02, 0.84, 0.6)
    cr.fill()
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.arc(0, 0.2, 0.08, 0, 2 * math.pi)
    cr.fill()
    cr.rectangle(-0.035, 0.2, 0.07, 0.22)
    cr.fill()
    cr.restore()


WEB_SYMBOLS = [sym_blindfold, sym_ducks, sym_combo(3), sym_sparkle, sym_combo(7),
               sym_star_return, sym_crown, sym_wizard, sym_three_stars, sym_crosshair]
DEVICE_SYMBOLS = [sym_eye_closed, sym_three_balls, sym_swords, sym_hat, sym_wizard,
                  sym_shield, sym_orb, sym_crown, sym_bolt, sym_crosshair]

# Medallion colours per icon (index = achievement id).
ICON_COLOURS = [0x3A6EA5, 0x2F8F5B, 0xC2571F, 0x2C9AA8, 0xB8322A,
                0x7A4BB0, 0xC08A16, 0x5B3FA8, 0x2F7FC8, 0x8C1F2F]


def medallion(size, colour, symbol, highlighted=False, locked=False):
    s, cr = canvas(size, size, S)
    design = cr.get_matrix()
    c = size / 2
    r = size / 2 - max(1.5, size / 16)
    if highlighted:
        glow = cairo.RadialGradient(c, c, r * 0.85, c, c, size / 2)
        glow.add_color_stop_rgba(0, 1, 0.85, 0.0, 0.9)
        glow.add_color_stop_rgba(1, 1, 0.85, 0.0, 0.0)
        cr.arc(c, c, size / 2, 0, 2 * math.pi)
        cr.set_source(glow)
        cr.fill()
    # Rim.
    cr.arc(c, c, r, 0, 2 * math.pi)
    rim = cairo.LinearGradient(0, c - r, 0, c + r)
    if locked:
        rim.add_color_stop_rgb(0, 0.72, 0.72, 0.74)
        rim.add_color_stop_rgb(1, 0.38, 0.38, 0.42)
    else:
        rim.add_color_stop_rgb(0, *hex_rgb(0xFFF1B0 if highlighted else 0xF0D27A))
        rim.add_color_stop_rgb(1, *hex_rgb(0xC98A12 if highlighted else 0x9A6A18))
    cr.set_source(rim)
    cr.fill()
    # Face.
    inner = r * 0.84
    cr.arc(c, c, inner, 0, 2 * math.pi)
    face = cairo.RadialGradient(c - inner * 0.3, c - inner * 0.4, inner * 0.1, c, c, inner)
    base = (0.45, 0.46, 0.5) if locked else hex_rgb(colour)
    lift = 0.3 if highlighted else 0.15
    face.add_color_stop_rgb(0, *[v + (1 - v) * lift for v in base])
    face.add_color_stop_rgb(1, *[v * 0.7 for v in base])
    cr.set_source(face)
    cr.fill()
    # Symbol, with a small drop shadow, on its own layer so that CLEAR cut-outs stay inside it.
    for shadow in (True, False):
        cr.push_group()
        cr.translate(c, c + (max(0.7, size / 40) if shadow else 0))
        cr.scale(inner * 0.92, inner * 0.92)
        cr.set_source_rgb(1, 1, 1)
        symbol(cr)
        cr.set_matrix(design)
        pattern = cr.pop_group()
        if shadow:
            cr.set_source_rgba(0, 0, 0, 0.35)
        else:
            cr.set_source_rgb(*((0.85, 0.85, 0.88) if locked else (1, 1, 1)))
        cr.mask(pattern)
    # Gloss.
    cr.save()
    cr.translate(c, c - inner * 0.45)
    cr.scale(inner * 0.75, inner * 0.42)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    gg = cairo.LinearGradient(0, c - inner, 0, c)
    gg.add_color_stop_rgba(0, 1, 1, 1, 0.35)
    gg.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    cr.set_source(gg)
    cr.fill()
    return to_rgba(s)


def achievement_sheet(size, edition):
    symbols = WEB_SYMBOLS if edition == "web" else DEVICE_SYMBOLS
    frames = [medallion(size, 0, sym_padlock, locked=True)]
    frames += [medallion(size, ICON_COLOURS[i], symbols[i]) for i in range(10)]
    frames += [medallion(size, ICON_COLOURS[i], symbols[i], highlighted=True) for i in range(10)]
    return sheet(frames)
