"""Shop art: the light burst that turns behind a prize (reward panels, the opened box, the
unlocked Hoofling) and the podium the Hoofling stands on in the character screen and the shop."""
import math

from svgkit import Svg, OUTLINE, save


def reward_rays():
    svg = Svg(400, 400)
    glow = svg.rad([(0, "#fff7c2"), (0.45, "#ffe27a"), (1, "#ffd23f")], 0.5, 0.5, 0.5)
    rays = 12
    for i in range(rays):
        a0 = math.radians(i * 360.0 / rays - 6)
        a1 = math.radians(i * 360.0 / rays + 6)
        pts = [(200, 200), (200 + 196 * math.cos(a0), 200 + 196 * math.sin(a0)),
               (200 + 196 * math.cos(a1), 200 + 196 * math.sin(a1))]
        svg.poly(pts, glow, None, 0, opacity=0.55 if i % 2 else 0.8)
    svg.circle(200, 200, 70, svg.rad([(0, "#ffffff"), (1, "#fff1a8")]), None, 0, opacity=0.9)
    return svg


def podium():
    svg = Svg(480, 160)
    svg.ellipse(240, 100, 226, 52, "#6b4fb8", OUTLINE, 6)
    svg.rect(14, 60, 452, 40, 0, "#6b4fb8")
    svg.ellipse(240, 62, 226, 52, svg.lin([(0, "#b59bff"), (1, "#7d5fd6")]), OUTLINE, 6)
    svg.ellipse(240, 56, 170, 30, "#ffffff", None, 0, opacity=0.22)
    for x in (90, 170, 250, 330, 400):
        svg.circle(x, 118 if x % 20 else 122, 5, "#ffd23f", None, 0, opacity=0.9)
    return svg


def item_row():
    """The mission row's plate without its scroll badge: the row's own icon stands on it."""
    svg = Svg(700, 120)
    svg.rect(6, 10, 688, 104, 28, "#e6d8c0", OUTLINE, 5)
    svg.rect(6, 6, 688, 100, 28, svg.lin([(0, "#ffffff"), (1, "#fff3dc")]), OUTLINE, 5)
    return svg


def build(root):
    save(root, "ui/reward_rays", reward_rays())
    save(root, "ui/hoofling_podium", podium())
    save(root, "ui/item_row", item_row(), border=[0.45, 0.45, 0.45, 0.45])
