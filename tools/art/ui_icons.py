"""Interface icons: white glyphs with dark outlines, and the round coloured buttons that carry
them."""
import math
from svgkit import OUTLINE, lighten, darken, star_pts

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
