"""Small living touches of the run's world: the owl that perches on checkpoint flags and watches
the Hoofling go by (its eyes are separate pictures so they can turn), the glow that breathes
behind power-up pick-ups, the sparks round a portal and the embers over a fire, the twig a spider
hangs from, the pop of a picked berry, the glow behind the chosen portal and the rays behind an
unlocked one. The spark and ember pictures are near white so that a particle colour tints them
per world."""
import math

from svgkit import Svg, OUTLINE, lighten, darken, smooth_path, star_pts, save

OWL = "#8a6240"
OWL_BELLY = "#e9cf9d"


def owl():
    """The owl's body without eyes: two pale discs where the eye pictures go (their centres at
    x 40 and 80, y 56 of 120 x 140)."""
    svg = Svg(120, 140)
    start = len(svg.body)
    # Ear tufts behind the head.
    svg.path("M26 40 L18 8 L46 28 Z", darken(OWL, 0.15), OUTLINE, 4)
    svg.path("M94 40 L102 8 L74 28 Z", darken(OWL, 0.15), OUTLINE, 4)
    svg.path(smooth_path([(60, 18), (98, 30), (108, 70), (100, 112), (60, 132), (20, 112), (12, 70),
                          (22, 30)], tension=0.7), svg.shade(OWL), OUTLINE, 5)
    svg.path(smooth_path([(60, 78), (86, 92), (84, 118), (60, 128), (36, 118), (34, 92)], tension=0.7),
             svg.lin([(0, lighten(OWL_BELLY, 0.2)), (1, OWL_BELLY)]), None)
    for x, y in ((50, 96), (70, 96), (60, 108), (46, 114), (74, 114)):
        svg.path("M%d %d q4 5 8 0" % (x - 4, y), None, darken(OWL_BELLY, 0.3), 2.5)
    # Wings folded at the sides.
    svg.path("M16 76 Q8 104 30 124 Q30 96 24 78 Z", darken(OWL, 0.2), OUTLINE, 4)
    svg.path("M104 76 Q112 104 90 124 Q90 96 96 78 Z", darken(OWL, 0.2), OUTLINE, 4)
    # The facial disc round both eyes.
    for cx in (40, 80):
        svg.circle(cx, 56, 21, lighten(OWL_BELLY, 0.35), OUTLINE, 3.5)
    svg.path("M54 70 L66 70 L60 82 Z", "#f2a233", OUTLINE, 3)
    # Feet gripping the perch.
    for x in (48, 72):
        svg.path("M%d 128 l-6 10 M%d 128 l0 11 M%d 128 l6 10" % (x, x, x), None, "#f2a233", 4)
    svg.silhouette(start, "#ffffff", 6, opacity=0.55)
    return svg


def owl_eye():
    svg = Svg(36, 36)
    svg.circle(18, 18, 16, svg.rad([(0, "#fff7c2"), (0.7, "#ffd23f"), (1, "#e89a1f")]), OUTLINE, 3)
    return svg


def owl_pupil():
    svg = Svg(18, 18)
    svg.circle(9, 9, 8, "#1c1024")
    svg.circle(6, 6, 2.6, "#ffffff")
    return svg


def pickup_halo():
    """A soft ring of light a pick-up sits in; it pulses, so its edge fades out."""
    svg = Svg(160, 160)
    svg.circle(80, 80, 78, svg.rad([(0, "#ffffff", 0.0), (0.45, "#fff6c0", 0.35), (0.7, "#ffe27a", 0.55),
                                    (0.85, "#ffd23f", 0.3), (1, "#ffd23f", 0)]))
    return svg


def portal_spark():
    svg = Svg(40, 40)
    svg.circle(20, 20, 14, svg.rad([(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    svg.poly(star_pts(20, 20, 19, 4, 4), "#ffffff")
    svg.circle(20, 20, 3.5, "#ffffff")
    return svg


def ember():
    svg = Svg(30, 30)
    svg.circle(15, 15, 14, svg.rad([(0, "#ffffff", 1), (0.35, "#fff2c0", 0.9), (1, "#ffd28a", 0)]))
    return svg


# The spider's picture has its thread going up 1.98 units above its feet (in the middle of a
# 2.045-unit picture whose pivot sits 0.03 up): the twig's tip, where the thread is tied, is
# 1.05 to the right of and 1.98 above the twig's foot, which is its pivot.
TWIG_W, TWIG_H = 125, 225
TWIG_FOOT_X = 12
TWIG_TIP = (117, 27)
BARK = "#8a6240"


def spider_twig():
    """A bent twig standing on the platform beside the spider, its arm reaching over it."""
    svg = Svg(TWIG_W, TWIG_H)
    tx, ty = TWIG_TIP
    arm = "M%d %d C%d %d %d %d %d %d" % (TWIG_FOOT_X + 4, 60, TWIG_FOOT_X + 10, 10, 70, 6, tx, ty)
    post = "M%d %d L%d %d" % (TWIG_FOOT_X + 2, TWIG_H - 2, TWIG_FOOT_X + 4, 56)
    for d in (post, arm):
        svg.path(d, None, OUTLINE, 13)
    svg.path(post, None, BARK, 7)
    svg.path(arm, None, BARK, 6)
    svg.path(post, None, lighten(BARK, 0.3), 2, opacity=0.7)
    # A side shoot with a leaf, and the knot the thread is tied to.
    svg.path("M%d 120 q14 -6 20 -22" % (TWIG_FOOT_X + 3), None, OUTLINE, 8)
    svg.path("M%d 120 q14 -6 20 -22" % (TWIG_FOOT_X + 3), None, BARK, 4)
    svg.path("M%d 98 q16 -12 26 2 q-14 10 -26 -2 Z" % (TWIG_FOOT_X + 23), "#5fbf4a", OUTLINE, 2.5)
    svg.circle(tx, ty, 5, darken(BARK, 0.1), OUTLINE, 2.5)
    return svg


def berry_pop(i):
    """A picked berry's pop, three frames: a bright star, then its seeds and juice flying out
    and fading. Filled drops only, no thin ring, so the last frames do not read as bubbles."""
    svg = Svg(160, 160)
    op = 1.0 - i * 0.3
    if i < 2:
        svg.circle(80, 80, 46 - i * 14, svg.rad([(0, "#ffffff", 0.85 - i * 0.3), (1, "#ff8fb1", 0)]))
        svg.poly(star_pts(80, 80, 32 - i * 12, 11 - i * 4, 4, rot=-90 + i * 20), "#ffffff",
                 opacity=0.95 - i * 0.3)
    r = 30 + i * 17
    for k in range(8):
        a = k * math.pi / 4 + i * 0.25
        x, y = 80 + r * math.cos(a), 80 + r * math.sin(a)
        size = 12 - i * 3.2
        svg.circle(x, y, size, ["#ff2f6d", "#fff27a"][k % 2], OUTLINE, 2.5, opacity=op)
    return svg


def portal_glow():
    """The soft light behind the chosen portal on the portal screen (it turns slowly): drawn
    at the size it is shown, with no outline, so it never shows as a dark blurred cross."""
    svg = Svg(300, 300)
    svg.circle(150, 150, 148, svg.rad([(0, "#ffffff", 0.9), (0.45, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    for k in range(8):
        a = math.radians(k * 45)
        w = 0.12 if k % 2 else 0.2
        pts = [(150, 150)]
        for s in (-w, w):
            pts.append((150 + 146 * math.cos(a + s), 150 + 146 * math.sin(a + s)))
        svg.poly(pts, svg.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], cx=150, cy=150, r=146,
                              user=True), opacity=0.8)
    return svg


def unlock_rays():
    """The turning sunburst behind a newly unlocked portal or Hoofling: near white, so the
    screen's tint colours it, with soft ends and no outline."""
    svg = Svg(400, 400)
    svg.circle(200, 200, 198, svg.rad([(0, "#ffffff", 0.8), (0.35, "#ffffff", 0.35), (1, "#ffffff", 0)]))
    for k in range(12):
        a = math.radians(k * 30)
        pts = [(200, 200)]
        for s in (-0.11, 0.11):
            pts.append((200 + 196 * math.cos(a + s), 200 + 196 * math.sin(a + s)))
        svg.poly(pts, svg.rad([(0, "#ffffff", 0.7), (0.7, "#ffffff", 0.25), (1, "#ffffff", 0)],
                              cx=200, cy=200, r=196, user=True))
    return svg


def build(root):
    save(root, "effects/owl", owl(), pivot=(0.5, 0.0))
    save(root, "effects/owl_eye", owl_eye())
    save(root, "effects/owl_pupil", owl_pupil())
    save(root, "effects/pickup_halo", pickup_halo())
    save(root, "effects/portal_spark", portal_spark())
    save(root, "effects/ember", ember())
    save(root, "effects/spider_twig", spider_twig(),
         pivot=(TWIG_FOOT_X / TWIG_W, 0.0))
    for i in range(3):
        save(root, "effects/berry_pop_%d" % (i + 1), berry_pop(i))
    save(root, "effects/portal_glow", portal_glow())
    save(root, "effects/unlock_rays", unlock_rays())
    return []
