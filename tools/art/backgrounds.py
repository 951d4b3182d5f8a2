"""Parallax background layers per environment. Every layer is 1600 px wide and tiles
horizontally: ridges are sums of whole-period sines and objects near an edge are drawn again one
width over, so the right edge continues into the left."""
import math
import random
import backdrop_props
from svgkit import Svg, OUTLINE, lighten, darken, mix, smooth_path, star_pts, periodic, save

W = 1600

SKY = {
    "normal": dict(sky=("#5cc8ff", "#d8f4ff"), far="#a8cdef", sil="#8db5e0", hill=("#8be35f", "#4fae34"),
                   cloud="#ffffff", haze="#ffffff", tree="round"),
    "night": dict(sky=("#141a45", "#4a3f8a"), far="#39458a", sil="#262d66", hill=("#2f6272", "#1a3a4a"),
                  cloud="#5a5a9a", haze="#6a6ab0", tree="pine"),
    "snow": dict(sky=("#8fcaff", "#eef8ff"), far="#dcefff", sil="#b8d8f4", hill=("#ffffff", "#cfe6ff"),
                 cloud="#ffffff", haze="#ffffff", tree="snowpine"),
    "halloween": dict(sky=("#2a1646", "#ff9a5a"), far="#5a2f7a", sil="#3f2060", hill=("#4a2f5a", "#241830"),
                      cloud="#8a6aa0", haze="#ffb07a", tree="spooky"),
    "christmas": dict(sky=("#23306e", "#9fc0ff"), far="#dfe9ff", sil="#b8c9f0", hill=("#ffffff", "#d6e4ff"),
                      cloud="#ffffff", haze="#e6f0ff", tree="xmas"),
    # The normal world's further looks, one after each checkpoint: a golden afternoon, a sunset,
    # an autumn day and a spring day in blossom.
    "normal_golden": dict(sky=("#ffb347", "#fff1c4"), far="#e9b98a", sil="#d49a72", hill=("#b7d94a", "#7ea832"),
                          cloud="#fff4dc", haze="#ffe2a8", tree="round", leaf="#8fc23a"),
    "normal_sunset": dict(sky=("#5b3a8c", "#ff8a5c"), far="#b9669a", sil="#8a4f86", hill=("#4f9a4a", "#2f6a3a"),
                          cloud="#ffb3a0", haze="#ff9f8a", tree="round", leaf="#3f8f4a"),
    "normal_autumn": dict(sky=("#7fb8e8", "#e8f2f8"), far="#b8b0c8", sil="#9a94b4", hill=("#d9a441", "#a8742a"),
                          cloud="#ffffff", haze="#fff0d8", tree="round", leaf="#e8742a"),
    "normal_blossom": dict(sky=("#8fd0ff", "#fdf0ff"), far="#c8c4f0", sil="#b0aee0", hill=("#9be36f", "#5cb84a"),
                           cloud="#ffffff", haze="#ffe8f6", tree="round", leaf="#ffa8d0"),
}


def ridge(h, base, terms, n=80):
    pts = [(-10, h + 10)]
    for i in range(n + 1):
        x = W * i / n
        pts.append((x, base + periodic(W, x, terms)))
    pts.append((W + 10, h + 10))
    return pts


def d_of(pts):
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def wrapped(x, r):
    """Copies of an object at x with half-width r so it wraps across the tile edge."""
    xs = [x]
    if x - r < 0:
        xs.append(x + W)
    if x + r > W:
        xs.append(x - W)
    return xs


# Sky above the 900 px of the resting view: the fly power-up lifts the camera about 13 units,
# and the sky must still fill the view up there (at the backdrop's scale of 1.6).
SKY_ABOVE = 800


def sky(env):
    p = SKY[env]
    h = 900 + SKY_ABOVE
    svg = Svg(W, h)
    # The resting view keeps its gradient; above it the colour deepens towards the top.
    svg.rect(0, 0, W, h, 0, svg.lin([(0, darken(p["sky"][0], 0.3)), (SKY_ABOVE / h, p["sky"][0]),
                                     (1, p["sky"][1])]))
    if env in ("night", "halloween"):
        # Stars from the top down to the upper third of the resting view.
        rnd = random.Random(11 + len(env))
        for i in range(150):
            x, y = rnd.uniform(8, W - 8), rnd.uniform(8, SKY_ABOVE + 420)
            r = rnd.uniform(1.2, 3.0)
            if i % 10 == 0:
                svg.poly(star_pts(x, y, r * 3, r, 4), "#fff6b0", opacity=0.9)
            else:
                svg.circle(x, y, r, "#ffffff", opacity=rnd.uniform(0.35, 0.85))
    return svg


def mountains(env, silhouette=False):
    p = SKY[env]
    h = 420 if silhouette else 500
    svg = Svg(W, h)
    col = p["sil"] if silhouette else p["far"]
    terms = [(2, 40, 0.5), (5, 30, 1.3), (9, 14, 2.0)] if silhouette else [(3, 70, 0.2), (4, 40, 1.9), (7, 22, 0.7)]
    base = h * 0.45
    pts = ridge(h, base, terms)
    svg.path(d_of(pts), svg.lin([(0, lighten(col, 0.15)), (1, col)]))
    if not silhouette:
        # Lit faces and snow caps on the peaks.
        cap = "#ffffff" if env in ("snow", "christmas") or env.startswith("normal") else lighten(col, 0.25)
        for i in range(1, len(pts) - 2):
            x, y = pts[i]
            _, yl = pts[i - 1]
            _, yr = pts[i + 1]
            if y < yl and y < yr and y < base - 30:
                svg.path("M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                    x - 38, y + 34, x, y - 1, x + 10, y + 30, x + 36, y + 34, x + 4, y + 46, x - 38, y + 34),
                    cap, opacity=0.9)
        svg.path(d_of(ridge(h, base + 60, [(3, 50, 0.9), (6, 20, 0.1)])), darken(col, 0.08), opacity=0.5)
    return svg


def hills(env):
    p = SKY[env]
    h = 360
    svg = Svg(W, h)
    svg.path(d_of(ridge(h, 150, [(2, 34, 0.3), (5, 18, 1.1)])), lighten(p["hill"][0], 0.12), opacity=0.8)
    svg.path(d_of(ridge(h, 200, [(3, 40, 1.7), (4, 16, 0.4)])), svg.lin([(0, p["hill"][0]), (1, p["hill"][1])]))
    ridge_pts = ridge(h, 200, [(3, 40, 1.7), (4, 16, 0.4)])[1:-1]
    svg.polyline(ridge_pts, lighten(p["hill"][0], 0.4), 5, opacity=0.7)
    rnd = random.Random(len(env))
    for i in range(14):
        x = (i + 0.5) * W / 14 + rnd.uniform(-30, 30)
        y = 200 + periodic(W, x, [(3, 40, 1.7), (4, 16, 0.4)]) + 30 + rnd.uniform(0, 60)
        for xx in wrapped(x, 30):
            if env.startswith("normal"):
                svg.circle(xx, y, 14, "#ffffff" if i % 3 else "#ffd23f", opacity=0.9)
                svg.circle(xx + 18, y + 6, 10, "#ff9ccb" if i % 2 else "#ffffff", opacity=0.8)
            elif env == "night":
                svg.circle(xx, y, 4, "#b8f0a0", opacity=0.9)
                svg.circle(xx, y, 12, "#b8f0a0", opacity=0.2)
            elif env == "halloween":
                svg.ellipse(xx, y, 16, 12, "#ff8a1f", OUTLINE, 3)
                svg.path("M%.1f %.1f l4 4 l-8 0 Z M%.1f %.1f l4 4 l-8 0 Z" % (xx - 6, y - 4, xx + 6, y - 4), "#ffe14a")
            else:
                svg.ellipse(xx, y, 24, 8, "#ffffff", opacity=0.7)
    return svg


def cloud(svg, x, y, s, col, op):
    for dx, dy, r in ((-40, 10, 30), (0, -8, 42), (44, 6, 32), (10, 18, 34)):
        svg.circle(x + dx * s, y + dy * s, r * s, col, opacity=op)
    svg.ellipse(x - 4 * s, y + 30 * s, 80 * s, 14 * s, darken(col, 0.08), opacity=op * 0.5)
    svg.ellipse(x - 12 * s, y - 20 * s, 20 * s, 8 * s, "#ffffff", opacity=op * 0.6)


def clouds(env):
    p = SKY[env]
    svg = Svg(W, 320)
    rnd = random.Random(7 + len(env))
    for i in range(6):
        x = (i + 0.5) * W / 6 + rnd.uniform(-60, 60)
        y = 80 + rnd.uniform(0, 150)
        s = rnd.uniform(0.7, 1.3)
        for xx in wrapped(x, 110 * s):
            cloud(svg, xx, y, s, p["cloud"], 0.95 if env != "night" else 0.55)
    return svg


def tree(svg, kind, x, base, s, rnd, leaf="#5fcf4a"):
    if kind == "round":
        svg.rect(x - 8 * s, base - 60 * s, 16 * s, 62 * s, 5 * s, "#8c5630", OUTLINE, 3)
        for dx, dy, r in ((0, -96, 44), (-30, -70, 32), (30, -70, 32)):
            svg.circle(x + dx * s, base + dy * s, r * s, svg.shade(leaf, 0.3, 0.3), OUTLINE, 3)
        svg.circle(x - 14 * s, base - 110 * s, 10 * s, "#ffffff", opacity=0.35)
        if rnd.random() < 0.5:
            svg.circle(x + 16 * s, base - 86 * s, 6 * s, "#ff4d6d", OUTLINE, 2)
    elif kind in ("pine", "snowpine", "xmas"):
        col = {"pine": "#1f4a5a", "snowpine": "#3f8a6a", "xmas": "#2f9a4a"}[kind]
        svg.rect(x - 7 * s, base - 30 * s, 14 * s, 32 * s, 4 * s, "#6b4226", OUTLINE, 3)
        for k, (w, y0) in enumerate(((62, -26), (50, -66), (36, -102))):
            svg.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x - w * s, base + y0 * s, x, base + (y0 - 56) * s,
                                                             x + w * s, base + y0 * s),
                     svg.lin([(0, lighten(col, 0.2)), (1, col)]), OUTLINE, 3)
            if kind == "snowpine":
                svg.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                    x - w * 0.45 * s, base + (y0 - 30) * s, x, base + (y0 - 56) * s, x + w * 0.45 * s,
                    base + (y0 - 30) * s, x, base + (y0 - 22) * s, x - w * 0.45 * s, base + (y0 - 30) * s),
                    "#ffffff")
            if kind == "xmas":
                for j in range(3):
                    bx = x + (j - 1) * w * 0.5 * s
                    svg.circle(bx, base + (y0 - 4) * s, 5 * s, ["#ff4d6d", "#ffd23f", "#4fb3ff"][(j + k) % 3],
                               OUTLINE, 1.5)
        if kind == "xmas":
            svg.poly(star_pts(x, base - 160 * s, 14 * s, 6 * s), "#ffd23f", OUTLINE, 2.5)
    elif kind == "spooky":
        d = "M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f" % (x - 10 * s, base, x - 6 * s, base - 80 * s,
                                                            x - 40 * s, base - 120 * s, x - 60 * s, base - 118 * s)
        svg.path(d, None, "#1a1422", 14 * s)
        svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f M%.1f %.1f Q%.1f %.1f %.1f %.1f M%.1f %.1f L%.1f %.1f" % (
            x - 4 * s, base - 70 * s, x + 30 * s, base - 110 * s, x + 56 * s, base - 120 * s,
            x - 4 * s, base - 100 * s, x + 4 * s, base - 140 * s, x + 20 * s, base - 160 * s,
            x + 6 * s, base, x - 4 * s, base - 90 * s), None, "#1a1422", 10 * s)
        svg.ellipse(x, base - 60 * s, 6 * s, 8 * s, "#ffe14a", opacity=0.9)


def trees(env):
    p = SKY[env]
    h = 440
    svg = Svg(W, h)
    rnd = random.Random(11 + len(env))
    n = 11
    for i in range(n):
        x = (i + 0.5) * W / n + rnd.uniform(-40, 40)
        s = rnd.uniform(0.8, 1.25)
        for xx in wrapped(x, 70 * s):
            tree(svg, p["tree"], xx, h - 6, s, random.Random(i), p.get("leaf", "#5fcf4a"))
    return svg


def haze(env, lower=False):
    """A band of mist that fades out at its edges, so it never shows a hard line."""
    p = SKY[env]
    h = 160 if lower else 220
    svg = Svg(W, h)
    if lower:
        stops = [(0, p["haze"], 0), (0.6, p["haze"], 0.3), (1, p["haze"], 0.45)]
    else:
        stops = [(0, p["haze"], 0), (0.5, lighten(p["haze"], 0.2), 0.45), (1, p["haze"], 0)]
    svg.rect(0, 0, W, h, 0, svg.lin(stops))
    return svg


def planet(env):
    svg = Svg(300, 300)
    if env == "normal_golden":
        svg.circle(150, 150, 140, "#ffd27a", opacity=0.35)
        svg.circle(150, 150, 104, svg.rad([(0, "#fff6d8"), (0.7, "#ffc94a"), (1, "#ff9a2e")]))
    elif env == "normal_sunset":
        svg.circle(150, 150, 140, "#ff8a5c", opacity=0.35)
        # A plain disc: pale bars across it read as a seam in the picture, not as a sunset.
        svg.circle(150, 150, 120, svg.rad([(0, "#ffe0a0"), (0.6, "#ff8a4a"), (1, "#e8503a")]))
    elif env == "normal_autumn":
        svg.circle(150, 150, 140, "#fff2c0", opacity=0.25)
        svg.circle(150, 150, 84, svg.rad([(0, "#fffbe8"), (1, "#ffe38a")]))
    elif env == "normal_blossom":
        svg.circle(150, 150, 140, "#fff6a0", opacity=0.25)
        svg.circle(150, 150, 92, svg.rad([(0, "#fffdf0"), (0.7, "#fff08a"), (1, "#ffd24a")]))
        for a in range(0, 360, 45):
            r = math.radians(a)
            svg.circle(150 + 118 * math.cos(r), 150 + 118 * math.sin(r), 7, "#ffc0dc", opacity=0.8)
    elif env == "normal":
        svg.circle(150, 150, 140, "#fff27a", opacity=0.25)
        svg.circle(150, 150, 96, svg.rad([(0, "#fffbe0"), (0.7, "#ffe14a"), (1, "#ffb52e")]))
    elif env == "night":
        svg.circle(150, 150, 140, "#e6ecff", opacity=0.15)
        svg.circle(150, 150, 90, svg.rad([(0, "#ffffff"), (1, "#d8def5")], cx=0.4, cy=0.4))
        for cx, cy, r in ((120, 120, 16), (176, 170, 22), (140, 196, 10), (186, 116, 9)):
            svg.circle(cx, cy, r, "#c2cae8", opacity=0.8)
    elif env == "snow":
        svg.circle(150, 150, 140, "#ffffff", opacity=0.35)
        svg.circle(150, 150, 80, svg.rad([(0, "#ffffff"), (1, "#fff6d0")]))
    elif env == "halloween":
        svg.circle(150, 150, 140, "#ffb07a", opacity=0.25)
        svg.circle(150, 150, 110, svg.rad([(0, "#fff0b0"), (0.7, "#ffc86a"), (1, "#ff9a3f")], cx=0.4, cy=0.4))
        svg.path("M60 120 q-16 -14 -30 -4 q10 0 10 10 q10 -6 20 0 q10 -6 20 0 q0 -10 10 -10 q-14 -10 -30 4 Z",
                 "#1a1422")
    else:
        svg.circle(150, 150, 140, "#e6f0ff", opacity=0.2)
        svg.circle(150, 150, 88, svg.rad([(0, "#ffffff"), (1, "#e6ecff")], cx=0.4, cy=0.4))
        sleigh_silhouette(svg, "#2a2f5a")
    return svg


def sleigh_silhouette(svg, c):
    """Santa's sleigh and two reindeer flying up across the christmas moon, as one dark shape."""
    svg.group(transform="translate(2 -20) rotate(-14 150 170)")
    svg.path("M58 204 Q56 214 68 214 L130 214 Q140 214 142 204", None, c, 4)
    svg.path("M68 206 L70 186 Q72 178 82 182 L96 190 L122 190 Q130 188 132 178 L138 180 "
             "Q140 204 128 206 Z", c)
    svg.circle(84, 178, 9, c)  # the sack
    svg.circle(104, 180, 8, c)  # Santa
    svg.path("M97 175 L110 173 L101 160 Z", c)
    for dx, dy in ((0, 0), (40, -14)):
        x, y = 178 + dx, 164 + dy
        svg.line(136 + dx * 0.9, 186 + dy * 0.9, x - 12, y - 2, c, 2)  # reins
        svg.ellipse(x, y, 14, 6, c)
        svg.path("M%d %d L%d %d" % (x + 10, y - 3, x + 16, y - 13), None, c, 5)
        svg.ellipse(x + 18, y - 15, 6, 4, c)
        svg.path("M%d %d l-3 -9 m1 4 l-6 -3 m7 -1 l4 -6" % (x + 16, y - 18), None, c, 2)
        for lx, ly, ex, ey in ((-9, 3, -16, 10), (-5, 4, -8, 13), (8, 4, 15, 11), (11, 3, 19, 8)):
            svg.line(x + lx, y + ly, x + ex, y + ey, c, 3)
    svg.end()


def stars():
    svg = Svg(W, 600)
    rnd = random.Random(3)
    for i in range(90):
        x, y = rnd.uniform(8, W - 8), rnd.uniform(8, 590)
        r = rnd.uniform(1.5, 3.5)
        if i % 9 == 0:
            svg.poly(star_pts(x, y, r * 3, r, 4), "#fff6b0", opacity=0.95)
        else:
            svg.circle(x, y, r, "#ffffff", opacity=rnd.uniform(0.5, 1.0))
    return svg


def snowflakes():
    svg = Svg(W, 900)
    rnd = random.Random(5)
    for i in range(120):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(10, 890)
        r = rnd.uniform(2, 6)
        if i % 8 == 0:
            for k in range(3):
                a = math.radians(k * 60)
                svg.line(x - 3 * r * math.cos(a), y - 3 * r * math.sin(a), x + 3 * r * math.cos(a),
                         y + 3 * r * math.sin(a), "#ffffff", 2)
        else:
            svg.circle(x, y, r, "#ffffff", opacity=rnd.uniform(0.6, 1.0))
    return svg


def bat(svg, x, y, s):
    for k in (-1, 1):
        pts = [(x, y - 4 * s), (x + k * 18 * s, y - 16 * s), (x + k * 40 * s, y - 10 * s), (x + k * 34 * s, y + 2 * s),
               (x + k * 26 * s, y - 2 * s), (x + k * 20 * s, y + 6 * s), (x + k * 12 * s, y + 1 * s), (x, y + 6 * s)]
        svg.poly(pts, "#1a1422")
    svg.ellipse(x, y, 8 * s, 10 * s, "#1a1422")
    svg.poly([(x - 7 * s, y - 6 * s), (x - 5 * s, y - 16 * s), (x - 1 * s, y - 8 * s)], "#1a1422")
    svg.poly([(x + 7 * s, y - 6 * s), (x + 5 * s, y - 16 * s), (x + 1 * s, y - 8 * s)], "#1a1422")
    svg.circle(x - 3 * s, y - 3 * s, 1.8 * s, "#ffe14a")
    svg.circle(x + 3 * s, y - 3 * s, 1.8 * s, "#ffe14a")


def bats():
    svg = Svg(400, 200)
    for x, y, s in ((80, 60, 1.4), (220, 110, 1.0), (320, 50, 1.2), (150, 160, 0.8)):
        bat(svg, x, y, s)
    return svg


def lights():
    svg = Svg(W, 160)
    pts = []
    for i in range(81):
        x = W * i / 80
        pts.append((x, 40 + 50 * abs(math.sin(math.pi * 4 * x / W))))
    svg.polyline(pts, "#2f4a2a", 4)
    cols = ["#ff4d6d", "#ffd23f", "#4fb3ff", "#7ad94f", "#ff9ccb"]
    for k in range(32):
        x = (k + 0.5) * W / 32
        y = 40 + 50 * abs(math.sin(math.pi * 4 * x / W))
        c = cols[k % len(cols)]
        svg.circle(x, y + 14, 14, c, opacity=0.3)
        svg.rect(x - 4, y, 8, 6, 2, "#8a8a9a", OUTLINE, 1.5)
        svg.ellipse(x, y + 14, 7, 10, c, OUTLINE, 2)
        svg.ellipse(x - 2, y + 10, 2, 3, "#ffffff", opacity=0.8)
    return svg


def xmas_extra(i):
    svg = Svg(400, 260)
    if i == 0:  # sleigh and reindeer silhouette
        svg.path("M40 160 Q60 200 140 190 L200 190 Q220 190 224 170 L180 168 L176 130 L96 136 Q70 140 60 120 Z",
                 "#2a3060", opacity=0.8)
        svg.path("M30 200 Q120 214 230 196", None, "#2a3060", 6, opacity=0.8)
        for x in (270, 340):
            svg.path("M%d 150 q20 -10 40 0 l-4 30 l-4 -22 l-24 0 l-4 22 Z M%d 150 l6 -24 l8 -4 M%d 126 l-6 -10 M%d 126 l8 -8"
                     % (x, x + 34, x + 40, x + 40), "#2a3060", "#2a3060", 3, opacity=0.8)
    elif i == 1:  # gift pile
        for x, y, w, h, c in ((110, 150, 90, 80, "#e8454f"), (200, 170, 80, 60, "#3fbf6f"), (150, 100, 70, 56, "#4fb3ff")):
            svg.rect(x, y, w, h, 8, svg.lin([(0, lighten(c, 0.2)), (1, darken(c, 0.15))]), OUTLINE, 4)
            svg.rect(x + w / 2 - 6, y, 12, h, 0, "#ffd23f")
            svg.rect(x, y, w, h, 8, None, OUTLINE, 4)
    else:  # gingerbread house
        svg.rect(120, 120, 160, 120, 6, svg.shade("#c47a3d"), OUTLINE, 4)
        svg.path("M100 130 L200 40 L300 130 Z", "#ffffff", OUTLINE, 4)
        svg.rect(180, 170, 40, 70, 18, "#8c5630", OUTLINE, 3)
        for x in (140, 240):
            svg.rect(x, 150, 30, 30, 4, "#fff27a", OUTLINE, 3)
        for x in range(120, 290, 24):
            svg.circle(x, 126, 6, ["#ff4d6d", "#3fbf6f"][(x // 24) % 2], OUTLINE, 2)
    return svg


def build(root):
    for env in SKY:
        b = "backgrounds/%s_" % env
        save(root, b + "sky", sky(env), pivot=(0.5, 0.0))
        save(root, b + "mountains", mountains(env), pivot=(0.5, 0.0))
        save(root, b + "silhouette_mountains", mountains(env, True), pivot=(0.5, 0.0))
        save(root, b + "hills", hills(env), pivot=(0.5, 0.0))
        save(root, b + "clouds", clouds(env), pivot=(0.5, 0.0))
        save(root, b + "trees", trees(env), pivot=(0.5, 0.0))
        save(root, b + "haze", haze(env), pivot=(0.5, 0.0))
        save(root, b + "lowerhaze", haze(env, True), pivot=(0.5, 0.0))
        save(root, b + "planet", planet(env))
    backdrop_props.build(root, SKY)
    save(root, "backgrounds/stars", stars(), pivot=(0.5, 0.0))
    save(root, "backgrounds/snowflakes", snowflakes(), pivot=(0.5, 0.0))
    save(root, "backgrounds/bats", bats())
    save(root, "backgrounds/christmas_lights", lights(), pivot=(0.5, 1.0))
    for i in range(3):
        save(root, "backgrounds/christmas_extra_%d" % (i + 1), xmas_extra(i), pivot=(0.5, 0.0))
    return []
