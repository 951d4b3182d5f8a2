"""Enemies and creatures: the boss bee, its stinger, the meteor, dragon (with flame and ember),
albatross, cloud penguins (small, and standing on a cloud tower) and shark (two swim frames)."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, smooth_path, star_pts, save


def boss_bee(frame, attack=False):
    svg = Svg(240, 200)
    up = frame == 1
    for x, rot in ((100, -25 if up else 10), (130, -5 if up else 30)):
        svg.ellipse(x, 52 if up else 66, 30, 46 if up else 36, "#e6f6ff", OUTLINE, 4, opacity=0.85,
                    extra='transform="rotate(%d %d 70)"' % (rot, x))
        svg.path("M%d 70 Q%d 50 %d 34" % (x, x + 4, x + 2), None, "#b8dcff", 3)
    svg.ellipse(112, 118, 78, 56, svg.shade("#ffd23f", 0.3, 0.3), OUTLINE, 5)
    for x in (82, 112, 142):
        svg.path("M%d 64 Q%d 118 %d 172 L%d 170 Q%d 118 %d 66 Z" % (x, x - 14, x - 2, x + 14, x + 4, x + 16),
                 "#3a2a20")
    svg.ellipse(112, 118, 78, 56, None, OUTLINE, 5)
    svg.path("M36 118 L8 120 L34 106 Z", "#3a2a20", OUTLINE, 4)
    svg.circle(182, 104, 40, svg.shade("#ffd23f", 0.3, 0.3), OUTLINE, 5)
    # Crown: this is the boss.
    svg.poly([(160, 70), (166, 44), (178, 62), (186, 38), (194, 62), (206, 46), (204, 74)],
             svg.lin([(0, "#fff27a"), (1, "#f2a233")]), OUTLINE, 4)
    for x, y in ((176, 96), (198, 96)):
        svg.ellipse(x, y, 8, 10, "#ffffff", OUTLINE, 3)
        svg.ellipse(x + 2, y + 2, 4.5, 6, "#1c1024")
        svg.circle(x, y - 2, 2, "#ffffff")
    svg.path("M164 82 L182 90 M210 82 L194 90", None, OUTLINE, 4)
    if attack:
        svg.ellipse(188, 124, 12, 10, "#7a2a3a", OUTLINE, 3)
    else:
        svg.path("M178 122 Q188 114 198 122", None, OUTLINE, 3.5)
    svg.path("M174 70 Q166 46 156 40 M190 68 Q196 44 206 38", None, OUTLINE, 3.5)
    return svg


def stinger():
    svg = Svg(80, 40)
    svg.path("M6 20 L40 8 Q70 8 74 20 Q70 32 40 32 Z", svg.lin([(0, "#fff27a"), (1, "#f2a233")]), OUTLINE, 4)
    svg.path("M40 12 L40 28 M54 11 L54 29", None, "#3a2a20", 5)
    svg.path("M6 20 L-2 20", None, OUTLINE, 3)
    return svg


def meteor():
    svg = Svg(200, 140)
    # Flaming tail up and to the right: the meteor falls down to the left.
    svg.path(smooth_path([(60, 40), (150, 4), (196, 8), (150, 40), (190, 44), (120, 80), (70, 104)], tension=0.4),
             "#ff4d3d", opacity=0.55)
    svg.path(smooth_path([(62, 50), (140, 18), (176, 20), (130, 48), (160, 56), (100, 84), (70, 96)], tension=0.4),
             "#ff9a3f", opacity=0.8)
    svg.path(smooth_path([(64, 60), (120, 34), (140, 38), (110, 60), (80, 84)], tension=0.4), "#fff27a",
             opacity=0.9)
    svg.circle(66, 74, 50, "#ff9a3f", opacity=0.3)
    svg.path(smooth_path([(26, 60), (44, 32), (80, 30), (104, 56), (100, 96), (66, 114), (32, 100)], tension=0.6),
             svg.shade("#8a6a5a", 0.3, 0.3), OUTLINE, 5)
    for cx, cy, r in ((54, 56, 10), (80, 82, 8), (48, 92, 6)):
        svg.circle(cx, cy, r, darken("#8a6a5a", 0.3), OUTLINE, 2.5)
    svg.path("M38 52 Q48 38 64 36", None, "#ffd2a0", 5, opacity=0.8)
    return svg


def dragon(frame):
    svg = Svg(220, 180)
    up = frame == 1
    wing = [(90, 90), (60, 20 if up else 160), (100, 40 if up else 140), (120, 16 if up else 170), (130, 90)]
    if up:
        svg.path(smooth_path(wing, tension=0.3), svg.lin([(0, "#b98cff"), (1, "#7a4fd0")]), OUTLINE, 4)
    svg.path("M40 110 Q10 120 14 96 Q22 106 36 98", svg.shade("#5fcf7a"), OUTLINE, 4)
    svg.ellipse(96, 106, 58, 34, svg.shade("#5fcf7a"), OUTLINE, 5)
    svg.ellipse(100, 118, 40, 18, "#d8f7a0", opacity=0.9)
    for x in (70, 96, 122):
        svg.poly([(x - 8, 74), (x, 60), (x + 8, 74)], "#ffd23f", OUTLINE, 3)
    for x in (74, 120):
        svg.rect(x - 8, 126, 16, 30, 7, svg.shade("#5fcf7a"), OUTLINE, 4)
    svg.circle(166, 78, 32, svg.shade("#5fcf7a"), OUTLINE, 5)
    svg.ellipse(190, 88, 18, 14, "#d8f7a0", OUTLINE, 4)
    svg.circle(198, 82, 2.5, OUTLINE)
    svg.ellipse(168, 70, 8, 10, "#ffffff", OUTLINE, 3)
    svg.ellipse(170, 72, 4.5, 6, "#1c1024")
    svg.path("M150 50 L144 30 L160 46 Z M166 46 L168 26 L178 46 Z", "#fff3d6", OUTLINE, 3)
    if not up:
        svg.path(smooth_path(wing, tension=0.3), svg.lin([(0, "#b98cff"), (1, "#7a4fd0")]), OUTLINE, 4)
    return svg


def flame():
    svg = Svg(140, 70)
    svg.path(smooth_path([(4, 35), (40, 14), (90, 6), (136, 30), (100, 36), (136, 46), (86, 64), (40, 56)], tension=0.5),
             svg.lin([(0, "#fff27a"), (0.5, "#ff9a3f"), (1, "#e8322a")], 0, 0, 1, 0), OUTLINE, 3)
    svg.path(smooth_path([(10, 35), (40, 24), (80, 26), (60, 36), (80, 46), (40, 46)], tension=0.5), "#fff6c0")
    return svg


def albatross(frame):
    svg = Svg(220, 140)
    up = frame == 1
    svg.path(smooth_path([(90, 70), (40, 10 if up else 120), (120, 40 if up else 100), (130, 70)], tension=0.4),
             svg.lin([(0, "#ffffff"), (1, "#c9d6e6")]), OUTLINE, 4)
    svg.path("M60 78 L20 70 L26 86 Z", "#e6ecf6", OUTLINE, 4)
    svg.ellipse(100, 80, 52, 24, svg.shade("#ffffff", 0, 0.25), OUTLINE, 5)
    svg.circle(154, 66, 20, svg.shade("#ffffff", 0, 0.25), OUTLINE, 4)
    svg.path("M170 62 L212 70 L170 76 Z", "#ffb347", OUTLINE, 3.5)
    svg.ellipse(158, 60, 5, 6, "#1c1024")
    svg.circle(157, 58, 1.8, "#ffffff")
    svg.path(smooth_path([(96, 74), (70, 30 if up else 110), (124, 56 if up else 92), (120, 76)], tension=0.4),
             svg.lin([(0, "#ffffff"), (1, "#9fb0c6")]), OUTLINE, 4)
    return svg


def cloud_penguin():
    svg = Svg(160, 200)
    for cx, cy, r in ((40, 58, 30), (80, 40, 38), (122, 58, 30), (80, 70, 36)):
        svg.circle(cx, cy, r, "#ffffff", OUTLINE, 5)
    for cx, cy, r in ((40, 58, 26), (80, 40, 34), (122, 58, 26), (80, 70, 32)):
        svg.circle(cx, cy, r, "#ffffff")
    svg.ellipse(80, 134, 40, 50, svg.shade("#3a3f5a", 0.3, 0.3), OUTLINE, 5)
    svg.ellipse(80, 146, 26, 36, "#ffffff")
    for x in (66, 94):
        svg.ellipse(x, 118, 6, 8, "#ffffff", OUTLINE, 2.5)
        svg.ellipse(x + 1, 120, 3, 4.5, "#1c1024")
    svg.path("M72 132 L88 132 L80 142 Z", "#ffb347", OUTLINE, 3)
    svg.path("M40 130 Q30 150 44 160 M120 130 Q130 150 116 160", None, OUTLINE, 8)
    svg.path("M40 130 Q30 150 44 160 M120 130 Q130 150 116 160", None, "#3a3f5a", 5)
    for x in (66, 94):
        svg.ellipse(x, 184, 12, 6, "#ffb347", OUTLINE, 3)
    return svg


def shark():
    svg = Svg(240, 140)
    svg.path("M30 70 L4 40 L14 76 L4 104 Z", svg.shade("#7a9ac6"), OUTLINE, 4)
    svg.path(smooth_path([(24, 76), (80, 40), (160, 34), (226, 70), (170, 104), (80, 104)], tension=0.5),
             svg.shade("#7a9ac6", 0.3, 0.3), OUTLINE, 5)
    svg.path("M100 44 L124 6 L140 40 Z", svg.shade("#6a8ab6"), OUTLINE, 4)
    svg.path(smooth_path([(120, 92), (170, 90), (214, 76), (170, 102), (110, 102)], tension=0.5), "#f0f6ff")
    svg.path("M160 86 L210 78", None, OUTLINE, 3)
    for i in range(5):
        x = 170 + i * 8
        svg.poly([(x, 86 - i * 1.5), (x + 4, 93 - i * 1.5), (x + 8, 85 - i * 1.5)], "#ffffff", OUTLINE, 1.5)
    svg.ellipse(184, 60, 7, 8, "#ffffff", OUTLINE, 3)
    svg.ellipse(186, 61, 3.5, 5, "#1c1024")
    svg.path("M174 48 L194 54", None, OUTLINE, 4)
    for x in (140, 150, 160):
        svg.path("M%d 58 q-4 10 0 20" % x, None, darken("#7a9ac6", 0.3), 3)
    svg.path("M0 118 Q30 106 60 118 T120 118 T180 118 T240 118 L240 140 L0 140 Z", "#5fc4ff", OUTLINE, 3,
             opacity=0.85)
    return svg


def cloud_tower_penguin(frame):
    """A penguin standing on a tall cloud: upright it stands on the ground of the sky band,
    flipped it hangs from the sky's top. Frame 1 waves its flippers."""
    svg = Svg(180, 480)
    # An irregular cumulus column: puffs jut out left and right as it rises, wider at the foot,
    # and round at the foot too (inside the picture, so no flat cut where it ends).
    puffs = [(42, 440, 34), (92, 438, 38), (140, 440, 32), (66, 404, 36), (122, 400, 34),
             (44, 366, 28), (94, 372, 40), (136, 346, 26), (70, 322, 34), (116, 300, 32),
             (52, 282, 24), (86, 262, 34), (124, 240, 24), (62, 226, 26), (98, 206, 32),
             (72, 188, 24), (116, 190, 20)]
    for cx, cy, r in puffs:
        svg.circle(cx, cy, r, "#ffffff", OUTLINE, 5)
    for cx, cy, r in puffs:
        svg.circle(cx, cy, r - 3.5, svg.rad([(0, "#ffffff"), (0.7, "#f4f8ff"), (1, "#dbe6f5")],
                                            cx=0.4, cy=0.3))
    for cx, cy in ((56, 428), (110, 386), (62, 300), (104, 226)):
        svg.path("M%d %d q12 -9 24 0" % (cx, cy), None, "#c9d8ec", 4)
    up = frame == 1
    # Feet grip the cloud top.
    for x in (74, 106):
        svg.ellipse(x, 176, 13, 6, "#ffb347", OUTLINE, 3)
    for side in (-1, 1):
        tip = (90 + side * 56, 60) if up else (90 + side * 46, 150)
        svg.path("M%d 104 Q%d %d %d %d" % (90 + side * 30, 90 + side * 52, 100 if up else 120, tip[0], tip[1]),
                 None, OUTLINE, 13)
        svg.path("M%d 104 Q%d %d %d %d" % (90 + side * 30, 90 + side * 52, 100 if up else 120, tip[0], tip[1]),
                 None, "#3a3f5a", 8)
    svg.ellipse(90, 120, 38, 52, svg.shade("#3a3f5a", 0.3, 0.3), OUTLINE, 5)
    svg.ellipse(90, 132, 25, 38, "#ffffff")
    for x in (77, 103):
        svg.ellipse(x, 100, 6, 8, "#ffffff", OUTLINE, 2.5)
        svg.ellipse(x + 1, 102, 3, 4.5, "#1c1024")
    svg.path("M82 114 L98 114 L90 124 Z", "#ffb347", OUTLINE, 3)
    svg.ellipse(70, 118, 6, 4, "#ff9ab0", opacity=0.6)
    svg.ellipse(110, 118, 6, 4, "#ff9ab0", opacity=0.6)
    # A woolly hat: the snow and christmas skies are cold.
    svg.path("M56 82 Q90 36 124 82 Z", "#e8322a", OUTLINE, 4)
    svg.rect(52, 76, 76, 14, 7, "#ffffff", OUTLINE, 3.5)
    svg.circle(104 if up else 96, 44, 10, "#ffffff", OUTLINE, 3.5)
    return svg


def dragon_flame_small():
    """The ember the dragon keeps in its mouth between flaps."""
    svg = Svg(60, 40)
    svg.path(smooth_path([(4, 20), (24, 8), (54, 12), (40, 20), (54, 28), (24, 32)], tension=0.5),
             svg.lin([(0, "#fff27a"), (1, "#ff9a3f")], 0, 0, 1, 0), OUTLINE, 3)
    svg.ellipse(18, 20, 8, 5, "#fff6c0")
    return svg


def flame_2():
    svg = Svg(140, 70)
    svg.path(smooth_path([(4, 35), (44, 20), (96, 16), (134, 38), (104, 40), (126, 56), (80, 60), (36, 52)],
                         tension=0.5),
             svg.lin([(0, "#fff27a"), (0.5, "#ff9a3f"), (1, "#e8322a")], 0, 0, 1, 0), OUTLINE, 3)
    svg.path(smooth_path([(10, 36), (44, 28), (84, 32), (64, 40), (78, 48), (40, 46)], tension=0.5), "#fff6c0")
    return svg


def shark_swim():
    """The shark's second swim frame: tail flicked the other way, mouth a little open."""
    svg = Svg(240, 140)
    svg.path("M30 70 L10 30 L16 70 L2 96 Z", svg.shade("#7a9ac6"), OUTLINE, 4)
    svg.path(smooth_path([(24, 74), (80, 40), (160, 36), (226, 72), (170, 106), (80, 104)], tension=0.5),
             svg.shade("#7a9ac6", 0.3, 0.3), OUTLINE, 5)
    svg.path("M102 46 L130 8 L142 42 Z", svg.shade("#6a8ab6"), OUTLINE, 4)
    svg.path(smooth_path([(120, 94), (170, 92), (214, 78), (170, 104), (110, 104)], tension=0.5), "#f0f6ff")
    svg.path("M160 84 L212 74 L204 88 L160 90 Z", "#7a2a3a", OUTLINE, 3)
    for i in range(5):
        x = 170 + i * 8
        svg.poly([(x, 84 - i * 2), (x + 4, 90 - i * 2), (x + 8, 83 - i * 2)], "#ffffff", OUTLINE, 1.5)
    svg.ellipse(184, 60, 7, 8, "#ffffff", OUTLINE, 3)
    svg.ellipse(186, 61, 3.5, 5, "#1c1024")
    svg.path("M174 48 L194 54", None, OUTLINE, 4)
    for x in (140, 150, 160):
        svg.path("M%d 60 q-4 10 0 20" % x, None, darken("#7a9ac6", 0.3), 3)
    svg.path("M0 118 Q30 130 60 118 T120 118 T180 118 T240 118 L240 140 L0 140 Z", "#5fc4ff", OUTLINE, 3,
             opacity=0.85)
    return svg


def water_ripple():
    """A glint of foam that streams along a water surface."""
    svg = Svg(90, 24)
    svg.path("M6 16 Q24 2 42 14 Q58 4 84 12", None, "#ffffff", 5, opacity=0.85)
    svg.path("M20 20 Q32 14 44 19", None, "#d8f4ff", 3, opacity=0.7)
    return svg


def build(root):
    # The run's enemies read at phone size: the boss bee at 1.2 times its canvas (its body about
    # 55 px of a 720-px view), its stinger and the obstacles' shots at twice theirs (about 45 px
    # long), so a player sees what comes at them.
    boss = (2.4 * 1.2, 2.0 * 1.2)
    for f in (0, 1):
        save(root, "enemies/boss_bee_%d" % (f + 1), boss_bee(f), size=boss)
        save(root, "enemies/dragon_%d" % (f + 1), dragon(f))
        save(root, "enemies/albatross_%d" % (f + 1), albatross(f))
    save(root, "enemies/boss_bee_attack", boss_bee(1, True), size=boss)
    save(root, "enemies/bullet", stinger(), size=(0.8 * 2, 0.4 * 2))
    save(root, "enemies/meteor", meteor(), pivot=(0.33, 0.47))
    save(root, "enemies/dragon_flame", flame(), pivot=(0.0, 0.5))
    save(root, "enemies/cloud_penguin", cloud_penguin())
    save(root, "enemies/shark", shark())
    for f in (0, 1):
        save(root, "enemies/cloud_tower_penguin_%d" % (f + 1), cloud_tower_penguin(f))
    save(root, "enemies/dragon_flame_2", flame_2(), pivot=(0.0, 0.5))
    save(root, "enemies/dragon_flame_small", dragon_flame_small(), pivot=(0.0, 0.5))
    save(root, "enemies/shark_2", shark_swim())
    save(root, "effects/water_ripple", water_ripple())
    return [{"name": "enemies/boss_bee_fly", "frames": ["enemies/boss_bee_1", "enemies/boss_bee_2"], "fps": 16},
            {"name": "enemies/dragon_fly", "frames": ["enemies/dragon_1", "enemies/dragon_2"], "fps": 8},
            {"name": "enemies/albatross_fly", "frames": ["enemies/albatross_1", "enemies/albatross_2"], "fps": 6},
            {"name": "enemies/cloud_tower_penguin_wave",
             "frames": ["enemies/cloud_tower_penguin_1", "enemies/cloud_tower_penguin_2"], "fps": 3},
            {"name": "enemies/dragon_flame_breath", "frames": ["enemies/dragon_flame", "enemies/dragon_flame_2"],
             "fps": 12},
            {"name": "enemies/shark_swim", "frames": ["enemies/shark", "enemies/shark_2"], "fps": 4}]
