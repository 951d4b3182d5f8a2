"""AR mode pictures: the simulated camera's room (portrait), the placement indicator, the plane
overlay, the scanning hint and the capture buttons."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, smooth_path, star_pts, save


def room():
    svg = Svg(720, 1280)
    # Wall and floor meet at y = 700; the floor is the plane the simulated camera detects.
    svg.rect(0, 0, 720, 720, 0, svg.lin([(0, "#f6e7d2"), (1, "#e8d2b4")]))
    for x in range(0, 720, 90):
        svg.rect(x + 40, 0, 10, 700, 0, "#efdcc0", opacity=0.7)
    svg.path("M0 700 L720 700 L720 1280 L0 1280 Z", svg.lin([(0, "#c98c5a"), (1, "#8c5a36")]))
    for k in range(-6, 14):
        x0 = 360 + k * 60
        svg.line(360 + (x0 - 360) * 0.35, 700, x0 + (x0 - 360) * 1.4, 1280, "#a8703f", 3)
    for y in (760, 850, 980, 1150):
        svg.line(0, y, 720, y, "#b07a48", 2, opacity=0.6)
    svg.rect(0, 690, 720, 18, 0, "#fff6e6", OUTLINE, 3)
    # Window with sky, plant, rug, sofa.
    svg.rect(400, 120, 240, 300, 10, svg.lin([(0, "#8fd3ff"), (1, "#d8f4ff")]), OUTLINE, 6)
    svg.line(520, 120, 520, 420, "#ffffff", 10)
    svg.line(400, 270, 640, 270, "#ffffff", 10)
    svg.rect(400, 120, 240, 300, 10, None, OUTLINE, 6)
    svg.circle(460, 180, 26, "#fff27a", opacity=0.9)
    for x in (70, 330):
        svg.rect(x, 660, 18, 40, 5, "#5a3f7a", OUTLINE, 4)
    svg.rect(40, 440, 330, 140, 40, svg.lin([(0, "#a98cd8"), (1, "#7a5aaa")]), OUTLINE, 5)
    svg.rect(20, 500, 60, 180, 28, "#8a6abf", OUTLINE, 5)
    svg.rect(330, 500, 60, 180, 28, "#8a6abf", OUTLINE, 5)
    svg.rect(60, 560, 310, 80, 26, "#9a7ad0", OUTLINE, 5)
    svg.ellipse(360, 1000, 280, 120, "#ff9a7a", OUTLINE, 5, opacity=0.9)
    svg.ellipse(360, 1000, 220, 90, None, "#ffd2a0", 8, opacity=0.9)
    svg.rect(590, 560, 70, 120, 10, "#e8845a", OUTLINE, 5)
    for a in (-50, -20, 10, 40):
        svg.path("M625 560 Q%d 470 %d 430" % (625 + a, 625 + a * 1.6), None, "#3f9a3a", 12)
        svg.path("M625 560 Q%d 470 %d 430" % (625 + a, 625 + a * 1.6), None, "#6fcf4a", 6)
    return svg


def placement_indicator(found):
    svg = Svg(300, 140)
    c = "#7ad94f" if found else "#ffffff"
    svg.ellipse(150, 70, 140, 60, c, opacity=0.18)
    svg.ellipse(150, 70, 136, 58, None, OUTLINE, 10, opacity=0.5)
    svg.ellipse(150, 70, 136, 58, None, c, 6)
    svg.ellipse(150, 70, 90, 38, None, c, 3, opacity=0.8)
    for x, y, dx in ((10, 70, 1), (290, 70, -1)):
        svg.poly([(x + dx * 4, y), (x + dx * 22, y - 12), (x + dx * 22, y + 12)], c, OUTLINE, 3)
    svg.circle(150, 70, 8, c, OUTLINE, 3)
    return svg


def plane_grid():
    svg = Svg(400, 400)
    svg.rect(0, 0, 400, 400, 0, "#ffffff", opacity=0.12)
    for i in range(8):
        for j in range(8):
            svg.circle(25 + i * 50, 25 + j * 50, 4, "#ffffff", opacity=0.8)
    return svg


def scan_hint():
    svg = Svg(220, 200)
    svg.group("rotate(-14 110 110)")
    svg.rect(74, 40, 72, 130, 14, "#2e2438", OUTLINE, 5)
    svg.rect(82, 54, 56, 100, 6, svg.lin([(0, "#8fd3ff"), (1, "#3fa0ff")]))
    svg.circle(110, 162, 4, "#ffffff")
    svg.end()
    for side in (-1, 1):
        for r in (70, 92):
            a0, a1 = math.radians(-30), math.radians(30)
            cx = 110
            x0, y0 = cx + side * r * math.cos(a0), 100 + r * math.sin(a0)
            x1, y1 = cx + side * r * math.cos(a1), 100 + r * math.sin(a1)
            svg.path("M%.1f %.1f A%d %d 0 0 %d %.1f %.1f" % (x0, y0, r, r, 1 if side > 0 else 0, x1, y1), None,
                     "#ffffff", 6, opacity=0.9)
    return svg


def capture_button(record):
    svg = Svg(160, 160)
    svg.circle(80, 80, 70, "#ffffff", OUTLINE, 6, opacity=0.95)
    svg.circle(80, 80, 56, None, OUTLINE, 4)
    if record:
        svg.circle(80, 80, 40, svg.lin([(0, "#ff7a8d"), (1, "#e8322a")]), OUTLINE, 4)
    else:
        svg.circle(80, 80, 48, svg.lin([(0, "#ffffff"), (1, "#e6e0ee")]))
    return svg


def recording_stop():
    svg = Svg(160, 160)
    svg.circle(80, 80, 70, "#ffffff", OUTLINE, 6, opacity=0.95)
    svg.rect(52, 52, 56, 56, 12, "#e8322a", OUTLINE, 4)
    return svg


def build(root):
    save(root, "ar/room", room(), pivot=(0.5, 0.0))
    save(root, "ar/placement_indicator", placement_indicator(True))
    save(root, "ar/placement_indicator_searching", placement_indicator(False))
    save(root, "ar/plane_grid", plane_grid())
    save(root, "ar/scan_hint", scan_hint())
    save(root, "ar/button_photo", capture_button(False))
    save(root, "ar/button_record", capture_button(True))
    save(root, "ar/button_stop", recording_stop())
    return []
