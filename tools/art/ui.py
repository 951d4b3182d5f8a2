"""Interface art: round icon buttons, pill buttons in four colours, panels and cards, HUD badges,
icons, progress bar, spinner, toggles and sliders, the logo drawn as shapes, and the splash."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, mix, smooth_path, star_pts, periodic, save
import pickups

COLORS = {"green": "#5fcf4a", "orange": "#ff9a2f", "blue": "#3fa0ff", "grey": "#a0a6b8",
          "red": "#ff4d5d", "purple": "#a66bff", "yellow": "#ffd23f"}


def round_button(svg, c, cx=60, cy=60, r=52):
    svg.circle(cx, cy + 5, r, darken(c, 0.35), OUTLINE, 5)
    svg.circle(cx, cy, r, svg.lin([(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.12))]), OUTLINE, 5)
    svg.path("M%d %d A%d %d 0 0 1 %d %d" % (cx - r * 0.7, cy - r * 0.2, r * 0.75, r * 0.75, cx + r * 0.3, cy - r * 0.7),
             None, "#ffffff", 6, opacity=0.55)


def glyph(svg, kind, cx, cy, s, col="#ffffff"):
    """White icon glyph with a dark outline, centred on (cx, cy), about 60 * s across."""
    def both(d, w=8, fill=None):
        if fill:
            svg.path(d, fill, OUTLINE, 4 * s)
        else:
            svg.path(d, None, OUTLINE, (w + 6) * s)
            svg.path(d, None, col, w * s)

    def P(*xy):
        return " ".join("%.1f" % (cx + v * s) if i % 2 == 0 else "%.1f" % (cy + v * s) for i, v in enumerate(xy))

    if kind in ("play", "resume"):
        svg.path("M%s L%s L%s Z" % (P(-14, -22), P(24, 0), P(-14, 22)), col, OUTLINE, 5 * s)
    elif kind == "pause":
        for x in (-12, 6):
            svg.rect(cx + x * s, cy - 22 * s, 10 * s, 44 * s, 4 * s, col, OUTLINE, 4 * s)
    elif kind == "restart":
        both("M%s A%.1f %.1f 0 1 0 %s" % (P(16, -14), 21 * s, 21 * s, P(21, 6)), 9)
        svg.path("M%s L%s L%s Z" % (P(6, -24), P(26, -24), P(20, -4)), col, OUTLINE, 4 * s)
    elif kind == "home":
        svg.path("M%s L%s L%s L%s L%s L%s L%s Z" % (P(-26, 2), P(0, -22), P(26, 2), P(18, 2), P(18, 24), P(-18, 24),
                                                  P(-18, 2)), col, OUTLINE, 5 * s)
        svg.rect(cx - 6 * s, cy + 8 * s, 12 * s, 16 * s, 3 * s, darken(col, 0.3))
    elif kind == "settings":
        pts = []
        for k in range(16):
            a = math.radians(k * 22.5)
            r = 26 if k % 2 == 0 else 19
            pts.append((cx + r * s * math.cos(a), cy + r * s * math.sin(a)))
        svg.poly(pts, col, OUTLINE, 4 * s)
        svg.circle(cx, cy, 8 * s, darken(col, 0.35), OUTLINE, 3 * s)
    elif kind in ("sound_on", "sound_off"):
        svg.path("M%s L%s L%s L%s L%s L%s Z" % (P(-24, -8), P(-12, -8), P(4, -22), P(4, 22), P(-12, 8), P(-24, 8)),
                 col, OUTLINE, 4 * s)
        if kind == "sound_on":
            both("M%s Q%s %s M%s Q%s %s" % (P(12, -10), P(20, 0), P(12, 10), P(18, -18), P(32, 0), P(18, 18)), 5)
        else:
            both("M%s L%s M%s L%s" % (P(12, -10), P(28, 10), P(28, -10), P(12, 10)), 6)
    elif kind in ("music_on", "music_off"):
        svg.path("M%s L%s L%s L%s L%s L%s Z" % (P(-8, 12), P(-8, -20), P(20, -26), P(20, 6), P(14, 6), P(14, -16)),
                 col, OUTLINE, 4 * s)
        svg.ellipse(cx - 14 * s, cy + 14 * s, 10 * s, 8 * s, col, OUTLINE, 4 * s)
        svg.ellipse(cx + 12 * s, cy + 8 * s, 10 * s, 8 * s, col, OUTLINE, 4 * s)
        if kind == "music_off":
            both("M%s L%s" % (P(-26, -26), P(26, 26)), 6)
    elif kind == "close":
        both("M%s L%s M%s L%s" % (P(-16, -16), P(16, 16), P(16, -16), P(-16, 16)), 10)
    elif kind in ("back", "arrow_left"):
        svg.path("M%s L%s L%s L%s L%s L%s L%s Z" % (P(-24, 0), P(0, -22), P(0, -9), P(22, -9), P(22, 9), P(0, 9), P(0, 22)),
                 col, OUTLINE, 4 * s)
    elif kind == "arrow_right":
        svg.path("M%s L%s L%s L%s L%s L%s L%s Z" % (P(24, 0), P(0, -22), P(0, -9), P(-22, -9), P(-22, 9), P(0, 9), P(0, 22)),
                 col, OUTLINE, 4 * s)
    elif kind == "star":
        svg.poly(star_pts(cx, cy + 2 * s, 28 * s, 13 * s), "#ffd23f", OUTLINE, 4 * s)
        svg.poly(star_pts(cx - 3 * s, cy - 2 * s, 12 * s, 6 * s), "#fff6b0", opacity=0.8)
    elif kind == "trophy":
        g = svg.lin([(0, "#fff27a"), (1, "#f2a233")])
        svg.path("M%s L%s Q%s %s Q%s %s Z" % (P(-18, -24), P(18, -24), P(18, 4), P(0, 6), P(-18, 4), P(-18, -24)),
                 g, OUTLINE, 4 * s)
        both("M%s Q%s %s M%s Q%s %s" % (P(-18, -18), P(-30, -14), P(-16, -2), P(18, -18), P(30, -14), P(16, -2)), 4,)
        svg.rect(cx - 5 * s, cy + 4 * s, 10 * s, 12 * s, 2 * s, "#f2a233", OUTLINE, 3 * s)
        svg.rect(cx - 16 * s, cy + 14 * s, 32 * s, 10 * s, 3 * s, "#b86e00", OUTLINE, 3 * s)
        svg.poly(star_pts(cx, cy - 12 * s, 7 * s, 3 * s), "#ffffff")
    elif kind == "leaderboard":
        for x, h, c in ((-22, 22, "#c9d1e0"), (-7, 36, "#ffd23f"), (8, 16, "#ff9a5a")):
            svg.rect(cx + x * s, cy + (24 - h) * s, 15 * s, h * s, 2 * s, c, OUTLINE, 3.5 * s)
        svg.poly(star_pts(cx + 0.5 * s, cy - 20 * s, 7 * s, 3 * s), "#fff27a", OUTLINE, 2 * s)
    elif kind == "shop":
        svg.path("M%s L%s L%s L%s L%s Z" % (P(-26, -20), P(-18, -20), P(-12, 10), P(22, 10), P(26, -12)), col, OUTLINE, 4 * s)
        svg.circle(cx - 8 * s, cy + 20 * s, 5 * s, col, OUTLINE, 3 * s)
        svg.circle(cx + 16 * s, cy + 20 * s, 5 * s, col, OUTLINE, 3 * s)
        svg.path("M%s L%s M%s L%s" % (P(-12, -4), P(22, -4), P(0, -12), P(2, 8)), None, darken(col, 0.35), 3 * s)
    elif kind == "gift":
        svg.rect(cx - 24 * s, cy - 6 * s, 48 * s, 30 * s, 4 * s, "#ff4d6d", OUTLINE, 4 * s)
        svg.rect(cx - 27 * s, cy - 16 * s, 54 * s, 12 * s, 4 * s, "#ff7a8d", OUTLINE, 4 * s)
        svg.rect(cx - 5 * s, cy - 16 * s, 10 * s, 40 * s, 0, "#ffd23f", OUTLINE, 3 * s)
        svg.path("M%s Q%s %s Z M%s Q%s %s Z" % (P(0, -16), P(-22, -34), P(-10, -16), P(0, -16), P(22, -34), P(10, -16)),
                 "#ffd23f", OUTLINE, 3 * s)
    elif kind == "mission":
        svg.rect(cx - 20 * s, cy - 24 * s, 40 * s, 48 * s, 4 * s, "#fff3d6", OUTLINE, 4 * s)
        svg.rect(cx - 26 * s, cy - 28 * s, 52 * s, 10 * s, 5 * s, "#e8c08a", OUTLINE, 4 * s)
        svg.rect(cx - 26 * s, cy + 20 * s, 52 * s, 10 * s, 5 * s, "#e8c08a", OUTLINE, 4 * s)
        for y in (-8, 2, 12):
            svg.line(cx - 12 * s, cy + y * s, cx + 12 * s, cy + y * s, "#b8946a", 3 * s)
    elif kind == "lock":
        both("M%s L%s A%.1f %.1f 0 0 1 %s L%s" % (P(-12, -2), P(-12, -10), 12 * s, 12 * s, P(12, -10), P(12, -2)), 6)
        svg.rect(cx - 20 * s, cy - 4 * s, 40 * s, 30 * s, 6 * s, "#ffd23f", OUTLINE, 4 * s)
        svg.circle(cx, cy + 8 * s, 4 * s, OUTLINE)
        svg.rect(cx - 2 * s, cy + 8 * s, 4 * s, 10 * s, 1, OUTLINE)
    elif kind == "check":
        both("M%s L%s L%s" % (P(-20, 0), P(-6, 16), P(22, -16)), 10)
    elif kind == "fan":
        svg.circle(cx, cy - 10 * s, 12 * s, col, OUTLINE, 4 * s)
        svg.path("M%s Q%s %s L%s Q%s %s Z" % (P(-22, 24), P(-22, 4), P(0, 4), P(0, 4), P(22, 4), P(22, 24)), col,
                 OUTLINE, 4 * s)
        svg.path("M%s L%s L%s Z" % (P(20, -26), P(26, -14), P(14, -14)), "#ff4d6d", OUTLINE, 2 * s)
    elif kind == "distance":
        svg.rect(cx - 20 * s, cy - 26 * s, 6 * s, 52 * s, 3 * s, "#ffffff", OUTLINE, 3 * s)
        svg.path("M%s L%s L%s L%s Z" % (P(-14, -24), P(22, -18), P(14, -8), P(-14, -4)), "#ff4d5d", OUTLINE, 3.5 * s)
        for i in range(3):
            svg.rect(cx - 4 * s + i * 9 * s, cy - 19 * s + i * 1.5 * s, 5 * s, 5 * s, 1, "#ffffff")
    elif kind == "berry":
        svg.circle(cx, cy + 3 * s, 20 * s, svg.rad([(0, "#ff8fb1"), (0.55, "#ff2f6d"), (1, "#b8123f")], cx=0.35, cy=0.3),
                   OUTLINE, 4 * s)
        svg.path("M%s L%s L%s L%s L%s Z" % (P(0, -16), P(-10, -26), P(0, -21), P(10, -27), P(5, -15)), "#5fcf4a",
                 OUTLINE, 3 * s)
        svg.ellipse(cx - 7 * s, cy - 4 * s, 5 * s, 3 * s, "#ffffff", opacity=0.8)
    elif kind == "camera":
        svg.rect(cx - 26 * s, cy - 14 * s, 52 * s, 36 * s, 8 * s, col, OUTLINE, 4 * s)
        svg.rect(cx - 10 * s, cy - 22 * s, 20 * s, 10 * s, 3 * s, col, OUTLINE, 4 * s)
        svg.circle(cx, cy + 4 * s, 11 * s, "#3fa0ff", OUTLINE, 4 * s)
        svg.circle(cx - 3 * s, cy + 1 * s, 3 * s, "#ffffff")
    elif kind == "share":
        for x, y in ((-16, 0), (16, -16), (16, 16)):
            svg.circle(cx + x * s, cy + y * s, 8 * s, col, OUTLINE, 4 * s)
        both("M%s L%s M%s L%s" % (P(-10, -3), P(10, -13), P(-10, 3), P(10, 13)), 4)
    elif kind == "video":
        svg.rect(cx - 26 * s, cy - 16 * s, 36 * s, 32 * s, 6 * s, col, OUTLINE, 4 * s)
        svg.path("M%s L%s L%s L%s Z" % (P(12, -6), P(26, -16), P(26, 16), P(12, 6)), col, OUTLINE, 4 * s)
        svg.circle(cx - 8 * s, cy, 6 * s, "#ff4d5d")
    elif kind == "ad":
        svg.rect(cx - 26 * s, cy - 18 * s, 52 * s, 36 * s, 6 * s, "#2e2438", OUTLINE, 4 * s)
        svg.path("M%s L%s L%s Z" % (P(-6, -10), P(10, 0), P(-6, 10)), "#7ad94f")
        svg.path("M%s L%s M%s L%s" % (P(-10, -26), P(0, -18), P(10, -26), P(0, -18)), None, OUTLINE, 3 * s)
    elif kind == "plus":
        both("M%s L%s M%s L%s" % (P(0, -18), P(0, 18), P(-18, 0), P(18, 0)), 10)
    elif kind == "heart":
        d = "M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
            P(0, 22), P(-26, 6), P(-26, -12), P(-14, -18), P(-6, -22), P(0, -16), P(0, -12),
            P(0, -16), P(6, -22), P(14, -18), P(26, -12), P(26, 6), P(0, 22))
        svg.path(d, "#ff4d6d", OUTLINE, 4 * s)
    elif kind == "portal":
        svg.ellipse(cx, cy, 20 * s, 26 * s, svg.rad([(0, "#e6d8ff"), (1, "#6a3ab0")]), OUTLINE, 4 * s)
        svg.ellipse(cx, cy, 20 * s, 26 * s, None, "#ffd23f", 4 * s)
    elif kind == "info":
        svg.circle(cx, cy - 16 * s, 5 * s, col, OUTLINE, 3 * s)
        svg.rect(cx - 5 * s, cy - 6 * s, 10 * s, 28 * s, 4 * s, col, OUTLINE, 3 * s)
    elif kind == "sticker":
        svg.poly(star_pts(cx, cy, 28 * s, 14 * s), "#ffffff", OUTLINE, 4 * s)
        svg.poly(star_pts(cx, cy, 21 * s, 10 * s), "#ff9ccb")
        svg.path("M%s L%s L%s Z" % (P(10, 16), P(22, 8), P(18, 22)), "#e6e0ee", OUTLINE, 2.5 * s)
    elif kind == "ar":
        svg.path("M%s L%s L%s L%s Z" % (P(0, -26), P(24, -14), P(0, -2), P(-24, -14)), lighten(col, 0.0), OUTLINE, 4 * s)
        svg.path("M%s L%s L%s L%s Z" % (P(-24, -14), P(0, -2), P(0, 26), P(-24, 14)), "#b8dcff", OUTLINE, 4 * s)
        svg.path("M%s L%s L%s L%s Z" % (P(24, -14), P(0, -2), P(0, 26), P(24, 14)), "#7ab8ff", OUTLINE, 4 * s)
    elif kind == "bell":
        svg.path("M%s Q%s %s Q%s %s L%s L%s Q%s %s Q%s %s Z" % (P(-20, 14), P(-18, -20), P(0, -22), P(18, -20), P(20, 14),
                                                            P(26, 20), P(-26, 20), P(-26, 20), P(-26, 20), P(-20, 14), P(-20, 14)),
                 "#ffd23f", OUTLINE, 4 * s)
        svg.circle(cx, cy + 24 * s, 6 * s, "#ffd23f", OUTLINE, 3 * s)
        svg.circle(cx, cy - 24 * s, 4 * s, "#ffd23f", OUTLINE, 3 * s)
    elif kind == "clock":
        svg.circle(cx, cy, 26 * s, col, OUTLINE, 4 * s)
        svg.path("M%s L%s L%s" % (P(0, -16), P(0, 0), P(12, 8)), None, OUTLINE, 5 * s)
        for k in range(4):
            a = math.radians(k * 90)
            svg.circle(cx + 19 * s * math.cos(a), cy + 19 * s * math.sin(a), 2.5 * s, OUTLINE)
    elif kind == "coin":
        svg.circle(cx, cy + 3 * s, 24 * s, darken("#e8982a", 0.2), OUTLINE, 4 * s)
        svg.circle(cx, cy, 24 * s, svg.rad([(0, "#fff6b0"), (0.6, "#ffd23f"), (1, "#e8982a")], cx=0.35, cy=0.3), OUTLINE, 4 * s)
        svg.poly(star_pts(cx, cy, 11 * s, 5 * s), "#fff6c0", darken("#e8982a", 0.1), 2 * s)
    elif kind == "exclaim":
        svg.rect(cx - 5 * s, cy - 22 * s, 10 * s, 28 * s, 5 * s, col, OUTLINE, 3 * s)
        svg.circle(cx, cy + 16 * s, 6 * s, col, OUTLINE, 3 * s)
    elif kind == "feedback":
        svg.path("M%s L%s L%s L%s L%s L%s Z" % (P(-24, -20), P(24, -20), P(24, 10), P(-2, 10), P(-14, 22), P(-12, 10)),
                 col, OUTLINE, 4 * s)
        for x in (-10, 0, 10):
            svg.circle(cx + x * s, cy - 5 * s, 3 * s, darken(col, 0.4))


ICON_BUTTONS = [("play", "green"), ("pause", "orange"), ("resume", "green"), ("restart", "blue"),
                ("home", "orange"), ("settings", "grey"), ("sound_on", "blue"), ("sound_off", "grey"),
                ("music_on", "blue"), ("music_off", "grey"), ("close", "red"), ("back", "orange"),
                ("leaderboard", "purple"), ("shop", "orange"), ("gift", "purple"), ("camera", "blue"),
                ("share", "green"), ("video", "red"), ("arrow_left", "yellow"), ("arrow_right", "yellow")]

ICONS = ["star", "trophy", "leaderboard", "shop", "gift", "mission", "lock", "check", "fan", "distance", "berry",
         "camera", "share", "video", "ad", "plus", "heart", "portal", "info", "feedback", "settings", "home",
         "sticker", "ar", "bell", "clock", "coin"]


def pill(c, w=300, h=110):
    svg = Svg(w, h)
    svg.rect(6, 14, w - 12, h - 20, (h - 20) / 2, darken(c, 0.35), OUTLINE, 5)
    svg.rect(6, 6, w - 12, h - 20, (h - 20) / 2, svg.lin([(0, lighten(c, 0.3)), (0.5, c), (1, darken(c, 0.1))]),
             OUTLINE, 5)
    svg.rect(30, 16, w - 60, 14, 7, "#ffffff", opacity=0.45)
    return svg


def panel(w, h, c="#fff6e6", header=None):
    svg = Svg(w, h)
    svg.rect(8, 14, w - 16, h - 20, 36, darken(c, 0.3), OUTLINE, 6)
    svg.rect(8, 8, w - 16, h - 20, 36, svg.lin([(0, lighten(c, 0.3)), (1, c)]), OUTLINE, 6)
    svg.rect(22, 22, w - 44, h - 48, 26, None, lighten(c, 0.6), 4, opacity=0.8)
    if header:
        svg.path("M8 44 Q8 8 44 8 L%d 8 Q%d 8 %d 44 L%d 96 L8 96 Z" % (w - 44, w - 8, w - 8, w - 8),
                 svg.lin([(0, lighten(header, 0.25)), (1, header)]), OUTLINE, 6)
        svg.rect(40, 20, w - 80, 12, 6, "#ffffff", opacity=0.4)
    return svg


def badge(icon, c="#2e2438"):
    svg = Svg(280, 90)
    svg.rect(30, 14, 240, 62, 31, c, OUTLINE, 5, opacity=0.85)
    svg.rect(44, 22, 210, 10, 5, "#ffffff", opacity=0.15)
    svg.circle(44, 45, 38, svg.lin([(0, "#ffffff"), (1, "#e6e0ee")]), OUTLINE, 5)
    glyph(svg, icon, 44, 45, 0.95, "#ffffff")
    return svg


def progress_frame():
    svg = Svg(420, 60)
    svg.rect(4, 4, 412, 52, 26, "#2e2438", OUTLINE, 5, opacity=0.9)
    svg.rect(14, 12, 392, 10, 5, "#ffffff", opacity=0.12)
    return svg


def progress_fill(c="#7ad94f"):
    svg = Svg(400, 44)
    svg.rect(2, 2, 396, 40, 20, svg.lin([(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.15))]))
    svg.rect(14, 8, 372, 8, 4, "#ffffff", opacity=0.5)
    return svg


def spinner():
    svg = Svg(120, 120)
    for k in range(10):
        a = math.radians(k * 36 - 90)
        svg.circle(60 + 44 * math.cos(a), 60 + 44 * math.sin(a), 5 + k * 0.7, "#ffffff", OUTLINE, 3,
                   opacity=0.25 + k * 0.075)
    return svg


def toggle(on):
    svg = Svg(140, 76)
    c = "#5fcf4a" if on else "#a0a6b8"
    svg.rect(6, 8, 128, 60, 30, svg.lin([(0, darken(c, 0.15)), (1, c)]), OUTLINE, 5)
    x = 102 if on else 38
    svg.circle(x, 38, 24, svg.lin([(0, "#ffffff"), (1, "#e6e0ee")]), OUTLINE, 5)
    if on:
        glyph(svg, "check", 38, 38, 0.5)
    return svg


def slider_track():
    svg = Svg(400, 40)
    svg.rect(4, 8, 392, 24, 12, "#2e2438", OUTLINE, 4, opacity=0.85)
    return svg


def slider_knob():
    svg = Svg(64, 64)
    svg.circle(32, 34, 26, darken("#ffd23f", 0.3), OUTLINE, 4)
    svg.circle(32, 30, 26, svg.lin([(0, "#fff6b0"), (1, "#ffd23f")]), OUTLINE, 4)
    svg.ellipse(24, 20, 8, 4, "#ffffff", opacity=0.8)
    return svg


def star_rating(full):
    svg = Svg(90, 90)
    svg.poly(star_pts(45, 48, 42, 20), svg.lin([(0, "#fff27a"), (1, "#f2a233")]) if full else "#6b5a78",
             OUTLINE, 5)
    if full:
        svg.poly(star_pts(40, 42, 16, 8), "#fffbe0", opacity=0.7)
    return svg


def ribbon(c="#ff4d6d"):
    svg = Svg(600, 140)
    for side in (0, 1):
        x = 10 if side == 0 else 500
        pts = [(x, 50), (x + 90, 50), (x + 90, 120), (x, 120), (x + 30, 85)] if side == 0 else \
            [(x, 50), (x + 90, 50), (x + 60, 85), (x + 90, 120), (x, 120)]
        svg.poly(pts, darken(c, 0.25), OUTLINE, 5)
    svg.path("M60 30 Q300 0 540 30 L540 100 Q300 70 60 100 Z", svg.lin([(0, lighten(c, 0.25)), (1, c)]), OUTLINE, 6)
    svg.path("M80 40 Q300 14 520 40", None, "#ffffff", 6, opacity=0.45)
    return svg


# --- logo: "Zoomaloo" as stroked letter skeletons, no text ----------------------------------
LETTERS = {
    "Z": ["M6 14 L66 14 L6 96 L68 96"],
    "o": ["M34 44 A24 26 0 1 1 33.9 44 Z"],
    "m": ["M8 96 L8 50", "M8 60 Q10 44 26 44 Q40 44 40 60 L40 96", "M40 60 Q42 44 58 44 Q72 44 72 60 L72 96"],
    "a": ["M56 62 A22 24 0 1 0 56 80", "M56 46 L56 96"],
    "l": ["M14 6 L14 82 Q14 96 28 96"],
}
WIDTHS = {"Z": 76, "o": 70, "m": 82, "a": 68, "l": 38}


def logo():
    word = "Zoomaloo"
    cols = ["#ff9a2f", "#ffd23f", "#7ad94f", "#3fa0ff", "#a66bff", "#ff6fae", "#ff9a2f", "#ffd23f"]
    total = sum(WIDTHS[ch] for ch in word)
    svg = Svg(880, 300)
    s = 1.3
    x0 = (880 - total * s) / 2
    glow = svg.rad([(0, "#fffbe0"), (1, "#ffd9a0")])
    svg.ellipse(440, 160, 430, 120, glow, opacity=0.0 + 0.5)
    layers = []
    x = x0
    for i, ch in enumerate(word):
        bounce = -14 if i % 2 == 0 else 6
        tr = "translate(%.1f %.1f) scale(%.2f)" % (x, 70 + bounce, s)
        layers.append((tr, ch, cols[i]))
        x += WIDTHS[ch] * s
    for width, colour in ((34, OUTLINE),):
        for tr, ch, c in layers:
            svg.group(tr)
            for d in LETTERS[ch]:
                svg.path(d, None, colour, width)
            svg.end()
    for tr, ch, c in layers:
        svg.group(tr)
        for d in LETTERS[ch]:
            svg.path(d, None, darken(c, 0.25), 22)
        for d in LETTERS[ch]:
            svg.path(d, None, c, 18, extra='transform="translate(0 -3)"')
        for d in LETTERS[ch]:
            svg.path(d, None, lighten(c, 0.6), 5, opacity=0.8, extra='transform="translate(-3 -7)"')
        svg.end()
    # A berry hanging off the "l" and sparkles.
    lx = x0 + (WIDTHS["Z"] + 2 * WIDTHS["o"] + WIDTHS["m"] + WIDTHS["a"]) * s
    svg.circle(lx + 16 * s, 66, 14, svg.rad([(0, "#ff8fb1"), (1, "#c8123f")], cx=0.35, cy=0.3), OUTLINE, 4)
    svg.path("M%.1f 54 l-8 -10 l10 4 l8 -8 l-2 12 Z" % (lx + 16 * s), "#5fcf4a", OUTLINE, 3)
    for px, py, r in ((x0 - 10, 70, 16), (x0 + total * s + 14, 230, 14), (x0 + 120, 250, 10)):
        svg.poly(star_pts(px, py, r, r * 0.4, 4), "#fff6b0", OUTLINE, 3)
    return svg


def splash():
    svg = Svg(1280, 720)
    svg.rect(0, 0, 1280, 720, 0, svg.lin([(0, "#5cc8ff"), (1, "#c8f0ff")]))
    for k in range(12):
        a0 = math.radians(k * 30)
        a1 = math.radians(k * 30 + 14)
        svg.path("M640 300 L%.1f %.1f L%.1f %.1f Z" % (640 + 1200 * math.cos(a0), 300 + 1200 * math.sin(a0),
                                                      640 + 1200 * math.cos(a1), 300 + 1200 * math.sin(a1)),
                 "#ffffff", opacity=0.18)
    svg.circle(640, 300, 220, "#ffffff", opacity=0.25)
    for base, col, terms in ((520, "#a8e07a", [(2, 30, 0.2), (3, 20, 1.0)]), (590, "#5fcf4a", [(1, 26, 1.2), (4, 14, 0.4)])):
        pts = [(-10, 730)] + [(1280 * i / 64, base + periodic(1280, 1280 * i / 64, terms)) for i in range(65)] + [(1290, 730)]
        svg.path("M" + " L".join("%.1f %.1f" % p for p in pts) + " Z", col, OUTLINE, 5)
    for x, y, s in ((160, 120, 1.0), (1080, 170, 0.8), (420, 80, 0.6), (900, 60, 0.7)):
        for dx, dy, r in ((-40, 10, 30), (0, -8, 42), (44, 6, 32)):
            svg.circle(x + dx * s, y + dy * s, r * s, "#ffffff", opacity=0.9)
    return svg


def tab(selected):
    svg = Svg(260, 100)
    c = "#ffd23f" if selected else "#8c7aa8"
    svg.path("M6 96 L6 34 Q6 8 32 8 L228 8 Q254 8 254 34 L254 96 Z",
             svg.lin([(0, lighten(c, 0.3)), (1, c)]), OUTLINE, 5)
    svg.rect(28, 18, 204, 10, 5, "#ffffff", opacity=0.45 if selected else 0.2)
    return svg


def text_field():
    svg = Svg(500, 90)
    svg.rect(6, 6, 488, 78, 24, "#ffffff", OUTLINE, 5)
    svg.rect(16, 14, 468, 14, 7, "#e6e0ee", opacity=0.7)
    return svg


def dropdown():
    svg = Svg(220, 90)
    svg.rect(6, 6, 208, 78, 22, "#ffffff", OUTLINE, 5)
    svg.circle(176, 45, 22, "#3fa0ff", OUTLINE, 4)
    svg.path("M166 40 L176 52 L186 40", None, "#ffffff", 5)
    return svg


def badge_new():
    svg = Svg(60, 60)
    svg.circle(30, 30, 24, svg.lin([(0, "#ff7a8d"), (1, "#e8322a")]), OUTLINE, 4)
    glyph(svg, "exclaim", 30, 30, 0.7)
    return svg


def mystery_box(opened):
    svg = Svg(200, 200)
    if opened:
        svg.circle(100, 80, 80, svg.rad([(0, "#fffbe0"), (1, "#ffd23f")]), opacity=0.45)
        for k in range(8):
            a = math.radians(k * 45)
            svg.poly(star_pts(100 + 70 * math.cos(a), 70 + 50 * math.sin(a), 10, 4), "#fff6b0", OUTLINE, 2)
    svg.rect(30, 96, 140, 96, 12, svg.lin([(0, "#b98cff"), (1, "#6a3ab0")]), OUTLINE, 6)
    svg.rect(88, 96, 24, 96, 0, "#ffd23f", OUTLINE, 4)
    if opened:
        svg.group("rotate(-24 30 80)")
    svg.rect(20, 70, 160, 34, 10, svg.lin([(0, "#d2b0ff"), (1, "#8a5ad8")]), OUTLINE, 6)
    svg.rect(88, 70, 24, 34, 0, "#ffd23f", OUTLINE, 4)
    svg.path("M100 70 Q70 30 76 64 Z M100 70 Q130 30 124 64 Z", "#ffd23f", OUTLINE, 4)
    if opened:
        svg.end()
    else:
        glyph(svg, "exclaim", 140, 150, 0.55, "#fff27a")
    return svg


def level_mark(on):
    svg = Svg(40, 60)
    svg.rect(4, 4, 32, 52, 10, svg.lin([(0, "#a8f07a"), (1, "#3fa03a")]) if on else "#6b5a78", OUTLINE, 4)
    if on:
        svg.rect(10, 10, 8, 20, 4, "#ffffff", opacity=0.5)
    return svg


def tutorial_hand(pressed):
    svg = Svg(140, 180)
    dy = 8 if pressed else 0
    if pressed:
        svg.circle(52, 24, 22, None, "#ffffff", 5, opacity=0.9)
        svg.circle(52, 24, 34, None, "#ffffff", 3, opacity=0.5)
    skin = svg.lin([(0, "#ffffff"), (1, "#e6e0ee")])
    svg.ellipse(36, 104 + dy, 14, 24, skin, OUTLINE, 5, extra='transform="rotate(-35 36 %d)"' % (104 + dy))
    svg.rect(42, 70 + dy, 72, 78, 26, skin, OUTLINE, 5)
    for x in (62, 80, 98):
        svg.rect(x - 9, 64 + dy, 18, 34, 9, skin, OUTLINE, 4)
    svg.rect(42, 14 + dy, 20, 80, 10, skin, OUTLINE, 5)
    svg.rect(46, 86 + dy, 60, 50, 20, skin)
    svg.rect(56, 150 + dy, 56, 16, 5, "#3fa0ff", OUTLINE, 4)
    return svg


def tap_ring():
    svg = Svg(120, 120)
    svg.circle(60, 60, 50, None, "#ffffff", 6, opacity=0.9)
    svg.circle(60, 60, 36, None, "#ffffff", 4, opacity=0.6)
    svg.circle(60, 60, 20, "#ffffff", opacity=0.5)
    return svg


def avatar():
    svg = Svg(120, 120)
    svg.circle(60, 60, 54, svg.lin([(0, "#c9e6ff"), (1, "#8fb8e8")]), OUTLINE, 5)
    svg.circle(60, 48, 20, "#ffffff", OUTLINE, 4)
    svg.path("M26 100 Q30 72 60 72 Q90 72 94 100 Q78 112 60 112 Q42 112 26 100 Z", "#ffffff", OUTLINE, 4)
    return svg


def medal(c):
    svg = Svg(90, 120)
    svg.path("M26 4 L44 50 L30 56 L12 10 Z", "#3fa0ff", OUTLINE, 4)
    svg.path("M64 4 L46 50 L60 56 L78 10 Z", "#ff4d6d", OUTLINE, 4)
    svg.circle(45, 78, 34, svg.rad([(0, lighten(c, 0.6)), (0.6, c), (1, darken(c, 0.25))], cx=0.35, cy=0.3), OUTLINE, 5)
    svg.circle(45, 78, 24, None, darken(c, 0.2), 3)
    svg.poly(star_pts(45, 78, 14, 6), lighten(c, 0.5), darken(c, 0.3), 2.5)
    return svg


def letter_slot():
    svg = Svg(100, 100)
    svg.rect(8, 8, 84, 84, 18, "#2e2438", OUTLINE, 4, opacity=0.5)
    svg.rect(8, 8, 84, 84, 18, None, "#ffffff", 3, opacity=0.4)
    return svg


def mission_row():
    svg = Svg(700, 120)
    svg.rect(6, 10, 688, 104, 28, "#e6d8c0", OUTLINE, 5)
    svg.rect(6, 6, 688, 100, 28, svg.lin([(0, "#ffffff"), (1, "#fff3dc")]), OUTLINE, 5)
    svg.circle(62, 56, 34, "#ffd23f", OUTLINE, 4)
    glyph(svg, "mission", 62, 56, 0.8)
    return svg


def checkbox(on):
    svg = Svg(80, 80)
    svg.rect(6, 6, 68, 68, 16, svg.lin([(0, "#a8f07a"), (1, "#3fa03a")]) if on else "#ffffff", OUTLINE, 5)
    if on:
        glyph(svg, "check", 40, 40, 0.85)
    return svg


def timer_ring(fill):
    svg = Svg(220, 220)
    if fill:
        svg.circle(110, 110, 92, None, OUTLINE, 26)
        svg.circle(110, 110, 92, None, "#7ad94f", 18)
        svg.circle(110, 110, 98, None, "#c8f7a8", 4, opacity=0.8)
    else:
        svg.circle(110, 110, 92, None, OUTLINE, 30)
        svg.circle(110, 110, 92, None, "#4a3a5a", 22)
        svg.circle(110, 110, 76, "#ffffff", OUTLINE, 5, opacity=0.95)
    return svg


def price_tag():
    svg = Svg(200, 80)
    svg.path("M30 8 L190 8 Q196 8 196 14 L196 66 Q196 72 190 72 L30 72 L4 40 Z", svg.lin([(0, "#fff6b0"), (1, "#ffd23f")]),
             OUTLINE, 5)
    svg.circle(28, 40, 7, "#ffffff", OUTLINE, 3)
    return svg


def build(root):
    save(root, "ui/avatar_default", avatar())
    save(root, "ui/medal_gold", medal("#ffd23f"))
    save(root, "ui/medal_silver", medal("#c9d1e0"))
    save(root, "ui/medal_bronze", medal("#e0955a"))
    save(root, "ui/letter_slot", letter_slot())
    save(root, "ui/mission_row", mission_row(), border=[1.1, 0.45, 0.45, 0.45])
    save(root, "ui/checkbox_on", checkbox(True))
    save(root, "ui/checkbox_off", checkbox(False))
    save(root, "ui/timer_ring_bg", timer_ring(False))
    save(root, "ui/timer_ring_fill", timer_ring(True))
    save(root, "ui/price_tag", price_tag(), border=[0.4, 0.3, 0.2, 0.3])
    save(root, "ui/tutorial_hand", tutorial_hand(False), pivot=(0.36, 0.84))
    save(root, "ui/tutorial_hand_press", tutorial_hand(True), pivot=(0.36, 0.84))
    save(root, "ui/tap_ring", tap_ring())
    save(root, "ui/tab_selected", tab(True))
    save(root, "ui/tab_unselected", tab(False))
    save(root, "ui/text_field", text_field(), border=[0.3, 0.3, 0.3, 0.3])
    save(root, "ui/dropdown", dropdown())
    save(root, "ui/badge_new", badge_new())
    save(root, "ui/mystery_box_closed", mystery_box(False))
    save(root, "ui/mystery_box_open", mystery_box(True))
    save(root, "ui/level_mark_on", level_mark(True))
    save(root, "ui/level_mark_off", level_mark(False))
    for name, c in ICON_BUTTONS:
        svg = Svg(120, 126)
        round_button(svg, COLORS[c])
        glyph(svg, name, 60, 60, 1.0)
        save(root, "ui/button_%s" % name, svg)
    for name in ICONS:
        svg = Svg(80, 80)
        glyph(svg, name, 40, 40, 1.05)
        save(root, "ui/icon_%s" % name, svg)
    for c in ("green", "orange", "blue", "grey"):
        save(root, "ui/button_bg_%s" % c, pill(COLORS[c]), border=[0.5, 0.3, 0.5, 0.3])
    save(root, "ui/panel", panel(600, 720), border=[0.6, 0.6, 0.6, 0.6])
    save(root, "ui/panel_header", panel(600, 720, header="#3fa0ff"), border=[0.6, 0.6, 0.6, 1.0])
    save(root, "ui/card", panel(300, 380, "#ffffff"), border=[0.45, 0.45, 0.45, 0.45])
    save(root, "ui/card_locked", panel(300, 380, "#c9c4d6"), border=[0.45, 0.45, 0.45, 0.45])
    dim = Svg(100, 100)
    dim.rect(0, 0, 100, 100, 0, "#1c1024", opacity=0.6)
    save(root, "ui/dim", dim)
    save(root, "ui/hud_berry_badge", badge("berry"), pivot=(0.0, 0.5))
    save(root, "ui/hud_distance_badge", badge("distance"), pivot=(0.0, 0.5))
    save(root, "ui/hud_fan_badge", badge("fan"), pivot=(0.0, 0.5))
    save(root, "ui/progress_frame", progress_frame(), pivot=(0.0, 0.5), border=[0.3, 0.3, 0.3, 0.3])
    save(root, "ui/progress_fill", progress_fill(), pivot=(0.0, 0.5), border=[0.22, 0.2, 0.22, 0.2])
    save(root, "ui/progress_fill_orange", progress_fill("#ff9a2f"), pivot=(0.0, 0.5), border=[0.22, 0.2, 0.22, 0.2])
    save(root, "ui/spinner", spinner())
    save(root, "ui/toggle_on", toggle(True))
    save(root, "ui/toggle_off", toggle(False))
    save(root, "ui/slider_track", slider_track(), border=[0.2, 0.15, 0.2, 0.15])
    save(root, "ui/slider_knob", slider_knob())
    save(root, "ui/star_full", star_rating(True))
    save(root, "ui/star_empty", star_rating(False))
    save(root, "ui/ribbon", ribbon())
    save(root, "ui/logo", logo())
    save(root, "ui/splash_background", splash())
    save(root, "ui/sticker", pickups.sticker())
    return []
