"""Small scene props: eyes that follow the player, rope links with their hook and weight, and a
tiling water surface."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, smooth_path, periodic, save


def eye_white():
    svg = Svg(60, 70)
    svg.ellipse(30, 35, 26, 31, svg.rad([(0, "#ffffff"), (1, "#e6e0ee")], cx=0.4, cy=0.35), OUTLINE, 4)
    return svg


def eye_pupil():
    svg = Svg(30, 36)
    svg.ellipse(15, 18, 12, 15, "#1c1024")
    svg.circle(10, 11, 4, "#ffffff")
    return svg


def rope_link():
    svg = Svg(30, 60)
    svg.rect(6, 4, 18, 52, 9, svg.lin([(0, "#e8c08a"), (1, "#a8743f")], 0, 0, 1, 0), OUTLINE, 4)
    svg.path("M10 14 L20 22 M10 30 L20 38 M10 46 L18 52", None, "#8c5a30", 2.5)
    return svg


def rope_hook():
    svg = Svg(80, 80)
    svg.rect(10, 6, 60, 20, 8, svg.lin([(0, "#c9d1e0"), (1, "#8a92a8")]), OUTLINE, 4)
    svg.path("M40 26 L40 50 Q40 70 56 66", None, OUTLINE, 12)
    svg.path("M40 26 L40 50 Q40 70 56 66", None, "#b8bccb", 6)
    return svg


def weight():
    svg = Svg(120, 120)
    svg.path("M44 20 L76 20 L80 36 L40 36 Z", "#8a92a8", OUTLINE, 4)
    svg.path(smooth_path([(30, 40), (90, 40), (106, 100), (90, 112), (30, 112), (14, 100)], tension=0.3),
             svg.lin([(0, "#7a8094"), (1, "#3f4456")]), OUTLINE, 5)
    svg.circle(60, 14, 8, None, OUTLINE, 5)
    svg.path("M36 56 Q60 48 84 56", None, "#c9d1e0", 5, opacity=0.7)
    return svg


def water():
    w, h = 800, 200
    svg = Svg(w, h)
    pts = [(-5, h + 5)] + [(w * i / 80, 40 + periodic(w, w * i / 80, [(6, 8, 0.0), (11, 3, 1.0)]))
                           for i in range(81)] + [(w + 5, h + 5)]
    svg.path("M" + " L".join("%.1f %.1f" % p for p in pts) + " Z", svg.lin([(0, "#6fd0ff"), (1, "#1f7ac8")]))
    svg.polyline(pts[1:-1], OUTLINE, 4)
    svg.polyline([(x, y + 6) for x, y in pts[1:-1]], "#d8f4ff", 3, opacity=0.8)
    for k in range(10):
        x = 40 + k * 80
        svg.path("M%d %d q12 -6 24 0" % (x, 100 + (k % 3) * 30), None, "#ffffff", 3, opacity=0.5)
    return svg


def build(root):
    save(root, "effects/eye_white", eye_white())
    save(root, "effects/eye_pupil", eye_pupil())
    save(root, "effects/rope_link", rope_link())
    save(root, "effects/rope_hook", rope_hook())
    save(root, "effects/weight", weight())
    save(root, "backgrounds/water", water(), pivot=(0.5, 0.0))
    return []
