"""Obstacles standing on platforms: nine per environment, named after the obstacle kinds."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, mix, smooth_path, star_pts, save

S = 128  # canvas edge, px; the obstacle stands on the bottom edge


def face(svg, cx, cy, s=1.0, mood="grumpy"):
    for dx in (-9, 9):
        svg.ellipse(cx + dx * s, cy, 4.5 * s, 5.5 * s, "#ffffff", OUTLINE, 2.5)
        svg.ellipse(cx + dx * s + 1, cy + 1, 2.4 * s, 3 * s, "#1c1024")
        svg.circle(cx + dx * s - 0.5, cy - 1.5 * s, 1.1 * s, "#ffffff")
    if mood == "grumpy":
        svg.path("M%s %s l%s %s M%s %s l%s %s" % (cx - 14 * s, cy - 9 * s, 9 * s, 3 * s,
                                                  cx + 14 * s, cy - 9 * s, -9 * s, 3 * s), None, OUTLINE, 3)
        svg.path("M%s %s q%s %s %s 0" % (cx - 5 * s, cy + 11 * s, 5 * s, -4 * s, 10 * s), None, OUTLINE, 2.5)
    elif mood == "grin":
        svg.path("M%s %s q%s %s %s 0 Z" % (cx - 8 * s, cy + 8 * s, 8 * s, 9 * s, 16 * s), "#7a2a3a", OUTLINE, 2.5)
    else:
        svg.ellipse(cx, cy + 10 * s, 3.5 * s, 4 * s, "#7a2a3a", OUTLINE, 2)


def stones(svg, base, hi):
    # A pile with a tall top stone: as high as it is wide reads better than a flat heap.
    for cx, cy, rx, ry in ((40, 104, 30, 22), (84, 106, 28, 20), (62, 70, 28, 28)):
        svg.ellipse(cx, cy, rx, ry, svg.shade(base), OUTLINE, 4)
        svg.ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.3, ry * 0.18, hi, opacity=0.8)
    face(svg, 62, 72, 0.85)


def stone(svg, base, hi):
    svg.path(smooth_path([(18, 124), (22, 70), (52, 40), (92, 46), (112, 84), (110, 124)], tension=0.6),
             svg.shade(base), OUTLINE, 4)
    svg.path("M40 62 Q54 50 70 52", None, hi, 5, opacity=0.8)
    svg.path("M84 96 l10 8 M30 100 l8 -6", None, darken(base, 0.3), 3)
    face(svg, 66, 84, 1.0)


def cactus(svg):
    g = svg.lin([(0, "#8be36a"), (1, "#3f9a3a")], 0, 0, 1, 0)
    svg.rect(50, 24, 28, 102, 14, g, OUTLINE, 4)
    svg.path("M50 76 L34 76 Q24 76 24 66 L24 48 Q24 40 31 40 Q38 40 38 48 L38 62 L50 62 Z", g, OUTLINE, 4)
    svg.path("M78 66 L94 66 Q104 66 104 56 L104 42 Q104 34 97 34 Q90 34 90 42 L90 54 L78 54 Z", g, OUTLINE, 4)
    for x, y in ((58, 40), (70, 58), (58, 86), (70, 104), (30, 52), (98, 48)):
        svg.path("M%d %d l-4 -3 M%d %d l4 -3" % (x, y, x, y), None, "#fff6c9", 2)
    svg.circle(64, 22, 7, "#ff7aa2", OUTLINE, 3)
    face(svg, 64, 70, 0.75, "grin")


def boxes(svg, wood, band):
    for x, y, s in ((16, 70, 56), (62, 70, 56), (40, 20, 52)):
        svg.rect(x, y, s, s, 6, svg.lin([(0, lighten(wood, 0.2)), (1, darken(wood, 0.15))]), OUTLINE, 4)
        svg.rect(x + 6, y + 6, s - 12, s - 12, 3, None, darken(wood, 0.3), 3)
        svg.path("M%d %d L%d %d" % (x + 8, y + s - 8, x + s - 8, y + 8), None, band, 6)
        svg.path("M%d %d L%d %d" % (x + 8, y + s - 8, x + s - 8, y + 8), None, darken(band, 0.3), 2)


def pillar(svg, base, hi, cap):
    svg.rect(38, 30, 52, 94, 6, svg.lin([(0, hi), (0.5, base), (1, darken(base, 0.25))], 0, 0, 1, 0), OUTLINE, 4)
    for x in (52, 64, 76):
        svg.line(x, 40, x, 114, darken(base, 0.2), 3)
    svg.rect(28, 14, 72, 20, 6, cap, OUTLINE, 4)
    svg.rect(30, 112, 68, 14, 5, cap, OUTLINE, 4)
    svg.path("M36 90 l8 6 l-4 8", None, darken(base, 0.35), 2.5)


def spikeball(svg, base, spike):
    pts = star_pts(64, 74, 52, 34, 10, -90)
    svg.poly(pts, spike, OUTLINE, 4)
    svg.circle(64, 74, 36, svg.shade(base), OUTLINE, 4)
    svg.ellipse(52, 60, 10, 6, "#ffffff", opacity=0.5)
    face(svg, 64, 76, 1.0)


def spider(svg, body, leg):
    svg.line(64, 0, 64, 50, "#e8e8f0", 2)
    for i, a in enumerate((-60, -30, 30, 60)):
        for side in (-1, 1):
            x1 = 64 + side * 50 * math.cos(math.radians(a))
            y1 = 70 + 40 * math.sin(math.radians(a)) + 10
            svg.polyline([(64, 70), (64 + side * (22 + i * 3), 52 + i * 8), (x1, y1)], OUTLINE, 8)
            svg.polyline([(64, 70), (64 + side * (22 + i * 3), 52 + i * 8), (x1, y1)], leg, 4)
    svg.circle(64, 72, 28, svg.shade(body), OUTLINE, 4)
    svg.circle(64, 46, 16, svg.shade(body), OUTLINE, 4)
    face(svg, 64, 72, 0.9, "grin")


def insect(svg, body, stripe):
    for x, r in ((52, -20), (72, 20)):
        svg.ellipse(x, 40, 14, 22, "#e6f6ff", OUTLINE, 3, opacity=0.85, extra='transform="rotate(%d %d 40)"' % (r, x))
    svg.ellipse(64, 72, 40, 30, svg.shade(body), OUTLINE, 4)
    for x in (50, 66):
        svg.path("M%d 44 Q%d 72 %d 100 L%d 100 Q%d 72 %d 44 Z" % (x, x - 6, x, x + 9, x + 3, x + 9), stripe)
    svg.ellipse(64, 72, 40, 30, None, OUTLINE, 4)
    svg.path("M24 72 L10 72 L22 66 Z", OUTLINE)
    svg.circle(94, 66, 16, svg.shade(body), OUTLINE, 4)
    svg.path("M98 52 Q100 36 108 32 M90 52 Q86 38 92 30", None, OUTLINE, 3)
    face(svg, 96, 66, 0.6, "grumpy")


def worm(svg, body, belly):
    for i, (x, y) in enumerate(((24, 108), (42, 100), (60, 96), (78, 92))):
        svg.circle(x, y, 18, svg.shade(body), OUTLINE, 4)
    svg.circle(94, 74, 24, svg.shade(body), OUTLINE, 4)
    svg.ellipse(88, 64, 8, 4, "#ffffff", opacity=0.5)
    face(svg, 98, 76, 0.85, "grin")
    svg.path("M104 50 Q110 40 118 40", None, OUTLINE, 3)
    svg.circle(118, 40, 4, belly, OUTLINE, 2.5)


def gem(svg, base, hi):
    svg.poly([(64, 10), (104, 48), (84, 124), (44, 124), (24, 48)], svg.lin([(0, hi), (1, base)], 0, 0, 1, 1),
             OUTLINE, 4)
    svg.poly([(64, 10), (74, 48), (64, 124), (54, 48)], lighten(base, 0.3), opacity=0.6)
    svg.polyline([(24, 48), (104, 48)], OUTLINE, 3)
    svg.path("M40 40 L52 22", None, "#ffffff", 5, opacity=0.8)
    svg.circle(64, 86, 40, hi, opacity=0.15)


def bonfire(svg, log, flame):
    svg.circle(64, 70, 46, "#ffb347", opacity=0.18)
    svg.rect(20, 104, 88, 16, 8, log, OUTLINE, 4, extra='transform="rotate(-12 64 112)"')
    svg.rect(20, 104, 88, 16, 8, darken(log, 0.1), OUTLINE, 4, extra='transform="rotate(12 64 112)"')
    svg.path(smooth_path([(36, 106), (40, 70), (56, 36), (62, 60), (74, 20), (92, 70), (92, 106)], tension=0.7),
             svg.lin([(0, "#e8322a"), (0.45, flame), (1, "#fff27a")]), OUTLINE, 4)
    svg.path(smooth_path([(52, 104), (56, 80), (64, 64), (72, 82), (76, 104)], tension=0.7), "#fff6c0")


def snowman(svg, scarf, hat):
    svg.circle(64, 96, 30, svg.shade("#ffffff", 0, 0.3), OUTLINE, 4)
    svg.circle(64, 50, 22, svg.shade("#ffffff", 0, 0.3), OUTLINE, 4)
    svg.path("M36 84 L14 66 M92 84 L114 64", None, "#7a4a2a", 4)
    for y in (88, 102):
        svg.circle(64, y, 3.5, OUTLINE)
    svg.path("M64 54 L84 58 L64 60 Z", "#ff8a1f", OUTLINE, 2)
    for dx in (-7, 7):
        svg.circle(64 + dx, 46, 3, OUTLINE)
    svg.path("M44 68 Q64 80 84 68 L84 76 Q64 86 44 76 Z", scarf, OUTLINE, 3)
    svg.rect(76, 72, 10, 22, 3, scarf, OUTLINE, 3)
    svg.rect(48, 14, 32, 18, 3, hat, OUTLINE, 3)
    svg.rect(40, 30, 48, 6, 3, hat, OUTLINE, 3)


def icicle(svg):
    svg.rect(10, 100, 108, 24, 10, svg.lin([(0, "#ffffff"), (1, "#cfe6ff")]), OUTLINE, 4)
    for x, h in ((30, 70), (64, 96), (96, 60)):
        svg.path("M%d 104 L%d %d L%d 104 Z" % (x - 16, x, 104 - h, x + 16),
                 svg.lin([(0, "#ffffff"), (1, "#8fd3ff")], 0, 0, 1, 0), OUTLINE, 4)
        svg.path("M%d 100 L%d %d" % (x - 6, x - 1, 104 - h * 0.6), None, "#ffffff", 3, opacity=0.8)


def rip(svg):
    svg.path("M26 124 L26 50 Q26 14 64 14 Q102 14 102 50 L102 124 Z",
             svg.lin([(0, "#b7bccb"), (1, "#737a90")], 0, 0, 1, 0), OUTLINE, 4)
    # "RIP" drawn as strokes, no text.
    svg.path("M44 46 L44 70 M44 46 Q56 46 56 53 Q56 59 44 59 L56 70 M64 46 L64 70 M72 46 L72 70 "
             "M72 46 Q84 46 84 53 Q84 60 72 60", None, "#4d5366", 4)
    svg.path("M34 96 l10 -6 l6 8", None, "#5a6070", 3)
    svg.ellipse(64, 124, 56, 8, "#4f8f3a", OUTLINE, 3)
    svg.path("M30 118 l4 -10 l4 10 M90 118 l4 -12 l4 12", "#6fbf4a")


def casper(svg):
    svg.path(smooth_path([(24, 120), (28, 50), (64, 14), (100, 50), (104, 120), (88, 108), (76, 122),
                          (64, 108), (52, 122), (40, 108)], tension=0.5),
             svg.rad([(0, "#ffffff"), (1, "#d8e4ff")], cx=0.4, cy=0.3), OUTLINE, 4, opacity=0.95)
    svg.path("M24 70 Q8 76 12 90 M104 70 Q120 74 116 88", None, OUTLINE, 4)
    svg.ellipse(50, 56, 7, 10, OUTLINE)
    svg.ellipse(78, 56, 7, 10, OUTLINE)
    svg.circle(48, 52, 2.5, "#ffffff")
    svg.circle(76, 52, 2.5, "#ffffff")
    svg.ellipse(64, 80, 8, 10, "#4a2d6b", OUTLINE, 3)
    svg.ellipse(40, 70, 6, 3.5, "#ff9ccb", opacity=0.6)
    svg.ellipse(88, 70, 6, 3.5, "#ff9ccb", opacity=0.6)


def scarebox(svg, box, lid, opened, creature):
    svg.rect(22, 64, 84, 60, 8, svg.lin([(0, lighten(box, 0.2)), (1, darken(box, 0.2))]), OUTLINE, 4)
    svg.rect(56, 64, 16, 60, 0, lid, OUTLINE, 3)
    if opened:
        svg.path("M64 64 L54 54 L74 44 L54 34 L74 24", None, "#c9c9d6", 5)
        svg.path("M64 64 L54 54 L74 44 L54 34 L74 24", None, OUTLINE, 1.5)
        if creature == "pumpkin":
            svg.ellipse(64, 22, 22, 18, svg.shade("#ff8a1f"), OUTLINE, 4)
            svg.path("M52 16 l6 6 l-8 0 Z M76 16 l-6 6 l8 0 Z", OUTLINE)
            svg.path("M52 28 l4 4 l4 -4 l4 4 l4 -4 l4 4", None, OUTLINE, 3)
            svg.path("M64 4 l2 -4", None, "#3f7f2f", 4)
        else:
            svg.circle(64, 22, 18, svg.shade("#e8454f"), OUTLINE, 4)
            face(svg, 64, 22, 0.7, "grin")
        svg.path("M18 64 L10 40 L60 56 Z", lid, OUTLINE, 4)
    else:
        svg.rect(16, 54, 96, 16, 6, lid, OUTLINE, 4)
        if creature == "present":
            svg.path("M64 54 Q44 34 48 52 Z M64 54 Q84 34 80 52 Z", lid, OUTLINE, 3)
        else:
            svg.ellipse(42, 94, 6, 8, "#fff27a", OUTLINE, 2.5)
            svg.ellipse(86, 94, 6, 8, "#fff27a", OUTLINE, 2.5)


def hand(svg):
    svg.ellipse(64, 120, 44, 8, "#4a3024", OUTLINE, 3)
    g = svg.lin([(0, "#a8e07a"), (1, "#5f9a45")], 0, 0, 1, 0)
    svg.path("M44 122 L46 70 L40 44 Q38 34 46 36 L54 58 L56 26 Q58 18 64 22 L66 56 L72 22 Q76 16 80 24 "
             "L78 58 L86 34 Q92 30 92 40 L84 76 L84 122 Z", g, OUTLINE, 4)
    svg.path("M50 100 l10 4 M70 92 l8 -2", None, "#4f8a3a", 3)
    svg.rect(40, 104, 48, 18, 4, "#8a5a9a", OUTLINE, 3)


def candyeye(svg):
    svg.circle(64, 68, 44, svg.rad([(0, "#ffffff"), (0.8, "#f0eef6"), (1, "#d6d0e6")], cx=0.4, cy=0.35),
               OUTLINE, 4)
    for a in range(0, 360, 60):
        x = 64 + 40 * math.cos(math.radians(a))
        y = 68 + 40 * math.sin(math.radians(a))
        svg.path("M%d %d Q%d %d %d %d" % (x, y, (x + 64) / 2 + 4, (y + 68) / 2, 64 + 22 * math.cos(math.radians(a + 20)),
                                          68 + 22 * math.sin(math.radians(a + 20))), None, "#ff4d6d", 2.5)
    svg.circle(64, 68, 20, svg.rad([(0, "#7ff0a0"), (1, "#2f9a5a")]), OUTLINE, 3)
    svg.circle(64, 68, 9, "#1c1024")
    svg.circle(58, 62, 4, "#ffffff")
    svg.path("M64 112 L56 126 L72 126 Z", "#ff9ccb", OUTLINE, 3)


def pumpkin(svg):
    for dx, rx in ((-26, 22), (26, 22), (0, 26)):
        svg.ellipse(64 + dx, 88, rx, 34, svg.shade("#ff8a1f", 0.2, 0.3), OUTLINE, 4)
    svg.path("M60 56 Q58 40 70 32", None, "#3f7f2f", 7)
    svg.path("M44 78 L54 72 L54 84 Z M84 78 L74 72 L74 84 Z", "#ffe14a", OUTLINE, 2.5)
    svg.path("M40 96 L48 104 L56 96 L64 106 L72 96 L80 104 L88 96 L82 112 L46 112 Z", "#ffe14a", OUTLINE, 2.5)


def candycane(svg):
    d = "M56 124 L56 48 Q56 16 80 16 Q104 16 104 44 L90 44 Q90 30 80 30 Q70 30 70 48 L70 124 Z"
    svg.path(d, "#ffffff", OUTLINE, 4)
    for y in range(54, 124, 18):
        svg.path("M56 %d L70 %d L70 %d L56 %d Z" % (y + 8, y, y + 8, y + 16), "#ff4d6d")
    svg.path("M60 24 Q66 18 74 18 L80 30 Q72 30 70 36 Z", "#ff4d6d")
    svg.path(d, None, OUTLINE, 4)
    svg.path("M96 30 L104 30", None, "#ff4d6d", 6)
    svg.path("M58 60 L58 116", None, "#ffffff", 2.5, opacity=0.8)


def bauble(svg, c):
    svg.rect(56, 14, 16, 14, 3, "#ffd23f", OUTLINE, 3)
    svg.path("M60 14 Q64 4 68 14", None, OUTLINE, 3)
    svg.circle(64, 74, 46, svg.rad([(0, lighten(c, 0.6)), (0.5, c), (1, darken(c, 0.3))], cx=0.35, cy=0.3),
               OUTLINE, 4)
    svg.path("M20 70 Q64 90 108 70", None, "#ffd23f", 6)
    for x in (36, 64, 92):
        svg.poly(star_pts(x, 58 if x != 64 else 52, 7, 3), "#ffffff", opacity=0.9)
    svg.ellipse(46, 50, 10, 6, "#ffffff", opacity=0.6)


def holly(svg):
    for a in (-30, 30, 150, 210, 90):
        svg.path("M64 70 Q%d %d %d %d Q%d %d 64 70 Z" % (
            64 + 30 * math.cos(math.radians(a - 20)), 70 + 30 * math.sin(math.radians(a - 20)),
            64 + 52 * math.cos(math.radians(a)), 70 + 52 * math.sin(math.radians(a)),
            64 + 30 * math.cos(math.radians(a + 20)), 70 + 30 * math.sin(math.radians(a + 20))),
            svg.lin([(0, "#4fbf5f"), (1, "#1f7a3a")]), OUTLINE, 3.5)
    for x, y in ((56, 66), (72, 66), (64, 80)):
        svg.circle(x, y, 10, svg.shade("#e8322a"), OUTLINE, 3)
        svg.circle(x - 3, y - 3, 3, "#ffffff", opacity=0.7)


def coal(svg):
    for cx, cy, r in ((40, 106, 20), (86, 108, 18), (62, 80, 28)):
        svg.poly([(cx + r * math.cos(a), cy + r * 0.85 * math.sin(a)) for a in
                  [i * math.pi / 3.5 for i in range(7)]], svg.shade("#4a4658", 0.3), OUTLINE, 4)
    svg.path("M52 78 l8 -4 M80 100 l6 -2", None, "#9ea4c0", 3)
    face(svg, 62, 82, 0.8)


def yulelog(svg):
    svg.rect(14, 80, 100, 40, 20, svg.lin([(0, "#a8743f"), (1, "#6b4226")]), OUTLINE, 4)
    svg.ellipse(104, 100, 12, 18, "#e8c08a", OUTLINE, 3)
    svg.ellipse(104, 100, 6, 10, None, "#a8743f", 2)
    svg.path("M30 92 q20 -4 40 0 M36 108 q16 4 30 0", None, "#5a3620", 3)
    svg.path(smooth_path([(34, 84), (40, 50), (54, 30), (60, 52), (72, 16), (86, 56), (90, 84)], tension=0.7),
             svg.lin([(0, "#e8322a"), (0.45, "#ff8a1f"), (1, "#fff27a")]), OUTLINE, 4)
    svg.path("M20 80 L32 70 L40 82 Z", "#2f9a4a", OUTLINE, 3)
    svg.circle(34, 76, 5, "#e8322a", OUTLINE, 2)


def gingerbread(svg):
    g = svg.shade("#c47a3d", 0.25, 0.25)
    svg.path("M50 58 L30 70 Q22 76 28 84 L50 76 L44 120 Q44 126 52 126 L62 126 L64 104 L66 126 L76 126 "
             "Q84 126 84 120 L78 76 L100 84 Q106 76 98 70 L78 58 Z", g, OUTLINE, 4)
    svg.circle(64, 36, 24, g, OUTLINE, 4)
    svg.path("M34 74 l6 4 M94 74 l-6 4 M50 116 l10 0 M68 116 l10 0", None, "#ffffff", 3)
    for y in (66, 80):
        svg.circle(64, y, 4, "#ff4d6d", OUTLINE, 2)
    face(svg, 64, 34, 0.75, "grin")


PAL = {
    "normal": dict(stone="#b4b0a8", hi="#ece8df", wood="#c98c4f", band="#8a5a30", pillar="#e8d8b8",
                   cap="#c9b48a", spike="#9aa0b0", ball="#7d8394", bug="#ffd23f", stripe="#3a2a20",
                   worm="#ff9ccb", spider="#6b4f9a"),
    "night": dict(stone="#7a86b8", hi="#c9d6ff", wood="#5a6aa0", band="#ffd23f", pillar="#9aa6d6",
                  cap="#6a76aa", spike="#c9d6ff", ball="#4a5688", bug="#b8f0ff", stripe="#3a4a7a",
                  spider="#3a3a5a", gem="#7ff0ff"),
    "snow": dict(stone="#b8d6ee", hi="#ffffff", wood="#bfe8ff", band="#ffffff", pillar="#d8f2ff",
                 cap="#ffffff", spike="#e6f6ff", ball="#8fc8ee", gem="#8fd3ff"),
}


def hazard_edge(svg, env):
    """Readable at phone size: a bold dark edge round the whole hazard, which pale ones (snow,
    ice) need on the light backdrops, and in the dark worlds a soft light rim outside it."""
    svg.silhouette(0, OUTLINE, 4)
    if env in ("night", "halloween"):
        svg.silhouette(0, "#ffffff", 6, opacity=0.6)


# Readable at phone size: every hazard is drawn about DRAWN_HEIGHT units high (about 47 px of a
# 720-px view, 24 units high). FIGURE_PX is each picture's own opaque height in canvas px (its rim
# included; the spiders' body without the thread they hang from), so each is scaled by
# DRAWN_HEIGHT / its height: low, wide hazards grow more than tall ones. A picture redrawn here
# needs its height measured again (the game's art test checks the drawn heights).
DRAWN_HEIGHT = 1.55
FIGURE_PX = {
    "christmas_Bonfire": 112, "christmas_Boxes": 112, "christmas_Gem": 119,
    "christmas_Gingerbread": 120, "christmas_Pillar": 116, "christmas_ScareBox": 88,
    "christmas_Snowman": 118, "christmas_SpikeBall": 87, "christmas_Stones": 74,
    "halloween_CandyEye": 111, "halloween_Casper": 121, "halloween_Hand": 116,
    "halloween_Pumpkin": 104, "halloween_RIP": 121, "halloween_ScareBox": 81,
    "halloween_Spider": 100, "halloween_SpikeBall": 113, "halloween_Worm": 98, "night_Bonfire": 115,
    "night_Boxes": 115, "night_Gem": 125, "night_Insect": 97, "night_Pillar": 121,
    "night_Spider": 100, "night_SpikeBall": 113, "night_Stone": 98, "night_Stones": 93,
    "normal_Boxes": 112, "normal_Cactus": 117, "normal_Insect": 91, "normal_Pillar": 118,
    "normal_Spider": 97, "normal_SpikeBall": 110, "normal_Stone": 95, "normal_Stones": 90,
    "normal_Worm": 95, "snow_Bonfire": 112, "snow_Boxes": 112, "snow_Gem": 122, "snow_Icicle": 124,
    "snow_Pillar": 118, "snow_Snowman": 118, "snow_SpikeBall": 110, "snow_Stone": 95,
    "snow_Stones": 90,
}


def hazard_scale(name):
    return DRAWN_HEIGHT * 100.0 / FIGURE_PX[name]


def build(root):
    sets = {
        "normal": [("Stones", lambda s: stones(s, PAL["normal"]["stone"], PAL["normal"]["hi"])),
                   ("Cactus", cactus),
                   ("Boxes", lambda s: boxes(s, PAL["normal"]["wood"], PAL["normal"]["band"])),
                   ("Insect", lambda s: insect(s, PAL["normal"]["bug"], PAL["normal"]["stripe"])),
                   ("Worm", lambda s: worm(s, PAL["normal"]["worm"], "#ffd23f")),
                   ("Stone", lambda s: stone(s, "#a8a296", "#e8e2d6")),
                   ("SpikeBall", lambda s: spikeball(s, PAL["normal"]["ball"], PAL["normal"]["spike"])),
                   ("Pillar", lambda s: pillar(s, PAL["normal"]["pillar"], "#fff6e0", PAL["normal"]["cap"])),
                   ("Spider", lambda s: spider(s, PAL["normal"]["spider"], "#4a3a6a"))],
        "night": [("Stones", lambda s: stones(s, PAL["night"]["stone"], PAL["night"]["hi"])),
                  ("Gem", lambda s: gem(s, "#3fb8e0", PAL["night"]["gem"])),
                  ("Pillar", lambda s: pillar(s, PAL["night"]["pillar"], "#dfe6ff", PAL["night"]["cap"])),
                  ("Spider", lambda s: spider(s, PAL["night"]["spider"], "#2a2a44")),
                  ("SpikeBall", lambda s: spikeball(s, PAL["night"]["ball"], PAL["night"]["spike"])),
                  ("Insect", lambda s: insect(s, "#b8f0a0", "#3a6a4a")),
                  ("Boxes", lambda s: boxes(s, PAL["night"]["wood"], PAL["night"]["band"])),
                  ("Bonfire", lambda s: bonfire(s, "#6b4a3a", "#ff9a3f")),
                  ("Stone", lambda s: stone(s, "#6a76a8", "#b8c6f0"))],
        "snow": [("Stones", lambda s: stones(s, PAL["snow"]["stone"], PAL["snow"]["hi"])),
                 ("Boxes", lambda s: boxes(s, PAL["snow"]["wood"], "#8fd3ff")),
                 ("Pillar", lambda s: pillar(s, PAL["snow"]["pillar"], "#ffffff", PAL["snow"]["cap"])),
                 ("SpikeBall", lambda s: spikeball(s, PAL["snow"]["ball"], PAL["snow"]["spike"])),
                 ("Stone", lambda s: stone(s, "#eef8ff", "#ffffff")),
                 ("Gem", lambda s: gem(s, "#5fb8f0", "#e6f8ff")),
                 ("Snowman", lambda s: snowman(s, "#3fa0ff", "#3a3a4a")),
                 ("Icicle", icicle),
                 ("Bonfire", lambda s: bonfire(s, "#8a5a3c", "#ffb347"))],
        "halloween": [("RIP", rip), ("Casper", casper),
                      ("ScareBox", lambda s: scarebox(s, "#6a3ab0", "#ff8a1f", False, "pumpkin")),
                      ("Hand", hand), ("CandyEye", candyeye),
                      ("Spider", lambda s: spider(s, "#2e2438", "#1a1422")),
                      ("Pumpkin", pumpkin),
                      ("Worm", lambda s: worm(s, "#8ee05a", "#ff8a1f")),
                      ("SpikeBall", lambda s: spikeball(s, "#4a3a5a", "#ff8a1f"))],
        "christmas": [("Boxes", lambda s: boxes(s, "#e8454f", "#ffd23f")),
                      ("ScareBox", lambda s: scarebox(s, "#3fbf6f", "#ff4d6d", False, "present")),
                      ("Pillar", candycane),
                      ("Snowman", lambda s: snowman(s, "#e8322a", "#2f9a4a")),
                      ("Gem", lambda s: bauble(s, "#4fb3ff")),
                      ("SpikeBall", holly),
                      ("Stones", coal),
                      ("Bonfire", yulelog),
                      ("Gingerbread", gingerbread)],
    }
    for env, items in sets.items():
        for name, fn in items:
            svg = Svg(S, S)
            fn(svg)
            hazard_edge(svg, env)
            k = hazard_scale("%s_%s" % (env, name))
            save(root, "obstacles/%s_%s" % (env, name), svg, size=(S * k / 100, S * k / 100),
                 pivot=(0.5, 0.03))
    for env, box, lid, who in (("halloween", "#6a3ab0", "#ff8a1f", "pumpkin"),
                               ("christmas", "#3fbf6f", "#ff4d6d", "present")):
        svg = Svg(S, S)
        scarebox(svg, box, lid, True, who)
        hazard_edge(svg, env)
        # The same scale as the closed box it swaps with.
        k = hazard_scale("%s_ScareBox" % env)
        save(root, "obstacles/%s_ScareBox_open" % env, svg, size=(S * k / 100, S * k / 100),
             pivot=(0.5, 0.03))
    return []
