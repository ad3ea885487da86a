"""Interface pictures: button sheets, icons, panel source, achievements, status icons, the
combo sign, the feedback sheet, the tutorial hand and the menu backdrop."""
import math

import cairo
import numpy as np

from common import canvas, font_options, hex_rgb, rounded_rect, save_jpg, save_png, sheet, to_rgba
import icons

# Pixels per design pixel of the pictures being drawn (build() sets it): every
# shape is drawn at it, so each frame of a sheet stays where it is in design pixels.
S = 1

GLOW = 0xFFD800  # the game's hover glow colour

PALETTES = {
    "blue": (0x4A96E0, 0x1D5AA3, 0x0F3563),
    "green": (0x5CC457, 0x2B8A2E, 0x15501A),
    "red": (0xEE5A4C, 0xB02A22, 0x5E1410),
    "grey": (0x7D8894, 0x46505B, 0x22282F),
    "gold": (0xF7C948, 0xC98A12, 0x6B4707),
}


def _lighten(c, t):
    r, g, b = hex_rgb(c)
    return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t)


def _fit_text(cr, text, max_w, size, family="DejaVu Sans"):
    """The largest size (in half points) at which `text` fits `max_w`, measured at design size
    whatever `cr` draws at: its hinted widths would pick another size at another scale."""
    cr = canvas(1, 1)[1]
    while size > 6:
        cr.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        cr.set_font_size(size)
        if cr.text_extents(text).width <= max_w:
            break
        size -= 0.5
    return size


def _label(cr, text, cx, cy, size, colour=(1, 1, 1)):
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    cr.set_font_options(font_options())
    ext = cr.text_extents(text)
    # Centre on the cap height so lowercase descenders do not push the word up.
    cap = cr.text_extents("H")
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy + cap.height / 2
    cr.set_source_rgba(0, 0, 0, 0.45)
    _show_text(cr, text, x, y + 1)
    cr.set_source_rgb(*colour)
    _show_text(cr, text, x, y)


def _show_text(cr, text, x, y):
    """Shows `text` from (x, y) with each glyph on a whole design pixel, as drawing at design
    size places them, so a finer picture's letters stand where the design-size ones do."""
    if S == 1:
        cr.move_to(x, y)
        cr.show_text(text)
        return
    glyphs = cr.get_scaled_font().text_to_glyphs(x, y, text, False)
    cr.show_glyphs([cairo.Glyph(g.index, math.floor(g.x + 0.5), math.floor(g.y + 0.5)) for g in glyphs])


def pill_button(w, h, text, palette, hover) -> np.ndarray:
    top, bottom, edge = PALETTES[palette]
    s, cr = canvas(w, h, S)
    r = min(h / 2 - 1, 7)
    lift = 0.10 if hover else 0.0
    # Body gradient.
    rounded_rect(cr, 1, 1, w - 2, h - 2, r)
    g = cairo.LinearGradient(0, 1, 0, h - 1)
    g.add_color_stop_rgb(0, *_lighten(top, lift))
    g.add_color_stop_rgb(1, *_lighten(bottom, lift))
    cr.set_source(g)
    cr.fill_preserve()
    # Border: dark normally, the glow colour on hover.
    cr.set_line_width(1.6 if hover else 1.0)
    cr.set_source_rgb(*(hex_rgb(GLOW) if hover else hex_rgb(edge)))
    cr.stroke()
    # Gloss on the upper half.
    rounded_rect(cr, 2.5, 2, w - 5, (h - 4) * 0.48, max(r - 1.5, 1))
    gg = cairo.LinearGradient(0, 2, 0, 2 + (h - 4) * 0.48)
    gg.add_color_stop_rgba(0, 1, 1, 1, 0.42)
    gg.add_color_stop_rgba(1, 1, 1, 1, 0.06)
    cr.set_source(gg)
    cr.fill()
    size = _fit_text(cr, text, w - 10, min(h * 0.56, 17))
    _label(cr, text, w / 2, h / 2, size, (1, 1, 0.82) if hover else (1, 1, 1))
    return to_rgba(s)


def round_button(size, palette, hover, symbol, ring=True) -> np.ndarray:
    """A glossy round icon button; `symbol(cr, cx, cy, r)` draws the white glyph."""
    top, bottom, edge = PALETTES[palette]
    s, cr = canvas(size, size, S)
    c = size / 2
    r = size / 2 - 1.2
    lift = 0.10 if hover else 0.0
    if hover and size >= 24:
        glow = cairo.RadialGradient(c, c, r * 0.8, c, c, size / 2)
        glow.add_color_stop_rgba(0, *hex_rgb(GLOW), 0.8)
        glow.add_color_stop_rgba(1, *hex_rgb(GLOW), 0)
        cr.arc(c, c, size / 2, 0, 2 * math.pi)
        cr.set_source(glow)
        cr.fill()
        r -= 1.2
    cr.arc(c, c, r, 0, 2 * math.pi)
    g = cairo.LinearGradient(0, c - r, 0, c + r)
    g.add_color_stop_rgb(0, *_lighten(top, lift))
    g.add_color_stop_rgb(1, *_lighten(bottom, lift))
    cr.set_source(g)
    cr.fill_preserve()
    if ring:
        cr.set_line_width(max(1.0, size / 26))
        cr.set_source_rgb(*(hex_rgb(GLOW) if hover else hex_rgb(edge)))
        cr.stroke()
    else:
        cr.new_path()
    # Gloss.
    cr.save()
    cr.translate(c, c - r * 0.42)
    cr.scale(r * 0.78, r * 0.5)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    gg = cairo.LinearGradient(0, c - r, 0, c)
    gg.add_color_stop_rgba(0, 1, 1, 1, 0.5)
    gg.add_color_stop_rgba(1, 1, 1, 1, 0.02)
    cr.set_source(gg)
    cr.fill()
    # Glyph with a soft drop shadow.
    cr.save()
    cr.translate(0, max(0.8, size / 36))
    cr.set_source_rgba(0, 0, 0, 0.35)
    symbol(cr, c, c, r)
    cr.restore()
    cr.set_source_rgb(1, 1, 1) if not hover else cr.set_source_rgb(1, 1, 0.86)
    symbol(cr, c, c, r)
    return to_rgba(s)


# --- glyphs for the round buttons ------------------------------------------------------------

def glyph_cross(cr, cx, cy, r):
    k = r * 0.42
    cr.set_line_width(max(2.0, r * 0.26))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(cx - k, cy - k)
    cr.line_to(cx + k, cy + k)
    cr.move_to(cx + k, cy - k)
    cr.line_to(cx - k, cy + k)
    cr.stroke()


def glyph_tick(cr, cx, cy, r):
    cr.set_line_width(max(2.0, r * 0.26))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.move_to(cx - r * 0.45, cy + r * 0.02)
    cr.line_to(cx - r * 0.12, cy + r * 0.36)
    cr.line_to(cx + r * 0.48, cy - r * 0.34)
    cr.stroke()


def glyph_info(cr, cx, cy, r):
    cr.arc(cx, cy - r * 0.42, r * 0.14, 0, 2 * math.pi)
    cr.fill()
    cr.set_line_width(r * 0.24)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(cx, cy - r * 0.1)
    cr.line_to(cx, cy + r * 0.45)
    cr.stroke()


def glyph_restart(cr, cx, cy, r):
    k = r * 0.46
    cr.set_line_width(max(2.0, r * 0.2))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    a0, a1 = math.radians(-60), math.radians(220)
    cr.arc(cx, cy, k, a0, a1)
    cr.stroke()
    # Arrow head at the start of the arc, pointing along it.
    ex, ey = cx + k * math.cos(a0), cy + k * math.sin(a0)
    head = r * 0.34
    cr.move_to(ex + head * 0.9, ey - head * 0.2)
    cr.line_to(ex - head * 0.25, ey - head * 0.75)
    cr.line_to(ex - head * 0.05, ey + head * 0.55)
    cr.close_path()
    cr.fill()


def _speaker(cr, cx, cy, r):
    s = r * 0.8
    cr.move_to(cx - s * 0.75, cy - s * 0.25)
    cr.line_to(cx - s * 0.38, cy - s * 0.25)
    cr.line_to(cx + s * 0.05, cy - s * 0.62)
    cr.line_to(cx + s * 0.05, cy + s * 0.62)
    cr.line_to(cx - s * 0.38, cy + s * 0.25)
    cr.line_to(cx - s * 0.75, cy + s * 0.25)
    cr.close_path()
    cr.fill()


def glyph_sound_on(cr, cx, cy, r):
    _speaker(cr, cx - r * 0.08, cy, r)
    cr.set_line_width(max(1.2, r * 0.12))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in (0.35, 0.6):
        cr.arc(cx + r * 0.02, cy, r * k, -0.8, 0.8)
        cr.stroke()


def glyph_sound_off(cr, cx, cy, r):
    _speaker(cr, cx - r * 0.15, cy, r)
    cr.set_line_width(max(1.2, r * 0.13))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    k = r * 0.2
    ox = cx + r * 0.42
    cr.move_to(ox - k, cy - k)
    cr.line_to(ox + k, cy + k)
    cr.move_to(ox + k, cy - k)
    cr.line_to(ox - k, cy + k)
    cr.stroke()


def mute_small(hover_muted: bool) -> np.ndarray:
    """19x19 web mute sign: a plain speaker on a dark chip, readable over the HUD floor."""
    s, cr = canvas(19, 19, S)
    rounded_rect(cr, 0.5, 0.5, 18, 18, 4)
    g = cairo.LinearGradient(0, 0, 0, 19)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.22)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.08)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.set_line_width(1)
    cr.stroke()
    cr.set_source_rgb(1, 1, 1)
    if hover_muted:
        glyph_sound_off(cr, 9.5, 9.5, 9.5)
        cr.set_source_rgb(*hex_rgb(0xFF5A4A))
        cr.set_line_width(1.6)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        k = 9.5 * 0.2
        ox = 9.5 + 9.5 * 0.42
        cr.move_to(ox - k, 9.5 - k)
        cr.line_to(ox + k, 9.5 + k)
        cr.move_to(ox + k, 9.5 - k)
        cr.line_to(ox - k, 9.5 + k)
        cr.stroke()
    else:
        glyph_sound_on(cr, 9.5, 9.5, 9.5)
    return to_rgba(s)


def glyph_shoot(cr, cx, cy, r):
    _label_path(cr, "SHOOT", cx, cy, r * 0.42)
    cr.fill()
    # A thin inner ring frames the word like a target.
    cr.set_line_width(max(1.0, r * 0.05))
    cr.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
    cr.stroke()


def _label_path(cr, text, cx, cy, size):
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    cr.set_font_options(font_options())
    ext = cr.text_extents(text)
    cap = cr.text_extents("H")
    cr.move_to(cx - ext.width / 2 - ext.x_bearing, cy + cap.height / 2)
    cr.text_path(text)


# --- sheets ----------------------------------------------------------------------------------

def two_state(fn):
    return [fn(False), fn(True)]


def web_ui_elements():
    info = two_state(lambda h: round_button(32, "blue", h, glyph_info))
    close = two_state(lambda h: round_button(32, "grey", h, glyph_cross))
    yes = two_state(lambda h: round_button(32, "green", h, glyph_tick))
    no = two_state(lambda h: round_button(32, "red", h, glyph_cross))
    return sheet(info + close + yes + no)


def web_restart_quit():
    return sheet(two_state(lambda h: pill_button(70, 20, "Restart", "blue", h)) +
                 two_state(lambda h: pill_button(70, 20, "Quit", "red", h)))


def device_restart_quit():
    return sheet(two_state(lambda h: round_button(36, "blue", h, glyph_restart)) +
                 two_state(lambda h: round_button(36, "red", h, glyph_cross)))


def device_mute():
    return sheet([round_button(36, "grey", False, glyph_sound_on),
                  round_button(36, "grey", False, glyph_sound_off)])


def device_yes_no():
    # Normals first, then hovers: yes, no, yes hover, no hover.
    return sheet([pill_button(88, 41, "Yes", "green", False), pill_button(88, 41, "No", "red", False),
                  pill_button(88, 41, "Yes", "green", True), pill_button(88, 41, "No", "red", True)])


def device_rematch_done():
    return sheet(two_state(lambda h: pill_button(88, 41, "Rematch", "green", h)) +
                 two_state(lambda h: pill_button(88, 41, "Done", "blue", h)))


def device_shoot():
    return sheet(two_state(lambda h: round_button(88, "red", h, glyph_shoot)))


def dialog_back() -> np.ndarray:
    """12x12 nine-slice source: 4-px corners, a 4x4 centre that stretches into a soft gradient."""
    s, cr = canvas(12, 12, S)
    rounded_rect(cr, 0.5, 0.5, 11, 11, 3.5)
    g = cairo.LinearGradient(0, 4, 0, 8)
    g.add_color_stop_rgb(0, *hex_rgb(0xFCFCF8))
    g.add_color_stop_rgb(1, *hex_rgb(0xE9EEF1))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(*hex_rgb(0x6E7F93))
    cr.set_line_width(1)
    cr.stroke()
    px = to_rgba(s)
    # Keep the stretched slices uniform along their length (first pixel of the
    # design pixel that repeats, so every scale cuts the same way).
    k = S
    px[0:4 * k, 4 * k:8 * k] = px[0:4 * k, 4 * k:4 * k + 1]
    px[8 * k:12 * k, 4 * k:8 * k] = px[8 * k:12 * k, 4 * k:4 * k + 1]
    px[4 * k:8 * k, 0:4 * k] = px[4 * k:4 * k + 1, 0:4 * k]
    px[4 * k:8 * k, 8 * k:12 * k] = px[4 * k:4 * k + 1, 8 * k:12 * k]
    for row in range(4 * k, 8 * k):
        px[row, 4 * k:8 * k] = px[row, 5 * k:5 * k + 1]
    return px


def service_status() -> np.ndarray:
    frames = []
    for f in range(5):
        s, cr = canvas(20, 20, S)
        for i in range(8):
            ang = (i / 8) * 2 * math.pi - math.pi / 2
            age = (f * 8 / 5 - i) % 8
            alpha = 0.2 + 0.8 * max(0.0, 1 - age / 6)
            cr.arc(10 + 6.5 * math.cos(ang), 10 + 6.5 * math.sin(ang), 1.7, 0, 2 * math.pi)
            cr.set_source_rgba(*hex_rgb(0xFF9A1F), alpha)
            cr.fill()
        frames.append(to_rgba(s))
    frames.append(round_button(20, "red", False, _glyph_bang, ring=True))
    frames.append(round_button(20, "green", False, glyph_tick, ring=True))
    return sheet(frames)


def _glyph_bang(cr, cx, cy, r):
    cr.set_line_width(r * 0.26)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(cx, cy - r * 0.5)
    cr.line_to(cx, cy + r * 0.1)
    cr.stroke()
    cr.arc(cx, cy + r * 0.45, r * 0.15, 0, 2 * math.pi)
    cr.fill()


def combo_sign() -> np.ndarray:
    """8x8: a tiny flame-orange star."""
    s, cr = canvas(8, 8, S)
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        rad = 3.9 if i % 2 == 0 else 1.7
        pts.append((4 + rad * math.cos(ang), 4.3 + rad * math.sin(ang)))
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.close_path()
    g = cairo.LinearGradient(0, 0, 0, 8)
    g.add_color_stop_rgb(0, *hex_rgb(0xFFE34D))
    g.add_color_stop_rgb(1, *hex_rgb(0xFF7A00))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgba(*hex_rgb(0x7A2E00), 0.9)
    cr.set_line_width(0.6)
    cr.stroke()
    return to_rgba(s)


def badge(text, sub, palette, size=100) -> np.ndarray:
    top, bottom, edge = PALETTES[palette]
    s, cr = canvas(size, size, S)
    c = size / 2
    # Starburst behind the badge.
    n = 16
    cr.move_to(c, c - 48)
    for i in range(1, 2 * n):
        ang = -math.pi / 2 + i * math.pi / n
        rad = 48 if i % 2 == 0 else 40
        cr.line_to(c + rad * math.cos(ang), c + rad * math.sin(ang))
    cr.close_path()
    cr.set_source_rgb(*hex_rgb(edge))
    cr.fill()
    cr.arc(c, c, 38, 0, 2 * math.pi)
    g = cairo.LinearGradient(0, c - 38, 0, c + 38)
    g.add_color_stop_rgb(0, *_lighten(top, 0.1))
    g.add_color_stop_rgb(1, *hex_rgb(bottom))
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(2.5)
    cr.stroke()
    cr.arc(c, c, 33, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.set_line_width(1)
    cr.stroke()
    size_t = _fit_text(cr, text, 62, 22)
    _label(cr, text, c, c - (6 if sub else 0), size_t)
    if sub:
        size_s = _fit_text(cr, sub, 56, 10)
        _label(cr, sub, c, c + 15, size_s, (1, 0.95, 0.75))
    return to_rgba(s)


def feedback_sheet():
    return sheet([badge("NICE!", "", "green"), badge("COMBO", "", "gold"),
                  badge("OOPS", "", "grey"), badge("FOUL!", "GAME OVER", "red")])


def pointing_hand() -> np.ndarray:
    """The tutorial's hand: the index finger tip sits at the picture's top-left corner."""
    w, h = 44, 52
    s, cr = canvas(w, h, S)

    def shape(cr):
        # Drawn pointing straight up in a local frame with the tip at (0, 0), then turned.
        cr.save()
        cr.translate(3.2, 2.6)
        cr.rotate(math.radians(-32))
        # Index finger.
        rounded_rect(cr, -4.2, 0, 8.4, 24, 4.2)
        # Palm and the folded fingers.
        rounded_rect(cr, -4.5, 17, 21, 20, 6)
        for k, dx in enumerate((7.5, 12.8)):
            rounded_rect(cr, dx - 3.2, 15 + k * 1.5, 6.6, 12, 3.2)
        # Thumb.
        cr.move_to(-4.2, 23)
        cr.curve_to(-10, 22, -12, 28, -7, 31)
        cr.line_to(-3, 33)
        cr.close_path()
        # Cuff.
        rounded_rect(cr, -4, 36, 20.5, 7, 2)
        cr.restore()

    # Shadow.
    cr.save()
    cr.translate(1.5, 2)
    shape(cr)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    cr.restore()
    shape(cr)
    cr.set_source_rgb(*hex_rgb(0xFFFFFF))
    cr.fill_preserve()
    cr.set_source_rgb(*hex_rgb(0x2A2A2A))
    cr.set_line_width(1.4)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    return to_rgba(s)


def menu_backdrop() -> np.ndarray:
    """2x480 vertical strip: deep blue at the top to a light sky at the bottom, so the purple
    and grey menu texts in the lower half read well. Every 2-px tile is identical."""
    ys = np.arange(480) / 479.0
    stops = [(0.0, 0x12335E), (0.3, 0x2E6FA8), (0.48, 0x8CC4E0), (0.62, 0xCFE7F1), (1.0, 0xF2F8FA)]
    col = np.zeros((480, 3))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        m = (ys >= t0) & (ys <= t1)
        u = ((ys[m] - t0) / (t1 - t0))[:, None]
        u = u * u * (3 - 2 * u)
        col[m] = np.array(hex_rgb(c0)) * (1 - u) + np.array(hex_rgb(c1)) * u
    out = np.ones((480, 2, 4))
    out[..., :3] = col[:, None, :]
    return out


# The menu streak's soft left end (columns) and its plain body (columns that repeat along the streak).
STREAK_END, STREAK_BODY = 48, 8


def menu_streak() -> np.ndarray:
    """56x6 streak of light for the menu's moving background, white (the star field gives each
    streak its strength). Rows: a soft core, full in the two middle rows, fading to both long
    edges. Columns: the left end, where the light's tail thins out to nothing over 48 px, then
    the body, which the game stretches along the rest of the streak (its right end is always
    past the canvas). A middle row of the body is opaque: the game draws plain runs from it."""
    h = 6
    d = np.abs(np.arange(h) - (h - 1) / 2)
    across = np.exp(-(d * d - 0.25) / (2 * 1.4 ** 2))
    t = (np.arange(STREAK_END) + 0.5) / STREAK_END
    end = t * t * (3 - 2 * t)
    along = np.concatenate([end * end, np.ones(STREAK_BODY)])
    out = np.ones((h, STREAK_END + STREAK_BODY, 4))
    out[..., 3] = np.clip(across[:, None] * along[None, :], 0, 1)
    return out


def build(lib, scale=1):
    """The interface pictures into `lib`, drawn `scale` times the design size; at a scale
    above 1 without the title menu's backdrop and streak, which the menu reads at design
    size and composes a pixel row at a time."""
    global S
    S = icons.S = scale
    web, dev = lib / "web", lib / "device"
    # Same name, different picture per edition.
    save_png(web_restart_quit(), web / "restartQuitBtns.png")
    save_png(device_restart_quit(), dev / "restartQuitBtns.png")
    save_png(sheet([mute_small(False), mute_small(True)]), web / "muteSign.png")
    save_png(device_mute(), dev / "muteSign.png")
    save_png(icons.achievement_sheet(32, "web"), web / "achievement.png")
    save_png(icons.achievement_sheet(50, "device"), dev / "achievement.png")
    # Web only.
    save_png(web_ui_elements(), lib / "UIElements.png")
    save_png(sheet(two_state(lambda h: pill_button(102, 20, "Share score", "gold", h))), lib / "shareResultBtn.png")
    save_png(sheet(two_state(lambda h: pill_button(90, 20, "Leaderboard", "blue", h))), lib / "btnLeaderBoard.png")
    save_png(sheet(two_state(lambda h: pill_button(90, 21, "Share game", "green", h))), lib / "sharethisBtn.png")
    save_png(service_status(), lib / "serviceStatus.png")
    save_png(combo_sign(), lib / "comboSign.png")
    save_png(feedback_sheet(), lib / "feedbackMsg.png")
    # Device only.
    save_png(device_yes_no(), lib / "yes_no_btnz.png")
    save_png(device_rematch_done(), lib / "rematch_close.png")
    save_png(device_shoot(), lib / "btn_shoot.png")
    save_png(pointing_hand(), lib / "cursor.png")
    # Both.
    save_png(dialog_back(), lib / "dialougeBack.png")
    if scale != 1:
        return
    save_jpg(menu_backdrop(), lib / "MenuBackdrop.jpg", quality=95)
    save_png(menu_streak(), lib / "menuStreak.png")
