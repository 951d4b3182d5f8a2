"""Platforms for the five environments: ground slab, floating platforms of three widths, the menu
platform, and the left / right / middle pieces that themes swap."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, mix, smooth_path, periodic, save

ENVS = {
    # top surface, top shade, body, body dark, detail colour
    "normal": dict(top="#7ad94f", top2="#4fae34", body="#c0814a", body2="#8c5630", det="#e0a86e"),
    "night": dict(top="#4f8f9a", top2="#2f6272", body="#6472a8", body2="#3f4a7a", det="#8d9bd0"),
    "snow": dict(top="#ffffff", top2="#cfe6ff", body="#9fd8ff", body2="#5fa8e0", det="#e6f6ff"),
    "halloween": dict(top="#9a63e0", top2="#6a3ab0", body="#6e4b3a", body2="#4a3024", det="#9a6e55"),
    "christmas": dict(top="#ffffff", top2="#ffd6e0", body="#d08848", body2="#9c5a28", det="#ffffff"),
}


def wave_edge(x0, x1, y, amp, bumps, period_w=None, phase=0.0):
    """Points along a wavy (drippy) lower edge of the top layer, left to right."""
    pts = []
    n = max(8, int((x1 - x0) / 6))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        t = (x - x0) / (period_w or (x1 - x0))
        v = math.sin(2 * math.pi * bumps * t + phase)
        pts.append((x, y + amp * (0.5 + 0.5 * v) ** 3 * 1.6 + amp * 0.2))
    return pts


def body_texture(svg, env, x, y, w, h, pal, seed=1, tile=False):
    """Surface detail inside a platform body. With `tile` the pattern repeats exactly over the
    width (bricks and planks cross the edges and continue on the other side)."""
    import random
    rnd = random.Random(seed * 7919 + len(env))
    if env == "normal":
        for _ in range(int(w * h / 900)):
            cx, cy = x + 10 + rnd.random() * (w - 20), y + 8 + rnd.random() * (h - 16)
            r = 3 + rnd.random() * 5
            svg.ellipse(cx, cy, r * 1.3, r, darken(pal["body"], 0.15) if rnd.random() < 0.6 else pal["det"],
                        opacity=0.9)
    elif env == "night":
        rows = max(1, int(h / 26))
        step = w / max(1, round(w / 60)) if tile else 60
        for r in range(rows):
            yy = y + 6 + r * 26
            off = 0 if r % 2 == 0 else step / 2
            xx = (x - off) if tile else (x + 6 - off)
            k = 0
            while xx < x + w - (0 if tile else 6):
                x0 = xx if tile else max(xx, x + 6)
                x1 = xx + step - 4 if tile else min(xx + 56, x + w - 6)
                if x1 - x0 > 14 and yy + 20 < y + h:
                    shade = ((k * 7 + r * 3) % 5) / 10 if tile else rnd.random() * 0.5
                    svg.rect(x0, yy, x1 - x0, 20, 6, mix(pal["body"], pal["det"], shade),
                             darken(pal["body"], 0.3), 2.5)
                xx += step
                k += 1
    elif env == "snow":
        for i in range(int(w / 50)):
            sx = x + 18 + i * 50 + rnd.random() * 10
            svg.path("M%d %d l14 -10 l4 4 l-14 10 Z" % (sx, y + h * 0.55), "#ffffff", opacity=0.55)
            svg.circle(sx + 22, y + h * 0.3, 2.5, "#ffffff", opacity=0.7)
    elif env == "halloween":
        step = w / max(1, round(w / 44)) if tile else 44
        px = x + (step / 2 if tile else 30)
        while px < x + w - (0 if tile else 10):
            svg.line(px, y + 4, px, y + h - 6, darken(pal["body"], 0.35), 3)
            svg.circle(px - 12, y + 12, 2.2, "#c9c9d6")
            px += step
        for i in range(int(w / 90)):
            gx = x + 20 + i * 90 + rnd.random() * 30
            svg.path("M%d %d q8 -5 16 0" % (gx, y + h * 0.6), None, pal["det"], 2.5)
    elif env == "christmas":
        zig = []
        n = int(w / 16) // 2 * 2  # even, so a tiled zigzag meets itself
        x0, span = (x - 4, w + 8) if tile else (x + 4, w - 8)
        for i in range(n + 1):
            zig.append((x0 + i * span / n, y + h * 0.45 + (6 if i % 2 else -6)))
        svg.polyline(zig, "#ffffff", 5)
        for i in range(int(w / 40)):
            cx = x + 20 + i * 40 + rnd.random() * 10
            svg.circle(cx, y + h * 0.78, 4.5, ["#ff4d6d", "#3fbf6f", "#ffd23f"][i % 3], OUTLINE, 2)


def top_deco(svg, env, x0, x1, ytop, pal, seed=1):
    import random
    rnd = random.Random(seed)
    w = x1 - x0
    if env == "normal":
        for i in range(int(w / 60)):
            fx = x0 + 24 + i * 60 + rnd.random() * 20
            for dx in (-6, 0, 6):
                svg.path("M%d %d l%d -10" % (fx + dx, ytop + 2, dx // 2), None, "#4fae34", 3)
            if i % 2 == 0:
                c = ["#ffffff", "#ffd23f", "#ff7aa2"][i % 3]
                for a in range(5):
                    ang = a * 2 * math.pi / 5
                    svg.circle(fx + 10 + 4 * math.cos(ang), ytop - 8 + 4 * math.sin(ang), 3, c)
                svg.circle(fx + 10, ytop - 8, 2.5, "#ffb52e")
    elif env == "night":
        for i in range(int(w / 110)):
            mx = x0 + 40 + i * 110 + rnd.random() * 30
            svg.rect(mx - 2, ytop - 10, 4, 12, 2, "#e8f0ff", OUTLINE, 2)
            svg.path("M%d %d q8 -12 16 0 Z" % (mx - 8, ytop - 8), "#7ff0ff", OUTLINE, 2)
            svg.circle(mx, ytop - 12, 10, "#7ff0ff", opacity=0.2)
    elif env == "snow":
        for i in range(int(w / 70)):
            sx = x0 + 30 + i * 70 + rnd.random() * 20
            svg.circle(sx, ytop + 6, 2, "#bfe3ff")
    elif env == "halloween":
        for i in range(int(w / 130)):
            px = x0 + 50 + i * 130 + rnd.random() * 30
            svg.ellipse(px, ytop - 6, 9, 7, "#ff8a1f", OUTLINE, 2.5)
            svg.path("M%d %d l0 -5" % (px, ytop - 12), None, "#3f7f2f", 3)
    elif env == "christmas":
        for i in range(int(w / 28)):
            sx = x0 + 10 + i * 28 + rnd.random() * 10
            c = ["#ff4d6d", "#3fbf6f", "#ffd23f", "#4fb3ff"][i % 4]
            svg.rect(sx, ytop + 4 + rnd.random() * 6, 7, 3, 1.5, c, extra='transform="rotate(%d %d %d)"' % (
                rnd.randint(-40, 40), sx, ytop + 6))


def floating(env, w, h, seed=1, caps=(True, True)):
    """A rounded slab with a drippy top layer. caps=(left, right) rounds those ends; a piece
    without a cap runs flat to the edge so pieces join."""
    pal = ENVS[env]
    svg = Svg(w, h + 24)
    top_y = 18
    r = 22
    lx = 4 if caps[0] else -6
    rx = w - 4 if caps[1] else w + 6
    bottom = h + 14
    # Body: rounded on capped ends, tapered slightly at the bottom.
    d = "M%d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
        lx + r, top_y, rx - r, top_y, rx, top_y, rx, top_y + r, rx - 6, bottom - r, rx - 8, bottom,
        rx - 8 - r, bottom, lx + 8 + r, bottom, lx + 8, bottom, lx + 6, bottom - r, lx, top_y + r,
        lx, top_y, lx + r, top_y)
    svg.path(d, svg.lin([(0, pal["body"]), (1, pal["body2"])]), OUTLINE, 5)
    body_texture(svg, env, lx + 10, top_y + 30, rx - lx - 20, bottom - top_y - 40, pal, seed)
    # Top layer with drips.
    edge = wave_edge(rx - 2, lx + 2, top_y + 22, 10, max(2, int(w / 70)), phase=seed)
    tpts = [(lx + r * 0.6, top_y - 6), (rx - r * 0.6, top_y - 6), (rx + (2 if caps[1] else 0), top_y + 8)] + \
        edge + [(lx - (2 if caps[0] else 0), top_y + 8)]
    svg.path(smooth_path(tpts, tension=0.4), svg.lin([(0, pal["top"]), (1, pal["top2"])]), OUTLINE, 5)
    svg.path("M%d %d L%d %d" % (lx + r, top_y - 1, rx - r, top_y - 1), None, lighten(pal["top"], 0.5), 4,
             opacity=0.8)
    if env == "snow":
        for i in range(int(w / 45)):
            ix = lx + 24 + i * 45
            if ix < rx - 20:
                svg.path("M%d %d L%d %d L%d %d Z" % (ix - 6, bottom - 2, ix, bottom + 10, ix + 6, bottom - 2),
                         "#dff3ff", OUTLINE, 2.5)
    top_deco(svg, env, lx + 10, rx - 10, top_y - 4, pal, seed)
    return svg


def ground(env, w=400, h=160):
    """Ground slab that tiles horizontally: flat ends, periodic top edge."""
    pal = ENVS[env]
    svg = Svg(w, h)
    top_y = 24
    svg.rect(-4, top_y, w + 8, h - top_y + 4, 0, svg.lin([(0, pal["body"]), (1, pal["body2"])]))
    body_texture(svg, env, 0, top_y + 36, w, h - top_y - 40, pal, 3, tile=True)
    pts = [(-6, top_y - 4)]
    n = 40
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, top_y - 6 + periodic(w, x, [(1, 1.5, 0), (3, 1.0, 1)])))
    pts += [(w + 6, top_y - 4), (w + 6, top_y + 26)]
    for i in range(n, -1, -1):
        x = w * i / n
        pts.append((x, top_y + 26 + periodic(w, x, [(5, 6, 0.3), (2, 3, 1.2)])))
    pts.append((-6, top_y + 26))
    svg.path(pts_to_d(pts), svg.lin([(0, pal["top"]), (1, pal["top2"])]))
    # Outlines only along the top and the layer edge, so tiles join without seams.
    svg.polyline([(x, y) for x, y in pts[1:n + 2]], OUTLINE, 5)
    svg.polyline([(x, y) for x, y in pts[n + 4:2 * n + 5]], darken(pal["top2"], 0.3), 3)
    top_deco(svg, env, 0, w, top_y - 6, pal, 5)
    return svg


def pts_to_d(pts):
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def build(root):
    for env in ENVS:
        base = "platforms/%s_" % env
        save(root, base + "ground", ground(env), pivot=(0.5, 0.85))
        for name, w, seed in (("small", 200, 1), ("medium", 320, 2), ("large", 480, 3)):
            save(root, base + "platform_" + name, floating(env, w, 80, seed), pivot=(0.5, 0.82))
        save(root, base + "menu_platform", floating(env, 600, 120, 4), pivot=(0.5, 0.87))
        save(root, base + "left_platform", floating(env, 120, 80, 5, (True, False)), pivot=(0.5, 0.82))
        save(root, base + "right_platform", floating(env, 120, 80, 6, (False, True)), pivot=(0.5, 0.82))
        save(root, base + "mid_1_platform", floating(env, 120, 80, 7, (False, False)), pivot=(0.5, 0.82))
        save(root, base + "mid_2_platform", floating(env, 120, 80, 8, (False, False)), pivot=(0.5, 0.82))
    return []
