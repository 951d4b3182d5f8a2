"""Small living touches of the run's world: the owl that perches on checkpoint flags and watches
the Hoofling go by (its eyes are separate pictures so they can turn), the glow that breathes
behind power-up pick-ups, the sparks round a portal and the embers over a fire. The spark and
ember pictures are near white so that a particle colour tints them per world."""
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


def build(root):
    save(root, "effects/owl", owl(), pivot=(0.5, 0.0))
    save(root, "effects/owl_eye", owl_eye())
    save(root, "effects/owl_pupil", owl_pupil())
    save(root, "effects/pickup_halo", pickup_halo())
    save(root, "effects/portal_spark", portal_spark())
    save(root, "effects/ember", ember())
    return []
