"""Pick-ups (berries, letters, coins, power-ups, hearts, checkpoint flags, portals) and effects."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, mix, smooth_path, star_pts, save


def berry():
    svg = Svg(80, 80)
    svg.path(smooth_path([(40, 20), (62, 26), (68, 48), (54, 70), (40, 74), (26, 70), (12, 48), (18, 26)], tension=0.7),
             svg.rad([(0, "#ff8fb1"), (0.55, "#ff2f6d"), (1, "#b8123f")], cx=0.35, cy=0.3), OUTLINE, 4)
    for x, y in ((30, 38), (44, 34), (52, 48), (36, 52), (46, 62), (24, 50)):
        svg.ellipse(x, y, 2, 3, "#ffe0ea")
    svg.path("M40 22 L28 8 L40 14 L52 6 L46 20 Z", svg.lin([(0, "#7ad94f"), (1, "#3f9a3a")]), OUTLINE, 3)
    svg.ellipse(28, 32, 6, 4, "#ffffff", opacity=0.75)
    return svg


def berry_burst(i):
    svg = Svg(120, 120)
    r = 18 + i * 14
    op = 1.0 - i * 0.28
    svg.circle(60, 60, r, None, "#ff8fb1", 6 - i * 1.5, opacity=op)
    for k in range(8):
        a = k * math.pi / 4 + i * 0.2
        x, y = 60 + (r + 8) * math.cos(a), 60 + (r + 8) * math.sin(a)
        svg.circle(x, y, 6 - i * 1.4, ["#ff2f6d", "#fff27a"][k % 2], OUTLINE, 2, opacity=op)
    if i == 0:
        svg.poly(star_pts(60, 60, 20, 8, 4), "#ffffff", opacity=0.9)
    return svg


def letter_tile():
    svg = Svg(100, 100)
    # A full orange, not a pale yellow: the tile must stand out on the snow's whites, the
    # night's blues and the desert's yellows alike (the white capital reads on it).
    svg.rect(6, 8, 88, 88, 18, darken("#e8701a", 0.3), OUTLINE, 4)
    svg.rect(6, 4, 88, 84, 18, svg.lin([(0, "#ffb43a"), (1, "#e8661a")]), OUTLINE, 4)
    svg.rect(14, 12, 72, 68, 12, None, "#ffffff", 3, opacity=0.5)
    svg.ellipse(30, 20, 12, 5, "#ffffff", opacity=0.7)
    return svg


# Stroke letters for the word-hunt tiles, on a grid 4 wide and 6 high (y down): the SVG loader
# draws no <text>, so each capital is its own picture.
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 4), (4, 4)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.5, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(1, 0), (4, 0)], [(3, 0), (3, 5), (2, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.3, 2.7), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "Q": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)], [(2.5, 4.5), (4, 6)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 3), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
}


def letter(ch):
    """The word-hunt tile with its capital: white, outlined like the rest of the art."""
    svg = letter_tile()
    x0, y0, unit = 32, 17, 9
    for stroke, width in ((OUTLINE, 16), ("#ffffff", 8)):
        for line in GLYPHS[ch]:
            svg.polyline([(x0 + x * unit, y0 + y * unit) for x, y in line], stroke, width)
    return svg


def coin():
    svg = Svg(80, 80)
    svg.circle(40, 42, 34, darken("#f2a233", 0.2), OUTLINE, 4)
    svg.circle(40, 38, 34, svg.rad([(0, "#fff6b0"), (0.6, "#ffd23f"), (1, "#e8982a")], cx=0.35, cy=0.3), OUTLINE, 4)
    svg.circle(40, 38, 24, None, "#e8982a", 3)
    svg.poly(star_pts(40, 38, 15, 7), "#fff6c0", darken("#e8982a", 0.1), 2.5)
    svg.ellipse(28, 24, 7, 4, "#ffffff", opacity=0.8)
    return svg


def bubble(svg, c, cx=50, cy=50, r=44):
    # The middle stays well short of white so the bubble holds its colour on snow and clouds.
    svg.circle(cx, cy, r, svg.rad([(0, lighten(c, 0.4)), (0.7, c), (1, darken(c, 0.15))], cx=0.4, cy=0.35), OUTLINE, 4)
    svg.circle(cx, cy, r - 6, None, "#ffffff", 2.5, opacity=0.5)


def shine(svg, cx=34, cy=26):
    svg.ellipse(cx, cy, 10, 5, "#ffffff", opacity=0.8, extra='transform="rotate(-30 %d %d)"' % (cx, cy))


def speed_bonus():
    svg = Svg(100, 100)
    bubble(svg, "#3fa0ff")
    svg.poly([(56, 12), (30, 56), (48, 56), (40, 88), (72, 40), (54, 40), (64, 12)], "#fff27a", OUTLINE, 4)
    shine(svg)
    return svg


def wing_shape(svg, cx, cy, s, flip=False, fill="#ffffff"):
    k = -1 if flip else 1
    pts = [(cx, cy), (cx - k * 30 * s, cy - 26 * s), (cx - k * 26 * s, cy - 8 * s), (cx - k * 36 * s, cy - 6 * s),
           (cx - k * 28 * s, cy + 8 * s), (cx - k * 34 * s, cy + 14 * s), (cx - k * 10 * s, cy + 16 * s)]
    svg.path(smooth_path(pts, tension=0.35), svg.lin([(0, fill), (1, "#cfe6ff")]), OUTLINE, 3.5)


def powerup_fly():
    svg = Svg(100, 100)
    bubble(svg, "#8fd3ff")
    wing_shape(svg, 46, 52, 1.0)
    wing_shape(svg, 54, 52, 1.0, True)
    svg.circle(50, 54, 9, "#ffd23f", OUTLINE, 3)
    shine(svg)
    return svg


def powerup_magnet():
    svg = Svg(100, 100)
    bubble(svg, "#ff7aa2")
    svg.path("M26 30 L26 54 Q26 80 50 80 Q74 80 74 54 L74 30 L60 30 L60 54 Q60 66 50 66 Q40 66 40 54 L40 30 Z",
             svg.lin([(0, "#ff5a5a"), (1, "#c8202f")]), OUTLINE, 4)
    svg.rect(26, 22, 14, 12, 2, "#e6ecf6", OUTLINE, 3.5)
    svg.rect(60, 22, 14, 12, 2, "#e6ecf6", OUTLINE, 3.5)
    for x in (18, 82):
        svg.path("M%d 46 l%d -6 M%d 56 l%d 0" % (x, -6 if x < 50 else 6, x, -8 if x < 50 else 8), None, "#fff27a", 3)
    shine(svg)
    return svg


def shield_shape(svg, cx, cy, s, c):
    d = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(
        v for v in (cx, cy - 30 * s, cx + 16 * s, cy - 20 * s, cx + 28 * s, cy - 20 * s, cx + 28 * s, cy,
                    cx + 28 * s, cy + 24 * s, cx, cy + 34 * s, cx - 28 * s, cy + 24 * s, cx - 28 * s, cy,
                    cx - 28 * s, cy - 20 * s, cx - 16 * s, cy - 20 * s, cx, cy - 30 * s))
    svg.path(d, svg.lin([(0, lighten(c, 0.4)), (1, darken(c, 0.15))]), OUTLINE, 4)
    svg.path("M%s %s L%s %s" % (cx, cy - 22 * s, cx, cy + 26 * s), None, "#ffffff", 3, opacity=0.6)


def powerup_shield():
    svg = Svg(100, 100)
    bubble(svg, "#7ad94f")
    shield_shape(svg, 50, 50, 1.0, "#3fa0ff")
    svg.poly(star_pts(50, 48, 11, 5), "#fff27a", OUTLINE, 2.5)
    shine(svg)
    return svg


def heart(full):
    svg = Svg(80, 72)
    d = "M40 66 C10 46 4 30 8 20 C12 6 32 4 40 18 C48 4 68 6 72 20 C76 30 70 46 40 66 Z"
    if full:
        svg.path(d, svg.rad([(0, "#ff9ab8"), (0.6, "#ff2f5d"), (1, "#c8123f")], cx=0.35, cy=0.3), OUTLINE, 4.5)
        svg.ellipse(22, 22, 8, 5, "#ffffff", opacity=0.8, extra='transform="rotate(-30 22 22)"')
    else:
        svg.path(d, "#6b5a78", OUTLINE, 4.5, opacity=0.9)
        svg.path("M40 56 C20 42 14 30 16 24 C18 16 30 14 36 24", None, "#8c7a9a", 3)
    return svg


def checkpoint_flag(frame):
    svg = Svg(120, 200)
    svg.rect(22, 16, 10, 180, 5, svg.lin([(0, "#ffffff"), (1, "#b8bccb")], 0, 0, 1, 0), OUTLINE, 4)
    svg.circle(27, 14, 9, "#ffd23f", OUTLINE, 4)
    wave = 8 if frame == 0 else -8
    d = "M32 26 Q58 %d 84 26 Q100 22 112 %d Q100 52 112 84 Q88 %d 62 80 Q46 76 32 84 Z" % (
        26 - wave, 20 + wave // 2, 88 + wave)
    svg.path(d, svg.lin([(0, "#ff5a5a"), (1, "#e8322a")], 0, 0, 1, 0), OUTLINE, 4)
    svg.poly(star_pts(70, 54, 16, 7), "#fff27a", OUTLINE, 3)
    svg.ellipse(27, 194, 22, 6, "#4a3024", opacity=0.4)
    return svg


PORTALS = {
    "normal": ("#7ad94f", "#3fa0ff", "#c9f7ff"),
    "night": ("#3a3f8a", "#9b6bff", "#e6d8ff"),
    "snow": ("#bfe8ff", "#3fa0ff", "#ffffff"),
    "halloween": ("#ff8a1f", "#6a2ab0", "#c3ff6a"),
    "christmas": ("#e8322a", "#2f9a4a", "#fff6c0"),
}


def portal(env):
    ring, inner, glow = PORTALS[env]
    svg = Svg(220, 280)
    svg.ellipse(110, 140, 100, 130, glow, opacity=0.35)
    svg.ellipse(110, 140, 84, 114, svg.rad([(0, glow), (0.5, inner), (1, darken(inner, 0.4))]), OUTLINE, 5)
    for k in range(3):
        rx, ry = 64 - k * 18, 90 - k * 26
        svg.path("M%d %d A%d %d 0 1 1 %d %d" % (110 - rx, 140, rx, ry, 110 + rx * 0.7, 140 + ry * 0.7),
                 None, lighten(inner, 0.5), 5 - k, opacity=0.8)
    svg.ellipse(110, 140, 92, 122, None, OUTLINE, 16)
    svg.ellipse(110, 140, 92, 122, None, ring, 11)
    svg.ellipse(110, 140, 92, 122, None, lighten(ring, 0.45), 3)
    # Keystone and decorations by world.
    if env == "normal":
        for a in range(0, 360, 45):
            x, y = 110 + 92 * math.cos(math.radians(a)), 140 + 122 * math.sin(math.radians(a))
            svg.path("M%d %d q10 -14 20 0 q-10 14 -20 0 Z" % (x - 10, y), "#4fbf3f", OUTLINE, 2.5)
        svg.circle(110, 18, 12, "#ffd23f", OUTLINE, 3)
    elif env == "night":
        svg.path("M96 8 A18 18 0 1 0 124 30 A14 14 0 1 1 96 8 Z", "#fff6b0", OUTLINE, 3)
        for a in range(20, 360, 50):
            x, y = 110 + 92 * math.cos(math.radians(a)), 140 + 122 * math.sin(math.radians(a))
            svg.poly(star_pts(x, y, 9, 4), "#fff27a", OUTLINE, 2)
    elif env == "snow":
        for a in range(0, 360, 40):
            x, y = 110 + 92 * math.cos(math.radians(a)), 140 + 122 * math.sin(math.radians(a))
            for k in range(3):
                ang = math.radians(k * 60)
                svg.line(x - 8 * math.cos(ang), y - 8 * math.sin(ang), x + 8 * math.cos(ang), y + 8 * math.sin(ang),
                         "#ffffff", 3)
    elif env == "halloween":
        svg.ellipse(110, 18, 20, 16, svg.shade("#ff8a1f"), OUTLINE, 3)
        svg.path("M100 14 l5 4 l-7 0 Z M120 14 l-5 4 l7 0 Z M100 24 q10 6 20 0", OUTLINE)
        for x, y in ((24, 90), (196, 100), (30, 210)):
            svg.path("M%d %d q-10 -10 -18 -2 q6 0 6 6 q6 -4 12 0 q6 -4 12 0 q0 -6 6 -6 q-8 -8 -18 2 Z" % (x, y),
                     "#2e2438", OUTLINE, 1.5)
    elif env == "christmas":
        for a in range(0, 360, 30):
            x, y = 110 + 92 * math.cos(math.radians(a)), 140 + 122 * math.sin(math.radians(a))
            svg.circle(x, y, 6, ["#fff27a", "#4fb3ff", "#ff7aa2", "#ffffff"][(a // 30) % 4], OUTLINE, 2)
        svg.path("M110 22 Q90 4 92 22 Z M110 22 Q130 4 128 22 Z", "#ffd23f", OUTLINE, 3)
        svg.circle(110, 22, 6, "#ffd23f", OUTLINE, 3)
    return svg


def sticker():
    svg = Svg(100, 100)
    svg.poly(star_pts(50, 52, 44, 22), "#ffffff", OUTLINE, 4)
    svg.poly(star_pts(50, 52, 36, 18), svg.lin([(0, "#ff9ccb"), (1, "#b98cff")]))
    svg.path("M72 78 L86 66 L80 84 Z", "#e6e0ee", OUTLINE, 3)
    svg.circle(50, 52, 8, "#ffffff", opacity=0.8)
    return svg


# --- effects ---------------------------------------------------------------------------------
def fireball(i):
    svg = Svg(120, 80)
    wob = [0, 4, -3, 5, -4][i]
    svg.path(smooth_path([(80, 40), (50, 12 + wob), (20, 20), (4, 30 - wob), (26, 38), (2, 50 + wob), (40, 66),
                          (70, 62)], tension=0.6), svg.lin([(0, "#e8322a"), (1, "#ff9a3f")], 0, 0, 1, 0), OUTLINE, 3)
    svg.circle(82, 40, 28, svg.rad([(0, "#fffbe0"), (0.4, "#fff27a"), (0.8, "#ff9a3f"), (1, "#e8322a")]),
               OUTLINE, 3.5)
    svg.ellipse(90 + wob * 0.5, 32, 8, 5, "#ffffff", opacity=0.8)
    return svg


def shield_bubble():
    svg = Svg(240, 240)
    svg.circle(120, 120, 112, svg.rad([(0, "#dff6ff"), (0.75, "#8fd3ff"), (1, "#3fa0ff")]), opacity=0.35)
    svg.circle(120, 120, 112, None, "#3fa0ff", 5, opacity=0.8)
    svg.circle(120, 120, 104, None, "#ffffff", 3, opacity=0.6)
    svg.path("M50 80 A80 80 0 0 1 110 30", None, "#ffffff", 10, opacity=0.7)
    svg.circle(172, 182, 8, "#ffffff", opacity=0.6)
    return svg


def magnet_aura():
    svg = Svg(300, 300)
    for k, r in enumerate((140, 110, 80)):
        for a in range(0, 360, 60):
            a0, a1 = math.radians(a + k * 20), math.radians(a + 36 + k * 20)
            svg.path("M%d %d A%d %d 0 0 1 %d %d" % (150 + r * math.cos(a0), 150 + r * math.sin(a0), r, r,
                                                    150 + r * math.cos(a1), 150 + r * math.sin(a1)),
                     None, ["#ff7aa2", "#b98cff", "#fff27a"][k], 6, opacity=0.75)
    return svg


def fly_wings(frame):
    svg = Svg(160, 120)
    s = 2.2
    y = 64 if frame == 0 else 70
    svg.group("rotate(%d 80 %d)" % (-14 if frame == 0 else 16, y))
    wing_shape(svg, 110, y, s)
    svg.end()
    svg.group("rotate(%d 116 %d)" % (-24 if frame == 0 else 8, y))
    wing_shape(svg, 116, y - 6, s * 0.9, fill="#eef6ff")
    svg.end()
    return svg


def explosion(i):
    """Frame i of 4 of a growing, fading burst; every frame stays inside its canvas (a burst cut
    by the canvas edge shows as a square while it fades)."""
    svg = Svg(200, 200)
    r = 30 + i * 16
    op = 1 - i * 0.2
    svg.poly(star_pts(100, 100, r + 18, r, 12, -90 + i * 8), "#ff9a3f", OUTLINE, 4, opacity=op)
    svg.poly(star_pts(100, 100, r + 6, r * 0.7, 10, -70 + i * 8), "#fff27a", opacity=op)
    svg.circle(100, 100, r * 0.5, "#ffffff", opacity=op * 0.9)
    for k in range(6):
        a = math.radians(k * 60 + i * 15)
        d = r * 0.9 + 14
        svg.circle(100 + d * math.cos(a), 100 + d * math.sin(a), 10 - i * 2, "#9a8a9a", OUTLINE, 2.5, opacity=op)
    return svg


def sparkle():
    svg = Svg(60, 60)
    svg.poly(star_pts(30, 30, 28, 6, 4), "#fff6b0", OUTLINE, 2.5)
    svg.circle(30, 30, 5, "#ffffff")
    return svg


def dust_puff():
    svg = Svg(100, 60)
    for cx, cy, r in ((30, 36, 18), (52, 28, 22), (74, 38, 16)):
        svg.circle(cx, cy, r, "#f3ead8", OUTLINE, 3, opacity=0.9)
    svg.ellipse(46, 22, 8, 4, "#ffffff", opacity=0.8)
    return svg


def ring_of_fire():
    # The flames' tips reach 156 px from the centre: inside the canvas, not cut flat at its edge.
    svg = Svg(320, 320)
    svg.circle(160, 160, 130, None, "#ff4d3d", 26, opacity=0.45)
    for k in range(16):
        a = math.radians(k * 22.5)
        x, y = 160 + 126 * math.cos(a), 160 + 126 * math.sin(a)
        rot = k * 22.5 + 90
        svg.group("rotate(%.1f %.1f %.1f)" % (rot, x, y))
        svg.path(smooth_path([(x - 14, y + 10), (x - 8, y - 12), (x, y - 30), (x + 8, y - 12), (x + 14, y + 10)],
                             tension=0.6), svg.lin([(0, "#fff27a"), (1, "#ff4d3d")]), OUTLINE, 3)
        svg.end()
    svg.circle(160, 160, 112, None, "#fff27a", 6, opacity=0.8)
    return svg


def impact():
    svg = Svg(100, 100)
    svg.poly(star_pts(50, 50, 46, 20, 8), "#fff27a", OUTLINE, 3)
    svg.poly(star_pts(50, 50, 26, 12, 8, -70), "#ffffff")
    return svg


def flash():
    svg = Svg(200, 200)
    svg.circle(100, 100, 96, svg.rad([(0, "#ffffff"), (0.5, "#fffbe0"), (1, "#fff6b0")]), opacity=0.6)
    svg.circle(100, 100, 50, "#ffffff", opacity=0.8)
    return svg


def shadow():
    svg = Svg(160, 40)
    svg.ellipse(80, 20, 76, 16, "#1c1024", opacity=0.18)
    svg.ellipse(80, 20, 56, 11, "#1c1024", opacity=0.18)
    svg.ellipse(80, 20, 34, 7, "#1c1024", opacity=0.18)
    return svg


def edged(svg):
    """Readable at phone size on every world's backdrop: a bold dark edge round the whole pick-up
    (the light worlds) and a soft light rim outside it (the dark ones)."""
    svg.silhouette(0, OUTLINE, 3)
    svg.silhouette(0, "#ffffff", 6, opacity=0.6)
    return svg


def grown(px, scale):
    """World size of a square pick-up of `px` canvas px drawn `scale` times its own size: in a run
    every pick-up stands at least about 32 px of a 720-px view (24 units) high, so it reads on
    a phone. Menus draw the same pictures at the size of their own slots."""
    return (px * scale / 100.0, px * scale / 100.0)


def build(root):
    save(root, "effects/shadow", shadow())
    save(root, "pickups/berry", edged(berry()), size=grown(80, 1.5))
    for i in range(3):
        save(root, "pickups/berry_burst_%d" % (i + 1), berry_burst(i))
    save(root, "pickups/letter_tile", edged(letter_tile()), size=grown(100, 1.2))
    for ch in sorted(GLYPHS):
        save(root, "pickups/letter_" + ch, letter(ch), size=grown(100, 1.2))
    save(root, "pickups/coin", edged(coin()), size=grown(80, 1.5))
    save(root, "pickups/speed_bonus", edged(speed_bonus()), size=grown(100, 1.2))
    save(root, "pickups/powerup_fly", edged(powerup_fly()), size=grown(100, 1.2))
    save(root, "pickups/powerup_magnet", edged(powerup_magnet()), size=grown(100, 1.2))
    save(root, "pickups/powerup_shield", edged(powerup_shield()), size=grown(100, 1.2))
    save(root, "pickups/heart_full", heart(True))
    save(root, "pickups/heart_empty", heart(False))
    for f in (0, 1):
        save(root, "pickups/checkpoint_flag_%d" % (f + 1), checkpoint_flag(f), pivot=(0.22, 0.02))
    for env in PORTALS:
        save(root, "pickups/portal_%s" % env, portal(env))
    save(root, "pickups/sticker", edged(sticker()))
    for i in range(5):
        save(root, "effects/fireball_%d" % (i + 1), fireball(i), pivot=(0.68, 0.5))
    save(root, "effects/shield_bubble", shield_bubble())
    save(root, "effects/magnet_aura", magnet_aura())
    for f in (0, 1):
        save(root, "effects/fly_wings_%d" % (f + 1), fly_wings(f))
    for i in range(4):
        save(root, "effects/explosion_%d" % (i + 1), explosion(i))
    save(root, "effects/sparkle", sparkle())
    save(root, "effects/dust_puff", dust_puff())
    save(root, "effects/ring_of_fire", ring_of_fire())
    save(root, "effects/impact", impact())
    save(root, "effects/flash", flash())
    return [
        {"name": "pickups/berry_burst", "frames": ["pickups/berry_burst_%d" % i for i in (1, 2, 3)], "fps": 18},
        {"name": "pickups/checkpoint_flag", "frames": ["pickups/checkpoint_flag_1", "pickups/checkpoint_flag_2"], "fps": 4},
        {"name": "effects/fireball", "frames": ["effects/fireball_%d" % i for i in range(1, 6)], "fps": 15},
        {"name": "effects/fly_wings", "frames": ["effects/fly_wings_1", "effects/fly_wings_2"], "fps": 10},
        {"name": "effects/explosion", "frames": ["effects/explosion_%d" % i for i in range(1, 5)], "fps": 16},
    ]
