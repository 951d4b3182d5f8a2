"""Ground props of each world's backdrop: a 1600 px strip that tiles horizontally and stands just
behind the platforms (bushes and flowers, glowing mushrooms and lanterns, snowmen, pumpkins and
graves, presents and candy canes). Props are kept low, round and a little paler than the play
layer, so that nothing in them reads as a hazard or a pick-up."""
import random
from svgkit import Svg, OUTLINE, lighten, darken, mix

W = 1600
H = 240


def _wrapped(x, r):
    xs = [x]
    if x - r < 0:
        xs.append(x + W)
    if x + r > W:
        xs.append(x - W)
    return xs


def bush(svg, x, base, s, leaf, berry=None):
    for dx, dy, r in ((-26, -22, 26), (0, -36, 32), (28, -20, 24)):
        svg.circle(x + dx * s, base + dy * s, r * s, svg.shade(leaf, 0.25, 0.25), OUTLINE, 3)
    if berry:
        for dx, dy in ((-14, -34), (12, -46), (24, -22)):
            svg.circle(x + dx * s, base + dy * s, 4 * s, berry, OUTLINE, 1.5)


def flower(svg, x, base, s, petal):
    svg.line(x, base, x, base - 30 * s, "#3f8a3a", 3)
    for dx, dy in ((-7, 0), (7, 0), (0, -7), (0, 7)):
        svg.circle(x + dx * s, base - 34 * s + dy * s, 6 * s, petal, OUTLINE, 1.5)
    svg.circle(x, base - 34 * s, 4 * s, "#ffd23f")


def fence(svg, x, base, s, wood):
    for k in range(3):
        px = x + (k - 1) * 34 * s
        svg.rect(px - 6 * s, base - 54 * s, 12 * s, 54 * s, 3 * s, svg.shade(wood), OUTLINE, 3)
    svg.rect(x - 48 * s, base - 44 * s, 96 * s, 9 * s, 3 * s, wood, OUTLINE, 2.5)
    svg.rect(x - 48 * s, base - 24 * s, 96 * s, 9 * s, 3 * s, wood, OUTLINE, 2.5)


def mushroom(svg, x, base, s, cap, glow=False):
    if glow:
        svg.circle(x, base - 28 * s, 34 * s, cap, opacity=0.22)
    svg.rect(x - 6 * s, base - 24 * s, 12 * s, 24 * s, 4 * s, "#f4ead8", OUTLINE, 2.5)
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (x - 22 * s, base - 22 * s, x, base - 56 * s,
                                                  x + 22 * s, base - 22 * s), cap, OUTLINE, 3)
    for dx in (-8, 6):
        svg.circle(x + dx * s, base - 34 * s, 3.5 * s, "#ffffff", opacity=0.85)


def lantern(svg, x, base, s):
    svg.rect(x - 3 * s, base - 90 * s, 6 * s, 90 * s, 2, "#3a3050", OUTLINE, 2)
    svg.path("M%.1f %.1f q14 -6 28 0" % (x, base - 88 * s), None, "#3a3050", 3)
    lx, ly = x + 28 * s, base - 80 * s
    svg.circle(lx, ly + 14 * s, 26 * s, "#ffd86a", opacity=0.25)
    svg.rect(lx - 9 * s, ly, 18 * s, 26 * s, 5 * s, "#ffe58a", OUTLINE, 2.5)


def snowman(svg, x, base, s):
    svg.circle(x, base - 24 * s, 24 * s, svg.shade("#ffffff", 0.1, 0.15), OUTLINE, 3)
    svg.circle(x, base - 62 * s, 17 * s, svg.shade("#ffffff", 0.1, 0.15), OUTLINE, 3)
    svg.path("M%.1f %.1f l14 3 l-14 3 Z" % (x + 2 * s, base - 63 * s), "#ff8a1f", OUTLINE, 1.5)
    for dx in (-6, 5):
        svg.circle(x + dx * s, base - 68 * s, 2.5 * s, OUTLINE)
    svg.rect(x - 18 * s, base - 50 * s, 36 * s, 7 * s, 3 * s, "#e8454f", OUTLINE, 2)


def ice_rock(svg, x, base, s):
    svg.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
        x - 36 * s, base, x - 24 * s, base - 30 * s, x + 2 * s, base - 42 * s, x + 30 * s,
        base - 24 * s, x + 38 * s, base), svg.shade("#bfe4ff", 0.3, 0.2), OUTLINE, 3)
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x - 24 * s, base - 30 * s, x - 4 * s, base - 50 * s,
                                                 x + 30 * s, base - 24 * s), None, "#ffffff", 6)


def pumpkin(svg, x, base, s, lit=True):
    if lit:
        svg.circle(x, base - 20 * s, 36 * s, "#ff9a2e", opacity=0.2)
    for dx, rx in ((-12, 16), (12, 16), (0, 18)):
        svg.ellipse(x + dx * s, base - 20 * s, rx * s, 20 * s, svg.shade("#ff8a1f", 0.25, 0.25), OUTLINE, 3)
    svg.rect(x - 3 * s, base - 46 * s, 6 * s, 10 * s, 2, "#4f7a2a", OUTLINE, 2)
    if lit:
        svg.path("M%.1f %.1f l5 -7 l5 7 Z M%.1f %.1f l5 -7 l5 7 Z" % (
            x - 14 * s, base - 24 * s, x + 4 * s, base - 24 * s), "#ffe14a")
        svg.path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 10 * s, base - 14 * s, 10 * s, 6 * s, 20 * s),
                 None, "#ffe14a", 3)


def grave(svg, x, base, s):
    svg.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (
        x - 20 * s, base, x - 20 * s, base - 44 * s, x, base - 66 * s, x + 20 * s, base - 44 * s,
        x + 20 * s, base), svg.shade("#8a8aa0", 0.2, 0.3), OUTLINE, 3)
    svg.line(x - 8 * s, base - 40 * s, x + 8 * s, base - 40 * s, "#5a5a70", 3)
    svg.line(x - 8 * s, base - 30 * s, x + 6 * s, base - 30 * s, "#5a5a70", 3)


def present(svg, x, base, s, col):
    svg.rect(x - 18 * s, base - 34 * s, 36 * s, 34 * s, 4 * s, svg.shade(col, 0.2, 0.2), OUTLINE, 3)
    svg.rect(x - 4 * s, base - 34 * s, 8 * s, 34 * s, 0, "#ffd23f")
    svg.path("M%.1f %.1f q-12 -14 -2 -16 q8 0 2 16 q-6 -16 2 -16 q10 2 -2 16" % (x, base - 34 * s),
             "#ffd23f", OUTLINE, 2)


def candy_cane(svg, x, base, s):
    d = "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x, base, x, base - 56 * s, x + 16 * s,
                                                        base - 76 * s, x + 28 * s, base - 58 * s)
    svg.path(d, None, OUTLINE, 14 * s)
    svg.path(d, None, "#ffffff", 9 * s)
    svg.path(d, None, "#e8454f", 9 * s, extra='stroke-dasharray="8 8"')


def strip(env, leaf):
    svg = Svg(W, H)
    base = H - 4
    rnd = random.Random(29 + len(env))
    n = 8
    for i in range(n):
        x = (i + 0.5) * W / n + rnd.uniform(-50, 50)
        s = rnd.uniform(0.85, 1.15)
        kind = i % 4
        for xx in _wrapped(x, 70 * s):
            if env.startswith("normal"):
                [lambda: bush(svg, xx, base, s, leaf, "#ff4d6d" if i % 3 else None),
                 lambda: [flower(svg, xx + d, base, s, c) for d, c in ((-16, "#ff9ccb"), (10, "#ffffff"), (30, "#ffd23f"))],
                 lambda: fence(svg, xx, base, s, "#c9935a"),
                 lambda: bush(svg, xx, base, s * 0.8, leaf)][kind]()
            elif env == "night":
                [lambda: mushroom(svg, xx, base, s, "#7af0d0", True),
                 lambda: bush(svg, xx, base, s, "#2f5a6a"),
                 lambda: lantern(svg, xx, base, s),
                 lambda: mushroom(svg, xx, base, s * 0.8, "#b8a0ff", True)][kind]()
            elif env == "snow":
                [lambda: snowman(svg, xx, base, s),
                 lambda: ice_rock(svg, xx, base, s),
                 lambda: bush(svg, xx, base, s, "#e8f4ff"),
                 lambda: ice_rock(svg, xx, base, s * 0.7)][kind]()
            elif env == "halloween":
                [lambda: pumpkin(svg, xx, base, s),
                 lambda: grave(svg, xx, base, s),
                 lambda: pumpkin(svg, xx, base, s * 0.75, False),
                 lambda: grave(svg, xx, base, s * 0.8)][kind]()
            else:
                [lambda: present(svg, xx, base, s, "#e8454f"),
                 lambda: candy_cane(svg, xx, base, s),
                 lambda: snowman(svg, xx, base, s * 0.85),
                 lambda: present(svg, xx, base, s * 0.8, "#3fbf6f")][kind]()
    return svg


def dark_world_glow():
    """A soft warm light behind a character in the dark worlds, so its dark outline stands out
    from a dark backdrop."""
    svg = Svg(200, 200)
    svg.circle(100, 100, 98, svg.rad([(0, "#fff3c4", 0.55), (0.55, "#ffe9a8", 0.28), (1, "#ffe0a0", 0)]))
    return svg


def build(root, skies):
    from svgkit import save
    save(root, "effects/dark_world_glow", dark_world_glow())
    for env, p in skies.items():
        save(root, "backgrounds/%s_props" % env, strip(env, p.get("leaf", "#5fcf4a")), pivot=(0.5, 0.0))
