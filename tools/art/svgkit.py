"""Tiny SVG writer for the game's art: the nanosvg subset only (shapes, paths, gradients in
<defs>, transforms, opacity). No text, filters, masks, clip paths, <use>, CSS or images."""
import math
import os

OUTLINE = "#2d1b33"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def f(v):
    """Compact number formatting."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def pct(v):
    """Bounding-box gradient coordinates as percentages: the SVG loader reads bare numbers as
    pixels, which would squeeze the whole gradient into one pixel."""
    return f(float(v) * 100) + "%"


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    # --- paint servers -------------------------------------------------------------------
    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(float(o)), c, "" if len(st) < 3 else ' stop-opacity="%s"' % f(float(st[2])))
            for st in stops for o, c in [st[:2]])
        c = (lambda v: f(v)) if user else pct
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, c(x1), c(y1), c(x2), c(y2), units, s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = (lambda v: f(v)) if user else pct
        if fx is None:
            fx, fy = cx, cy
        foc = ' fx="%s" fy="%s"' % (c(fx), c(fy))
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(float(o)), c, "" if len(st) < 3 else ' stop-opacity="%s"' % f(float(st[2])))
            for st in stops for o, c in [st[:2]])
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, c(cx), c(cy), c(r), foc, units, s))
        return "url(#%s)" % gid

    def shade(self, base, light=0.35, dark=0.25, vertical=True):
        """The standard cartoon body fill: lit top-left, shaded bottom-right."""
        return self.rad([(0, lighten(base, light + 0.1)), (0.6, base), (1, darken(base, dark * 0.5))],
                        cx=0.38, cy=0.32, r=0.8)

    # --- shapes --------------------------------------------------------------------------
    @staticmethod
    def _style(fill, stroke, sw, opacity, extra):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, f(float(sw)))
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % f(float(opacity))
        if extra:
            a += " " + extra
        return a

    def add(self, s):
        self.body.append(s)

    def path(self, d, fill=None, stroke=None, sw=4, opacity=None, extra=""):
        self.add('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, opacity, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=4, opacity=None, extra=""):
        self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r),
                                                         self._style(fill, stroke, sw, opacity, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=4, opacity=None, extra=""):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._style(fill, stroke, sw, opacity, extra)))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=4, opacity=None, extra=""):
        r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
        self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self._style(fill, stroke, sw, opacity, extra)))

    def poly(self, pts, fill=None, stroke=None, sw=4, opacity=None, extra=""):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        self.add('<polygon points="%s"%s/>' % (p, self._style(fill, stroke, sw, opacity, extra)))

    def polyline(self, pts, stroke=OUTLINE, sw=4, opacity=None, extra=""):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        self.add('<polyline points="%s"%s/>' % (p, self._style(None, stroke, sw, opacity, extra)))

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=4, opacity=None):
        self.add('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (
            f(x1), f(y1), f(x2), f(y2), self._style(None, stroke, sw, opacity, "")))

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % f(float(opacity))
        self.add("<g%s>" % a)

    def end(self):
        self.add("</g>")

    def silhouette(self, start, colour, grow, opacity=None):
        """Puts a copy of the elements from `start` to the end of the body behind them, every
        shape filled and stroked in `colour` with strokes `grow` units wider: a rim around the
        figure's outer edge that the figure itself hides everywhere else. The copies keep their
        groups (and so their transforms); their own opacities are dropped."""
        import re
        out = []
        for e in self.body[start:]:
            if not e.startswith("<g") and not e.startswith("</g"):
                e = re.sub(r' opacity="[^"]*"', "", e)
                e = re.sub(r' fill="(?!none")[^"]*"', ' fill="%s"' % colour, e)
                m = re.search(r' stroke-width="([^"]*)"', e)
                if m:
                    e = re.sub(r' stroke="[^"]*"', ' stroke="%s"' % colour, e)
                    e = e.replace(m.group(0), ' stroke-width="%s"' % f(float(m.group(1)) + grow))
                else:
                    e = e.replace("/>", ' stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                                  % (colour, f(float(grow))), 1)
            out.append(e)
        head = ["<g%s>" % (' opacity="%s"' % f(float(opacity)) if opacity is not None else "")]
        self.body[start:start] = head + out + ["</g>"]

    def render(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


# --- path helpers ----------------------------------------------------------------------------
def pts_path(pts, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def smooth_path(pts, close=True, tension=0.5):
    """Catmull-Rom through the points, as cubic Béziers."""
    n = len(pts)
    if n < 3:
        return pts_path(pts, close)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if close or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if close or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (" Z" if close else "")


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def periodic(width, x, terms):
    """Sum of sines with whole periods over `width`, so a layer tiles horizontally."""
    return sum(a * math.sin(2 * math.pi * (k * x / width) + ph) for k, a, ph in terms)


MANIFEST = []


def save(root, name, svg, size=None, pivot=(0.5, 0.5), border=None):
    """Writes root/name.svg and records it for the manifest (size in world units)."""
    path = os.path.join(root, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(svg.render())
    w, h = size if size else (svg.w / 100.0, svg.h / 100.0)
    entry = {"name": name, "file": name + ".svg", "size": [round(w, 3), round(h, 3)],
             "pivot": [pivot[0], pivot[1]]}
    if border:
        entry["border"] = border
    MANIFEST.append(entry)
