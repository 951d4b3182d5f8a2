"""The eleven Hooflings: cute hoofed riders, side view facing right, 160 x 160 px per frame."""
from svgkit import (Svg, OUTLINE, lighten, darken, mix, smooth_path, star_pts, save)

# Every pose is drawn at this many times its canvas's own size (1.6 units): the figure then stands
# about a tenth of the view high, big enough on a phone to see what it meets. One scale for all
# poses, so that the animator's picture swaps do not make the figure jump.
FIGURE_SCALE = 1.75
FRAME_SIZE = 1.6 * FIGURE_SCALE

# name, body, mane, belly/snout, hoof, iris, features
ROSTER = [
    ("pip", "#d9a066", "#fff1c9", "#fbe3c0", "#5b3a29", "#6b4226", ["star_mark"]),
    ("minty", "#8ee0b5", "#ff8fc2", "#e4fff0", "#3f6b57", "#2f8f6a", ["spots"]),
    ("blaze", "#ff9b45", "#ff4d3d", "#ffe2b8", "#6b2d1a", "#c23a16", ["horns", "flame_mane"]),
    ("luna", "#c9b3ff", "#ffffff", "#efe6ff", "#5b4a8b", "#6a4fc9", ["unicorn"]),
    ("sky", "#8fd3ff", "#ffffff", "#e3f5ff", "#3b6a8f", "#2a7fc2", ["wings"]),
    ("zebby", "#f4f4f4", "#303040", "#ffffff", "#303040", "#3a3a4a", ["stripes"]),
    ("coco", "#8a5a3c", "#3b2418", "#d9b08c", "#2b1a10", "#4a2a15", ["bow"]),
    ("sunny", "#ffd84a", "#ff9f1c", "#fff3c4", "#8a5a12", "#b86e00", ["spots_dark", "flower"]),
    ("rocky", "#a5aab8", "#5d6275", "#dfe2ea", "#3d4150", "#4d566e", ["ram"]),
    ("pumpkin", "#ff8a1f", "#2e2438", "#ffd2a0", "#2e2438", "#7a3fbf", ["witch_hat"]),
    ("jingle", "#e8454f", "#ffffff", "#ffe0e0", "#5a1e24", "#2f8a4a", ["antlers", "santa_hat", "scarf"]),
]

POSES = {
    # body tilt (deg), body lift (px), leg angles: far back, far front, near back, near front
    "idle": (0, 0, (4, -4, -3, 3), "open"),
    "idle_2": (0, -2, (4, -4, -3, 3), "blink"),
    "run_1": (-4, -4, (38, -44, -28, 30), "open"),
    "run_2": (4, 2, (-26, 30, 36, -42), "open"),
    "jump": (-14, -10, (58, -70, 44, -56), "happy"),
    "fall": (10, -4, (-18, 24, -10, 14), "wide"),
    "double_jump": (-26, -14, (80, -90, 70, -80), "happy"),
    "fly": (-6, -10, (62, -64, 52, -58), "happy"),
    # Legs stretched back and forth but not flat, so the figure keeps most of its height.
    "dash": (6, 0, (54, -60, 46, -54), "open"),
}

HIP_BACK = (52, 104)
HIP_FRONT = (94, 104)


def leg(svg, hip, angle, color, hoof, far):
    x, y = hip
    fill = darken(color, 0.18) if far else svg.shade(color, 0.25, 0.2)
    svg.group("rotate(%d %d %d)" % (angle, x, y))
    svg.rect(x - 7, y - 6, 14, 40, 7, fill, OUTLINE, 4)
    svg.rect(x - 8.5, y + 27, 17, 11, 4.5, darken(hoof, 0.1) if far else hoof, OUTLINE, 4)
    if not far:
        svg.rect(x - 4, y + 29, 5, 3, 1.5, lighten(hoof, 0.35), opacity=0.7)
    svg.end()


def tail(svg, color, pose):
    lift = {"jump": -18, "double_jump": -24, "fall": 8}.get(pose, 0)
    d = smooth_path([(40, 84), (24, 78 + lift * 0.5), (12, 92 + lift), (18, 110 + lift),
                     (26, 100 + lift * 0.6), (34, 96)], close=True)
    svg.path(d, svg.shade(color, 0.3, 0.25), OUTLINE, 4)
    svg.path("M22 %d Q18 %d 22 %d" % (90 + lift * 0.6, 98 + lift, 104 + lift),
             None, lighten(color, 0.4), 2.5, opacity=0.8)


def body(svg, look):
    name, color, mane, belly, hoof, iris, feats = look
    pts = [(36, 98), (44, 74), (64, 68), (84, 64), (94, 40), (114, 46), (112, 78),
           (108, 100), (92, 116), (62, 120), (42, 114)]
    svg.path(smooth_path(pts), svg.shade(color), OUTLINE, 4)
    # Belly light and back highlight.
    svg.path(smooth_path([(58, 112), (80, 108), (100, 100), (96, 112), (78, 118), (60, 118)]),
             belly, opacity=0.85)
    svg.path("M52 76 Q66 70 82 70", None, lighten(color, 0.55), 4, opacity=0.7)
    if "spots" in feats or "spots_dark" in feats:
        c = lighten(color, 0.55) if "spots" in feats else darken(color, 0.18)
        for cx, cy, r in [(54, 90, 7), (70, 84, 5), (64, 102, 4.5), (84, 90, 4)]:
            svg.ellipse(cx, cy, r * 1.15, r, c, opacity=0.9)
    if "stripes" in feats:
        for x0 in (50, 64, 78, 92):
            svg.path("M%d 72 Q%d 88 %d 108 Q%d 90 %d 72 Z" % (x0, x0 - 6, x0 - 2, x0 + 2, x0 + 6),
                     mane, opacity=0.9)
    if "star_mark" in feats:
        svg.poly(star_pts(60, 92, 9, 4), lighten(color, 0.6), opacity=0.9)
    if "wings" in feats:
        wing = smooth_path([(60, 74), (44, 52), (52, 46), (64, 54), (70, 46), (78, 56), (74, 72)])
        svg.path(wing, svg.shade("#ffffff", 0.0, 0.12), OUTLINE, 3.5)
        svg.path("M56 60 Q62 64 66 70 M66 56 Q70 62 72 70", None, "#c9e6ff", 2.5)


def neck_mane(svg, look, pose):
    name, color, mane, belly, hoof, iris, feats = look
    flow = {"jump": 6, "double_jump": 10, "run_1": 3, "run_2": 3}.get(pose, 0)
    base = [(96, 30), (84, 36 + flow * 0.2), (78 - flow, 48), (80 - flow, 60), (76 - flow, 70),
            (88, 66), (92, 54), (100, 42)]
    fill = svg.lin([(0, "#ffe14a"), (1, mane)], 0, 0, 0, 1) if "flame_mane" in feats \
        else svg.shade(mane, 0.3, 0.2)
    svg.path(smooth_path(base, tension=0.7), fill, OUTLINE, 4)
    svg.path("M90 40 Q84 50 86 62", None, lighten(mane, 0.45), 2.5, opacity=0.8)
    if "scarf" in feats:
        svg.path(smooth_path([(90, 62), (112, 70), (114, 80), (88, 74)]),
                 svg.lin([(0, "#ff5a5a"), (1, "#c8202f")]), OUTLINE, 3.5)
        svg.path("M92 70 L86 92 L96 90 L100 72 Z", "#e23b44", OUTLINE, 3.5)
        for x in (98, 106):
            svg.path("M%d 65 L%d 77" % (x, x - 1), None, "#ffffff", 3)
        svg.path("M90 80 L98 82", None, "#ffffff", 3)


def head(svg, look, pose):
    """Head at (112, 50), r 27, looking right; used by every pose and the portrait."""
    name, color, mane, belly, hoof, iris, feats = look
    eyes = POSES[pose][3] if pose in POSES else "open"
    # Far ear, then the head.
    svg.path(smooth_path([(96, 32), (90, 12), (102, 22)], tension=0.3), darken(color, 0.2), OUTLINE, 4)
    if "ram" in feats:
        pass
    svg.circle(112, 50, 27, svg.shade(color), OUTLINE, 4)
    svg.ellipse(132, 62, 18, 13.5, svg.shade(belly, 0.2, 0.15), OUTLINE, 4)
    svg.ellipse(141, 58, 2.6, 2.0, darken(belly, 0.5))
    # Mouth.
    if eyes == "happy":
        svg.path("M126 68 Q134 78 142 67 Z", "#7a2a3a", OUTLINE, 2.5)
        svg.path("M130 72 Q134 76 138 72 Z", "#ff8fa3")
    elif eyes == "wide":
        svg.ellipse(134, 70, 3.5, 4, "#7a2a3a", OUTLINE, 2)
    else:
        svg.path("M127 68 Q134 74 141 68", None, OUTLINE, 2.5)
    svg.ellipse(122, 64, 6, 3.5, "#ff7aa2", opacity=0.45)
    # Eye.
    if eyes == "happy":
        svg.path("M108 48 Q116 38 124 48", None, OUTLINE, 4)
    elif eyes == "blink":
        svg.path("M108 46 Q116 51 124 46", None, OUTLINE, 4)
        svg.path("M108 36 Q112 33 116 34", None, OUTLINE, 2.5)
    else:
        big = 1.12 if eyes == "wide" else 1.0
        svg.ellipse(116, 45, 8.5 * big, 10.5 * big, "#ffffff", OUTLINE, 3)
        svg.ellipse(118, 46, 5.5 * big, 7 * big, iris)
        svg.ellipse(118.5, 47, 3.2 * big, 4.2 * big, "#1c1024")
        svg.circle(116, 42.5, 2.4, "#ffffff")
        svg.circle(120.5, 50, 1.1, "#ffffff")
        svg.path("M108 36 Q112 33 116 34", None, OUTLINE, 2.5)
    # Near ear.
    svg.path(smooth_path([(100, 30), (98, 6), (112, 24)], tension=0.3), svg.shade(color), OUTLINE, 4)
    svg.path(smooth_path([(102, 26), (101, 13), (108, 23)], tension=0.3), "#ffb3c8")
    # Forelock.
    lock = svg.lin([(0, "#ffe14a"), (1, mane)], 0, 0, 0, 1) if "flame_mane" in feats \
        else svg.shade(mane, 0.3, 0.2)
    svg.path(smooth_path([(96, 26), (108, 22), (118, 26), (112, 34), (104, 32), (100, 38)],
                         tension=0.6), lock, OUTLINE, 3.5)
    head_features(svg, look)


def head_features(svg, look):
    name, color, mane, belly, hoof, iris, feats = look
    if "unicorn" in feats:
        g = svg.lin([(0, "#fff6b0"), (1, "#f2b233")], 0, 0, 1, 1)
        svg.path("M106 24 L124 -2 L116 27 Z", g, OUTLINE, 3.5)
        svg.path("M110 18 L119 17 M113 11 L121 9", None, "#e09a1c", 2.5)
    if "horns" in feats:
        for x, h in ((100, 0), (112, 2)):
            svg.path("M%d 28 Q%d 12 %d 8 Q%d 18 %d 30 Z" % (x, x - 2, x + 6, x + 6, x + 8),
                     svg.lin([(0, "#fff3d6"), (1, "#d8b48a")]), OUTLINE, 3)
    if "ram" in feats:
        g = svg.rad([(0, "#f2e2c4"), (1, "#b99a6a")])
        svg.path("M104 34 C86 26 82 50 96 54 C106 56 108 44 100 42 C96 41 95 47 98 48",
                 g, OUTLINE, 3.5)
        svg.path("M92 40 L96 44 M90 48 L95 49", None, "#9c7f52", 2)
    if "antlers" in feats:
        for x, s in ((98, -1), (110, 1)):
            svg.path("M%d 26 Q%d 10 %d 0 M%d 14 L%d 8 M%d 8 L%d 2" % (
                x, x + s * 2, x + s * 6, x + s * 1, x - 6 * -s + s * 2, x + s * 4, x + s * 12),
                None, OUTLINE, 8)
            svg.path("M%d 26 Q%d 10 %d 0 M%d 14 L%d 8 M%d 8 L%d 2" % (
                x, x + s * 2, x + s * 6, x + s * 1, x - 6 * -s + s * 2, x + s * 4, x + s * 12),
                None, "#a8743f", 4.5)
    if "bow" in feats:
        svg.path("M100 24 L88 16 L88 32 Z M100 24 L112 16 L112 32 Z", "#ff6fae", OUTLINE, 3)
        svg.circle(100, 24, 4.5, "#ff9ccb", OUTLINE, 3)
    if "flower" in feats:
        for i in range(6):
            import math
            a = i * math.pi / 3
            svg.circle(92 + 7 * math.cos(a), 26 + 7 * math.sin(a), 5, "#ffffff", OUTLINE, 2.5)
        svg.circle(92, 26, 4.5, "#ffb52e", OUTLINE, 2.5)
    if "witch_hat" in feats:
        svg.path("M84 30 Q110 16 134 30 Q110 36 84 30 Z", "#4a2d6b", OUTLINE, 3.5)
        # Its tip stays inside the canvas in the tilted jump poses.
        svg.path("M96 27 Q104 4 120 3 Q114 12 122 26 Z", svg.lin([(0, "#6b3fa0"), (1, "#3d2460")]),
                 OUTLINE, 3.5)
        svg.path("M97 22 Q110 18 121 21 L121 27 Q110 24 97 28 Z", "#ffb52e", OUTLINE, 2.5)
    if "santa_hat" in feats:
        svg.path("M92 28 Q102 0 126 6 Q134 10 138 22 Q126 16 124 26 Z",
                 svg.lin([(0, "#ff5a5a"), (1, "#c8202f")]), OUTLINE, 3.5)
        svg.path(smooth_path([(88, 26), (110, 20), (128, 26), (126, 34), (108, 30), (90, 34)]),
                 "#ffffff", OUTLINE, 3.5)
        svg.circle(139, 24, 6, "#ffffff", OUTLINE, 3)


def draw(look, pose):
    name, color, mane, belly, hoof, iris, feats = look
    tilt, lift, legs, _ = POSES[pose]
    svg = Svg(160, 160)
    if pose == "dash":
        for y, w in ((70, 40), (92, 56), (114, 34)):
            svg.path("M%d %d L%d %d" % (4, y, 4 + w, y), None, "#ffffff", 7, opacity=0.9)
            svg.path("M%d %d L%d %d" % (4, y, 4 + w, y), None, "#8fd3ff", 3, opacity=0.9)
    figure = len(svg.body)
    svg.group("translate(10 %d) scale(0.88) rotate(%d 80 96)" % (lift + 22, tilt))
    tail(svg, mane, pose)
    leg(svg, (HIP_BACK[0] + 6, HIP_BACK[1] - 2), legs[0], color, hoof, True)
    leg(svg, (HIP_FRONT[0] + 6, HIP_FRONT[1] - 2), legs[1], color, hoof, True)
    body(svg, look)
    leg(svg, HIP_BACK, legs[2], color, hoof, False)
    leg(svg, HIP_FRONT, legs[3], color, hoof, False)
    neck_mane(svg, look, pose)
    head(svg, look, pose)
    svg.end()
    # Readable at phone size on every backdrop: a bold dark edge round the whole figure (it
    # stands out on snow and sky) inside a soft light rim (it stands out on the dark worlds).
    svg.silhouette(figure, OUTLINE, 5)
    svg.silhouette(figure, "#ffffff", 7, opacity=0.8)
    if pose == "double_jump":
        for x, y, r in ((22, 132, 7), (40, 146, 5), (12, 112, 4)):
            svg.poly(star_pts(x, y, r, r * 0.45), "#fff27a", OUTLINE, 2)
    return svg


def portrait(look):
    name, color, mane, belly, hoof, iris, feats = look
    svg = Svg(200, 200)
    svg.circle(100, 100, 92, svg.rad([(0, lighten(color, 0.75)), (0.7, lighten(color, 0.45)),
                                      (1, lighten(color, 0.2))]), OUTLINE, 6)
    svg.circle(100, 100, 80, None, "#ffffff", 4, opacity=0.6)
    svg.group("translate(-68 18) scale(1.5)")
    svg.path(smooth_path([(86, 100), (88, 70), (106, 60), (122, 78), (122, 98), (104, 106)]),
             svg.shade(color), OUTLINE, 4)
    neck_mane(svg, look, "idle")
    head(svg, look, "idle")
    svg.end()
    return svg


def build(root):
    anims = []
    for i, look in enumerate(ROSTER):
        base = "characters/hoofling_%02d" % i
        for pose in POSES:
            save(root, "%s_%s" % (base, pose), draw(look, pose),
                 size=(FRAME_SIZE, FRAME_SIZE), pivot=(0.5, 0.06))
        save(root, base + "_portrait", portrait(look))
        anims.append({"name": base + "_run", "frames": [base + "_run_1", base + "_run_2"], "fps": 10})
        anims.append({"name": base + "_idle", "frames": [base + "_idle"] * 7 + [base + "_idle_2"], "fps": 4})
        anims.append({"name": base + "_jump", "frames": [base + "_jump"], "fps": 1})
        anims.append({"name": base + "_fall", "frames": [base + "_fall"], "fps": 1})
        anims.append({"name": base + "_double_jump", "frames": [base + "_double_jump"], "fps": 1})
        anims.append({"name": base + "_fly", "frames": [base + "_fly"], "fps": 1})
        anims.append({"name": base + "_dash", "frames": [base + "_dash"], "fps": 1})
    return anims
